// A real dialog built from the program's template on a headless host, for tests of what a pupil
// sees and does: it types, clicks and presses keys through host events, exactly as the modal loop
// would deliver them, and reads the frame's pixels. The dialog is destroyed with the object.
// Use one at a time: each installs its own host, and host events go to the newest dialog.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <utility>

#include "host/headless/headless_host.h"

class TestDialog {
 public:
  // Installs a fresh headless host, creates the dialog `templateId` with `dialogProc`, shows it and
  // paints everything pending. hwnd() is null when the dialog could not be created.
  explicit TestDialog(DLGPROC dialogProc, int templateId = 101, LPARAM initParam = 0);
  ~TestDialog();
  TestDialog(const TestDialog&) = delete;
  TestDialog& operator=(const TestDialog&) = delete;

  HWND hwnd() const { return dialog_; }
  HWND Control(int id) const { return GetDlgItem(dialog_, id); }
  host::HeadlessHost& host() const { return host_; }
  // The control's rectangle in the dialog's client coordinates.
  RECT ControlRect(int id) const;
  // The centre of that rectangle, where Click presses.
  POINT ControlCentre(int id) const;

  // Gives the control the focus (SetFocus), then types `utf8` one character a Text event, as a
  // keyboard does; the text goes in at the caret.
  void Type(int id, std::string_view utf8);
  // As Type, but selects the control's whole text first, so the typed text replaces it.
  void ReplaceText(int id, std::string_view utf8);
  // Sets the control's text directly (WM_SETTEXT, Windows-1252 bytes), as a program would.
  void SetText(int id, const std::string& cp1252);
  // The control's text as Windows-1252 bytes.
  std::string Text(int id) const;
  // An edit control's selection, as EM_GETSEL gives it: its start and its end.
  std::pair<DWORD, DWORD> Selection(int id) const;

  // A left click (press and release) at the centre of the control.
  void Click(int id);
  // A left click at (x, y) of the dialog's client area.
  void ClickAt(int x, int y);
  // Presses and releases a virtual key, holding Shift around it when asked.
  void PressKey(int virtualKey, bool shift = false);
  // Delivers one host event, then paints what it left pending, as one turn of the modal loop.
  void Deliver(const host::Event& event);
  // Paints everything pending (and presents the frame).
  void Paint();

  // A pixel of the dialog's client area; CLR_INVALID outside it.
  COLORREF Pixel(int x, int y) const;
  // How many pixels inside `area` (client coordinates) have exactly this colour.
  int Count(COLORREF color, RECT area) const;

 private:
  host::HeadlessHost& host_;
  HWND dialog_ = nullptr;
};
