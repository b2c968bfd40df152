#!/usr/bin/env python3
"""Assembles the page from web/: page.html with page.css and the scripts inlined, in two forms.

--single: the module inside the page as base64, so that the one file works from file:// offline.
--site:   the page alone, which fetches grafexp.wasm from beside itself (for a web server).
--notice: the fonts' licence notice, shown in full in both.
"""

import argparse
import base64
from html import escape
from pathlib import Path

HERE = Path(__file__).resolve().parent
# In the order they must run: each script uses only what the ones before it define.
SCRIPTS = ["wasi.js", "module.js", "input.js", "accessibility.js", "page.js"]


def page(module_element, notice):
    html = (HERE / "page.html").read_text(encoding="utf-8")
    style = (HERE / "page.css").read_text(encoding="utf-8")
    scripts = "\n".join((HERE / name).read_text(encoding="utf-8") for name in SCRIPTS)
    # "</script" inside a script would end it early; the scripts are ours and never hold it.
    assert "</script" not in scripts.lower()
    for marker, text in (("/*STYLE*/", style), ("/*SCRIPTS*/", scripts), ("<!--MODULE-->", module_element),
                         ("<!--NOTICE-->", escape(notice))):
        assert html.count(marker) == 1, marker
        html = html.replace(marker, text)
    return html


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--module", required=True, type=Path)
    parser.add_argument("--single", required=True, type=Path)
    parser.add_argument("--site", required=True, type=Path)
    parser.add_argument("--notice", required=True, type=Path)
    args = parser.parse_args()
    notice = args.notice.read_text(encoding="utf-8")
    encoded = base64.b64encode(args.module.read_bytes()).decode("ascii")
    embedded = f'<script type="application/octet-stream" id="grafexp-module">{encoded}</script>'
    args.single.write_text(page(embedded, notice), encoding="utf-8")
    args.site.write_text(page("", notice), encoding="utf-8")


if __name__ == "__main__":
    main()
