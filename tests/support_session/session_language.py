"""The session language of session_language.h, for the page's test driver and the storms: reading
and writing its lines, whether a session is one that every host can replay as it says, and the
seeded generator of a restless pupil's sessions.

An action is a tuple: its word, then its fields, e.g. ("down", 40, 300, 1), ("keydown", 0x09,
frozenset({"shift"})), ("type-key", "7"), ("text", "1,5"), ("zoom", 1.5), ("blur",).
"""

import random
import re

from tests.support_session import keys

# The keys by their names in a line (letters A to Z, Digit0 to Digit9 and the named keys).
KEY_NAMES = {key.name: key.virtual_key for key in keys.KEYS}
KEY_OF_CODE = {key.virtual_key: key.name for key in keys.KEYS}
MODIFIERS = ("shift", "control", "alt", "repeat")
POINTER_WORDS = ("move", "move-held", "down", "up", "right-down", "right-up")
# The other actions of two numbers: a finger's tap (where), the wheel's turn, a screen reader's
# focus and press (where) and selection (anchor and caret).
PAIR_WORDS = ("tap", "wheel", "ax-focus", "ax-press", "ax-select")
TEXT_WORDS = ("type-key", "text", "compose", "compose-end", "clipboard", "paste")
PLAIN_WORDS = ("compose-start", "copy", "cut", "blur", "focus", "minimize", "restore", "expose", "close")
VK_SHIFT, VK_CONTROL, VK_ALT = 0x10, 0x11, 0x12


class SessionError(ValueError):
    pass


def key_code(field):
    if field in KEY_NAMES:
        return KEY_NAMES[field]
    code = int(field, 16) if field.lower().startswith("0x") else int(field)
    if not 1 <= code <= 254:
        raise SessionError(f"no such key: {field}")
    return code


def key_field(code):
    if code in KEY_OF_CODE:
        return KEY_OF_CODE[code]
    return f"0x{code:02X}"


def unescape(field):
    out = bytearray()
    raw = field.encode("utf-8")
    i = 0
    while i < len(raw):
        if raw[i:i + 2] == b"\\\\":
            out += b"\\"
            i += 2
        elif raw[i:i + 2] == b"\\x" and re.fullmatch(rb"[0-9A-Fa-f]{2}", raw[i + 2:i + 4]):
            out.append(int(raw[i + 2:i + 4], 16))
            i += 4
        elif raw[i:i + 1] == b"\\":
            raise SessionError(f"a broken escape: {field}")
        else:
            out.append(raw[i])
            i += 1
    return out.decode("utf-8", errors="surrogateescape")


def escape(text):
    field = "".join("\\\\" if c == "\\" else f"\\x{ord(c):02X}" if ord(c) < 0x20 or ord(c) == 0x7F
                    else f"\\x{ord(c) - 0xDC00:02X}" if 0xDC80 <= ord(c) <= 0xDCFF else c for c in text)
    return field[:-1] + "\\x20" if field.endswith(" ") else field


def parse_line(line):
    """The action of a line; None for a blank line or a comment."""
    line = line.rstrip("\r\n")
    stripped = line.lstrip(" ")
    if not stripped or stripped.startswith("#"):
        return None
    word, _, rest = stripped.partition(" ")
    if word in TEXT_WORDS:
        text = unescape(rest)
        if word == "type-key" and text not in keys.BY_TYPED:
            raise SessionError(f"no key types it alone: {line}")
        return (word, text)
    fields = rest.split()
    try:
        if word in POINTER_WORDS or word in PAIR_WORDS or word == "resize":
            most = 3 if word in ("down", "right-down") else 2
            if not 2 <= len(fields) <= most:
                raise SessionError(f"wants two numbers: {line}")
            numbers = [int(field) for field in fields]
            if word in ("down", "right-down"):
                return (word, numbers[0], numbers[1], numbers[2] if len(numbers) == 3 else 1)
            return (word, numbers[0], numbers[1])
        if word in ("keydown", "keyup"):
            if not fields or any(field not in MODIFIERS for field in fields[1:]):
                raise SessionError(f"wants a key and its modifiers: {line}")
            return (word, key_code(fields[0]), frozenset(fields[1:]))
        if word == "zoom" and len(fields) == 1:
            return (word, float(fields[0]))
    except ValueError as error:
        raise SessionError(f"{error}: {line}") from None
    if word in PLAIN_WORDS and not fields:
        return (word,)
    raise SessionError(f"not an action: {line}")


def write_line(action):
    word = action[0]
    if word in TEXT_WORDS:
        return f"{word} {escape(action[1])}"
    if word in ("down", "right-down"):
        return f"{word} {action[1]} {action[2]}" + (f" {action[3]}" if action[3] != 1 else "")
    if word in POINTER_WORDS or word in PAIR_WORDS or word == "resize":
        return f"{word} {action[1]} {action[2]}"
    if word in ("keydown", "keyup"):
        return " ".join([word, key_field(action[1])] + [m for m in MODIFIERS if m in action[2]])
    if word == "zoom":
        return f"zoom {action[1]:g}"
    return word


def parse(text):
    return [action for action in map(parse_line, text.split("\n")) if action is not None]


def write(actions, comments=()):
    return "".join(f"# {comment}\n" for comment in comments) + "".join(write_line(a) + "\n" for a in actions)


# --- what every host replays as the line says ---

DOUBLE_CLICK_REACH = 2  # the double-click rectangle's half side, in frame pixels


def presses_on_dialog(action, width, height):
    return action[0] in ("down", "right-down", "tap") and 0 <= action[1] < width and 0 <= action[2] < height


def leaves_composition(action, width, height):
    """Whether the action ends a composition where it stands: a press on the dialog or a screen
    reader's focus."""
    return presses_on_dialog(action, width, height) or action[0] == "ax-focus"


def replay_problem(actions, width=281, height=479):
    """Why a session cannot be replayed alike by every host, or None. A press counts as the second
    of a double click only where the last press of that button was, within the double-click
    rectangle; a button is pressed only when none is down and released only when it is down; the
    modifiers of a key are the modifier keys held (as a browser driver can only say them); Control's
    chords Ctrl+C, Ctrl+X and Ctrl+V are said as copy, cut and paste, which go through the system's
    clipboard; Ctrl and a digit is the browser's own key to another tab; a press beside the dialog
    is released there; a composition is begun before it shows or ends, and is committed before anything else happens but the pointer's
    moves and a press on the dialog, which ends it where it stands; the window's own events have no
    counterpart in a page; a tap comes with no button down; the wheel turns, and a key types, with no
    modifier held."""
    last_press = None  # (x, y, right, clicks)
    held = set()
    pointer_held = False
    right_held = False
    beside = None  # the press beside the dialog that awaits its release
    composing = False
    for index, action in enumerate(actions):
        word = action[0]

        def problem(why):
            return f"line {index + 1} ({write_line(action)}): {why}"

        on_dialog = presses_on_dialog(action, width, height)
        if composing and leaves_composition(action, width, height):
            composing = False  # a press or a focus elsewhere leaves what the composition showed, and ends it
        if composing and word not in ("compose", "compose-end", "move"):
            return problem("a composition left open")
        if word in POINTER_WORDS:
            x, y = action[1], action[2]
            inside = 0 <= x < width and 0 <= y < height
            if beside:
                if inside or word != ("up" if beside == "down" else "right-up"):
                    return problem("a press beside the dialog is released beside it before anything else")
                beside = None
                continue
            if not inside and not pointer_held:
                if word in ("down", "right-down"):
                    beside = word
                    held = set()  # the keyboard goes with the press, and the keys held are let go
                    continue
                if word != "move":
                    return problem("beside the dialog with no button held")
                continue
            if word in ("down", "right-down"):
                right = word == "right-down"
                if right_held or pointer_held:
                    return problem("a press while a button is down (a page sees a chord as a move)")
                right_held = right_held or right
                clicks = action[3]
                again = (last_press and last_press[2] == right and abs(last_press[0] - x) <= DOUBLE_CLICK_REACH
                         and abs(last_press[1] - y) <= DOUBLE_CLICK_REACH)
                if clicks != 1 and not (again and clicks == last_press[3] + 1):
                    return problem("counted as a double click where no press came just before")
                last_press = (x, y, right, clicks)
                pointer_held = pointer_held or not right
            elif word == "up" or word == "right-up":
                if not (pointer_held if word == "up" else right_held):
                    return problem("a release of a button that is not down")
                if word == "up":
                    pointer_held = False
                else:
                    right_held = False
            elif word == "move-held" and not pointer_held:
                return problem("moved with the button held, but it is not")
            elif word == "move" and pointer_held:
                return problem("moved as if no button were held, but one is")
        elif word == "tap":
            if beside or pointer_held or right_held:
                return problem("a tap while a button is down")
            if not on_dialog:
                held = set()
        elif word == "wheel" and held & {VK_SHIFT, VK_CONTROL, VK_ALT}:
            return problem("the wheel with a modifier held, which zooms or scrolls the page sideways")
        elif word in ("keydown", "keyup"):
            code, modifiers = action[1], action[2]
            after = held | {code} if word == "keydown" else held - {code}
            if code not in KEY_OF_CODE:
                return problem("a key that a page's keyboard has no name for")
            expected = {name for name, key in (("shift", VK_SHIFT), ("control", VK_CONTROL), ("alt", VK_ALT))
                        if key in after}
            if {m for m in modifiers if m != "repeat"} != expected:
                return problem(f"the modifiers held are {sorted(expected) or 'none'}")
            if "control" in modifiers and "alt" not in modifiers and code in (ord("C"), ord("V"), ord("X")):
                return problem("Control's clipboard chord, said as copy, cut or paste")
            if word == "keydown" and "control" in modifiers and "alt" not in modifiers and ord("1") <= code <= ord("9"):
                return problem("Ctrl and a digit, the browser's own key to another tab")
            if code == 0x2D and ("control" in modifiers) != ("shift" in modifiers):
                return problem("a clipboard chord of Insert")
            if code == 0x2E and "shift" in modifiers and "control" not in modifiers:
                return problem("Shift+Delete, the clipboard's cut")
            if "repeat" in modifiers and (word == "keyup" or code not in held):
                return problem("a repeat of a key that is not held")
            held = after
        elif word == "type-key" and held & {VK_SHIFT, VK_CONTROL, VK_ALT}:
            return problem("a typed key with a modifier held, which types nothing or another character")
        elif word == "compose-start":
            composing = True
        elif word == "compose-end":
            if not composing:
                return problem("a composition ended that was not begun")
            composing = False
        elif word == "compose" and not composing:
            return problem("a composition that was not begun")
        elif word == "blur":
            held = set()
        elif word in ("minimize", "restore", "expose", "close"):
            return problem("the window's own event, which a page has no counterpart of")
    return "a composition left open at the end" if composing else None


# --- the seeded generator ---

ENTRY_COMMON = "0123456789.,-/"
ENTRY_RARE = [" ", "+", "e", "x", "á", "ó"]
UNICODE_RANGES = [(0x20, 0x7E), (0xA0, 0xFF), (0x100, 0x7FF), (0x2013, 0x20AC), (0x4E00, 0x9FFF), (0x1F600, 0x1F64F)]


class Generator:
    """A restless pupil: clicks on the buttons, in the boxes and elsewhere, double clicks, drags,
    the box's menu, typed, composed and pasted entries and other text, the dialog's keys with Shift
    and Control, copy and cut, the window losing the keyboard, the zoom and the window's size
    changing, taps, the wheel and a screen reader's actions. The same seed and targets give the same session on every machine."""

    def __init__(self, seed, rects, width=281, height=479):
        self.random = random.Random(seed)
        self.rects = rects  # name -> (left, top, right, bottom), the tab stops
        self.width, self.height = width, height
        self.point = None
        self.last_press = None
        self.held = []
        self.blurred = False

    def session(self, steps):
        # The system clipboard holds something, as on any computer in use: a page cannot tell
        # whether it is empty and so never greys the box menu's Pegar, where the native host can.
        actions = [("clipboard", self.entry_text(6))]
        while len(actions) < steps:
            actions += self.action()
        return actions[:steps] + self.let_go(actions[:steps])

    def let_go(self, actions):
        """What ends a cut-off session cleanly: a composition committed, the button released."""
        tail = []
        composing = False
        for action in actions:
            ends = action[0] == "compose-end" or leaves_composition(action, self.width, self.height)
            composing = (composing or action[0] == "compose-start") and not ends
        if composing:
            tail.append(("compose-end", ""))
        return tail

    def between(self, low, high):
        return self.random.randint(low, high)

    def chance(self, probability):
        return self.random.random() < probability

    def modifiers(self, extra=()):
        names = {VK_SHIFT: "shift", VK_CONTROL: "control", VK_ALT: "alt"}
        return frozenset([names[key] for key in self.held if key in names] + list(extra))

    def key_down(self, code, repeat=False):
        if code not in self.held:
            self.held.append(code)
        return ("keydown", code, self.modifiers(["repeat"] if repeat else []))

    def key_up(self, code):
        self.held.remove(code)
        return ("keyup", code, self.modifiers())

    def key(self, code, shift=False, control=False):
        """A key pressed and released, with Shift or Control held around it; a modifier left held
        by an earlier key is let go first when this one does not want it."""
        out = [self.key_up(modifier) for modifier, wanted in ((VK_SHIFT, shift), (VK_CONTROL, control))
               if modifier in self.held and not wanted]
        for wanted, modifier in ((shift, VK_SHIFT), (control, VK_CONTROL)):
            if wanted and modifier not in self.held:
                out.append(self.key_down(modifier))
        out.append(self.key_down(code))
        if self.chance(0.1):
            out.append(self.key_down(code, repeat=True))
        out.append(self.key_up(code))
        for modifier in (VK_CONTROL, VK_SHIFT):
            if modifier in self.held and self.chance(0.9):
                out.append(self.key_up(modifier))
        return out

    def press(self, word, x, y, quick=False):
        right = word == "right-down"
        last = self.last_press
        again = (quick and last and last[2] == right and abs(last[0] - x) <= DOUBLE_CLICK_REACH
                 and abs(last[1] - y) <= DOUBLE_CLICK_REACH)
        clicks = last[3] + 1 if again else 1
        self.last_press = (x, y, right, clicks)
        self.point = (x, y)
        return (word, x, y, clicks)

    def point_in(self, rect):
        left, top, right, bottom = rect
        return self.between(left, right - 1), self.between(top, bottom - 1)

    def click(self, rect, quick=False):
        x, y = self.point_in(rect) if not quick else self.point
        out = [("move", x, y)] if not quick else []
        out.append(self.press("down", x, y, quick))
        if self.chance(0.1):  # the press slips a little before the release
            x = min(max(x + self.between(-15, 15), 0), self.width - 1)
            y = min(max(y + self.between(-15, 15), 0), self.height - 1)
            out.append(("move-held", x, y))
        out.append(("up", x, y))
        self.point = (x, y)
        return out

    def entry_text(self, longest):
        return "".join(self.random.choice(ENTRY_COMMON) if self.chance(0.9) else self.random.choice(ENTRY_RARE)
                       for _ in range(self.between(1, longest)))

    def any_text(self, longest):
        out = ""
        for _ in range(self.between(1, longest)):
            low, high = self.random.choice(UNICODE_RANGES)
            out += chr(self.between(low, high))
        return out

    def box(self):
        return self.rects[self.random.choice([n for n in self.rects if not n.startswith("button")])]

    def device_action(self):
        """A phone's or a screen reader's: taps (now and then two at one place, which stay single
        clicks), the wheel, a screen reader's focus, press and selection."""
        roll = self.between(0, 9)
        controls = list(self.rects)
        buttons = [n for n in controls if n.startswith("button")]
        modifier_held = any(key in self.held for key in (VK_SHIFT, VK_CONTROL, VK_ALT))
        if roll < 4 or (roll == 4 and modifier_held):
            x, y = self.point_in(self.rects[self.random.choice(controls)])
            self.point = (x, y)
            return [("tap", x, y)] * (2 if self.chance(0.3) else 1)
        if roll == 4:
            return [("wheel", 0, self.random.choice([-240, -120, 120, 240]))]
        if roll < 7:
            return [("ax-focus", *self.point_in(self.rects[self.random.choice(controls)]))]
        if roll < 9:
            return [("ax-press", *self.point_in(self.rects[self.random.choice(buttons)]))]
        return [("ax-select", self.between(0, 8), self.between(0, 8))]

    def action(self):
        if self.chance(0.1):
            return self.device_action()
        roll = self.between(0, 99)
        if self.blurred and self.chance(0.5):
            self.blurred = False
            return [("focus",)]
        if roll < 15:
            return self.click(self.rects[self.random.choice([n for n in self.rects if n.startswith("button")])])
        if roll < 25:
            return self.click(self.box())
        if roll < 28:
            out = self.click(self.box())
            return out + self.click(None, quick=True) if self.point else out
        if roll < 30:
            x, y = self.point_in(self.box())
            return [("move", x, y), self.press("right-down", x, y), ("right-up", x, y)]
        if roll < 32:
            x, y = self.point_in(self.box())
            out = [("move", x, y), self.press("down", x, y)]
            for _ in range(self.between(1, 4)):
                x = min(max(x + self.between(-30, 30), 0), self.width - 1)
                out.append(("move-held", x, y))
            self.point = (x, y)
            return out + [("up", x, y)]
        if roll < 35:
            # A click beside the dialog, on the page or another window: the keyboard goes there.
            x, y = self.random.choice([(-3, self.between(0, self.height - 1)), (self.between(0, self.width - 1), -3)])
            self.held = []
            return [("move", x, y), self.press("down", x, y), ("up", x, y)]
        if roll < 38:
            x, y = self.between(0, self.width - 1), self.between(0, self.height - 1)
            out = [("move", x, y)]
            if self.chance(0.5):
                out += [self.press("down", x, y), ("up", x, y)]
            self.point = (x, y)
            return out
        if roll < 52:
            text = self.entry_text(6)
            if len(text) == 1 and text.isdigit() and self.chance(0.5) and VK_CONTROL not in self.held:
                code = ord(text)
                return [self.key_down(code), ("text", text), self.key_up(code)]
            return [("text", text)]
        if roll < 55:
            return [("text", self.any_text(6))]
        if roll < 58:
            final = self.entry_text(3)
            shown = [final[:i] for i in range(1, len(final) + 1)]
            if self.chance(0.2):  # a word being composed, taken back in part, then left by a click
                return [("compose-start",)] + [("compose", s) for s in shown] + [("compose", final[:-1])] + \
                    self.click(self.box())
            return [("compose-start",)] + [("compose", s) for s in shown] + [("compose-end", final)]
        if roll < 62:
            kind = self.between(0, 2)
            length = 80 if self.chance(0.1) else 12
            text = self.entry_text(length) if kind == 0 else self.any_text(length) if kind == 1 else \
                self.entry_text(length) + "\n" + self.entry_text(4)
            return [("paste", text)]
        if roll < 64:
            return [(self.random.choice(["copy", "cut"]),)]
        if roll < 70:
            return self.key(KEY_NAMES["Tab"], shift=self.chance(0.4))
        if roll < 72:
            return self.key(KEY_NAMES["Enter"])
        if roll < 75:
            return self.key(KEY_NAMES["Space"])
        if roll < 83:
            name = self.random.choice(["ArrowLeft", "ArrowRight", "ArrowUp", "ArrowDown", "Home", "End"])
            return self.key(KEY_NAMES[name], shift=self.chance(0.4), control=self.chance(0.2))
        if roll < 90:
            return self.key(KEY_NAMES[self.random.choice(["Backspace", "Delete"])])
        if roll < 92:
            return (self.key(KEY_NAMES["Home"]) + self.key(KEY_NAMES["End"], shift=True)
                    + self.key(KEY_NAMES["Delete"]))
        if roll < 94:
            return self.key(ord("Z"), control=True)
        if roll < 96 and not self.blurred:
            self.blurred = True
            self.held = []
            return [("blur",)]
        if roll < 97:
            return [("zoom", self.random.choice([1, 1.25, 1.5, 2, 3]))]
        if roll < 98:
            return [("resize", self.between(300, 1200), self.between(500, 1000))]
        code = self.random.choice([ord("A"), ord("Q"), 0x2D, 0x79])
        return self.key(code, control=code != 0x2D and self.chance(0.3))


def generate(seed, steps, rects):
    """A session of about `steps` actions from `seed` (a few more when the last needs closing)."""
    return Generator(seed, rects).session(steps)
