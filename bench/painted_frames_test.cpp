// The pictures that the paint benchmarks time stay the pictures they were: the frame of every state
// they draw (each whole paint, and the press and release of the click) is hashed and compared with
// the hash it had when the benchmarks' figures were taken, so a faster drawing path that changes a
// single pixel fails here. Each state also checks that the host shows exactly the frame drawn, since
// the host is sent only the parts of the frame that changed.
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <vector>

#include "app/slots.h"
#include "bench_dialog.h"
#include "paint_states.h"
#include "res/resource.h"

namespace {

using namespace paintstates;

// FNV-1a over the pixels, in order, byte by byte.
std::uint64_t HashPixels(std::span<const std::uint32_t> pixels) {
  std::uint64_t hash = 0xcbf29ce484222325u;
  for (std::uint32_t pixel : pixels) {
    for (int byte = 0; byte < 4; ++byte) {
      hash ^= (pixel >> (8 * byte)) & 0xFFu;
      hash *= 0x100000001b3u;
    }
  }
  return hash;
}

std::uint64_t HashFrame(const gdi::Surface& frame) {
  std::vector<std::uint32_t> rows;
  for (int y = 0; y < frame.height; ++y) {
    const std::uint32_t* row = frame.pixels + static_cast<std::ptrdiff_t>(y) * frame.stride;
    rows.insert(rows.end(), row, row + frame.width);
  }
  return HashPixels(rows);
}

// The frame drawn has the hash it had, and the host shows that very frame.
void ExpectPicture(const BenchDialog& dialog, std::uint64_t expected, const char* state) {
  const std::uint64_t drawn = HashFrame(dialog.Frame());
  EXPECT_EQ(drawn, expected) << state << " draws another picture: its hash is 0x" << std::hex << drawn
                             << "; if the drawing was meant to change, this is its new hash";
  EXPECT_EQ(HashPixels(dialog.ShownFrame()), drawn) << "the host does not show the frame drawn in " << state;
}

struct PaintCase {
  const char* name;
  const SlotEntries& entries;
  std::uint64_t hash;
};

const PaintCase kPaintCases[] = {
    {"paint-empty", kNoneShown, 0x315578f0de4e733fu},
    {"paint-full", kSixShown, 0x36da484eb1194029u},
    {"paint-notice", kTwoFailing, 0x9619cea9dfb4f8d1u},
};

TEST(PaintedFrames, EveryWholePaintDrawsTheSamePictureAsBefore) {
  for (const PaintCase& paint : kPaintCases) {
    BenchDialog dialog;
    ASSERT_TRUE(dialog.IsOpen());
    dialog.Enter(paint.entries);
    for (int repeat = 0; repeat < 2; ++repeat) {
      BenchDialog::RestoreShown(paint.entries);
      dialog.RepaintWhole();
      ExpectPicture(dialog, paint.hash, paint.name);
    }
  }
}

// The click ends in paint-full's picture with the focus rectangle on slot 6's button.
TEST(PaintedFrames, TheClickDrawsThePressedButtonThenTheCurveAsBefore) {
  constexpr std::uint64_t kPressedHash = 0x8a713e0a8b1c0cc8u;
  constexpr std::uint64_t kClickedHash = 0x6d39eb2246ec0c53u;
  BenchDialog dialog;
  ASSERT_TRUE(dialog.IsOpen());
  dialog.Enter(kSixShown);
  g_slots[SLOT_COUNT - 1].shown = 0;
  dialog.RepaintWhole();
  dialog.Press(IDC_SHOW_6);
  ExpectPicture(dialog, kPressedHash, "the press");
  dialog.Release(IDC_SHOW_6);
  ExpectPicture(dialog, kClickedHash, "the click");
}

}  // namespace
