// A popup menu, as a control opens it for its context menu: a list of items drawn over the dialog
// in the system's flat menu look, each with an underlined mnemonic, separators between groups,
// the items that cannot act greyed. While it is open it takes the person's input: the pointer
// highlights the item under it and a click or a release on an item chooses it; Up and Down walk
// the items (greyed ones too, as the system's menus do), Enter chooses, a typed mnemonic chooses
// its item (of items that share one, the highlight moves between them for Enter to choose),
// Escape closes. A click on a greyed item does nothing; Enter or its mnemonic there only closes
// the menu. A click outside closes the menu and then goes on to the window under it; so do the
// close box and the end of the session. The choice reaches the owner as WM_COMMAND with the
// item's id once the menu has gone.
#pragma once

#include <windows.h>

#include <span>

#include "host/host.h"

namespace user {

struct PopupMenuItem {
  WORD id = 0;                 // 0 for a separator
  const char* text = nullptr;  // Windows-1252; '&' marks the mnemonic, "&&" is a plain '&'
  bool enabled = true;
};

// Opens the menu with its top-left corner at `screenPoint`, or as near as the owner's dialog
// allows: a menu that would pass the dialog's right or bottom edge opens to the left of or above
// the point instead. Draws with `font` (the owner's) and returns at once; a menu already open
// closes first, without a choice.
void OpenPopupMenu(HWND owner, POINT screenPoint, std::span<const PopupMenuItem> items, HFONT font);

// Whether a popup menu is open, and the window that shows it.
HWND OpenPopupMenuWindow();

// Gives `event` to the open menu. Returns true when the menu took it, false when there is no menu
// or the event must also go to the dialog.
bool PopupMenuTakesEvent(const host::Event& event);

}  // namespace user
