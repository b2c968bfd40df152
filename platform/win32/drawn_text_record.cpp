// The import is found by the address the loader put in it, GetProcAddress's address of TextOutA,
// so that the exe's import table is read the same whether or not it keeps the names' table.
#include "win32/drawn_text_record.h"

#include <utility>

namespace win32 {
namespace {

using TextOutFunction = BOOL(WINAPI*)(HDC, int, int, LPCSTR, int);

TextOutFunction g_textOut = nullptr;
bool g_recording = false;
std::vector<DrawnRun> g_current;
std::vector<DrawnRun> g_last;

BOOL WINAPI RecordingTextOut(HDC hdc, int x, int y, LPCSTR text, int length) {
  if (g_recording && text && length > 0) {
    SIZE extent{};
    GetTextExtentPoint32A(hdc, text, length, &extent);
    g_current.push_back({RECT{x, y, x + extent.cx, y + extent.cy}, std::string(text, static_cast<size_t>(length))});
  }
  return g_textOut(hdc, x, y, text, length);
}

void PointImportAt(ULONG_PTR* slot, ULONG_PTR address) {
  DWORD protection = 0;
  if (!VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection)) return;
  *slot = address;
  VirtualProtect(slot, sizeof *slot, protection, &protection);
}

}  // namespace

void StartRecordingDrawnText() {
  HMODULE gdi = GetModuleHandleA("gdi32.dll");
  const auto real = reinterpret_cast<ULONG_PTR>(gdi ? GetProcAddress(gdi, "TextOutA") : nullptr);
  if (!real || g_textOut) return;
  auto* base = reinterpret_cast<BYTE*>(GetModuleHandleA(nullptr));
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& imports = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (!imports.VirtualAddress) return;
  for (auto* dll = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); dll->Name; dll++) {
    for (auto* slot = reinterpret_cast<IMAGE_THUNK_DATA*>(base + dll->FirstThunk); slot->u1.Function; slot++) {
      if (slot->u1.Function != real) continue;
      g_textOut = reinterpret_cast<TextOutFunction>(real);
      PointImportAt(&slot->u1.Function, reinterpret_cast<ULONG_PTR>(&RecordingTextOut));
    }
  }
}

void StartDrawnTextRecord(HWND) {
  g_current.clear();
  g_recording = true;
}

void EndDrawnTextRecord() {
  g_recording = false;
  std::swap(g_current, g_last);
}

const std::vector<DrawnRun>& LastPaintText() { return g_last; }

}  // namespace win32
