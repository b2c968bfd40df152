// DialogBoxParamA on the headless host: it shows the dialog, runs until EndDialog and returns its
// value; a host that cannot open gives -1 and one line on standard error; a host that runs out of
// events cancels the dialog; events that arrive together are painted once, and what one of them
// posts is handled before the next; and the dialog leaves no window, drawing object or device
// context.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "gdi/diagnostics.h"
#include "gdi/surface.h"
#include "host/headless/headless_host.h"
#include "recording_dialog.h"
#include "res/resource.h"
#include "support_dialog/host_events.h"

namespace {

INT_PTR RunMainTemplate() {
  return DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCE(IDD_MAIN), nullptr, recording::Proc, 0);
}

class ModalLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    recording::Reset();
    recording::log().endOnCancel = true;
    recording::log().endValue = 77;
  }
  host::HeadlessHost& host_ = host::InstallHeadlessHost();
};

struct EndingCase {
  const char* name;
  std::vector<host::Event> script;
};

void PrintTo(const EndingCase& c, std::ostream* out) { *out << c.name; }

class ModalLoopEndingTest : public ModalLoopTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(ModalLoopEndingTest, ReturnsEndDialogsValueOnIdCancel) {
  for (const host::Event& event : GetParam().script) host_.Queue(event);
  EXPECT_EQ(RunMainTemplate(), 77);
  EXPECT_EQ(recording::log().commands, std::vector<int>{IDCANCEL});
  EXPECT_FALSE(IsWindow(recording::log().dialog));
  EXPECT_FALSE(host_.IsOpen());
}

INSTANTIATE_TEST_SUITE_P(
    Endings, ModalLoopEndingTest,
    ::testing::Values(EndingCase{"Escape", {hostevents::Key(host::EventKind::KeyDown, VK_ESCAPE)}},
                      EndingCase{"CloseBox", {hostevents::Plain(host::EventKind::CloseRequested)}},
                      EndingCase{"AltF4", {hostevents::Key(host::EventKind::KeyDown, VK_MENU, {.alt = true}),
                                           hostevents::Key(host::EventKind::KeyDown, VK_F4, {.alt = true})}},
                      EndingCase{"HostQuits", {hostevents::Plain(host::EventKind::Quit)}},
                      EndingCase{"ScriptRunsOut", {}}),
    [](const ::testing::TestParamInfo<EndingCase>& test) { return std::string(test.param.name); });

TEST_F(ModalLoopTest, ShowsThePaintedDialogAndStopsAtTheFirstEndDialog) {
  host_.Queue(hostevents::Plain(host::EventKind::Exposed));
  host_.Queue(hostevents::Key(host::EventKind::KeyDown, VK_ESCAPE));
  host_.Queue(hostevents::Key(host::EventKind::KeyDown, VK_ESCAPE));  // never read: the dialog has ended
  EXPECT_EQ(RunMainTemplate(), 77);
  EXPECT_EQ(host_.QueuedEvents(), 1u);
  EXPECT_EQ(host_.Title(), "Grafiquemos funciones de la forma:");
  EXPECT_EQ(host_.Width(), 281);
  EXPECT_EQ(host_.Height(), 479);
  EXPECT_EQ(recording::log().paints, 2);  // the first paint, and the one after Exposed
  EXPECT_GE(host_.PresentedFrames(), 2);
  ASSERT_EQ(host_.LastFrame().size(), 281u * 479u);
  EXPECT_EQ(host_.LastFrame()[100 * 281 + 140], gdi::PixelFromColor(recording::log().paintColor));
}

// Row 1's button, the template's (8, 184, 10, 10) in dialog units: its centre and its top-left
// pixel, which is light on the raised button and dark on the pushed one.
constexpr POINT kButtonCentre{19, 307};
constexpr POINT kButtonCorner{12, 299};

struct ArrivalCase {
  const char* name;
  bool release;          // the press is followed by a release
  bool releaseTogether;  // which comes with the press rather than after its paint
  int presents;          // counting the first, of the whole dialog
  int cornerColor;       // the system colour the button's corner is shown in at the end
  std::vector<int> commands;
};

void PrintTo(const ArrivalCase& c, std::ostream* out) { *out << c.name; }

class ModalLoopArrivalTest : public ModalLoopTest, public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(ModalLoopArrivalTest, PaintsOnceWhatArrivesTogether) {
  const ArrivalCase& arrival = GetParam();
  host_.Queue(hostevents::Mouse(host::EventKind::MouseDown, kButtonCentre, true));
  const host::Event release = hostevents::Mouse(host::EventKind::MouseUp, kButtonCentre, false);
  if (arrival.release && arrival.releaseTogether) host_.QueueTogether(release);
  if (arrival.release && !arrival.releaseTogether) host_.Queue(release);
  EXPECT_EQ(RunMainTemplate(), 77);
  EXPECT_EQ(recording::log().commands, arrival.commands);
  EXPECT_EQ(host_.PresentedFrames(), arrival.presents);
  ASSERT_EQ(host_.LastFrame().size(), 281u * 479u);
  EXPECT_EQ(host_.LastFrame()[kButtonCorner.y * 281 + kButtonCorner.x],
            gdi::PixelFromColor(GetSysColor(arrival.cornerColor)));
}

INSTANTIATE_TEST_SUITE_P(
    Arrivals, ModalLoopArrivalTest,
    ::testing::Values(ArrivalCase{"APressAlone", false, false, 2, COLOR_3DDKSHADOW, {IDCANCEL}},
                      ArrivalCase{"AReleaseAfterThePressWasPainted", true, false, 3, COLOR_BTNHIGHLIGHT, {IDC_SHOW_1, IDCANCEL}},
                      ArrivalCase{"AReleaseThatCameWithThePress", true, true, 2, COLOR_BTNHIGHLIGHT, {IDC_SHOW_1, IDCANCEL}}),
    [](const ::testing::TestParamInfo<ArrivalCase>& test) { return std::string(test.param.name); });

// Posts IDC_SHOW_2 to itself when IDC_SHOW_1 is clicked; records everything as recording::Proc.
INT_PTR CALLBACK PostingProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && wParam == MAKEWPARAM(IDC_SHOW_1, BN_CLICKED)) {
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_SHOW_2, BN_CLICKED), 0);
  }
  return recording::Proc(dialog, message, wParam, lParam);
}

TEST_F(ModalLoopTest, WhatAnEventPostsGoesOutBeforeTheEventThatCameWithIt) {
  host_.Queue(hostevents::Mouse(host::EventKind::MouseDown, kButtonCentre, true));
  host_.QueueTogether(hostevents::Mouse(host::EventKind::MouseUp, kButtonCentre, false));
  host_.QueueTogether(hostevents::Key(host::EventKind::KeyDown, VK_ESCAPE));
  EXPECT_EQ(DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCE(IDD_MAIN), nullptr, PostingProc, 0), 77);
  EXPECT_EQ(recording::log().commands, (std::vector<int>{IDC_SHOW_1, IDC_SHOW_2, IDCANCEL}));
  EXPECT_FALSE(host_.ScriptRanOut());
}

TEST_F(ModalLoopTest, ADialogThatIgnoresCancelStillEndsWhenTheHostHasNoMoreEvents) {
  recording::log().endOnCancel = false;
  EXPECT_EQ(RunMainTemplate(), IDCANCEL);
}

TEST_F(ModalLoopTest, FailingToOpenTheWindowGivesMinusOneAndOneLineOnStandardError) {
  host_.FailOpening("no X server at :99");
  ::testing::internal::CaptureStderr();
  const INT_PTR result = RunMainTemplate();
  const std::string output = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(result, -1);
  EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1);
  EXPECT_EQ(output.back(), '\n');
  EXPECT_NE(output.find(": cannot open the dialog window: "), std::string::npos) << output;
  EXPECT_NE(output.find("no X server at :99"), std::string::npos) << output;
  EXPECT_EQ(recording::log().destroyed, 1);
  EXPECT_FALSE(IsWindow(recording::log().dialog));
}

TEST_F(ModalLoopTest, AMissingTemplateGivesMinusOne) {
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCE(4242), nullptr, recording::Proc, 0), -1);
  const std::string output = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(output.find(": cannot create the dialog"), std::string::npos) << output;
  EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1);
}

TEST_F(ModalLoopTest, LeavesNoDrawingObjectOrDeviceContextBehind) {
  host_.Queue(hostevents::Plain(host::EventKind::Exposed));
  const int objects = gdi::LiveObjectCount();
  const int dcs = gdi::LiveDeviceContextCount();
  const int selectedReleases = gdi::ReleasesWithObjectSelected();
  RunMainTemplate();
  EXPECT_EQ(gdi::LiveObjectCount(), objects);
  EXPECT_EQ(gdi::LiveDeviceContextCount(), dcs);
  EXPECT_EQ(gdi::ReleasesWithObjectSelected(), selectedReleases);
}

}  // namespace
