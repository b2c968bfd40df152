// Reading and writing the session lines. Keys are written by name where they have one, so that a
// saved case reads as what the person pressed; texts are written with escapes only for the bytes a
// line cannot hold, so that a Spanish or a pasted text reads as itself.
#include "support_session/session_language.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <sstream>
#include <utility>

namespace session {
namespace {

// Turns one line of text into one Action and back. ParseSession cuts a session at its line breaks
// and gives each piece to ParseLine, which looks up the first word in a table and then reads the
// rest in the form its kind takes: raw text, two or three numbers, a key with modifiers, a ratio,
// or nothing. WriteLine goes through the same forms in the same order, with the same tables and
// kind tests, so a form changed on one side has to change on the other. Nothing is kept between
// calls.
struct Word {
  std::string_view word;
  ActionKind kind;
};

// WriteLine takes the first entry of a kind, so a second word for the same kind must stand after
// the one to be written. A kind without an entry would be written with no word at all.
constexpr std::array kWords{
    Word{"move", ActionKind::Move},           Word{"move-held", ActionKind::MoveHeld},
    Word{"down", ActionKind::Down},           Word{"up", ActionKind::Up},
    Word{"right-down", ActionKind::RightDown}, Word{"right-up", ActionKind::RightUp},
    Word{"keydown", ActionKind::KeyDown},     Word{"keyup", ActionKind::KeyUp},
    Word{"type-key", ActionKind::TypeKey},
    Word{"text", ActionKind::Text},           Word{"compose-start", ActionKind::ComposeStart},
    Word{"compose", ActionKind::Compose},     Word{"compose-end", ActionKind::ComposeEnd},
    Word{"clipboard", ActionKind::Clipboard}, Word{"paste", ActionKind::Paste},
    Word{"copy", ActionKind::Copy},           Word{"cut", ActionKind::Cut},
    Word{"blur", ActionKind::Blur},           Word{"focus", ActionKind::Focus},
    // What the window system says of the same: written as blur and focus.
    Word{"deactivate", ActionKind::Blur},     Word{"activate", ActionKind::Focus},
    Word{"zoom", ActionKind::Zoom},           Word{"resize", ActionKind::Resize},
    Word{"minimize", ActionKind::Minimize},   Word{"restore", ActionKind::Restore},
    Word{"expose", ActionKind::Expose},       Word{"close", ActionKind::Close},
    Word{"tap", ActionKind::Tap},             Word{"wheel", ActionKind::Wheel},
    Word{"ax-focus", ActionKind::AccessibleFocus}, Word{"ax-press", ActionKind::AccessiblePress},
    Word{"ax-select", ActionKind::AccessibleSelect},
};

struct KeyName {
  std::string_view name;
  int virtualKey;
};

// Both directions search this table before the letter, digit and number forms, so 0x20 is written
// Space and not as hex. The match is exact, capitals included.
constexpr std::array kKeyNames{
    KeyName{"Backspace", 0x08}, KeyName{"Tab", 0x09},         KeyName{"Enter", 0x0D},
    KeyName{"Shift", 0x10},     KeyName{"Control", 0x11},     KeyName{"Alt", 0x12},
    KeyName{"Escape", 0x1B},    KeyName{"Space", 0x20},       KeyName{"End", 0x23},
    KeyName{"Home", 0x24},      KeyName{"ArrowLeft", 0x25},   KeyName{"ArrowUp", 0x26},
    KeyName{"ArrowRight", 0x27}, KeyName{"ArrowDown", 0x28},  KeyName{"Insert", 0x2D},
    KeyName{"Delete", 0x2E},    KeyName{"ContextMenu", 0x5D}, KeyName{"F2", 0x71},
    KeyName{"F4", 0x73},        KeyName{"F10", 0x79},
};

// The characters that a key types alone, without Shift: the keys' virtual-key codes are the
// characters' own codes, a letter's in capitals.
constexpr std::string_view kTypedByKeys = "abcdefghijklmnopqrstuvwxyz0123456789 ";

// "a" gives 65, the code of 'A', and "7" gives 55. "A" gives nothing, since it needs Shift, and a
// character of two or more UTF-8 bytes fails on its size.
std::optional<int> TypingKeyOf(std::string_view character) {
  if (character.size() != 1 || kTypedByKeys.find(character[0]) == std::string_view::npos) return std::nullopt;
  const char typed = character[0];
  return typed >= 'a' && typed <= 'z' ? typed - 'a' + 'A' : typed;
}

// The kinds whose argument is the rest of the line as it stands. ComposeStart is not one: it takes
// no argument.
bool IsTextKind(ActionKind kind) {
  return kind == ActionKind::TypeKey || kind == ActionKind::Text || kind == ActionKind::Compose ||
         kind == ActionKind::ComposeEnd || kind == ActionKind::Clipboard || kind == ActionKind::Paste;
}

// Rests on the enum's order, Move to Tap standing first. A kind inserted before Tap would be read
// as a pointer's.
bool IsPointerKind(ActionKind kind) { return kind <= ActionKind::Tap; }

// The actions of two numbers, the pointer's among them.
bool TakesTwoNumbers(ActionKind kind) {
  // Wheel and the three accessible actions close the enum, so a kind added at its end would also
  // be read with two numbers.
  return IsPointerKind(kind) || kind == ActionKind::Resize || kind >= ActionKind::Wheel;
}

// Reads a decimal number, or a hexadecimal one after 0x, with a minus sign allowed but no plus. A
// number too large for an int gives nullopt.
std::optional<int> Number(std::string_view field) {
  int base = 10;
  if (field.starts_with("0x") || field.starts_with("0X")) {
    field.remove_prefix(2);
    base = 16;
  }
  int value = 0;
  const auto [end, problem] = std::from_chars(field.data(), field.data() + field.size(), value, base);
  // The whole field must be used: "12a" stops at the 'a' and is refused, and "0x" alone leaves no
  // digits to read.
  if (problem != std::errc() || end != field.data() + field.size() || field.empty()) return std::nullopt;
  return value;
}

// The forms are tried from the most specific to the plain number, so "Digit7" is 55, the key 7,
// while "7" is the virtual-key code 7.
std::optional<int> VirtualKeyOf(std::string_view field) {
  for (const KeyName& name : kKeyNames) {
    if (name.name == field) return name.virtualKey;
  }
  if (field.size() == 1 && field[0] >= 'A' && field[0] <= 'Z') return field[0];
  if (field.size() == 6 && field.starts_with("Digit") && field[5] >= '0' && field[5] <= '9') return field[5];
  const std::optional<int> code = Number(field);
  if (code && *code >= 1 && *code <= 254) return code;
  return std::nullopt;
}

// The reverse of VirtualKeyOf. A key with neither name, letter nor digit is written in hex, as
// 0x70, which Number reads back.
std::string KeyField(int virtualKey) {
  for (const KeyName& name : kKeyNames) {
    if (name.virtualKey == virtualKey) return std::string(name.name);
  }
  if (virtualKey >= 'A' && virtualKey <= 'Z') return std::string(1, static_cast<char>(virtualKey));
  if (virtualKey >= '0' && virtualKey <= '9') return "Digit" + std::string(1, static_cast<char>(virtualKey));
  char hex[8];
  // The mask keeps the code to two hex digits, so the text fits the buffer.
  std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned>(virtualKey) & 0xFFu);
  return hex;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Knows two escapes, a doubled backslash and \x with exactly two hex digits. Any other backslash,
// such as \n or a \x4 cut off by the end, makes the whole field fail.
std::optional<std::string> Unescaped(std::string_view field) {
  std::string text;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] != '\\') {
      text += field[i];
    } else if (i + 1 < field.size() && field[i + 1] == '\\') {
      text += '\\';
      ++i;
    } else if (i + 3 < field.size() && field[i + 1] == 'x' && HexDigit(field[i + 2]) >= 0 && HexDigit(field[i + 3]) >= 0) {
      // \xC3 gives 12 * 16 + 3 = 195, one byte; a UTF-8 character written in escapes takes one for
      // each of its bytes.
      text += static_cast<char>(HexDigit(field[i + 2]) * 16 + HexDigit(field[i + 3]));
      i += 3;
    } else {
      return std::nullopt;
    }
  }
  return text;
}

std::string Escaped(std::string_view text) {
  std::string field;
  for (const char c : text) {
    // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and pass for a control
    // character below 0x20; as unsigned it goes through unescaped.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      field += "\\\\";
    } else if (byte < 0x20 || byte == 0x7F) {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      field += hex;
    } else {
      field += c;
    }
  }
  // A blank at the end of a line is easily lost in an editor.
  if (!field.empty() && field.back() == ' ') field.replace(field.size() - 1, 1, "\\x20");
  return field;
}

}  // namespace

// A nullopt means either a skipped line or a bad one, and `error` is written only for the bad one
// and never cleared. A caller must pass it empty to tell them apart.
std::optional<Action> ParseLine(std::string_view line, std::string& error) {
  // Lets files with CR LF line breaks be read. A carriage return that belongs to a text is not
  // lost here, as Escaped writes it \x0D.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  const std::size_t start = line.find_first_not_of(' ');
  if (start == std::string_view::npos || line[start] == '#') return std::nullopt;
  line.remove_prefix(start);
  const std::string_view word = line.substr(0, line.find(' '));
  // Only the one blank after the word is dropped, so a text keeps its own leading blanks. When the
  // word ends the line, substr would start past the end and throw, hence the empty view.
  const std::string_view rest = word.size() < line.size() ? line.substr(word.size() + 1) : std::string_view{};
  const Word* known = nullptr;
  for (const Word& candidate : kWords) {
    if (candidate.word == word) known = &candidate;
  }
  if (!known) {
    error = "not an action: " + std::string(line);
    return std::nullopt;
  }
  Action action;
  action.kind = known->kind;
  auto fail = [&](const char* why) -> std::optional<Action> {
    error = std::string(why) + ": " + std::string(line);
    return std::nullopt;
  };
  // Done before the fields are split, as splitting would lose the blanks inside a text.
  if (IsTextKind(action.kind)) {
    std::optional<std::string> text = Unescaped(rest);
    if (!text) return fail("a broken escape");
    action.text = std::move(*text);
    if (action.kind == ActionKind::TypeKey) {
      // The escapes are already resolved here, so the \x20 of a blank arrives as the single
      // character the key types.
      const std::optional<int> key = TypingKeyOf(action.text);
      if (!key) return fail("no key types it alone");
      action.key = *key;
    }
    return action;
  }
  std::vector<std::string_view> fields;
  // A run of blanks makes no empty field: "10  20" gives "10" and "20". After the last field `at`
  // passes the end and the loop stops.
  for (std::size_t at = 0; at < rest.size();) {
    const std::size_t end = std::min(rest.find(' ', at), rest.size());
    if (end > at) fields.push_back(rest.substr(at, end - at));
    at = end + 1;
  }
  if (TakesTwoNumbers(action.kind)) {
    const bool pressed = action.kind == ActionKind::Down || action.kind == ActionKind::RightDown;
    // Only a button going down may carry a click count; a third number is an error for the other
    // kinds.
    const std::size_t most = pressed ? 3 : 2;
    if (fields.size() < 2 || fields.size() > most) return fail("wants two numbers");
    const std::optional<int> x = Number(fields[0]);
    const std::optional<int> y = Number(fields[1]);
    const std::optional<int> clicks = fields.size() == 3 ? Number(fields[2]) : std::optional<int>(1);
    if (!x || !y || !clicks || *clicks < 1) return fail("a number that is none");
    action.x = *x;
    action.y = *y;
    action.clicks = *clicks;
    return action;
  }
  if (action.kind == ActionKind::KeyDown || action.kind == ActionKind::KeyUp) {
    if (fields.empty()) return fail("wants a key");
    const std::optional<int> key = VirtualKeyOf(fields[0]);
    if (!key) return fail("an unknown key");
    action.key = *key;
    // Modifiers may come in any order, and one given twice changes nothing.
    for (std::size_t i = 1; i < fields.size(); ++i) {
      if (fields[i] == "shift") action.shift = true;
      else if (fields[i] == "control") action.control = true;
      else if (fields[i] == "alt") action.alt = true;
      else if (fields[i] == "repeat") action.repeat = true;
      else return fail("an unknown modifier");
    }
    return action;
  }
  if (action.kind == ActionKind::Zoom) {
    char* end = nullptr;
    // strtod needs a terminated string, which a view into the line is not. Any count of fields but
    // one leaves this empty, and the check below refuses it.
    const std::string field = fields.size() == 1 ? std::string(fields[0]) : std::string();
    action.ratio = std::strtod(field.c_str(), &end);
    // Written as a negated range so that a NaN, for which both comparisons are false, is refused
    // too. Text left after the number, as in "1.5x", stops `end` short of the terminator.
    if (field.empty() || *end != '\0' || !(action.ratio >= 0.25 && action.ratio <= 8.0)) return fail("wants a ratio");
    return action;
  }
  if (!fields.empty()) return fail("takes nothing more");
  return action;
}

std::string WriteLine(const Action& action) {
  std::string line;
  for (const Word& candidate : kWords) {
    if (candidate.kind == action.kind && line.empty()) line = std::string(candidate.word);
  }
  if (IsTextKind(action.kind)) return line + " " + Escaped(action.text);
  if (TakesTwoNumbers(action.kind)) {
    line += " " + std::to_string(action.x) + " " + std::to_string(action.y);
    // A count of 1 is left out because ParseLine assumes it when there is no third number.
    if ((action.kind == ActionKind::Down || action.kind == ActionKind::RightDown) && action.clicks != 1) line += " " + std::to_string(action.clicks);
    return line;
  }
  if (action.kind == ActionKind::KeyDown || action.kind == ActionKind::KeyUp) {
    line += " " + KeyField(action.key);
    if (action.shift) line += " shift";
    if (action.control) line += " control";
    if (action.alt) line += " alt";
    if (action.repeat) line += " repeat";
    return line;
  }
  if (action.kind == ActionKind::Zoom) {
    std::ostringstream ratio;
    ratio << action.ratio;
    return line + " " + ratio.str();
  }
  return line;
}

// On an error the actions before the bad line are still returned, so `error` and not an empty
// result tells of failure. With `lenient`, `error` is left untouched.
std::vector<Action> ParseSession(std::string_view text, std::string& error, bool lenient) {
  std::vector<Action> actions;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    // New for each line, so that text in it can only come from this line and not from an earlier
    // one that was skipped.
    std::string lineError;
    if (std::optional<Action> action = ParseLine(text.substr(0, end), lineError)) {
      actions.push_back(std::move(*action));
    } else if (!lineError.empty() && !lenient) {
      error = lineError;
      return actions;
    }
    // A last line without a line break has `end` at the size, and removing one more than the view
    // holds would be undefined.
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return actions;
}

}  // namespace session
