// An import is found by the address the loader put in it, GetProcAddress's address of the call,
// so that the exe's import table is read the same whether or not it keeps the names' table.
#include "win32/drawn_text_record.h"

#include <string_view>

namespace win32 {
namespace {

using TextOutFunction = BOOL(WINAPI*)(HDC, int, int, LPCSTR, int);
using RectangleFunction = BOOL(WINAPI*)(HDC, int, int, int, int);
using RoundRectFunction = BOOL(WINAPI*)(HDC, int, int, int, int, int, int);

TextOutFunction g_textOut = nullptr;
RectangleFunction g_rectangle = nullptr;
RoundRectFunction g_roundRect = nullptr;

bool g_recording = false;
gdi::Region g_clip;
gdi::DrawnText g_drawn;
std::vector<RECT> g_drawnByThisPaint;

BOOL WINAPI RecordingTextOut(HDC hdc, int x, int y, LPCSTR text, int length) {
  if (g_recording && text && length > 0) {
    SIZE extent{};
    GetTextExtentPoint32A(hdc, text, length, &extent);
    const RECT cells{x, y, x + extent.cx, y + extent.cy};
    g_drawn.NoteRun(std::string_view(text, static_cast<size_t>(length)), cells, g_clip);
    g_drawnByThisPaint.push_back(cells);
  }
  return g_textOut(hdc, x, y, text, length);
}

// A shape drawn with a brush other than the hollow one covers what lay inside it.
void NoteShape(HDC hdc, int left, int top, int right, int bottom) {
  if (g_recording && GetCurrentObject(hdc, OBJ_BRUSH) != GetStockObject(NULL_BRUSH)) {
    g_drawn.NoteFill(RECT{left, top, right, bottom}, g_clip);
  }
}

BOOL WINAPI RecordingRectangle(HDC hdc, int left, int top, int right, int bottom) {
  NoteShape(hdc, left, top, right, bottom);
  return g_rectangle(hdc, left, top, right, bottom);
}

BOOL WINAPI RecordingRoundRect(HDC hdc, int left, int top, int right, int bottom, int width, int height) {
  NoteShape(hdc, left, top, right, bottom);
  return g_roundRect(hdc, left, top, right, bottom, width, height);
}

template <typename Function>
void Redirect(BYTE* base, const IMAGE_DATA_DIRECTORY& imports, HMODULE gdi, const char* name, Function replacement,
              Function* original) {
  const auto real = reinterpret_cast<ULONG_PTR>(GetProcAddress(gdi, name));
  if (!real) return;
  for (auto* dll = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); dll->Name; dll++) {
    for (auto* slot = reinterpret_cast<IMAGE_THUNK_DATA*>(base + dll->FirstThunk); slot->u1.Function; slot++) {
      if (slot->u1.Function != real) continue;
      DWORD protection = 0;
      if (!VirtualProtect(&slot->u1.Function, sizeof slot->u1.Function, PAGE_READWRITE, &protection)) return;
      *original = reinterpret_cast<Function>(real);
      slot->u1.Function = reinterpret_cast<ULONG_PTR>(replacement);
      VirtualProtect(&slot->u1.Function, sizeof slot->u1.Function, protection, &protection);
    }
  }
}

}  // namespace

void StartRecordingDrawnText() {
  HMODULE gdi = GetModuleHandleA("gdi32.dll");
  if (!gdi || g_textOut) return;
  auto* base = reinterpret_cast<BYTE*>(GetModuleHandleA(nullptr));
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& imports = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (!imports.VirtualAddress) return;
  Redirect<TextOutFunction>(base, imports, gdi, "TextOutA", RecordingTextOut, &g_textOut);
  Redirect<RectangleFunction>(base, imports, gdi, "Rectangle", RecordingRectangle, &g_rectangle);
  Redirect<RoundRectFunction>(base, imports, gdi, "RoundRect", RecordingRoundRect, &g_roundRect);
}

void StartDrawnTextRecord(const RECT& repainted) {
  g_clip = gdi::Region(repainted);
  g_drawn.BeginRepaint(g_clip);
  g_drawnByThisPaint.clear();
  g_recording = true;
}

void EndDrawnTextRecord() { g_recording = false; }

const std::vector<gdi::DrawnRun>& StandingText() { return g_drawn.Runs(); }

bool LastPaintDrewTextIn(const RECT& area) {
  RECT overlap;
  for (const RECT& cells : g_drawnByThisPaint) {
    if (IntersectRect(&overlap, &cells, &area)) return true;
  }
  return false;
}

}  // namespace win32
