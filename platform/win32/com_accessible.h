// The part of IAccessible that every object of the exe's MSAA server shares: reference counting,
// IUnknown and an IDispatch that offers no type information (clients call IAccessible's methods
// directly, and the system's MSAA-to-UIA bridge does too). A derived object says only what it is.
#pragma once

#include <windows.h>
#include <oleacc.h>

#include <string_view>

namespace win32 {

class AccessibleBase : public IAccessible {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override;

 protected:
  AccessibleBase() = default;
  virtual ~AccessibleBase() = default;

 private:
  LONG references_ = 1;
};

// A BSTR of UTF-8 text, for the caller to free; null for empty text.
BSTR BstrFromUtf8(std::string_view utf8);
// S_OK with the text, or S_FALSE with null when there is none, as MSAA asks of a string property.
HRESULT ReturnText(std::string_view utf8, BSTR* out);

}  // namespace win32
