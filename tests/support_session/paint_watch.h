// What must hold after every paint of the main dialog, whatever the pupil did before it: every
// shown slot passed the range tests of that paint, the slots hold what the boxes held, and the
// paint left behind no drawing object and
// no device context of its own, nor an object selected into a device context it let go.
#pragma once

#include <windows.h>

#include <string>

namespace storm {

// The layer's counts of live drawing objects, live device contexts and releases of a device context
// with an object still selected.
struct ObjectCounts {
  int liveObjects = 0;
  int liveDeviceContexts = 0;
  int releasesWithObjectSelected = 0;
};

ObjectCounts CurrentObjectCounts();

// Empty when every shown slot has 0 < a <= 15, a != 1, -3 <= b <= 3 and two non-empty texts of at
// most nine characters; else the first slot that does not, described on one line.
std::string CheckShownSlots();

// Empty when each slot's two texts are what `dialog`'s boxes hold: the first nine bytes, with the
// commas before the first byte outside the entry alphabet turned into points. Else the first slot
// whose text differs, on one line.
std::string CheckSlotTextsAgainst(HWND dialog);

// Empty when the counts are back at `baseline`; else what differs, on one line.
std::string CheckObjectsAt(const ObjectCounts& baseline);

}  // namespace storm
