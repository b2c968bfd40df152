// TestDialog: a modeless dialog on a headless host, driven through the event pump.
#include "support_dialog/test_dialog.h"

#include "support/picture_reading.h"
#include "support_dialog/host_events.h"
#include "user/event_pump.h"

namespace {

// The length of the UTF-8 character that starts with `lead`.
std::size_t Utf8Length(unsigned char lead) {
  // The ranges are tested from the top down, so each needs only its lower bound: 0xE2 fails the
  // first test, passes the second and gives 3. Anything below 0xC0 counts as one byte, so Type
  // moves on at every turn.
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

// The host goes in through the initialiser list, so it is in place before the body creates a
// window.
TestDialog::TestDialog(DLGPROC dialogProc, int templateId, LPARAM initParam) : host_(host::InstallHeadlessHost()) {
  dialog_ = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCE(templateId), nullptr, dialogProc, initParam);
  if (!dialog_) return;
  ShowWindow(dialog_, SW_SHOW);
  Paint();
}

TestDialog::~TestDialog() {
  // The dialog may have ended during the test; IsWindow is also false for the null handle of a
  // failed creation.
  if (IsWindow(dialog_)) DestroyWindow(dialog_);
}

RECT TestDialog::ControlRect(int id) const {
  RECT rect{};
  HWND control = Control(id);
  GetWindowRect(control, &rect);
  RECT dialogRect{};
  GetWindowRect(dialog_, &dialogRect);
  // Both rectangles are in screen coordinates: a control at 130 in a dialog at 100 comes out at
  // 30.
  OffsetRect(&rect, -dialogRect.left, -dialogRect.top);
  return rect;
}

void TestDialog::Type(int id, std::string_view utf8) {
  SetFocus(Control(id));
  for (std::size_t at = 0; at < utf8.size();) {
    const std::size_t length = Utf8Length(static_cast<unsigned char>(utf8[at]));
    host::Event event;
    event.kind = host::EventKind::Text;
    // substr stops at the end of the text, so a character cut short goes in with the bytes it has.
    event.text = std::string(utf8.substr(at, length));
    Deliver(event);
    at += length;
  }
  // Deliver has painted after each character; with empty text this paints the change of focus
  // alone.
  Paint();
}

void TestDialog::ReplaceText(int id, std::string_view utf8) {
  SetFocus(Control(id));
  SendMessageA(Control(id), EM_SETSEL, 0, -1);
  Type(id, utf8);
}

void TestDialog::SetText(int id, const std::string& cp1252) {
  SetDlgItemTextA(dialog_, id, cp1252.c_str());
  Paint();
}

std::string TestDialog::Text(int id) const {
  HWND control = Control(id);
  // The extra byte is room for the terminator, which the resize drops: "abc" takes a buffer of 4
  // and returns 3.
  std::string text(static_cast<std::size_t>(GetWindowTextLengthA(control)) + 1, '\0');
  text.resize(static_cast<std::size_t>(GetWindowTextA(control, text.data(), static_cast<int>(text.size()))));
  return text;
}

std::pair<DWORD, DWORD> TestDialog::Selection(int id) const {
  DWORD start = 0;
  DWORD end = 0;
  SendMessageA(Control(id), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return {start, end};
}

POINT TestDialog::ControlCentre(int id) const {
  const RECT rect = ControlRect(id);
  return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

void TestDialog::Click(int id) {
  const POINT centre = ControlCentre(id);
  ClickAt(centre.x, centre.y);
}

void TestDialog::ClickAt(int x, int y) {
  // buttonDown is the state after each event. Deliver paints between them, so the pressed look is
  // drawn before the release.
  Deliver(hostevents::Mouse(host::EventKind::MouseMove, x, y, false));
  Deliver(hostevents::Mouse(host::EventKind::MouseDown, x, y, true));
  Deliver(hostevents::Mouse(host::EventKind::MouseUp, x, y, false));
}

void TestDialog::PressKey(int virtualKey, bool shift) {
  if (shift) Deliver(hostevents::Key(host::EventKind::KeyDown, VK_SHIFT, {.shift = true}));
  Deliver(hostevents::Key(host::EventKind::KeyDown, virtualKey, {.shift = shift}));
  Deliver(hostevents::Key(host::EventKind::KeyUp, virtualKey, {.shift = shift}));
  if (shift) Deliver(hostevents::Key(host::EventKind::KeyUp, VK_SHIFT, {.shift = false}));
}

void TestDialog::Deliver(const host::Event& event) {
  user::DeliverEvent(event);
  Paint();
}

void TestDialog::Paint() { user::PaintPending(); }

COLORREF TestDialog::Pixel(int x, int y) const { return user::FramePixel(dialog_, x, y); }

int TestDialog::Count(COLORREF color, RECT area) const {
  // The right and bottom edges are left out: {0, 0, 2, 3} reads six pixels.
  return CountColor([this](int x, int y) { return Pixel(x, y); }, color, area);
}
