// F2 in the program's dialog: it plays the curves that the graph shows, rising where a curve rises,
// in the rows' order, from the graph band alone (a selected entry box's highlight, the colour of
// the fourth row, is no curve); without a curve a short plain tone; and the key reaches no control.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "app/dialog_meaning.h"
#include "app/main_dialog.h"
#include "app/slots.h"
#include "res/resource.h"
#include "support_dialog/host_events.h"
#include "support_dialog/test_dialog.h"
#include "user/accessible_model.h"
#include "user/curve_sound.h"

namespace {

constexpr std::size_t kRate = host::kCurveSoundRate;

// The stretches of sound between silences of a tenth of a second or more: (first, end) indices.
std::vector<std::pair<std::size_t, std::size_t>> Tones(const std::vector<float>& samples) {
  std::vector<std::pair<std::size_t, std::size_t>> tones;
  std::size_t quietRun = 0;
  bool inTone = false;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (std::abs(samples[i]) > 1e-3F) {
      if (!inTone) tones.emplace_back(i, i);
      inTone = true;
      quietRun = 0;
      tones.back().second = i + 1;
    } else if (++quietRun >= kRate / 10) {
      inTone = false;
    }
  }
  return tones;
}

// The pitch, in hertz, of the tenth of a second from `from`, by its rising zero crossings.
double PitchAt(const std::vector<float>& samples, std::size_t from) {
  int rising = 0;
  for (std::size_t i = from + 1; i < from + kRate / 10; ++i) rising += samples[i - 1] < 0 && samples[i] >= 0;
  return rising * 10.0;
}

class CurveSoundKey : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(g_slots, 0, sizeof g_slots);
    user::accessible::UseDialogMeaning(g_dialogMeaning);
  }
  void TearDown() override { std::memset(g_slots, 0, sizeof g_slots); }

  void Show(int aBox, int bBox, int button, const char* a, const char* b) {
    dialog.SetText(aBox, a);
    dialog.SetText(bBox, b);
    dialog.Click(button);
  }

  const std::vector<float>& PressSoundKey() {
    dialog.PressKey(VK_F2);
    return dialog.host().LastSound();
  }

  TestDialog dialog{MainDlgProc};
};

TEST_F(CurveSoundKey, PlaysEachShownCurveInTheRowsOrderWithItsHeightAsPitch) {
  Show(IDC_A_4, IDC_B_4, IDC_SHOW_4, "1/2", "0");  // falls, in the fourth row's navy
  Show(IDC_A_1, IDC_B_1, IDC_SHOW_1, "2", "1");    // rises, in the first row's red
  const std::vector<float>& samples = PressSoundKey();
  EXPECT_EQ(dialog.host().SoundsPlayed(), 1);
  EXPECT_EQ(dialog.host().LastSoundRate(), host::kCurveSoundRate);
  const auto tones = Tones(samples);
  ASSERT_EQ(tones.size(), 2U);
  const auto [riseStart, riseEnd] = tones[0];
  const auto [fallStart, fallEnd] = tones[1];
  EXPECT_GT(PitchAt(samples, riseEnd - kRate / 10), 2 * PitchAt(samples, riseStart));
  EXPECT_LT(PitchAt(samples, fallEnd - kRate / 10) * 2, PitchAt(samples, fallStart));
  // 2^(x-1) and (1/2)^x meet the graph's bottom part at x = -4 and 4: both at about 194 Hz there.
  EXPECT_NEAR(PitchAt(samples, riseStart), 195, 20);
  EXPECT_NEAR(PitchAt(samples, fallEnd - kRate / 10), 195, 20);
}

TEST_F(CurveSoundKey, PlaysTheFirstRowFirstWhereALaterRowsCurveStartsFurtherLeft) {
  Show(IDC_A_4, IDC_B_4, IDC_SHOW_4, "2", "0");    // rises from the graph's left edge, in navy
  Show(IDC_A_1, IDC_B_1, IDC_SHOW_1, "1/2", "0");  // falls, entering the graph further right, in red
  const std::vector<float>& samples = PressSoundKey();
  const auto tones = Tones(samples);
  ASSERT_EQ(tones.size(), 2U);
  EXPECT_GT(PitchAt(samples, tones[0].first), 2 * PitchAt(samples, tones[0].second - kRate / 10)) << "row 1 falls";
  EXPECT_LT(2 * PitchAt(samples, tones[1].first), PitchAt(samples, tones[1].second - kRate / 10)) << "row 4 rises";
}

TEST_F(CurveSoundKey, GivesAShortPlainToneWithoutACurveEvenBesideASelectedEntryBox) {
  dialog.Type(IDC_A_1, "2");
  SendMessageA(dialog.Control(IDC_A_1), EM_SETSEL, 0, -1);
  dialog.Paint();
  ASSERT_GT(dialog.Count(RGB(0, 0, 128), dialog.ControlRect(IDC_A_1)), 0) << "the selection is not highlighted";
  const std::vector<float>& samples = PressSoundKey();
  EXPECT_EQ(samples.size(), host::CurveSound({}, {}).size());
  EXPECT_NEAR(PitchAt(samples, 0), 330, 10);
}

TEST_F(CurveSoundKey, ReachesNoControlAndPlaysOncePerPress) {
  Show(IDC_A_1, IDC_B_1, IDC_SHOW_1, "2", "1");
  dialog.Type(IDC_A_1, "");
  const int framesBefore = dialog.host().PresentedFrames();
  dialog.Deliver(hostevents::Key(host::EventKind::KeyDown, VK_F2));
  host::Event held = hostevents::Key(host::EventKind::KeyDown, VK_F2);
  held.repeat = true;
  dialog.Deliver(held);
  dialog.Deliver(hostevents::Key(host::EventKind::KeyUp, VK_F2));
  EXPECT_EQ(dialog.host().SoundsPlayed(), 1);
  EXPECT_EQ(dialog.Text(IDC_A_1), "2");
  EXPECT_EQ(dialog.host().PresentedFrames(), framesBefore) << "the key changed what the dialog shows";
  dialog.PressKey(VK_F2);
  EXPECT_EQ(dialog.host().SoundsPlayed(), 2);
}

}  // namespace
