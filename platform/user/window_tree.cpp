// The window records, kept in a table by handle, and the geometry shared by painting and input.
#include "user/window_tree.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "gdi/rect.h"

namespace user {
namespace {

// A handle is kWindowTag | generation << kSlotBits | slot: the slot of the record in the table,
// and how many records that slot held before this one. A slot's generation grows each time the
// slot is reused, so an old handle never finds its slot's new record; a slot whose generations are
// used up is never reused. The tag keeps window handles apart from the drawing objects' handles,
// which have bit 30 set, and from null and small integers.
constexpr std::uintptr_t kWindowTag = 0x20000000u;
constexpr unsigned kSlotBits = 16;
constexpr std::uintptr_t kSlotMask = (std::uintptr_t{1} << kSlotBits) - 1;
constexpr std::uintptr_t kGenerations = kWindowTag >> kSlotBits;  // generations a slot can have

struct Slot {
  std::unique_ptr<Window> window;  // null while the slot is free
  std::uintptr_t generation = 0;   // of the record it holds, or of the next one
};

struct WindowTable {
  std::vector<Slot> slots;
  std::vector<std::uint32_t> freeSlots;  // the slots that can be used again, last freed last
  std::vector<HWND> topLevels;
};

// Constant-initialised, its vectors starting empty, so that it is there before any other static
// object's constructor runs and is reached without the guard of a function's static: a whole
// repaint looks windows up hundreds of times.
constinit WindowTable g_table;

WindowTable& Table() { return g_table; }

HWND HandleOf(std::size_t slot, std::uintptr_t generation) {
  return reinterpret_cast<HWND>(kWindowTag | generation << kSlotBits | slot);
}

// A slot for a new record: a freed one, else a new one; nullptr when the table is full.
Slot* TakeSlot(std::size_t& index) {
  WindowTable& table = Table();
  if (!table.freeSlots.empty()) {
    index = table.freeSlots.back();
    table.freeSlots.pop_back();
    return &table.slots[index];
  }
  if (table.slots.size() > kSlotMask) return nullptr;
  index = table.slots.size();
  return &table.slots.emplace_back();
}

}  // namespace

HWND AddWindow(std::unique_ptr<Window> window) {
  WindowTable& table = Table();
  std::size_t index = 0;
  Slot* slot = TakeSlot(index);
  if (!slot) return nullptr;
  const HWND handle = HandleOf(index, slot->generation);
  window->handle = handle;
  if (Window* parent = FindWindowRecord(window->parent)) {
    parent->children.push_back(handle);
  } else {
    window->parent = nullptr;
    table.topLevels.push_back(handle);
  }
  slot->window = std::move(window);
  return handle;
}

Window* FindWindowRecord(HWND handle) {
  const auto value = reinterpret_cast<std::uintptr_t>(handle);
  if ((value & ~(kWindowTag - 1)) != kWindowTag) return nullptr;
  const std::vector<Slot>& slots = Table().slots;
  const std::size_t index = value & kSlotMask;
  if (index >= slots.size()) return nullptr;
  const Slot& slot = slots[index];
  return slot.generation == ((value & (kWindowTag - 1)) >> kSlotBits) ? slot.window.get() : nullptr;
}

void RemoveWindow(HWND handle) {
  WindowTable& table = Table();
  Window* window = FindWindowRecord(handle);
  if (!window) return;
  std::vector<HWND>& siblings = FindWindowRecord(window->parent) ? FindWindowRecord(window->parent)->children
                                                                  : table.topLevels;
  std::erase(siblings, handle);
  const std::size_t index = reinterpret_cast<std::uintptr_t>(handle) & kSlotMask;
  Slot& slot = table.slots[index];
  const std::unique_ptr<Window> dropped = std::move(slot.window);
  if (++slot.generation < kGenerations) table.freeSlots.push_back(static_cast<std::uint32_t>(index));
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
