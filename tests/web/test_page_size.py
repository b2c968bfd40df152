"""The web build's sizes against their budgets: the single file grafexp.html, which a school copies
onto USB sticks and a pupil's phone downloads whole, at most 300 KB; the folder version's page and
module together in proportion: the same page and the same gzipped module, less the third more that
base64 makes of the module inside the single file. A size over its budget fails, naming the file,
its size and the budget. The sizes are of the files as built, not of their compression by a server.
"""

import argparse
import base64
import re
import sys
import unittest
from pathlib import Path

KB = 1024
SINGLE_FILE_BUDGET = 300 * KB
# index.html and grafexp.wasm, which a first visit fetches before the first frame: what the single
# file's budget leaves for the page and the module, with the module's base64 taken off.
FOLDER_BUDGET = 250 * KB

page_dir = Path()


def over_budget(files, budget):
    """A message naming `files` and their size when they pass `budget` bytes together, else None."""
    size = sum(file.stat().st_size for file in files)
    if size <= budget:
        return None
    names = " + ".join(file.name for file in files)
    return f"{names}: {size:,} bytes, over the budget of {budget:,} bytes ({budget // KB} KB)"


class PageSizeTest(unittest.TestCase):
    def test_single_file_within_budget(self):
        self.assertIsNone(over_budget([page_dir / "grafexp.html"], SINGLE_FILE_BUDGET))

    def test_folder_page_and_module_within_budget(self):
        site = page_dir / "site"
        self.assertIsNone(over_budget([site / "index.html", site / "grafexp.wasm"], FOLDER_BUDGET))

    def test_the_folder_carries_the_single_files_packed_module(self):
        embedded = re.search(r'<script type="application/gzip" id="grafexp-module">([^<]*)</script>',
                             (page_dir / "grafexp.html").read_text(encoding="utf-8"))
        self.assertEqual((page_dir / "site" / "grafexp.wasm").read_bytes(), base64.b64decode(embedded.group(1)))

    def test_a_file_over_its_budget_is_named_with_its_size(self):
        single = page_dir / "grafexp.html"
        size = single.stat().st_size
        self.assertIsNone(over_budget([single], size))
        self.assertEqual(over_budget([single], size - 1),
                         f"grafexp.html: {size:,} bytes, over the budget of {size - 1:,} bytes ({(size - 1) // KB} KB)")


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--page-dir", required=True, type=Path, help="the web build's web/ directory")
    arguments, rest = parser.parse_known_args()
    page_dir = arguments.page_dir
    unittest.main(argv=[sys.argv[0], *rest])
