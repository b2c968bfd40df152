// The states of the slot table that the paint benchmarks draw, shared with the test that keeps
// their pictures fixed: what each row's boxes hold, whether its slot is shown, and which slots the
// paint leaves shown once it has validated the entries.
#pragma once

#include "app/slots.h"
#include "bench_dialog.h"

namespace paintstates {

// Each shown curve is this many samples, one pow call each; paint-full shows six.
constexpr int kSamplesPerCurve = 200;
constexpr int kPaintFullPows = SLOT_COUNT * kSamplesPerCurve;

// Six good rows, two of them decreasing (a = 0.5 and a = 0.25); slot 6, the one the panel
// describes, is shifted, so the panel writes all of its lines.
constexpr SlotEntries kSixShown = {{
    {"2", "1", true},
    {"0,5", "0", true},
    {"3", "-1", true},
    {"0.25", "2", true},
    {"3/2", "-2,5", true},
    {"10", "0.5", true},
}};

// The given rows with every slot hidden.
constexpr SlotEntries WithEverySlotHidden(SlotEntries entries) {
  for (SlotEntry& entry : entries) entry.shown = false;
  return entries;
}

// The same texts with every slot hidden: the paint still reads and parses all twelve boxes.
constexpr SlotEntries kNoneShown = WithEverySlotHidden(kSixShown);

// Four good rows and two that fail: slot 5's a is out of range and slot 6's b, so the paint draws
// two reminder notices and switches both slots off.
constexpr SlotEntries kTwoFailing = {{
    {"2", "1", true},
    {"0,5", "0", true},
    {"3", "-1", true},
    {"0.25", "2", true},
    {"20", "1", true},
    {"2", "7", true},
}};

using ShownSlots = bool[SLOT_COUNT];
constexpr ShownSlots kAllHidden = {false, false, false, false, false, false};
constexpr ShownSlots kAllShown = {true, true, true, true, true, true};
constexpr ShownSlots kFirstFourShown = {true, true, true, true, false, false};

}  // namespace paintstates
