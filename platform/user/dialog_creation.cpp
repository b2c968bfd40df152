// Building a dialog from its template (DestroyWindow takes it down, in window_queries.cpp). The dialog window gets the
// template's size in pixels (dialog base units of 6 × 13 pixels), its caption and its font; each
// control is created in template order with its class's procedure and gets WM_CREATE and then the
// dialog font; then the dialog procedure gets WM_INITDIALOG, and when it returns TRUE the first tab
// stop takes the focus.
#include <windows.h>

#include <optional>

#include "user/controls.h"
#include "user/dialog_manager.h"
#include "user/dialog_template.h"
#include "user/window_tree.h"

namespace user {
namespace {

// Our one module: any non-null value that no pointer can collide with will do.
const HINSTANCE kProgramModule = reinterpret_cast<HINSTANCE>(static_cast<ULONG_PTR>(0x00400000));

constexpr int kBaseUnitX = 6;
constexpr int kBaseUnitY = 13;

// Place and size are scaled each on its own, so a control's size does not depend on where it is.
RECT PixelsFromDialogUnits(short x, short y, short cx, short cy) {
  const int left = ScaleRounded(x, kBaseUnitX, 4);
  const int top = ScaleRounded(y, kBaseUnitY, 8);
  return RECT{left, top, left + ScaleRounded(cx, kBaseUnitX, 4), top + ScaleRounded(cy, kBaseUnitY, 8)};
}

HWND CreateDialogWindow(const DialogTemplate& dialog, DLGPROC procedure) {
  auto window = std::make_unique<Window>();
  window->style = dialog.style & ~WS_VISIBLE;
  window->exStyle = dialog.exStyle;
  window->text = dialog.title;
  window->rect = PixelsFromDialogUnits(dialog.x, dialog.y, dialog.cx, dialog.cy);
  window->windowProc = DialogWindowProc;
  window->dialogProc = procedure;
  auto state = std::make_unique<TopLevelState>();
  state->pixels.assign(static_cast<std::size_t>(ClientWidth(*window)) * ClientHeight(*window),
                       gdi::PixelFromColor(GetSysColor(COLOR_BTNFACE)));
  state->frame = gdi::Surface{state->pixels.data(), ClientWidth(*window), ClientHeight(*window), ClientWidth(*window)};
  if (const std::optional<gdi::FontRequest> request = DialogFontRequest(dialog)) {
    state->font = CreateFontA(request->height, 0, 0, 0, request->weight, request->italic, FALSE, FALSE, dialog.charSet,
                              OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                              request->face.c_str());
  }
  const HFONT font = state->font;
  window->topLevel = std::move(state);
  const HWND handle = AddWindow(std::move(window));
  if (!handle && font) DeleteObject(font);
  return handle;
}

// Creates one control; false when its class is unknown or its WM_CREATE refuses.
bool CreateControl(HWND dialog, const DialogItemTemplate& item, HFONT font) {
  const ControlClass* controlClass =
      item.classAtom ? FindControlClass(item.classAtom) : FindControlClass(item.className);
  if (!controlClass) return false;
  auto window = std::make_unique<Window>();
  window->controlClass = controlClass;
  window->style = item.style;
  window->exStyle = item.exStyle;
  window->id = item.id;
  window->text = item.text;
  window->rect = PixelsFromDialogUnits(item.x, item.y, item.cx, item.cy);
  window->parent = dialog;
  window->windowProc = controlClass->procedure;
  const HWND control = AddWindow(std::move(window));
  if (!control || SendMessageA(control, WM_CREATE, 0, 0) == -1) return false;
  if (font) SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return true;
}

std::optional<DialogTemplate> LoadDialogTemplate(HINSTANCE instance, LPCSTR templateName) {
  if (instance != kProgramModule || !templateName) return std::nullopt;
  const auto data = FindResourceData(ProgramResources(), kDialogResourceType, templateName);
  if (!data) return std::nullopt;
  std::optional<DialogTemplate> dialog = ParseDialogTemplate(*data);
  // Only the system's dialog class is known here, and the dialogs have no menus.
  if (dialog && (!dialog->className.empty() || dialog->hasMenu)) return std::nullopt;
  return dialog;
}

}  // namespace
}  // namespace user

using user::FindWindowRecord;
using user::Window;

HMODULE WINAPI GetModuleHandleA(LPCSTR moduleName) { return moduleName ? nullptr : user::kProgramModule; }

BOOL WINAPI MapDialogRect(HWND dialog, LPRECT rect) {
  (void)dialog;  // every dialog here has the same base units
  if (!rect) return FALSE;
  rect->left = user::ScaleRounded(rect->left, user::kBaseUnitX, 4);
  rect->right = user::ScaleRounded(rect->right, user::kBaseUnitX, 4);
  rect->top = user::ScaleRounded(rect->top, user::kBaseUnitY, 8);
  rect->bottom = user::ScaleRounded(rect->bottom, user::kBaseUnitY, 8);
  return TRUE;
}

HWND WINAPI CreateDialogParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC dialogProc,
                               LPARAM initParam) {
  (void)owner;
  const std::optional<user::DialogTemplate> dialogTemplate = user::LoadDialogTemplate(instance, templateName);
  if (!dialogTemplate) return nullptr;
  const HWND dialog = user::CreateDialogWindow(*dialogTemplate, dialogProc);
  if (!dialog) return nullptr;
  const HFONT font = FindWindowRecord(dialog)->topLevel->font;
  if (font) SendMessageA(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  for (const user::DialogItemTemplate& item : dialogTemplate->items) {
    if (!user::CreateControl(dialog, item, font)) {
      DestroyWindow(dialog);
      return nullptr;
    }
  }
  const HWND firstTabStop = user::FirstTabStop(dialog);
  const INT_PTR wantsFocusPlaced =
      SendMessageA(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(firstTabStop), initParam);
  if (!IsWindow(dialog)) return nullptr;
  if (wantsFocusPlaced && firstTabStop) user::FocusDialogControl(firstTabStop);
  InvalidateRect(dialog, nullptr, TRUE);
  if (dialogTemplate->style & WS_VISIBLE) ShowWindow(dialog, SW_SHOW);
  return dialog;
}

