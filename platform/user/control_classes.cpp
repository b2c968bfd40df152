// Which window procedure a dialog template's control class names: the three predefined classes, by
// name or by the atom that a compiled template stores instead.
#include <cctype>

#include "user/controls.h"

namespace user {
namespace {

constexpr WORD kButtonAtom = 0x0080;
constexpr WORD kEditAtom = 0x0081;
constexpr WORD kStaticAtom = 0x0082;

bool SameClassName(std::string_view name, std::string_view wanted) {
  if (name.size() != wanted.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(name[i])) != wanted[i]) return false;
  }
  return true;
}

}  // namespace

WNDPROC ControlProcForClass(std::string_view className) {
  if (SameClassName(className, "BUTTON")) return ButtonControlProc;
  if (SameClassName(className, "EDIT")) return EditControlProc;
  if (SameClassName(className, "STATIC")) return StaticControlProc;
  return nullptr;
}

WNDPROC ControlProcForAtom(WORD atom) {
  switch (atom) {
    case kButtonAtom:
      return ButtonControlProc;
    case kEditAtom:
      return EditControlProc;
    case kStaticAtom:
      return StaticControlProc;
  }
  return nullptr;
}

}  // namespace user
