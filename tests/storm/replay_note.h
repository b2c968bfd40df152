// Keeps the seed and the index of the step that a storm run is at, and prints them if the process
// dies on the way (a crash, or a sanitizer's finding, which ends the process before the test can
// report), so that the run can be replayed up to the step that killed it.
#pragma once

#include <cstdint>

namespace storm {

// Starts noting: from now on a death of the process prints the seed and the current step.
void BeginReplayNote(std::uint32_t seed);
void NoteStep(long index);
void EndReplayNote();

}  // namespace storm
