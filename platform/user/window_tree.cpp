// The window records, kept in a table by handle, and the geometry shared by painting and input.
#include "user/window_tree.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "gdi/rect.h"

namespace user {
namespace {

struct WindowTable {
  std::map<std::uintptr_t, std::unique_ptr<Window>> windows;
  std::vector<HWND> topLevels;
  std::uintptr_t lastHandle = 0x10000;
};

WindowTable& Table() {
  static WindowTable table;
  return table;
}

}  // namespace

HWND AddWindow(std::unique_ptr<Window> window) {
  WindowTable& table = Table();
  table.lastHandle += 4;
  HWND handle = reinterpret_cast<HWND>(table.lastHandle);
  window->handle = handle;
  if (Window* parent = FindWindowRecord(window->parent)) {
    parent->children.push_back(handle);
  } else {
    window->parent = nullptr;
    table.topLevels.push_back(handle);
  }
  table.windows[table.lastHandle] = std::move(window);
  return handle;
}

Window* FindWindowRecord(HWND handle) {
  WindowTable& table = Table();
  auto found = table.windows.find(reinterpret_cast<std::uintptr_t>(handle));
  return found == table.windows.end() ? nullptr : found->second.get();
}

void RemoveWindow(HWND handle) {
  WindowTable& table = Table();
  Window* window = FindWindowRecord(handle);
  if (!window) return;
  std::vector<HWND>& siblings = FindWindowRecord(window->parent) ? FindWindowRecord(window->parent)->children
                                                                  : table.topLevels;
  std::erase(siblings, handle);
  table.windows.erase(reinterpret_cast<std::uintptr_t>(handle));
}

const std::vector<HWND>& TopLevelWindows() { return Table().topLevels; }

HWND ActiveTopLevel() {
  const std::vector<HWND>& topLevels = Table().topLevels;
  return topLevels.empty() ? nullptr : topLevels.back();
}

int ClientWidth(const Window& window) { return window.rect.right - window.rect.left; }
int ClientHeight(const Window& window) { return window.rect.bottom - window.rect.top; }
RECT ClientRect(const Window& window) { return RECT{0, 0, ClientWidth(window), ClientHeight(window)}; }

Window& TopLevelOf(Window& window) {
  Window* current = &window;
  while (Window* parent = FindWindowRecord(current->parent)) current = parent;
  return *current;
}

POINT FrameOrigin(const Window& window) {
  POINT origin{0, 0};
  for (const Window* current = &window; current->parent; current = FindWindowRecord(current->parent)) {
    origin.x += current->rect.left;
    origin.y += current->rect.top;
  }
  return origin;
}

RECT VisibleFrameRect(const Window& window) {
  const POINT origin = FrameOrigin(window);
  RECT visible = gdi::Offset(ClientRect(window), origin.x, origin.y);
  for (const Window* ancestor = FindWindowRecord(window.parent); ancestor; ancestor = FindWindowRecord(ancestor->parent)) {
    const POINT at = FrameOrigin(*ancestor);
    visible = gdi::Intersection(visible, gdi::Offset(ClientRect(*ancestor), at.x, at.y));
  }
  return visible;
}

bool IsShown(const Window& window) {
  for (const Window* current = &window; current; current = FindWindowRecord(current->parent)) {
    if (!(current->style & WS_VISIBLE)) return false;
  }
  return true;
}

bool IsWithin(HWND window, HWND ancestor) {
  for (Window* current = FindWindowRecord(window); current; current = FindWindowRecord(current->parent)) {
    if (current->handle == ancestor) return true;
  }
  return false;
}

int ScaleRounded(int value, int numerator, int denominator) {
  const long long product = static_cast<long long>(value) * numerator;
  const long long magnitude = (std::llabs(product) + std::llabs(denominator) / 2) / std::llabs(denominator);
  return static_cast<int>((product < 0) != (denominator < 0) ? -magnitude : magnitude);
}

}  // namespace user
