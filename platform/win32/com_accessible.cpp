// The shared IUnknown and IDispatch of the exe's accessible objects (com_accessible.h).
#include "win32/com_accessible.h"

namespace win32 {

// Gives accessible objects their COM lifetime, an IDispatch without type information or late
// binding, and text results as BSTRs. QueryInterface adds a reference to each pointer it hands
// out, and the Release that reaches zero deletes the object.
HRESULT AccessibleBase::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IAccessible) {
    *object = static_cast<IAccessible*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG AccessibleBase::AddRef() { return InterlockedIncrement(&references_); }

ULONG AccessibleBase::Release() {
  const ULONG left = InterlockedDecrement(&references_);
  if (left == 0) delete this;
  // The count comes from the local, as the object may be gone.
  return left;
}

HRESULT AccessibleBase::GetTypeInfoCount(UINT* count) {
  if (!count) return E_POINTER;
  *count = 0;
  return S_OK;
}
HRESULT AccessibleBase::GetTypeInfo(UINT, LCID, ITypeInfo**) { return E_NOTIMPL; }
HRESULT AccessibleBase::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return E_NOTIMPL; }
HRESULT AccessibleBase::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) {
  return E_NOTIMPL;
}

BSTR BstrFromUtf8(std::string_view utf8) {
  if (utf8.empty()) return nullptr;
  const int size = static_cast<int>(utf8.size());
  // With an explicit size the length excludes a terminator, which SysAllocStringLen adds itself:
  // the two bytes of "é" give length 1.
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  BSTR text = SysAllocStringLen(nullptr, length);
  if (text) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, text, length);
  return text;
}

HRESULT ReturnText(std::string_view utf8, BSTR* out) {
  if (!out) return E_POINTER;
  *out = BstrFromUtf8(utf8);
  // Null from non-empty text means the allocation failed; null from empty text is S_FALSE, no
  // value.
  if (!utf8.empty() && !*out) return E_OUTOFMEMORY;
  return *out ? S_OK : S_FALSE;
}

}  // namespace win32
