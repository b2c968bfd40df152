// The dialog as assistive technology reads it, in the layer's builds: the tree of
// user/accessible_tree.h, worked out from the declaration of what the program's dialog means (given
// once at start by UseDialogMeaning), from the window tree and from what the dialog's last paint
// left drawn.
//
// Nothing is kept or computed until a host attaches to a dialog: a person who uses no assistive
// technology pays nothing. After a present the host rebuilds the tree and sends on only the nodes
// whose version is newer than the tree's version it saw last. The host acts on the tree by posting
// the host event EventKind::Accessible (host/host.h), which the event pump turns into the
// messages a keyboard would give: the focus set as Tab sets it, a button clicked, a box's text
// replaced as typing replaces it.
#pragma once

#include <windows.h>

#include <string_view>

#include "app/dialog_meaning.h"
#include "host/host.h"
#include "user/accessible_tree.h"

namespace user::accessible {

// The declaration that the program's dialogs are read by, and their curves played by (F2), from
// then on. Until one is given, a dialog reads as its caption, its labels as instructions and what
// its paint drew, with no rows, and F2 plays the curves leftmost first.
void UseDialogMeaning(const DialogMeaning& meaning);
const DialogMeaning& CurrentDialogMeaning();

// The dialog as it stands: its controls, its focus, and, while attached, the text its paints left
// drawn; the frame's pixels in any case.
DialogSnapshot SnapshotOf(HWND dialog);

// Starts keeping what the dialog's paints draw. The dialog is repainted at once so that the tree
// knows the text already shown: attach before the person's first input, since a program may draw
// some things only once (the reminder notice is drawn by the paint that refuses an entry, and not
// by the next). Attaching again changes nothing. False for a handle that is no dialog.
bool Attach(HWND dialog);
// Stops keeping it and forgets the tree.
void Detach(HWND dialog);
bool IsAttached(HWND dialog);

// The tree rebuilt from the dialog as it stands, with its versions following the last one built;
// empty for a dialog not attached. Valid until the next call for the same dialog.
const Tree& Rebuild(HWND dialog);

// Carries out one host event of kind Accessible on the dialog; false when its node is unknown or
// cannot do what is asked (the event pump calls this).
bool Perform(HWND dialog, const host::Event& event);

// The host events that ask for the actions, for a host to post.
host::Event FocusEvent(std::uint32_t node);
host::Event PressEvent(std::uint32_t node);
// Replaces the box's whole text with `utf8`, caret at its end, as selecting all and typing would.
host::Event SetTextEvent(std::uint32_t node, std::string_view utf8);
// Sets the box's selection, in characters, from `anchor` to `caret`.
host::Event SelectEvent(std::uint32_t node, int anchor, int caret);

}  // namespace user::accessible
