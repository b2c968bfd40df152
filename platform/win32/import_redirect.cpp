// An import is found by the address the loader put in it, GetProcAddress's address of the call,
// so that the exe's import table is read the same whether or not it keeps the names' table.
#include "win32/import_redirect.h"

namespace win32 {
namespace {

const IMAGE_DATA_DIRECTORY& ImportsOf(BYTE* base) {
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  return headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
}

bool Rewrite(ULONG_PTR* slot, ULONG_PTR value) {
  DWORD protection = 0;
  if (!VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection)) return false;
  *slot = value;
  VirtualProtect(slot, sizeof *slot, protection, &protection);
  return true;
}

}  // namespace

void* RedirectImport(const char* dll, const char* name, void* replacement) {
  HMODULE exporter = GetModuleHandleA(dll);
  const auto real = exporter ? reinterpret_cast<ULONG_PTR>(GetProcAddress(exporter, name)) : 0;
  auto* base = reinterpret_cast<BYTE*>(GetModuleHandleA(nullptr));
  const IMAGE_DATA_DIRECTORY& imports = ImportsOf(base);
  if (!real || !imports.VirtualAddress) return nullptr;
  bool redirected = false;
  for (auto* module = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); module->Name;
       module++) {
    for (auto* slot = reinterpret_cast<IMAGE_THUNK_DATA*>(base + module->FirstThunk); slot->u1.Function; slot++) {
      if (slot->u1.Function != real) continue;
      if (!Rewrite(&slot->u1.Function, reinterpret_cast<ULONG_PTR>(replacement))) return nullptr;
      redirected = true;
    }
  }
  return redirected ? reinterpret_cast<void*>(real) : nullptr;
}

}  // namespace win32
