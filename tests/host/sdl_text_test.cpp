// Typed text is judged by the modifiers of the key event before it, not by SDL's modifier state at
// the time it is translated: SDL may already have read a Ctrl press that waits behind the text in
// its queue, and the text typed before that press must still reach the edit box.
#include <gtest/gtest.h>

#include <cstring>

#include "host/sdl/sdl_events.h"

namespace {

SDL_Event KeyEvent(SDL_Keycode key, SDL_Scancode scancode, Uint16 modifiers) {
  SDL_Event event{};
  event.key.type = SDL_KEYDOWN;
  event.key.keysym.sym = key;
  event.key.keysym.scancode = scancode;
  event.key.keysym.mod = modifiers;
  return event;
}

SDL_Event TextEvent(const char* text) {
  SDL_Event event{};
  event.text.type = SDL_TEXTINPUT;
  std::strncpy(event.text.text, text, sizeof event.text.text - 1);
  return event;
}

TEST(SdlTextEvents, TextGoesByTheModifiersOfTheKeyBeforeIt) {
  SDL_SetModState(KMOD_LCTRL);  // SDL has already read the Ctrl of a Ctrl+Z typed next
  host::SdlWindowState state;
  ASSERT_TRUE(host::TranslateSdlEvent(KeyEvent(SDLK_z, SDL_SCANCODE_Z, KMOD_LSHIFT), state).has_value());
  const std::optional<host::Event> typed = host::TranslateSdlEvent(TextEvent("Z"), state);
  ASSERT_TRUE(typed.has_value());
  EXPECT_EQ(typed->kind, host::EventKind::Text);
  EXPECT_EQ(typed->text, "Z");

  SDL_SetModState(KMOD_NONE);
  ASSERT_TRUE(host::TranslateSdlEvent(KeyEvent(SDLK_z, SDL_SCANCODE_Z, KMOD_LCTRL), state).has_value());
  EXPECT_FALSE(host::TranslateSdlEvent(TextEvent("z"), state).has_value()) << "Ctrl+Z typed a z";
}

}  // namespace
