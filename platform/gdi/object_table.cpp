// The object table: handles, their checks, the stock objects, device-context lifetime and the
// counts that diagnostics.h reports. Slots are reused through a free list, so creating and
// deleting a font or pen in every paint allocates nothing once the table has grown.
#include <algorithm>
#include <deque>

#include "gdi/diagnostics.h"
#include "gdi/high_contrast.h"
#include "gdi/object_table.h"

namespace gdi {
namespace {

// Objects live in slots that AllocateObject takes from the free list or the end of the deque, and
// that FreeObject clears and hands back. Both keep the live counts, and g_slotIndex is the view of
// the same slots that FindObject reads. CreateDeviceContext starts a DC on the stock objects and
// raises their selection counts; DestroyDeviceContext lowers the counts of whatever is selected by
// then. The limit of 0x10000 slots is as many as the 16 index bits of a handle can number.
constexpr std::size_t kMaxSlots = 0x10000;

struct Table {
  std::deque<ObjectSlot> slots;  // a deque keeps slot addresses stable while the table grows
  std::vector<ObjectSlot*> slotAt;  // &slots[i], so that a lookup is one load
  std::vector<std::uint32_t> freeSlots;
  // Neither stock objects nor DCs count here; see IsCountedObject.
  int liveObjects = 0;
  int liveDCs = 0;
  int releasesWithObjectSelected = 0;
};

Table& TheTable() {
  static Table table;
  return table;
}

// Index 5 at generation 2 gives 0x40020005. The generation stays within kGenerationMask, so its
// shifted bits never reach the tag.
HGDIOBJ HandleOf(std::size_t index, std::uint16_t generation) {
  return reinterpret_cast<HGDIOBJ>(kHandleTag | (std::uintptr_t{generation} << 16) | index);
}

HGDIOBJ MakeStockPen(int style, COLORREF color) {
  ObjectSlot* slot = nullptr;
  HGDIOBJ handle = AllocateObject(ObjectKind::Pen, true, &slot);
  slot->pen = {style, color};
  return handle;
}

HGDIOBJ MakeStockBrush(COLORREF color, bool hollow) {
  ObjectSlot* slot = nullptr;
  HGDIOBJ handle = AllocateObject(ObjectKind::Brush, true, &slot);
  slot->brush = {color, hollow};
  return handle;
}

HGDIOBJ MakeStockFont(int height, const char* face) {
  ObjectSlot* slot = nullptr;
  HGDIOBJ handle = AllocateObject(ObjectKind::Font, true, &slot);
  slot->font.height = height;
  slot->font.face = face;
  return handle;
}

struct StockObjects {
  HGDIOBJ whiteBrush, lightGrayBrush, grayBrush, darkGrayBrush, blackBrush, nullBrush;
  HGDIOBJ whitePen, blackPen, nullPen;
  HGDIOBJ systemFont, guiFont;
  HGDIOBJ bitmap;
};

// Built on the first call and kept for the life of the program. Nothing called while it is being
// built may call Stock again, as the static is still being initialised then.
const StockObjects& Stock() {
  static const StockObjects stock = [] {
    StockObjects s{};
    s.whiteBrush = MakeStockBrush(RGB(255, 255, 255), false);
    s.lightGrayBrush = MakeStockBrush(RGB(192, 192, 192), false);
    s.grayBrush = MakeStockBrush(RGB(128, 128, 128), false);
    s.darkGrayBrush = MakeStockBrush(RGB(64, 64, 64), false);
    s.blackBrush = MakeStockBrush(RGB(0, 0, 0), false);
    s.nullBrush = MakeStockBrush(RGB(0, 0, 0), true);
    s.whitePen = MakeStockPen(PS_SOLID, RGB(255, 255, 255));
    s.blackPen = MakeStockPen(PS_SOLID, RGB(0, 0, 0));
    s.nullPen = MakeStockPen(PS_NULL, RGB(0, 0, 0));
    s.systemFont = MakeStockFont(16, "System");
    s.guiFont = MakeStockFont(-11, "MS Shell Dlg");
    ObjectSlot* slot = nullptr;
    s.bitmap = AllocateObject(ObjectKind::Bitmap, true, &slot);
    slot->bitmap.storage.assign(1, 0);
    // The surface points into storage's buffer, so storage has to get its size first.
    slot->bitmap.pixels = {slot->bitmap.storage.data(), 1, 1, 1};
    return s;
  }();
  return stock;
}

// Reads kind and stock, so AllocateObject sets both before asking and FreeObject asks before it
// marks the slot Free; a freed DC would otherwise pass for a counted object.
bool IsCountedObject(const ObjectSlot& slot) { return !slot.stock && slot.kind != ObjectKind::DeviceContext; }

}  // namespace

// The slot freed last is reused first, with the generation FreeObject left in it. When the table
// is full the result is null and *slot is left untouched.
HGDIOBJ AllocateObject(ObjectKind kind, bool stock, ObjectSlot** slot) {
  Table& table = TheTable();
  std::size_t index;
  if (!table.freeSlots.empty()) {
    index = table.freeSlots.back();
    table.freeSlots.pop_back();
  } else {
    if (table.slots.size() >= kMaxSlots) return nullptr;
    index = table.slots.size();
    table.slotAt.push_back(&table.slots.emplace_back());
    // push_back may have moved the pointer array, and FindObject refuses any index at or past the
    // count, so the view is renewed at each growth.
    g_slotIndex = {table.slotAt.data(), table.slotAt.size()};
  }
  ObjectSlot& s = table.slots[index];
  s.kind = kind;
  s.stock = stock;
  s.selections = 0;
  if (IsCountedObject(s)) ++table.liveObjects;
  *slot = &s;
  return HandleOf(index, s.generation);
}

// A second call with the same handle does nothing, because the first one moved the slot's
// generation on.
void FreeObject(HGDIOBJ handle) {
  ObjectSlot* slot = FindObject(handle);
  if (!slot) return;
  Table& table = TheTable();
  if (IsCountedObject(*slot)) --table.liveObjects;
  slot->kind = ObjectKind::Free;
  // From here on FindObject refuses the old handle, even once the slot is in use again. The mask
  // wraps 0x3FFF to 0, keeping the value within the handle's 14 bits.
  slot->generation = static_cast<std::uint16_t>((slot->generation + 1) & kGenerationMask);
  slot->pen = {};
  slot->brush = {};
  slot->font = {};
  slot->fontInstance = nullptr;
  slot->bitmap.pixels = {};
  // Swapping with an empty vector gives the pixel memory back, where clear() would keep the
  // capacity.
  std::vector<std::uint32_t>().swap(slot->bitmap.storage);
  slot->region.Clear();
  // A released DC's memory stays with its slot for the next DC, so opening one for every paint of
  // every control allocates nothing once the table has warmed up.
  if (slot->dc) slot->dc->Reset();
  table.freeSlots.push_back(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(handle) & 0xFFFF));
}

// The shown colour and width are worked out once, at selection, and kept in the DC for line
// drawing. DrawsWide gets the pen's own colour, not the shown one, since curves are known by the
// colours the program declared.
void SetPen(DeviceContext& dc, HGDIOBJ pen, const PenData& data) {
  dc.pen = pen;
  dc.penDraws = data.style != PS_NULL;
  dc.penPixel = PixelFromColor(ShownColour(data.color));
  dc.penWide = DrawsWide(data.color);
}

HGDIOBJ StockObject(int index) {
  const StockObjects& s = Stock();
  switch (index) {
    case WHITE_BRUSH: return s.whiteBrush;
    case 1: return s.lightGrayBrush;  // LTGRAY_BRUSH
    case 2: return s.grayBrush;       // GRAY_BRUSH
    case 3: return s.darkGrayBrush;   // DKGRAY_BRUSH
    case BLACK_BRUSH: return s.blackBrush;
    case NULL_BRUSH: return s.nullBrush;
    case WHITE_PEN: return s.whitePen;
    case BLACK_PEN: return s.blackPen;
    case NULL_PEN: return s.nullPen;
    case SYSTEM_FONT: return s.systemFont;
    case DEFAULT_GUI_FONT: return s.guiFont;
    default: return nullptr;
  }
}

HDC CreateDeviceContext(bool memory, DeviceContext** dc) {
  const StockObjects& stock = Stock();
  ObjectSlot* slot = nullptr;
  HGDIOBJ handle = AllocateObject(ObjectKind::DeviceContext, false, &slot);
  if (!handle) return nullptr;
  // A reused slot may still own a DeviceContext, which FreeObject has reset.
  if (!slot->dc) slot->dc = std::make_unique<DeviceContext>();
  DeviceContext& d = *slot->dc;
  d.memory = memory;
  SetPen(d, stock.blackPen, FindObject(stock.blackPen)->pen);
  d.brush = stock.whiteBrush;
  d.font = stock.systemFont;
  d.bitmap = stock.bitmap;
  for (HGDIOBJ selected : {d.pen, d.brush, d.font, d.bitmap}) ++FindObject(selected)->selections;
  ++TheTable().liveDCs;
  *dc = &d;
  return static_cast<HDC>(handle);
}

void DestroyDeviceContext(HDC handle) {
  DeviceContext* dc = FindDC(handle);
  if (!dc) return;
  Table& table = TheTable();
  bool leftSelected = false;
  // The handles are read before FreeObject resets the DC. One that no longer resolves is skipped
  // and does not mark the release.
  for (HGDIOBJ selected : {dc->pen, dc->brush, dc->font, dc->bitmap}) {
    ObjectSlot* slot = FindObject(selected);
    if (!slot) continue;
    --slot->selections;
    leftSelected = leftSelected || !slot->stock;
  }
  // Counts releases, not objects: a DC let go with its own pen and font still selected adds one.
  if (leftSelected) ++table.releasesWithObjectSelected;
  --table.liveDCs;
  FreeObject(handle);
}

int LiveObjectCount() { return TheTable().liveObjects; }
int LiveDeviceContextCount() { return TheTable().liveDCs; }
int ReleasesWithObjectSelected() { return TheTable().releasesWithObjectSelected; }

}  // namespace gdi
