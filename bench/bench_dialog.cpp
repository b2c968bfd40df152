// BenchDialog: a modeless main dialog on the headless host, painted and clicked through the same
// two steps that make up the modal loop (deliver an event, paint what is pending).
#include "bench_dialog.h"

#include <algorithm>

#include "app/main_dialog.h"
#include "app/slots.h"
#include "host/headless/headless_host.h"
#include "res/resource.h"
#include "support_dialog/host_events.h"
#include "user/event_pump.h"

namespace {

// Set by each constructor and shared by the whole process, so PresentedFrames and ShownFrame need
// a BenchDialog to have been built first, and with two alive both read the later one's host.
host::HeadlessHost* g_host = nullptr;

// The centre of a control in the dialog's client coordinates.
POINT ControlCentre(HWND dialog, int controlId) {
  RECT control{};
  RECT frame{};
  GetWindowRect(GetDlgItem(dialog, controlId), &control);
  GetWindowRect(dialog, &frame);
  // Both rectangles are in screen coordinates: a control from 110 to 150 in a dialog whose left
  // edge is at 100 gives 260 / 2 - 100 = 30.
  return POINT{(control.left + control.right) / 2 - frame.left, (control.top + control.bottom) / 2 - frame.top};
}

}  // namespace

BenchDialog::BenchDialog() {
  g_host = &host::InstallHeadlessHost();
  dialog_ = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCE(IDD_MAIN), nullptr, MainDlgProc, 0);
  if (!dialog_) return;
  ShowWindow(dialog_, SW_SHOW);
  user::PaintPending();
}

BenchDialog::~BenchDialog() {
  if (dialog_) DestroyWindow(dialog_);
}

void BenchDialog::Enter(const SlotEntries& entries) {
  for (int slot = 0; slot < SLOT_COUNT; ++slot) {
    SetDlgItemTextA(dialog_, g_slotAIds[slot], entries[slot].a);
    SetDlgItemTextA(dialog_, g_slotBIds[slot], entries[slot].b);
  }
  // The flags go in before the paint because the paint reads them; setting them invalidates
  // nothing by itself.
  RestoreShown(entries);
  user::PaintPending();
}

void BenchDialog::RestoreShown(const SlotEntries& entries) {
  // g_slots is global and the constructor does not clear it, so flags set here outlast this
  // dialog.
  for (int slot = 0; slot < SLOT_COUNT; ++slot) g_slots[slot].shown = entries[slot].shown ? 1 : 0;
}

void BenchDialog::RepaintWhole() {
  RECT client{};
  GetClientRect(dialog_, &client);
  InvalidateRect(dialog_, &client, TRUE);
  UpdateWindow(dialog_);
  user::PaintPending();
}

void BenchDialog::Click(int controlId) {
  Press(controlId);
  Release(controlId);
}

void BenchDialog::Press(int controlId) {
  user::DeliverEvent(hostevents::Mouse(host::EventKind::MouseDown, ControlCentre(dialog_, controlId), true));
  user::PaintPending();
}

void BenchDialog::Release(int controlId) {
  user::DeliverEvent(hostevents::Mouse(host::EventKind::MouseUp, ControlCentre(dialog_, controlId), false));
  user::PaintPending();
}

int BenchDialog::PresentedFrames() const { return g_host->PresentedFrames(); }

gdi::Surface BenchDialog::Frame() const { return user::FrameOf(dialog_); }

const std::vector<std::uint32_t>& BenchDialog::ShownFrame() const { return g_host->LastFrame(); }

bool BenchDialog::HostShowsFrame() const {
  const gdi::Surface frame = Frame();
  const std::vector<std::uint32_t>& shown = ShownFrame();
  // Comparing sizes first keeps the loop from reading past the end of the shown pixels.
  if (shown.size() != static_cast<std::size_t>(frame.width) * frame.height) return false;
  for (int y = 0; y < frame.height; ++y) {
    // Frame rows start a stride apart, shown rows a width apart: with width 300 and stride 320,
    // row 2 starts at 640 here and at 600 there.
    const std::uint32_t* row = frame.pixels + static_cast<std::ptrdiff_t>(y) * frame.stride;
    if (!std::equal(row, row + frame.width, shown.begin() + static_cast<std::ptrdiff_t>(y) * frame.width)) return false;
  }
  return true;
}
