// The accessible tree of a layer's dialog (accessible_model.h): the snapshot is read from the
// window tree, with the controls in the dialog's window order and their rectangles in frame
// pixels, and the text from the record of the runs that its paints left drawn.
#include "user/accessible_model.h"

#include <algorithm>
#include <map>
#include <memory>

#include "gdi/drawn_text.h"
#include "gdi/rect.h"
#include "user/controls.h"
#include "user/event_pump.h"
#include "user/shown_meaning.h"
#include "user/window_tree.h"

namespace user::accessible {
namespace {

// Each attached dialog's tree as last built.
std::map<HWND, Tree>& AttachedDialogs() {
  // A function-local static, built at the first call. A map keeps its entries in place when others
  // are added or erased, so the tree reference that Rebuild hands out survives another dialog
  // being attached or detached.
  static std::map<HWND, Tree> dialogs;
  return dialogs;
}

// Gives the pointer itself by reference, so UseDialogMeaning can set it through the call; null
// until then.
const DialogMeaning*& DeclaredMeaning() {
  static const DialogMeaning* meaning = nullptr;
  return meaning;
}

// The buffer is one byte longer than the text because WM_GETTEXT counts the closing null in its
// size but not in its result: for "12" the length is 2, the buffer 3 and the copied count 2, which
// trims the null off again.
std::string WindowText(HWND window) {
  const auto length = SendMessageA(window, WM_GETTEXTLENGTH, 0, 0);
  std::string bytes(static_cast<std::size_t>(std::max<LRESULT>(length, 0)) + 1, '\0');
  const auto copied = SendMessageA(window, WM_GETTEXT, bytes.size(), reinterpret_cast<LPARAM>(bytes.data()));
  bytes.resize(static_cast<std::size_t>(std::max<LRESULT>(copied, 0)));
  return bytes;
}

RECT FrameRectOf(const Window& window) {
  const POINT origin = FrameOrigin(window);
  return gdi::Offset(ClientRect(window), origin.x, origin.y);
}

// Reads the class name without a check, so the record must have a controlClass; SnapshotOf tests
// that first.
ControlSnapshot ControlOf(HWND child, const Window& record) {
  ControlSnapshot control;
  control.window = child;
  control.className = record.controlClass->name;
  control.id = record.id;
  control.bounds = FrameRectOf(record);
  control.text = WindowText(child);
  if (control.className == "EDIT") {
    SendMessageA(child, EM_GETSEL, reinterpret_cast<WPARAM>(&control.selectionStart),
                 reinterpret_cast<LPARAM>(&control.selectionEnd));
  }
  control.enabled = !(record.style & WS_DISABLED);
  control.visible = (record.style & WS_VISIBLE) != 0;
  return control;
}

}  // namespace

// Keeps the declaration's address, not a copy, so it must outlive every later reading.
void UseDialogMeaning(const DialogMeaning& meaning) {
  DeclaredMeaning() = &meaning;
  DeclareCurvesToDrawing(meaning);
}

const DialogMeaning& CurrentDialogMeaning() {
  static const DialogMeaning kNothingDeclared{};
  return InShownColours(DeclaredMeaning() ? *DeclaredMeaning() : kNothingDeclared);
}

DialogSnapshot SnapshotOf(HWND dialog) {
  DialogSnapshot snapshot;
  const Window* record = FindWindowRecord(dialog);
  if (!record) return snapshot;
  snapshot.window = dialog;
  snapshot.caption = record->text;
  snapshot.client = RECT{0, 0, ClientWidth(*record), ClientHeight(*record)};
  for (HWND child : record->children) {
    const Window* control = FindWindowRecord(child);
    if (control && control->controlClass) snapshot.controls.push_back(ControlOf(child, *control));
  }
  // Any window may hold the focus here; BuildTree looks for it among the nodes.
  snapshot.focus = GetFocus();
  if (record->topLevel && record->topLevel->drawnText) {
    for (const gdi::DrawnRun& run : record->topLevel->drawnText->Runs()) snapshot.drawnText.push_back({run.text, run.cells});
  }
  snapshot.frame = FrameOf(dialog);
  return snapshot;
}

// The presence of drawnText marks a dialog as attached. A second call returns before the map is
// touched, so the tree and its versions carry on.
bool Attach(HWND dialog) {
  Window* record = FindWindowRecord(dialog);
  if (!record || !record->topLevel) return false;
  if (record->topLevel->drawnText) return true;
  // Made before the repaint below, which UpdateWindow carries out before it returns.
  record->topLevel->drawnText = std::make_unique<gdi::DrawnText>();
  AttachedDialogs()[dialog] = Tree{};
  // Painted again at once so that the record knows the text already shown.
  InvalidateRect(dialog, nullptr, TRUE);
  UpdateWindow(dialog);
  return true;
}

// The tree goes even when the window no longer exists; erasing an unknown handle does nothing.
void Detach(HWND dialog) {
  AttachedDialogs().erase(dialog);
  if (Window* record = FindWindowRecord(dialog); record && record->topLevel) record->topLevel->drawnText.reset();
}

bool IsAttached(HWND dialog) { return AttachedDialogs().contains(dialog); }

const Tree& Rebuild(HWND dialog) {
  static const Tree kEmpty;
  auto found = AttachedDialogs().find(dialog);
  if (found == AttachedDialogs().end()) return kEmpty;
  const Window* record = FindWindowRecord(dialog);
  // The window or its text record went without a Detach, so the tree left behind is dropped here.
  if (!record || !record->topLevel || !record->topLevel->drawnText) {
    AttachedDialogs().erase(found);
    return kEmpty;
  }
  Tree& kept = found->second;
  // Built apart from the kept tree because StampVersions compares the two; only then does the new
  // one replace it, which ends any pointers into the old nodes.
  Tree fresh = BuildTree(CurrentDialogMeaning(), SnapshotOf(dialog));
  StampVersions(fresh, kept);
  kept = std::move(fresh);
  return kept;
}

}  // namespace user::accessible
