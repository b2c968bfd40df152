// The main dialog as a pupil drives it: each slot button toggles its own slot and repaints before
// the click returns, other commands do nothing, Escape ends the dialog, and a paint leaves no drawing
// object behind.
#include <gtest/gtest.h>

#include <cstring>

#include "app/main_dialog.h"
#include "app/slots.h"
#include "gdi/diagnostics.h"
#include "host/headless/headless_host.h"
#include "res/resource.h"
#include "support/allocation_count.h"
#include "support_dialog/test_dialog.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand);

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);

struct SlotControls {
  int button;
  int aBox;
  int bBox;
};

const SlotControls kSlots[SLOT_COUNT] = {
    {IDC_SHOW_1, IDC_A_1, IDC_B_1}, {IDC_SHOW_2, IDC_A_2, IDC_B_2}, {IDC_SHOW_3, IDC_A_3, IDC_B_3},
    {IDC_SHOW_4, IDC_A_4, IDC_B_4}, {IDC_SHOW_5, IDC_A_5, IDC_B_5}, {IDC_SHOW_6, IDC_A_6, IDC_B_6},
};

int ShownMask() {
  int mask = 0;
  for (int slot = 0; slot < SLOT_COUNT; ++slot) mask |= g_slots[slot].shown ? 1 << slot : 0;
  return mask;
}

void SendCommand(HWND dialog, int id) { SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

// The program starts with every slot zero; each test starts the same way.
class MainDialog : public ::testing::Test {
 protected:
  void SetUp() override { std::memset(g_slots, 0, sizeof g_slots); }
  void TearDown() override { std::memset(g_slots, 0, sizeof g_slots); }

  void EnterGoodValuesInEveryRow() {
    for (const SlotControls& row : kSlots) {
      dialog.SetText(row.aBox, "2");
      dialog.SetText(row.bBox, "1");
    }
  }

  TestDialog dialog{MainDlgProc};
};

TEST_F(MainDialog, EachButtonTogglesItsOwnSlotOnly) {
  ASSERT_NE(dialog.hwnd(), nullptr);
  EnterGoodValuesInEveryRow();
  for (int slot = 0; slot < SLOT_COUNT; ++slot) {
    SCOPED_TRACE("slot " + std::to_string(slot + 1));
    dialog.Click(kSlots[slot].button);
    EXPECT_EQ(ShownMask(), 1 << slot);
    dialog.Click(kSlots[slot].button);
    EXPECT_EQ(ShownMask(), 0);
  }
}

TEST_F(MainDialog, AClickRepaintsBeforeTheCommandReturns) {
  dialog.SetText(IDC_A_1, "2");
  dialog.SetText(IDC_B_1, "1");
  // On the 281-wide client the origin column is 140 and the x axis row 162: 2^(0-1) is 9 pixels up.
  ASSERT_NE(dialog.Pixel(140, 153), kRed);
  SendCommand(dialog.hwnd(), IDC_SHOW_1);
  EXPECT_EQ(dialog.Pixel(140, 153), kRed);
  SendCommand(dialog.hwnd(), IDC_SHOW_1);
  EXPECT_NE(dialog.Pixel(140, 153), kRed);
}

TEST_F(MainDialog, OtherCommandsNeitherToggleNorRepaint) {
  dialog.SetText(IDC_A_1, "2");
  dialog.SetText(IDC_B_1, "1");
  const int others[] = {IDOK, 1000, 1003, 1005, 1007, 1011, 1013, 1014, 1015, 1017, 1019, 1020, 1021, 1010, 1012};
  for (int id : others) SendCommand(dialog.hwnd(), id);
  EXPECT_EQ(ShownMask(), 0);
  // No paint ran: the boxes were never read into the slot.
  EXPECT_STREQ(g_slots[0].aText, "");
}

TEST_F(MainDialog, EnterInAnEditBoxChangesNothing) {
  EnterGoodValuesInEveryRow();
  dialog.Type(IDC_A_1, "5");
  dialog.PressKey(VK_RETURN);
  EXPECT_EQ(ShownMask(), 0);
  EXPECT_STREQ(g_slots[0].aText, "") << "a paint ran after Enter";
  EXPECT_TRUE(IsWindow(dialog.hwnd()));
}

TEST_F(MainDialog, TypedTextTakesEffectAtTheNextPaintOfAnyCause) {
  EnterGoodValuesInEveryRow();
  dialog.Click(IDC_SHOW_1);
  ASSERT_FLOAT_EQ(g_slots[0].a, 2.0f);
  dialog.ReplaceText(IDC_A_1, "3");
  EXPECT_FLOAT_EQ(g_slots[0].a, 2.0f);
  dialog.Click(IDC_SHOW_4);  // another row's button repaints everything
  EXPECT_FLOAT_EQ(g_slots[0].a, 3.0f);
  EXPECT_EQ(ShownMask(), 0b1001);
}

TEST_F(MainDialog, APaintLeavesNoDrawingObjectBehindOrSelected) {
  EnterGoodValuesInEveryRow();
  dialog.SetText(IDC_A_3, "0");  // one failing row, so the reminder notice is drawn too
  const int liveBefore = gdi::LiveObjectCount();
  const int selectedBefore = gdi::ReleasesWithObjectSelected();
  for (const SlotControls& row : kSlots) dialog.Click(row.button);
  EXPECT_EQ(ShownMask(), 0b111011);
  for (const SlotControls& row : kSlots) dialog.Click(row.button);
  EXPECT_EQ(gdi::LiveObjectCount(), liveBefore);
  EXPECT_EQ(gdi::ReleasesWithObjectSelected(), selectedBefore);
}

// Every click repaints the whole client area; once the fonts and glyphs of a picture are cached,
// neither the paint nor the click that causes it allocates anything.
TEST_F(MainDialog, AClickAndItsPaintAllocateNothing) {
  EnterGoodValuesInEveryRow();
  dialog.SetText(IDC_A_3, "0");
  for (const SlotControls& row : kSlots) dialog.Click(row.button);
  dialog.Click(IDC_SHOW_6);
  dialog.Click(IDC_SHOW_6);
  const std::uint64_t before = AllocationCount();
  dialog.Click(IDC_SHOW_6);
  dialog.Click(IDC_SHOW_6);
  RECT client;
  GetClientRect(dialog.hwnd(), &client);
  InvalidateRect(dialog.hwnd(), &client, TRUE);
  UpdateWindow(dialog.hwnd());
  EXPECT_EQ(AllocationCount(), before);
  EXPECT_EQ(ShownMask(), 0b111011);
}

// The modal dialog from start to end, with the host's events scripted.
class ModalDialog : public ::testing::Test {
 protected:
  void SetUp() override { std::memset(g_slots, 0, sizeof g_slots); }
  void TearDown() override { std::memset(g_slots, 0, sizeof g_slots); }

  static host::Event Key(host::EventKind kind, int key, bool alt = false) {
    host::Event event;
    event.kind = kind;
    event.key = key;
    event.alt = alt;
    return event;
  }
};

TEST_F(ModalDialog, EscapeAndTheCloseBoxEndTheProgramWithExitCodeZero) {
  for (host::EventKind close : {host::EventKind::KeyDown, host::EventKind::CloseRequested}) {
    host::HeadlessHost& headless = host::InstallHeadlessHost();
    headless.Queue(Key(close, VK_ESCAPE));
    char commandLine[] = "";
    EXPECT_EQ(WinMain(GetModuleHandleA(nullptr), nullptr, commandLine, SW_SHOWDEFAULT), 0);
    EXPECT_FALSE(headless.ScriptRanOut()) << "the dialog did not end on the key or the close box";
    EXPECT_FALSE(headless.IsOpen());
    EXPECT_EQ(headless.Title(), "Grafiquemos funciones de la forma:");
    EXPECT_EQ(headless.Width(), 281);
    EXPECT_EQ(headless.Height(), 479);
  }
}

// Enter in the a box of slot 1 (the focus at start) neither ends the dialog nor repaints it: the
// Escape after it is what ends the dialog, and no paint read the box's new text.
TEST_F(ModalDialog, EnterInAnEditBoxNeitherEndsNorRepaints) {
  host::HeadlessHost& headless = host::InstallHeadlessHost();
  host::Event typed;
  typed.kind = host::EventKind::Text;
  typed.text = "2";
  headless.Queue(typed);
  headless.Queue(Key(host::EventKind::KeyDown, VK_RETURN));
  headless.Queue(Key(host::EventKind::KeyUp, VK_RETURN));
  headless.Queue(Key(host::EventKind::KeyDown, VK_ESCAPE));
  EXPECT_EQ(DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCE(IDD_MAIN), nullptr, MainDlgProc, 0), IDCANCEL);
  EXPECT_FALSE(headless.ScriptRanOut());
  EXPECT_EQ(headless.QueuedEvents(), 0u);
  EXPECT_STREQ(g_slots[0].aText, "") << "a paint ran after Enter";
}

TEST_F(ModalDialog, AWindowThatCannotOpenEndsTheProgramWithAFailure) {
  host::HeadlessHost& headless = host::InstallHeadlessHost();
  headless.FailOpening("no display");
  testing::internal::CaptureStderr();
  char commandLine[] = "";
  const int exitCode = WinMain(GetModuleHandleA(nullptr), nullptr, commandLine, SW_SHOWDEFAULT);
  const std::string message = testing::internal::GetCapturedStderr();
  EXPECT_NE(exitCode, 0);
  EXPECT_NE(message.find("no display"), std::string::npos);
  EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1);
}

}  // namespace
