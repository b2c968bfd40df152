"""The native player's key names (session_language.cpp) are those of the tests' key table (keys.py),
so that a session written by the Python tools reads as the same keys in the native player."""

import re
import unittest
from pathlib import Path

from tests.support_session import keys

NATIVE_SOURCE = Path(__file__).resolve().parent / "session_language.cpp"


def native_key_names():
    """The native player's named keys, name to virtual-key code, as its table spells them."""
    text = NATIVE_SOURCE.read_text(encoding="utf-8")
    table = text[text.index("kKeyNames{"):]
    table = table[:table.index("};")]
    return {name: int(code, 16) for name, code in re.findall(r'KeyName\{"(\w+)", (0x[0-9A-Fa-f]+)\}', table)}


class KeyTableTest(unittest.TestCase):
    def test_the_native_player_names_the_keys_as_the_table_does(self):
        self.assertEqual(native_key_names(), {key.name: key.virtual_key for key in keys.NAMED_KEYS})


if __name__ == "__main__":
    unittest.main(verbosity=2)
