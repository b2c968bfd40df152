// The windows that exist: each window's record (class, style, id, text, place, procedure, update
// region), looked up by handle in constant time. A handle is never reused, so a handle of a
// destroyed window finds nothing and every call refuses it. A top-level window (a dialog) also owns the frame that it and
// its children draw into.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gdi/drawn_text.h"
#include "gdi/region.h"
#include "gdi/surface.h"
#include "user/shown_frame.h"

namespace user {

struct ControlClass;

// What only a top-level window has: the pixels of its client area and the dialog's own state.
struct TopLevelState {
  std::vector<std::uint32_t> pixels;
  gdi::Surface frame;
  ShownFrame shown;  // what of the frame the host's window shows
  HFONT font = nullptr;  // the dialog font from the template, deleted with the dialog
  bool ended = false;    // EndDialog was called
  INT_PTR result = 0;    // EndDialog's value
  bool hostWindowOpen = false;
  bool minimized = false;
  bool inactive = false;           // the keyboard is elsewhere: Deactivated came, Activated not yet
  HWND focusWhenActive = nullptr;  // the control that had the focus when the dialog went inactive
  // What the dialog's paints left drawn, kept only while assistive technology reads the dialog.
  std::unique_ptr<gdi::DrawnText> drawnText;
};

struct Window {
  HWND handle = nullptr;
  const ControlClass* controlClass = nullptr;  // a dialog has none
  DWORD style = 0;
  DWORD exStyle = 0;
  int id = 0;
  std::string text;  // Windows-1252
  RECT rect{};       // in the parent's client coordinates; a top-level window's on the screen
  HWND parent = nullptr;
  std::vector<HWND> children;  // in creation order, which is the template's order
  WNDPROC windowProc = nullptr;
  DLGPROC dialogProc = nullptr;  // dialogs only
  LONG_PTR userData = 0;
  gdi::Region update;  // client coordinates
  bool eraseBackground = false;
  std::unique_ptr<TopLevelState> topLevel;
};

// Creates a record for `window` with a fresh handle, links it to its parent and returns the handle;
// null when the table has no more room (65,536 windows at once).
HWND AddWindow(std::unique_ptr<Window> window);
// The record of a live window, or nullptr for null, unknown and destroyed handles.
Window* FindWindowRecord(HWND handle);
// Drops the record (and its link from the parent); its handle is dead from now on.
void RemoveWindow(HWND handle);
// The live top-level windows, oldest first.
const std::vector<HWND>& TopLevelWindows();
// The newest live top-level window: the one that host events go to.
HWND ActiveTopLevel();

int ClientWidth(const Window& window);
int ClientHeight(const Window& window);
RECT ClientRect(const Window& window);
// The top-level window that `window` belongs to (itself for a top-level one).
Window& TopLevelOf(Window& window);
// Where the window's client (0, 0) lies in its top-level window's frame.
POINT FrameOrigin(const Window& window);
// The window's client area in frame coordinates, cut to every ancestor's client area.
RECT VisibleFrameRect(const Window& window);
// The window and all its ancestors have WS_VISIBLE.
bool IsShown(const Window& window);
// `window` is `ancestor` or lies inside it.
bool IsWithin(HWND window, HWND ancestor);

// MulDiv's rounding: value × numerator / denominator, to the nearest integer, halves away from 0.
int ScaleRounded(int value, int numerator, int denominator);

}  // namespace user
