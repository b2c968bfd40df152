// The one table of the control classes that dialog templates use: each class's name, the atom that
// a compiled template stores in its place, and its window procedure. A template's class name is
// matched without regard to case, as the system matches class names.
#include <array>
#include <cctype>

#include "user/controls.h"

namespace user {
namespace {

enum ClassIndex { kButton, kEdit, kStatic };

constexpr std::array<ControlClass, 3> kControlClasses{{
    {"BUTTON", 0x0080, ButtonControlProc},
    {"EDIT", 0x0081, EditControlProc},
    {"STATIC", 0x0082, StaticControlProc},
}};

bool SameClassName(std::string_view name, std::string_view wanted) {
  if (name.size() != wanted.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(name[i])) != wanted[i]) return false;
  }
  return true;
}

}  // namespace

const ControlClass* FindControlClass(std::string_view name) {
  for (const ControlClass& control : kControlClasses) {
    if (SameClassName(name, control.name)) return &control;
  }
  return nullptr;
}

const ControlClass* FindControlClass(WORD atom) {
  for (const ControlClass& control : kControlClasses) {
    if (control.atom == atom) return &control;
  }
  return nullptr;
}

bool IsStaticClass(const ControlClass* windowClass) { return windowClass == &kControlClasses[kStatic]; }

}  // namespace user
