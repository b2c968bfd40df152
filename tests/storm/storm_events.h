// A seeded stream of what a restless pupil does to the main dialog: clicks on the buttons, in the
// boxes and anywhere else, presses and releases that do not pair up, drags, typed and pasted texts
// of any length and any bytes, the dialog's keys with and without Shift, cut and copy, minimising,
// restoring and exposure. The same seed and targets always give the same steps, so a failing run
// can be replayed from its seed and the index of the step.
#pragma once

#include <windows.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "host/host.h"

namespace storm {

// The controls that the pupil aims at, in the dialog's client coordinates, and the client area.
struct Targets {
  RECT client{};
  std::vector<RECT> buttons;
  std::vector<RECT> edits;
};

// One host event, with the clipboard text that the system holds when it arrives (a paste reads it).
struct Step {
  host::Event event;
  bool setsClipboard = false;
  std::string clipboardUtf8;
};

class EventStream {
 public:
  EventStream(std::uint32_t seed, Targets targets);

  // The next step. Some actions (a click, Shift+Tab, a paste) span several steps in a row.
  Step Next();

 private:
  void Plan();
  void PlanClickIn(const RECT& area);
  void PlanKey(int virtualKey, bool shift, bool control);
  void PlanPaste();
  void PlanMouseAnywhere();
  void PlanWindowChange();
  std::string EntryText(std::size_t maxLength);
  std::string AnyBytes(std::size_t maxLength);
  std::string AnyText(std::size_t maxLength);
  int Between(int low, int high);
  bool Chance(double probability);

  std::mt19937 random_;
  Targets targets_;
  std::vector<Step> planned_;  // the rest of the current action, last step first
  bool minimized_ = false;
};

// The step as one line, for the report of a failing run.
std::string Describe(const Step& step);

}  // namespace storm
