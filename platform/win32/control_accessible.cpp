// Each method not about the control's name, role or value goes to the system's own object for the
// control, so that states, location, navigation and focus stay as the system keeps them.
#include "win32/control_accessible.h"

#include <string>

#include "user/accessible_speech.h"
#include "win32/com_accessible.h"
#include "win32/exe_tree.h"

namespace win32 {
namespace {

// A child given as anything but VT_I4 zero is not the control itself. The methods that test this
// hand such a child to the system's object with its arguments untouched, so the system decides
// what it means.
bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

enum class ControlKind { EntryBox, Button };

// What the control is to a person who cannot see it: its part of its row and its name.
struct ControlMeaning {
  ControlKind kind;
  std::string name;         // UTF-8
  std::string description;  // UTF-8: the row's formula, for a box
};

// Wraps the system's object and answers name, description, role, a box's value and a button's
// action itself. The wording in meaning_ is fixed when the object is made, while a box's value is
// read from the window at the time of the call.
class ControlAccessible final : public AccessibleBase {
 public:
  ControlAccessible(HWND control, IAccessible* system, ControlMeaning meaning)
      : control_(control), system_(system), meaning_(std::move(meaning)) {}

  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return system_->get_accParent(parent); }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override { return system_->get_accChildCount(count); }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
    return system_->get_accChild(child, object);
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (!IsSelf(child)) return system_->get_accName(child, name);
    return ReturnText(meaning_.name, name);
  }
  // A button's value stays the system's to answer. An empty box gives S_OK with an empty string,
  // not S_FALSE with null as ReturnText would for no text.
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    if (!IsSelf(child) || meaning_.kind != ControlKind::EntryBox) return system_->get_accValue(child, value);
    if (!value) return E_POINTER;
    const int length = GetWindowTextLengthW(control_);
    *value = SysAllocStringLen(nullptr, length);
    if (!*value) return E_OUTOFMEMORY;
    // SysAllocStringLen leaves room for a terminator beyond the length asked for, so the count
    // here includes it: for a text of 5 characters, up to 6 are written.
    GetWindowTextW(control_, *value, length + 1);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
    if (!IsSelf(child)) return system_->get_accDescription(child, text);
    return ReturnText(meaning_.description, text);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (!IsSelf(child)) return system_->get_accRole(child, role);
    if (!role) return E_POINTER;
    role->vt = VT_I4;
    // The kind is one of two, since CreateControlAccessible turns away every other role; a third
    // kind would be reported as a push button here.
    role->lVal = meaning_.kind == ControlKind::EntryBox ? ROLE_SYSTEM_TEXT : ROLE_SYSTEM_PUSHBUTTON;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    return system_->get_accState(child, state);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override { return system_->get_accHelp(child, help); }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
    return system_->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* keys) override {
    return system_->get_accKeyboardShortcut(child, keys);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override { return system_->get_accFocus(focus); }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
    return system_->get_accSelection(selection);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    // The action's name and accDoDefaultAction use the same test, so a client is offered this name
    // just where the click below is what happens.
    if (!IsSelf(child) || meaning_.kind != ControlKind::Button) return system_->get_accDefaultAction(child, action);
    return ReturnText("Presionar", action);
  }
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override { return system_->accSelect(flags, child); }
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override {
    return system_->accLocation(left, top, width, height, child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
    return system_->accNavigate(direction, start, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override {
    return system_->accHitTest(x, y, child);
  }
  // A button is pressed as a click presses it, after the call returns to the client.
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    if (!IsSelf(child) || meaning_.kind != ControlKind::Button) return system_->accDoDefaultAction(child);
    // Posted rather than sent, so a handler that runs long or opens a window does not hold up the
    // client's call. S_OK therefore comes back before the click has had its effect.
    PostMessageW(control_, BM_CLICK, 0, 0);
    return S_OK;
  }
  // The name comes from the accessible tree, so a client may not set it.
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  // Writing goes through the system's object even for a box, although reading the value is done
  // here.
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    return system_->put_accValue(child, value);
  }

 private:
  // Gives back the one reference taken over from CreateControlAccessible; the constructor adds
  // none.
  ~ControlAccessible() override { system_->Release(); }

  HWND control_;
  IAccessible* system_;
  ControlMeaning meaning_;
};

}  // namespace

IAccessible* CreateControlAccessible(HWND control) {
  using user::accessible::Role;
  // The control's parent is taken to be the dialog, so the control must be its direct child:
  // another parent would make CurrentTree drop the dialog's tree and start one for that window.
  // The node belongs to that tree, so its texts are copied into the meaning before the system is
  // called.
  const user::accessible::Node* node = NodeOfWindow(GetParent(control), control);
  if (!node || (node->role != Role::EntryBox && node->role != Role::Button)) return nullptr;
  // Its name and its row's formula in words, as the other builds say them.
  ControlMeaning meaning{node->role == Role::EntryBox ? ControlKind::EntryBox : ControlKind::Button,
                         user::accessible::SpeechOf(node->name), user::accessible::SpeechOf(node->description)};
  IAccessible* system = nullptr;
  // Both the result and the pointer are checked, because the wrapper calls through system_ without
  // testing it. On success the reference passes to the new object, which itself starts with a
  // count of one for the caller.
  if (FAILED(CreateStdAccessibleObject(control, OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&system))) ||
      !system)
    return nullptr;
  return new ControlAccessible(control, system, std::move(meaning));
}

}  // namespace win32
