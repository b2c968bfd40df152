// BenchDialog: a modeless main dialog on the headless host, painted and clicked through the same
// two steps that make up the modal loop (deliver an event, paint what is pending).
#include "bench_dialog.h"

#include "app/main_dialog.h"
#include "app/slots.h"
#include "host/headless_host.h"
#include "res/resource.h"
#include "support_dialog/host_events.h"
#include "user/event_pump.h"

namespace {

host::HeadlessHost* g_host = nullptr;

// The centre of a control in the dialog's client coordinates.
POINT ControlCentre(HWND dialog, int controlId) {
  RECT control{};
  RECT frame{};
  GetWindowRect(GetDlgItem(dialog, controlId), &control);
  GetWindowRect(dialog, &frame);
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
  RestoreShown(entries);
  user::PaintPending();
}

void BenchDialog::RestoreShown(const SlotEntries& entries) {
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
  const POINT centre = ControlCentre(dialog_, controlId);
  user::DeliverEvent(hostevents::Mouse(host::EventKind::MouseDown, centre, true));
  user::PaintPending();
  user::DeliverEvent(hostevents::Mouse(host::EventKind::MouseUp, centre, false));
  user::PaintPending();
}

int BenchDialog::PresentedFrames() const { return g_host->PresentedFrames(); }
