// The graph band is found from the window tree, not from the program: it is the frame's rows above
// the topmost control, where the dialog draws and no control does.
#include "user/curve_sound_key.h"

#include <algorithm>
#include <vector>

#include "user/curve_sound.h"
#include "user/event_pump.h"
#include "user/window_tree.h"

namespace user {
namespace {

gdi::Surface GraphBandOf(HWND dialog) {
  gdi::Surface band = FrameOf(dialog);
  const Window* record = FindWindowRecord(dialog);
  if (!record) return {};
  for (HWND child : record->children) {
    const Window& control = *FindWindowRecord(child);
    if (IsShown(control)) band.height = std::min(band.height, std::max(0, static_cast<int>(control.rect.top)));
  }
  return band;
}

}  // namespace

bool PlayCurvesOnSoundKey(HWND dialog, const host::Event& event) {
  const bool keyEvent = event.kind == host::EventKind::KeyDown || event.kind == host::EventKind::KeyUp;
  if (!keyEvent || event.key != kCurveSoundKey) return false;
  if (event.kind == host::EventKind::KeyDown && !event.repeat) {
    const std::vector<float> samples = host::CurveSound(GraphBandOf(dialog));
    host::CurrentHost().PlaySound(samples, host::kCurveSoundRate);
  }
  return true;
}

}  // namespace user
