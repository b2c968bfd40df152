// The graph band is the one the accessible model reads (user/accessible_tree.h), and the rows'
// colours those the program declares its rows are drawn in, so that the first row's curve sounds
// first.
#include "user/curve_sound_key.h"

#include <vector>

#include "gdi/rect.h"
#include "user/accessible_model.h"
#include "user/curve_sound.h"
#include "user/event_pump.h"

namespace user {
namespace {

gdi::Surface GraphBandOf(HWND dialog) {
  const accessible::DialogSnapshot snapshot = accessible::SnapshotOf(dialog);
  const RECT band = gdi::Intersection(accessible::GraphBand(snapshot), gdi::BoundsOf(snapshot.frame));
  if (gdi::IsEmpty(band)) return {};
  gdi::Surface pixels = snapshot.frame;
  pixels.pixels += static_cast<std::ptrdiff_t>(band.top) * pixels.stride + band.left;
  pixels.width = static_cast<int>(band.right - band.left);
  pixels.height = static_cast<int>(band.bottom - band.top);
  return pixels;
}

std::vector<std::uint32_t> RowPixels(const DialogMeaning& meaning) {
  std::vector<std::uint32_t> pixels;
  for (int i = 0; i < meaning.rowCount; ++i) pixels.push_back(gdi::PixelFromColor(meaning.colors[i]));
  return pixels;
}

}  // namespace

bool PlayCurvesOnSoundKey(HWND dialog, const host::Event& event) {
  const bool keyEvent = event.kind == host::EventKind::KeyDown || event.kind == host::EventKind::KeyUp;
  if (!keyEvent || event.key != kCurveSoundKey) return false;
  if (event.kind == host::EventKind::KeyDown && !event.repeat) {
    const std::vector<float> samples =
        host::CurveSound(GraphBandOf(dialog), RowPixels(accessible::CurrentDialogMeaning()));
    host::CurrentHost().PlaySound(samples, host::kCurveSoundRate);
  }
  return true;
}

}  // namespace user
