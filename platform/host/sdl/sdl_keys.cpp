// Maps SDL's keys to virtual-key codes. Letters and digits follow the keyboard layout (SDL's key
// symbol), as virtual keys do; on a layout without Latin letters the key's position decides.
#include "host/sdl/sdl_keys.h"

#include <windows.h>

namespace host {
namespace {

struct KeyPair {
  SDL_Keycode sdl;
  int virtualKey;
};

constexpr KeyPair kNamedKeys[] = {
    {SDLK_TAB, VK_TAB},       {SDLK_RETURN, VK_RETURN},   {SDLK_KP_ENTER, VK_RETURN},
    {SDLK_ESCAPE, VK_ESCAPE}, {SDLK_SPACE, VK_SPACE},     {SDLK_BACKSPACE, VK_BACK},
    {SDLK_DELETE, VK_DELETE}, {SDLK_HOME, VK_HOME},       {SDLK_END, VK_END},
    {SDLK_LEFT, VK_LEFT},     {SDLK_RIGHT, VK_RIGHT},     {SDLK_UP, VK_UP},
    {SDLK_DOWN, VK_DOWN},     {SDLK_INSERT, VK_INSERT},   {SDLK_F2, VK_F2},
    {SDLK_F4, VK_F4},         {SDLK_LSHIFT, VK_SHIFT},    {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL}, {SDLK_RCTRL, VK_CONTROL},   {SDLK_LALT, VK_MENU},
    {SDLK_RALT, VK_MENU},     {SDLK_F10, VK_F10},         {SDLK_APPLICATION, VK_APPS},
};

int LetterOrDigitFromPosition(SDL_Scancode scancode) {
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return 'A' + (scancode - SDL_SCANCODE_A);
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return '1' + (scancode - SDL_SCANCODE_1);
  if (scancode == SDL_SCANCODE_0) return '0';
  return 0;
}

}  // namespace

int VirtualKeyFromSdl(const SDL_Keysym& key) {
  for (const KeyPair& pair : kNamedKeys) {
    if (pair.sdl == key.sym) return pair.virtualKey;
  }
  if (key.sym >= SDLK_a && key.sym <= SDLK_z) return 'A' + (key.sym - SDLK_a);
  if (key.sym >= SDLK_0 && key.sym <= SDLK_9) return '0' + (key.sym - SDLK_0);
  if ((key.sym & SDLK_SCANCODE_MASK) != 0 || key.sym > 0x7F) return LetterOrDigitFromPosition(key.scancode);
  return 0;
}

ZoomKey ZoomKeyOf(const SDL_Keysym& key) {
  if ((key.mod & KMOD_CTRL) == 0 || (key.mod & KMOD_ALT) != 0) return ZoomKey::None;
  switch (key.sym) {
    case SDLK_PLUS:
    case SDLK_EQUALS:
    case SDLK_KP_PLUS: return ZoomKey::In;
    case SDLK_MINUS:
    case SDLK_KP_MINUS: return ZoomKey::Out;
    case SDLK_0:
    case SDLK_KP_0: return ZoomKey::Reset;
    default: return ZoomKey::None;
  }
}

bool ModifiersSwallowText(Uint16 modifiers) {
  // Control or the left Alt alone make a shortcut (Ctrl+V, Alt+F4), which types nothing. Control
  // with Alt, or the right Alt, is AltGr on many layouts and types characters such as '@'.
  const bool control = (modifiers & KMOD_CTRL) != 0;
  const bool leftAlt = (modifiers & KMOD_LALT) != 0;
  const bool rightAlt = (modifiers & KMOD_RALT) != 0;
  if (control) return !(leftAlt || rightAlt);
  return leftAlt;
}

}  // namespace host
