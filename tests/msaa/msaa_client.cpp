// An MSAA client in a process of its own, as a Windows screen reader reads a program: the dialog is
// found by its caption, and what it prints is UTF-8, one tab-separated record a line.
//
//   msaa_client tree      every child window's client object, then the dialog's client object
//                         and its descendants as AccessibleChildren walks them
//   msaa_client press N   the default action of the dialog's child window whose client object is
//                         named N, as a screen reader's "activate" does it
//   msaa_client events S  the WinEvents of the program's process for S seconds, out of context,
//                         each with what AccessibleObjectFromEvent gives for it
//
//   window <class> <id> <role> <name> <value>
//   node <depth> <role> <name> <value> <description> <state> <left top width height on the screen>
//   event <event> <hwnd class> <object id> <child id> <role> <name> <value> <description>
#include <windows.h>
#include <oleacc.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const wchar_t kCaption[] = L"Grafiquemos funciones de la forma:";

std::string Utf8(const wchar_t* text, int length = -1) {
  if (!text) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), size, nullptr, nullptr);
  if (length < 0 && !out.empty()) out.pop_back();
  for (char& c : out) {
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  }
  return out;
}

std::string Taken(BSTR text) {
  std::string out = text ? Utf8(text, static_cast<int>(SysStringLen(text))) : std::string();
  SysFreeString(text);
  return out;
}

VARIANT ChildVariant(long child) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = child;
  return v;
}

struct Reading {
  long role = 0;
  long state = 0;
  long left = 0, top = 0, width = 0, height = 0;
  std::string name, value, description;
};

Reading Read(IAccessible* object, long child) {
  Reading reading;
  VARIANT id = ChildVariant(child);
  BSTR text = nullptr;
  if (object->get_accName(id, &text) == S_OK) reading.name = Taken(text);
  text = nullptr;
  if (object->get_accValue(id, &text) == S_OK) reading.value = Taken(text);
  text = nullptr;
  if (object->get_accDescription(id, &text) == S_OK) reading.description = Taken(text);
  VARIANT result;
  VariantInit(&result);
  if (SUCCEEDED(object->get_accRole(id, &result)) && result.vt == VT_I4) reading.role = result.lVal;
  VariantClear(&result);
  if (SUCCEEDED(object->get_accState(id, &result)) && result.vt == VT_I4) reading.state = result.lVal;
  VariantClear(&result);
  object->accLocation(&reading.left, &reading.top, &reading.width, &reading.height, id);
  return reading;
}

void PrintNode(int depth, const Reading& r) {
  std::printf("node\t%d\t%ld\t%s\t%s\t%s\t%ld\t%ld %ld %ld %ld\n", depth, r.role, r.name.c_str(), r.value.c_str(),
              r.description.c_str(), r.state, r.left, r.top, r.width, r.height);
}

void Walk(IAccessible* object, int depth) {
  PrintNode(depth, Read(object, CHILDID_SELF));
  long count = 0;
  if (FAILED(object->get_accChildCount(&count)) || count <= 0) return;
  std::vector<VARIANT> children(static_cast<size_t>(count));
  long obtained = 0;
  if (FAILED(AccessibleChildren(object, 0, count, children.data(), &obtained))) return;
  for (long i = 0; i < obtained; ++i) {
    VARIANT& child = children[static_cast<size_t>(i)];
    if (child.vt == VT_DISPATCH && child.pdispVal) {
      IAccessible* inner = nullptr;
      if (SUCCEEDED(child.pdispVal->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&inner)))) {
        Walk(inner, depth + 1);
        inner->Release();
      }
    } else if (child.vt == VT_I4) {
      PrintNode(depth + 1, Read(object, child.lVal));
    }
    VariantClear(&child);
  }
}

int PrintTree(HWND dialog) {
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(child, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void**>(&object))) || !object)
      continue;
    wchar_t className[64] = L"";
    GetClassNameW(child, className, 64);
    const Reading r = Read(object, CHILDID_SELF);
    std::printf("window\t%s\t%d\t%ld\t%s\t%s\n", Utf8(className).c_str(), GetDlgCtrlID(child), r.role,
                r.name.c_str(), r.value.c_str());
    object->Release();
  }
  IAccessible* client = nullptr;
  if (FAILED(AccessibleObjectFromWindow(dialog, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                        reinterpret_cast<void**>(&client))) || !client) {
    std::fprintf(stderr, "no client object for the dialog\n");
    return 1;
  }
  Walk(client, 0);
  client->Release();
  return 0;
}

// An argument as the system's code page gives it, as UTF-8.
std::string FromCommandLine(const char* argument) {
  const int length = MultiByteToWideChar(CP_ACP, 0, argument, -1, nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, argument, -1, wide.data(), length);
  return Utf8(wide.c_str());
}

int Press(HWND dialog, const std::string& name) {
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(child, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void**>(&object))) || !object)
      continue;
    const bool named = Read(object, CHILDID_SELF).name == name;
    const HRESULT pressed = named ? object->accDoDefaultAction(ChildVariant(CHILDID_SELF)) : S_FALSE;
    object->Release();
    if (named) return pressed == S_OK ? 0 : 1;
  }
  std::fprintf(stderr, "no control named %s\n", name.c_str());
  return 1;
}

void CALLBACK OnEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD) {
  IAccessible* accessible = nullptr;
  VARIANT id;
  VariantInit(&id);
  Reading r;
  if (SUCCEEDED(AccessibleObjectFromEvent(window, object, child, &accessible, &id)) && accessible) {
    r = Read(accessible, id.vt == VT_I4 ? id.lVal : CHILDID_SELF);
    accessible->Release();
  }
  wchar_t className[64] = L"";
  if (window) GetClassNameW(window, className, 64);
  std::printf("event\t%04lx\t%s\t%ld\t%ld\t%ld\t%s\t%s\t%s\n", event, Utf8(className).c_str(), object, child,
              r.role, r.name.c_str(), r.value.c_str(), r.description.c_str());
  std::fflush(stdout);
}

int PrintEvents(HWND dialog, int seconds) {
  DWORD process = 0;
  GetWindowThreadProcessId(dialog, &process);
  HWINEVENTHOOK hook = SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, OnEvent, process, 0, WINEVENT_OUTOFCONTEXT);
  if (!hook) {
    std::fprintf(stderr, "no WinEvent hook\n");
    return 1;
  }
  std::printf("listening\n");
  std::fflush(stdout);
  const DWORD end = GetTickCount() + static_cast<DWORD>(seconds) * 1000;
  while (GetTickCount() < end && IsWindow(dialog)) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
  UnhookWinEvent(hook);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  CoInitialize(nullptr);
  HWND dialog = nullptr;
  for (int tries = 0; tries < 200 && !dialog; ++tries) {
    dialog = FindWindowW(nullptr, kCaption);
    if (!dialog) Sleep(100);
  }
  if (!dialog) {
    std::fprintf(stderr, "no dialog titled as the program's\n");
    return 1;
  }
  const std::string mode = argv[1];
  int status = 2;
  if (mode == "tree") status = PrintTree(dialog);
  if (mode == "press" && argc > 2) status = Press(dialog, FromCommandLine(argv[2]));
  if (mode == "events" && argc > 2) status = PrintEvents(dialog, std::atoi(argv[2]));
  std::fflush(stdout);
  CoUninitialize();
  return status;
}
