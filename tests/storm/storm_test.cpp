// The real main dialog on the headless host through a long seeded storm of a pupil's events, each
// delivered and painted as one turn of the modal loop. After every paint of the dialog the shown
// slots must have passed that paint's range tests, every slot must hold what its boxes held, and
// the drawing objects and device contexts must be back at their counts before the storm; after
// every turn the same counts must hold (the controls paint too); and the heap must not grow from
// the first checkpoint to the last.
//
// GRAFEXP_STORM_SEED and GRAFEXP_STORM_EVENTS choose another seed or a longer run. A failure prints
// both and the step it happened at, with the steps that led to it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "app/main_dialog.h"
#include "app/slots.h"
#include "res/resource.h"
#include "storm/heap_watch.h"
#include "support_session/paint_watch.h"
#include "storm/replay_note.h"
#include "storm/storm_events.h"
#include "support_dialog/test_dialog.h"
#include "user/popup_menu.h"

namespace {

constexpr std::uint32_t kDefaultSeed = 20261220;
constexpr long kDefaultEvents = 100000;
// The heap is read every so many steps; the first reading comes after the first interval, once the
// glyph caches have filled.
constexpr long kCheckpointInterval = 10000;
constexpr std::size_t kStepsShownOnFailure = 25;

struct Watch {
  bool active = false;
  storm::ObjectCounts baseline;
  long paints = 0;
  std::string fault;  // the first thing found wrong after a paint
};
Watch g_watch;

// The program's own procedure, looked over after each paint it makes.
INT_PTR CALLBACK WatchedMainDlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const INT_PTR result = MainDlgProc(hwnd, message, wParam, lParam);
  if (message == WM_PAINT && g_watch.active) {
    ++g_watch.paints;
    if (g_watch.fault.empty()) g_watch.fault = storm::CheckShownSlots();
    if (g_watch.fault.empty()) g_watch.fault = storm::CheckSlotTextsAgainst(hwnd);
    if (g_watch.fault.empty()) g_watch.fault = storm::CheckObjectsAt(g_watch.baseline);
  }
  return result;
}

long NumberFromEnvironment(const char* name, long fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::strtol(text, nullptr, 0) : fallback;
}

storm::Targets TargetsOf(const TestDialog& dialog) {
  storm::Targets targets;
  GetClientRect(dialog.hwnd(), &targets.client);
  for (int slot = 0; slot < SLOT_COUNT; ++slot) {
    targets.buttons.push_back(dialog.ControlRect(g_slotButtonIds[slot]));
    targets.edits.push_back(dialog.ControlRect(g_slotAIds[slot]));
    targets.edits.push_back(dialog.ControlRect(g_slotBIds[slot]));
  }
  return targets;
}

host::Event EventOf(host::EventKind kind, int key = 0) {
  host::Event event;
  event.kind = kind;
  event.key = key;
  event.x = -50;  // away from the dialog, for a release
  event.y = -50;
  return event;
}

// Ends whatever the storm left half done: the window minimised, the mouse button or a key held.
void LetGoOfEverything(TestDialog& dialog) {
  dialog.Deliver(EventOf(host::EventKind::Restored));
  dialog.Deliver(EventOf(host::EventKind::MouseUp));
  for (const int key : {VK_SPACE, VK_SHIFT, VK_CONTROL, VK_MENU}) dialog.Deliver(EventOf(host::EventKind::KeyUp, key));
  // A box's menu that the storm left open is closed, as a pupil would close it.
  if (user::OpenPopupMenuWindow()) dialog.Deliver(EventOf(host::EventKind::KeyDown, VK_ESCAPE));
}

std::vector<HWND> EditBoxesOf(const TestDialog& dialog) {
  std::vector<HWND> boxes;
  for (int slot = 0; slot < SLOT_COUNT; ++slot) {
    boxes.push_back(dialog.Control(g_slotAIds[slot]));
    boxes.push_back(dialog.Control(g_slotBIds[slot]));
  }
  return boxes;
}

class EventStorm : public testing::Test {
 protected:
  void SetUp() override {
    std::memset(g_slots, 0, sizeof g_slots);
    g_watch = Watch{};
  }
  void TearDown() override {
    g_watch.active = false;
    storm::EndReplayNote();
  }

  // Runs the storm; returns an empty string when every check held, else the report of the failure.
  std::string RunStorm(TestDialog& dialog, std::uint32_t seed, long events) {
    storm::EventStream stream(seed, TargetsOf(dialog));
    g_watch.baseline = storm::CurrentObjectCounts();
    g_watch.active = true;
    storm::BeginReplayNote(seed);
    std::deque<std::string> recent;
    storm::HeapWatch heap(EditBoxesOf(dialog));
    for (long index = 0; index < events; ++index) {
      storm::NoteStep(index);
      const storm::Step step = stream.Next();
      recent.push_back(storm::Describe(step));
      if (recent.size() > kStepsShownOnFailure) recent.pop_front();
      if (step.setsClipboard) dialog.host().SetClipboardTextUtf8(step.clipboardUtf8);
      dialog.Deliver(step.event);

      std::string fault = g_watch.fault;
      if (fault.empty() && !IsWindow(dialog.hwnd())) fault = "the dialog is gone";
      if (fault.empty()) fault = storm::CheckObjectsAt(g_watch.baseline);
      heap.AfterTurn(dialog.host().ClipboardTextUtf8().size(), dialog.host().LastSound().size() * sizeof(float));
      if (fault.empty() && (index + 1) % kCheckpointInterval == 0) fault = heap.Checkpoint();
      if (!fault.empty()) return Report(seed, index, fault, recent);
    }
    heapAtFirstCheckpoint_ = heap.FirstReading();
    heapAtLastCheckpoint_ = heap.LastReading();
    return {};
  }

  static std::string Report(std::uint32_t seed, long index, const std::string& fault,
                            const std::deque<std::string>& recent) {
    std::string report = "seed " + std::to_string(seed) + ", step " + std::to_string(index) + ": " + fault +
                         "\nreplay with GRAFEXP_STORM_SEED=" + std::to_string(seed) +
                         " GRAFEXP_STORM_EVENTS=" + std::to_string(index + 1) + "\nthe last steps:\n";
    for (const std::string& line : recent) report += "  " + line + "\n";
    return report;
  }

  std::size_t heapAtFirstCheckpoint_ = 0;
  std::size_t heapAtLastCheckpoint_ = 0;
};

TEST_F(EventStorm, EverythingHoldsAfterEveryPaint) {
  const auto seed = static_cast<std::uint32_t>(NumberFromEnvironment("GRAFEXP_STORM_SEED", kDefaultSeed));
  const long events = NumberFromEnvironment("GRAFEXP_STORM_EVENTS", kDefaultEvents);
  TestDialog dialog(WatchedMainDlgProc);
  ASSERT_NE(dialog.hwnd(), nullptr);

  const auto start = std::chrono::steady_clock::now();
  const std::string failure = RunStorm(dialog, seed, events);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  std::printf("storm: seed %u, %ld events, %ld paints of the dialog, %.2f s; heap in use %zu bytes at the first "
              "checkpoint, %zu at the last\n",
              seed, events, g_watch.paints, took.count(), heapAtFirstCheckpoint_, heapAtLastCheckpoint_);
  if (!failure.empty()) FAIL() << failure;
  EXPECT_GT(g_watch.paints, events / 100) << "the storm hardly ever made the dialog paint";
}

// After a storm the dialog still does its job: a good entry shows its curve, a bad one the notice.
TEST_F(EventStorm, DialogStillWorksAfterTheStorm) {
  TestDialog dialog(WatchedMainDlgProc);
  ASSERT_NE(dialog.hwnd(), nullptr);
  const std::string failure = RunStorm(dialog, kDefaultSeed + 1, 20000);
  if (!failure.empty()) FAIL() << failure;
  LetGoOfEverything(dialog);
  for (int slot = 0; slot < SLOT_COUNT; ++slot) {
    dialog.SetText(g_slotAIds[slot], "");
    dialog.SetText(g_slotBIds[slot], "");
    if (g_slots[slot].shown) dialog.Click(g_slotButtonIds[slot]);
  }

  dialog.SetText(IDC_A_1, "2");
  dialog.SetText(IDC_B_1, "1");
  dialog.Click(IDC_SHOW_1);
  EXPECT_EQ(g_slots[0].shown, 1);
  EXPECT_EQ(g_slots[0].a, 2.0f);
  EXPECT_EQ(g_slots[0].b, 1.0f);
  EXPECT_GT(dialog.Count(RGB(255, 0, 0), RECT{0, 0, 281, 479}), 50) << "no red curve";

  dialog.SetText(IDC_A_2, "0");
  dialog.SetText(IDC_B_2, "0");
  dialog.Click(IDC_SHOW_2);
  EXPECT_EQ(g_slots[1].shown, 0) << "a = 0 was let through";
  EXPECT_EQ(g_watch.fault, "");
}

}  // namespace
