// The checks read the slot table and the layer's diagnostics directly, and describe a failure in
// terms a reader of the replay can act on: which slot, which value, which count.
#include "support_session/paint_watch.h"

#include <cstdio>
#include <cstring>

#include "app/slots.h"
#include "gdi/diagnostics.h"

namespace storm {
namespace {

// The text as it would print, or a note that it runs past its field with no terminator.
std::string FieldText(const char (&field)[ENTRY_FIELD_SIZE]) {
  const std::size_t length = strnlen(field, ENTRY_FIELD_SIZE);
  if (length == ENTRY_FIELD_SIZE) return "<no terminator in the field>";
  return std::string(field, length);
}

bool TextFits(const char (&field)[ENTRY_FIELD_SIZE]) {
  const std::size_t length = strnlen(field, ENTRY_FIELD_SIZE);
  return length >= 1 && length <= 9;
}

// What a slot holds after a paint read `boxText`: its first nine bytes, the commas turned into points
// up to the first byte that the parser refuses.
std::string ExpectedSlotText(const std::string& boxText) {
  std::string text = boxText.substr(0, 9);
  for (char& c : text) {
    if (c == ',') c = '.';
    if (!std::strchr("0123456789./-", c)) break;
  }
  return text;
}

std::string BoxText(HWND dialog, int id) {
  HWND box = GetDlgItem(dialog, id);
  std::string text(static_cast<std::size_t>(GetWindowTextLengthA(box)) + 1, '\0');
  text.resize(static_cast<std::size_t>(GetWindowTextA(box, text.data(), static_cast<int>(text.size()))));
  return text;
}

}  // namespace

ObjectCounts CurrentObjectCounts() {
  return {gdi::LiveObjectCount(), gdi::LiveDeviceContextCount(), gdi::ReleasesWithObjectSelected()};
}

std::string CheckShownSlots() {
  for (int slot = 0; slot < SLOT_COUNT; ++slot) {
    const FunctionSlot& s = g_slots[slot];
    if (s.shown == 0) continue;
    // Written so that a NaN fails every comparison and so the test.
    const bool aGood = s.a > 0.0f && s.a <= 15.0f && s.a != 1.0f;
    const bool bGood = s.b >= -3.0f && s.b <= 3.0f;
    if (s.shown == 1 && aGood && bGood && TextFits(s.aText) && TextFits(s.bText)) continue;
    char line[200];
    std::snprintf(line, sizeof line, "slot %d shown=%d with a=%.9g (\"%s\") b=%.9g (\"%s\")", slot + 1, s.shown,
                  static_cast<double>(s.a), FieldText(s.aText).c_str(), static_cast<double>(s.b),
                  FieldText(s.bText).c_str());
    return line;
  }
  return {};
}

std::string CheckSlotTextsAgainst(HWND dialog) {
  for (int slot = 0; slot < SLOT_COUNT; ++slot) {
    const std::string a = ExpectedSlotText(BoxText(dialog, g_slotAIds[slot]));
    const std::string b = ExpectedSlotText(BoxText(dialog, g_slotBIds[slot]));
    if (FieldText(g_slots[slot].aText) == a && FieldText(g_slots[slot].bText) == b) continue;
    return "slot " + std::to_string(slot + 1) + " holds \"" + FieldText(g_slots[slot].aText) + "\" and \"" +
           FieldText(g_slots[slot].bText) + "\", its boxes give \"" + a + "\" and \"" + b + "\"";
  }
  return {};
}

std::string CheckObjectsAt(const ObjectCounts& baseline) {
  const ObjectCounts now = CurrentObjectCounts();
  if (now.liveObjects == baseline.liveObjects && now.liveDeviceContexts == baseline.liveDeviceContexts &&
      now.releasesWithObjectSelected == baseline.releasesWithObjectSelected) {
    return {};
  }
  char line[200];
  std::snprintf(line, sizeof line,
                "live drawing objects %d (baseline %d), live device contexts %d (baseline %d), "
                "device contexts released with an object selected %d (baseline %d)",
                now.liveObjects, baseline.liveObjects, now.liveDeviceContexts, baseline.liveDeviceContexts,
                now.releasesWithObjectSelected, baseline.releasesWithObjectSelected);
  return line;
}

}  // namespace storm
