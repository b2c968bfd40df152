#!/usr/bin/env python3
"""Assembles the page from web/: page.html with page.css and the scripts inlined, in two forms.

--single:   the module inside the page, compressed with gzip and written as base64, so that the one
            file works from file:// offline and stays small (the page unpacks it with the browser's
            own DecompressionStream); --favicon is its tab's icon, inside it too.
--site-dir: the folder version for a web server, beside the icons icon-192.png and icon-512.png
            already there: grafexp.wasm, the module gzipped as in the single file (the page unpacks
            it the same way), index.html, which fetches the module of its own build (by the build's
            tag, checked by its size and SHA-256, packed or as a server may send it unpacked), the
            web app manifest manifest.webmanifest, and the service worker sw.js that keeps every
            file for offline use, the module under the same tag.
--notice:   the fonts' licence notice, shown in full in both.

Each page carries a Content-Security-Policy that lets it run its own inline script and style, whose
hashes are worked out here from the page as assembled, and instantiate its module, and nothing
else: no connection at all in the single file, and in the folder version only to its own files; no
frame, form, object, plugin or other origin in either.
"""

import argparse
import base64
import gzip
import hashlib
import json
import re
from html import escape
from pathlib import Path

HERE = Path(__file__).resolve().parent
# In the order they must run: each script uses only what the ones before it define.
SCRIPTS = ["wasi.js", "module.js", "module_file.js", "input.js", "sound.js", "accessibility.js", "contrast.js", "page.js"]
# What the folder version runs besides: its service worker's registration.
SITE_SCRIPTS = ["offline.js"]
SITE_ICONS = {"icon-192.png": 192, "icon-512.png": 512}
MANIFEST = "manifest.webmanifest"
SERVICE_WORKER = "sw.js"

# What a page may do beyond its own inline script and style, directive by directive.
SINGLE_POLICY = {"img-src": "data:", "connect-src": "'none'"}
SITE_POLICY = {"img-src": "'self'", "connect-src": "'self'", "manifest-src": "'self'", "worker-src": "'self'"}


def inline_hashes(html, tag):
    """The CSP source expressions of the page's inline elements of one tag that the browser runs:
    the SHA-256 of each one's text as UTF-8. A data block (a script of another type) runs nothing."""
    hashes = []
    for attributes, text in re.findall(rf"<{tag}(\s[^>]*)?>(.*?)</{tag}>", html, re.DOTALL | re.IGNORECASE):
        kind = re.search(r'\btype\s*=\s*"([^"]*)"', attributes or "")
        if "src=" in (attributes or "") or (kind and kind.group(1) not in ("text/javascript", "module")):
            continue
        digest = base64.b64encode(hashlib.sha256(text.encode("utf-8")).digest()).decode("ascii")
        hashes.append(f"'sha256-{digest}'")
    return hashes


def policy(html, allowed):
    directives = {
        "default-src": "'none'",
        # Compiling the module counts as evaluating code; nothing else may be.
        "script-src": " ".join(inline_hashes(html, "script") + ["'wasm-unsafe-eval'"]),
        "style-src": " ".join(inline_hashes(html, "style")),
        **allowed,
        # Neither falls back on default-src.
        "base-uri": "'none'",
        "form-action": "'none'",
    }
    return "; ".join(f"{name} {sources}" for name, sources in directives.items())


def page(module_element, notice, scripts, head_links, allowed):
    html = (HERE / "page.html").read_text(encoding="utf-8")
    style = (HERE / "page.css").read_text(encoding="utf-8")
    scripts = "\n".join((HERE / name).read_text(encoding="utf-8") for name in scripts)
    # "</script" inside a script would end it early; the scripts are ours and never hold it.
    assert "</script" not in scripts.lower()
    for marker, text in (("/*STYLE*/", style), ("/*SCRIPTS*/", scripts), ("<!--MODULE-->", module_element),
                         ("<!--NOTICE-->", escape(notice))):
        assert html.count(marker) == 1, marker
        html = html.replace(marker, text)
    # The browser reads every line end as a line feed before it hashes an element's text.
    html = html.replace("\r\n", "\n").replace("\r", "\n")
    rules = policy(html, allowed)
    assert '"' not in rules and "&" not in rules and "<" not in rules  # it stands in the attribute as it is
    head = [f'<meta http-equiv="Content-Security-Policy" content="{rules}">', *head_links]
    assert html.count("<!--HEAD-->") == 1
    return html.replace("<!--HEAD-->", "\n".join(head))


def manifest():
    return json.dumps({
        "name": "Funciones exponenciales",
        "short_name": "Exponenciales",
        "description": "Grafique funciones exponenciales de la forma f(x) = a^(x−b) y vea sus propiedades.",
        "lang": "es",
        "dir": "ltr",
        "id": "./",
        "start_url": "./",
        "scope": "./",
        "display": "standalone",
        "background_color": "#d4d0c8",
        "theme_color": "#d4d0c8",
        "icons": [{"src": name, "sizes": f"{size}x{size}", "type": "image/png", "purpose": "any"}
                  for name, size in SITE_ICONS.items()],
    }, ensure_ascii=False, indent=2) + "\n"


def packed(module_bytes):
    """The module gzipped, with no time stamp in its header, so that the same module always makes
    the same files."""
    return gzip.compress(module_bytes, compresslevel=9, mtime=0)


def module_address(module):
    """The module's address as its page asks for it: its name with its build's tag, the start of
    its SHA-256, so that no cache, the service worker's included, can answer with another build's."""
    return f"{module.name}?build={hashlib.sha256(module.read_bytes()).hexdigest()[:16]}"


def file_description(data):
    """The size and SHA-256 by which the page knows a file."""
    return {"bytes": len(data), "sha256": hashlib.sha256(data).hexdigest()}


def module_file_element(module):
    """The folder version's data block naming its gzipped module: the address, the size and the
    SHA-256 of the file, and the size and SHA-256 of the module it unpacks to."""
    data = module.read_bytes()
    description = {"url": module_address(module), **file_description(data),
                   "unpacked": file_description(gzip.decompress(data))}
    return f'<script type="application/json" id="grafexp-module-file">{json.dumps(description)}</script>'


def service_worker(site_dir, kept_files):
    """The worker, naming the files it keeps and the build they are: a digest of all of them. The
    module (the one .wasm) is kept under its address with its build's tag, and only with its own
    bytes, packed or unpacked, which the worker knows by their SHA-256."""
    build = hashlib.sha256()
    for name in kept_files:
        build.update(name.encode() + b"\0" + (site_dir / name).read_bytes())
    modules = [name for name in kept_files if name.endswith(".wasm")]
    assert len(modules) == 1, modules
    addresses = [module_address(site_dir / name) if name in modules else name for name in kept_files]
    module = (site_dir / modules[0]).read_bytes()
    digests = [hashlib.sha256(data).hexdigest() for data in (module, gzip.decompress(module))]
    source = (HERE / "service_worker.js").read_text(encoding="utf-8")
    for marker, text in (('"/*BUILD*/"', json.dumps(build.hexdigest()[:16])),
                         ('"/*MODULE_SHA256S*/"', json.dumps(digests)),
                         ("/*FILES*/", json.dumps(["./", *addresses]))):
        assert source.count(marker) == 1, marker
        source = source.replace(marker, text)
    return source


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--module", required=True, type=Path)
    parser.add_argument("--single", required=True, type=Path)
    parser.add_argument("--favicon", required=True, type=Path)
    parser.add_argument("--site-dir", required=True, type=Path)
    parser.add_argument("--notice", required=True, type=Path)
    args = parser.parse_args()
    notice = args.notice.read_text(encoding="utf-8")
    module = packed(args.module.read_bytes())
    encoded = base64.b64encode(module).decode("ascii")
    embedded = f'<script type="application/gzip" id="grafexp-module">{encoded}</script>'
    favicon = base64.b64encode(args.favicon.read_bytes()).decode("ascii")
    args.single.write_text(page(embedded, notice, SCRIPTS, [f'<link rel="icon" href="data:image/png;base64,{favicon}">'],
                                SINGLE_POLICY), encoding="utf-8")

    site_module = args.site_dir / args.module.name
    site_module.write_bytes(module)
    site_links = [f'<link rel="manifest" href="{MANIFEST}">', '<link rel="icon" href="icon-192.png">']
    (args.site_dir / "index.html").write_text(page(module_file_element(site_module), notice,
                                                   SCRIPTS + SITE_SCRIPTS, site_links, SITE_POLICY),
                                              encoding="utf-8")
    (args.site_dir / MANIFEST).write_text(manifest(), encoding="utf-8")
    kept = ["index.html", site_module.name, MANIFEST, *SITE_ICONS]
    (args.site_dir / SERVICE_WORKER).write_text(service_worker(args.site_dir, kept), encoding="utf-8")


if __name__ == "__main__":
    main()
