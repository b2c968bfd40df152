"""The keys that the tests press, in one table: each by its Windows virtual-key code, with its name in
the session language (session_language.h), the DOM key and code that a browser gives the page for
it, the text it types, and WebDriver's value for a key that WebDriver presses without typing. The
session language, both browser drivers and the page's players take their key names from here; the
native player's own table (session_language.cpp) is checked against it (test_keys.py)."""

from typing import NamedTuple


class Key(NamedTuple):
    virtual_key: int
    name: str  # in the session language
    dom_key: str
    dom_code: str
    text: str = ""  # what the key types without Shift
    webdriver: str = ""  # WebDriver's value, for a key that it presses without typing


NAMED_KEYS = [
    Key(0x08, "Backspace", "Backspace", "Backspace", webdriver="\ue003"),
    Key(0x09, "Tab", "Tab", "Tab", webdriver="\ue004"),
    Key(0x0D, "Enter", "Enter", "Enter", "\r", webdriver="\ue007"),
    Key(0x10, "Shift", "Shift", "ShiftLeft", webdriver="\ue008"),
    Key(0x11, "Control", "Control", "ControlLeft", webdriver="\ue009"),
    Key(0x12, "Alt", "Alt", "AltLeft", webdriver="\ue00a"),
    Key(0x1B, "Escape", "Escape", "Escape", webdriver="\ue00c"),
    Key(0x20, "Space", " ", "Space", " "),
    Key(0x23, "End", "End", "End", webdriver="\ue010"),
    Key(0x24, "Home", "Home", "Home", webdriver="\ue011"),
    Key(0x25, "ArrowLeft", "ArrowLeft", "ArrowLeft", webdriver="\ue012"),
    Key(0x26, "ArrowUp", "ArrowUp", "ArrowUp", webdriver="\ue013"),
    Key(0x27, "ArrowRight", "ArrowRight", "ArrowRight", webdriver="\ue014"),
    Key(0x28, "ArrowDown", "ArrowDown", "ArrowDown", webdriver="\ue015"),
    Key(0x2D, "Insert", "Insert", "Insert", webdriver="\ue016"),
    Key(0x2E, "Delete", "Delete", "Delete", webdriver="\ue017"),
    Key(0x5D, "ContextMenu", "ContextMenu", "ContextMenu"),
    Key(0x71, "F2", "F2", "F2"),
    Key(0x73, "F4", "F4", "F4"),
    Key(0x79, "F10", "F10", "F10"),
]
LETTER_KEYS = [Key(ord(letter), letter, letter.lower(), "Key" + letter, letter.lower())
               for letter in "ABCDEFGHIJKLMNOPQRSTUVWXYZ"]
DIGIT_KEYS = [Key(ord(digit), "Digit" + digit, digit, "Digit" + digit, digit) for digit in "0123456789"]
KEYS = NAMED_KEYS + LETTER_KEYS + DIGIT_KEYS

BY_CODE = {key.virtual_key: key for key in KEYS}
BY_NAME = {key.name: key for key in KEYS}
BY_DOM_KEY = {key.dom_key: key for key in KEYS}
# The keys that type a character alone, by that character: the letters (small), the digits, Space.
BY_TYPED = {key.text: key for key in KEYS if key.text.isprintable() and key.text}
WEBDRIVER_VALUES = {key.dom_key: key.webdriver for key in KEYS if key.webdriver}
