// libFuzzer target for the entry parser: any bytes an edit box can hold, at most the nine that a
// read takes plus one more, written over a field that still holds a longer earlier entry, as a
// box read leaves it. Run under AddressSanitizer and UndefinedBehaviorSanitizer, it shows that no
// entry makes the parser read or write outside the field or its own buffers.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "app/slots.h"
#include "input/entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // An earlier entry filled the field; its stale tail, a fraction bar among it, stays behind the
  // new terminator. The field's last byte is always zero.
  char field[ENTRY_FIELD_SIZE] = "1,5/0,5-.9";
  const std::size_t length = size < ENTRY_FIELD_SIZE - 1 ? size : ENTRY_FIELD_SIZE - 1;
  std::memcpy(field, data, length);
  field[length] = '\0';
  char before[ENTRY_FIELD_SIZE];
  std::memcpy(before, field, sizeof field);

  const double value = ParseEntry(field);

  // Only commas before the terminator may change, and only into points.
  for (std::size_t i = 0; i < sizeof field; ++i) {
    if (field[i] != before[i] && !(i < length && before[i] == ',' && field[i] == '.')) __builtin_trap();
  }
  // Entries this short never overflow a double.
  if (std::isinf(value)) __builtin_trap();
  return 0;
}
