"""The native player's key names (session_language.cpp) are those of the tests' key table (keys.py),
and so are the characters that its typed keys type, each by the key the table gives it, so that a
session written by the Python tools reads as the same keys in the native player."""

import re
import unittest
from pathlib import Path

from tests.support_session import keys, session_language

NATIVE_SOURCE = Path(__file__).resolve().parent / "session_language.cpp"


def native_key_names():
    """The native player's named keys, name to virtual-key code, as its table spells them."""
    text = NATIVE_SOURCE.read_text(encoding="utf-8")
    table = text[text.index("kKeyNames{"):]
    table = table[:table.index("};")]
    return {name: int(code, 16) for name, code in re.findall(r'KeyName\{"(\w+)", (0x[0-9A-Fa-f]+)\}', table)}


def native_typed_characters():
    """The characters that the native player's typed key takes, as its table spells them."""
    text = NATIVE_SOURCE.read_text(encoding="utf-8")
    return re.search(r'kTypedByKeys = "([^"]*)"', text).group(1)


class KeyTableTest(unittest.TestCase):
    def test_the_native_player_names_the_keys_as_the_table_does(self):
        self.assertEqual(native_key_names(), {key.name: key.virtual_key for key in keys.NAMED_KEYS})

    def test_the_native_player_types_the_characters_with_the_keys_of_the_table(self):
        typed = native_typed_characters()
        self.assertEqual(sorted(typed), sorted(keys.BY_TYPED))
        # The native player takes a character's key to be its code, a letter's in capitals.
        self.assertEqual({character: ord(character.upper()) for character in typed},
                         {character: key.virtual_key for character, key in keys.BY_TYPED.items()})
        for character in typed:
            self.assertEqual(session_language.parse_line(session_language.write_line(("type-key", character))),
                             ("type-key", character))

    def test_a_typed_key_types_one_character_that_a_key_types_alone_as_the_native_player_reads_it(self):
        for line in ("type-key Q", "type-key ,", "type-key 12", "type-key", "type-key á"):
            with self.subTest(line):
                with self.assertRaisesRegex(session_language.SessionError, "no key types it alone"):
                    session_language.parse_line(line)


if __name__ == "__main__":
    unittest.main(verbosity=2)
