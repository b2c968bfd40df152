// The window's mouse events reach the layer in frame pixels when the frame is shown enlarged.
#include <gtest/gtest.h>

#include "host/sdl/sdl_events.h"

namespace {

// `SDL_Event` is a union whose members all begin with the type, so setting it through `button`
// sets the type of the event itself.
SDL_Event ButtonEvent(Uint32 type, int x, int y) {
  SDL_Event event{};
  event.button.type = type;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.x = x;
  event.button.y = y;
  return event;
}

// `buttons` is a mask of the buttons held, so callers pass `SDL_BUTTON_LMASK` and not the button's
// number.
SDL_Event MotionEvent(int x, int y, Uint32 buttons) {
  SDL_Event event{};
  event.motion.type = SDL_MOUSEMOTION;
  event.motion.x = x;
  event.motion.y = y;
  event.motion.state = buttons;
  return event;
}

// At factor 2 a block covers two window pixels: 27 and 28 fall in columns 13 and 14, and 319 and
// 320 in rows 159 and 160.
TEST(SdlMouseEvents, AtFactorTwoNeighboursAcrossABlockEdgeStayNeighbours) {
  host::SdlWindowState state;
  state.frameScale = 2;
  const std::optional<host::Event> down = host::TranslateSdlEvent(ButtonEvent(SDL_MOUSEBUTTONDOWN, 27, 319), state);
  ASSERT_TRUE(down.has_value());
  EXPECT_EQ(down->kind, host::EventKind::MouseDown);
  EXPECT_EQ(down->x, 13);
  EXPECT_EQ(down->y, 159);
  const std::optional<host::Event> up = host::TranslateSdlEvent(ButtonEvent(SDL_MOUSEBUTTONUP, 28, 320), state);
  ASSERT_TRUE(up.has_value());
  EXPECT_EQ(up->kind, host::EventKind::MouseUp);
  EXPECT_EQ(up->x, 14);
  EXPECT_EQ(up->y, 160);
}

// Division that rounds towards zero would turn -1 into column 0, inside the frame; it has to round
// down to -1. Row 1437 divided by 3 is exactly 479.
TEST(SdlMouseEvents, ADragOutsideTheScaledWindowStaysOutsideTheFrame) {
  host::SdlWindowState state;
  state.frameScale = 3;
  const std::optional<host::Event> left = host::TranslateSdlEvent(MotionEvent(-1, 1437, SDL_BUTTON_LMASK), state);
  ASSERT_TRUE(left.has_value());
  EXPECT_EQ(left->kind, host::EventKind::MouseMove);
  EXPECT_TRUE(left->buttonDown);
  EXPECT_EQ(left->x, -1);
  EXPECT_EQ(left->y, 479);
}

// `frameScale` is left as it is by default, which must therefore act as factor 1.
TEST(SdlMouseEvents, AtFactorOneWindowAndFramePixelsAreTheSame) {
  host::SdlWindowState state;
  const std::optional<host::Event> down = host::TranslateSdlEvent(ButtonEvent(SDL_MOUSEBUTTONDOWN, 27, 319), state);
  ASSERT_TRUE(down.has_value());
  EXPECT_EQ(down->x, 27);
  EXPECT_EQ(down->y, 319);
}

}  // namespace
