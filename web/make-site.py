#!/usr/bin/env python3
"""Turns the built page into the site that is served (scripts/web).

  web/make-site.py BUILD-DIR SITE-DIR

BUILD-DIR holds what the compiler made (index.html, index.js, index.wasm, index.data,
levels.pack, levels.pack.gz). SITE-DIR is emptied and gets:
  - every file but the page, the manifest and the service worker under a name that carries a
    hash of its content (index.1a2b3c4d5e.wasm), so it can be cached for a year: a new build
    brings new names, never a stale file;
  - index.html pointing at those names (the script tag, the icons, and TILETRIO_FILES, the map
    the page's loader looks names up in);
  - manifest.webmanifest with the icons (web/icons, drawn by tools/make_web_icons.py);
  - sw.js, the service worker, with the build's name and its file list (web/sw.js);
  - NAME.br and NAME.gz beside every file that compresses (brotli -q 11, gzip -9), which
    web/serve.py sends to a browser that accepts them.
"""

import gzip
import hashlib
import json
import shutil
import subprocess
import sys
from pathlib import Path

WEB = Path(__file__).resolve().parent
# Hashed files whose content compresses; pictures and the gzip pack do not.
COMPRESSED_SUFFIXES = {".html", ".js", ".wasm", ".data", ".pack", ".webmanifest"}


def hashed_name(path):
    digest = hashlib.sha256(path.read_bytes()).hexdigest()[:10]
    stem, dot, rest = path.name.partition(".")
    return f"{stem}.{digest}.{rest}" if dot else f"{stem}.{digest}"


def replace_once(text, old, new):
    if text.count(old) != 1:
        sys.exit(f"make-site: expected '{old}' once in the page, found it {text.count(old)} times")
    return text.replace(old, new)


def precompress(path):
    """Writes PATH.br and PATH.gz when they are at least 5 % smaller than PATH."""
    raw = path.read_bytes()
    br = subprocess.run(["brotli", "-q", "11", "-c", str(path)], check=True,
                        stdout=subprocess.PIPE).stdout
    gz = gzip.compress(raw, compresslevel=9, mtime=0)
    for suffix, data in ((".br", br), (".gz", gz)):
        if len(data) < 0.95 * len(raw):
            Path(str(path) + suffix).write_bytes(data)


def main():
    build, site = Path(sys.argv[1]), Path(sys.argv[2])
    if site.exists():
        shutil.rmtree(site)
    site.mkdir(parents=True)

    names = {}  # original name -> hashed name
    sources = [build / n for n in ("index.js", "index.wasm", "index.data", "levels.pack",
                                   "levels.pack.gz")]
    sources += sorted((WEB / "icons").glob("*.png"))
    for src in sources:
        names[src.name] = hashed_name(src)
        shutil.copyfile(src, site / names[src.name])

    manifest = json.loads((WEB / "manifest.webmanifest").read_text())
    for icon in manifest["icons"]:
        icon["src"] = names[icon["src"]]
    (site / "manifest.webmanifest").write_text(json.dumps(manifest, indent=2) + "\n")

    page = (build / "index.html").read_text()
    page = replace_once(page, 'src="index.js"', f'src="{names["index.js"]}"')
    for icon in ("favicon-32.png", "apple-touch-icon.png"):
        page = replace_once(page, f'href="{icon}"', f'href="{names[icon]}"')
    loaded = {n: names[n] for n in ("index.wasm", "index.data", "levels.pack", "levels.pack.gz")}
    page = replace_once(page, "var TILETRIO_FILES = {};",
                        f"var TILETRIO_FILES = {json.dumps(loaded, sort_keys=True)};")
    (site / "index.html").write_text(page)

    # Kept offline: what the page loads. Not the plain level pack (for browsers that cannot
    # unpack the gzip one) nor the home-screen icons (fetched by the browser when the page is
    # installed, which needs the network anyway): 200 KB less on a first visit.
    offline = ["./", "manifest.webmanifest"] + sorted(
        v for k, v in names.items() if k != "levels.pack" and not k.startswith("icon-"))
    build_id = hashlib.sha256((page + "".join(offline)).encode()).hexdigest()[:12]
    worker = (WEB / "sw.js").read_text()
    worker = replace_once(worker, "'{{BUILD}}'", json.dumps(build_id))
    worker = replace_once(worker, "{{FILES}}", json.dumps(offline))
    (site / "sw.js").write_text(worker)

    for path in sorted(site.iterdir()):
        if path.suffix in COMPRESSED_SUFFIXES or path.name == "sw.js":
            precompress(path)
    print(f"The site: {site} (build {build_id})")


if __name__ == "__main__":
    main()
