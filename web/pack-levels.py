#!/usr/bin/env python3
"""Packs the level files into one file for the page (read by web/levels.js).

  web/pack-levels.py LEVELS-DIR OUT-PACK

Writes OUT-PACK (a first line with a JSON list of [file name, byte length], then the files'
bytes in that order) and OUT-PACK.gz, the same compressed. Both are byte-for-byte the same for
the same levels, so their content hashes change only when a level does.
"""

import gzip
import json
import sys
from pathlib import Path


def main():
    levels, out = Path(sys.argv[1]), Path(sys.argv[2])
    files = sorted(levels.glob("Level*.json"), key=lambda p: int(p.stem[5:]))
    if not files:
        sys.exit(f"pack-levels: no Level*.json in {levels}")
    blobs = [f.read_bytes() for f in files]
    index = json.dumps([[f.name, len(b)] for f, b in zip(files, blobs)], separators=(",", ":"))
    pack = index.encode() + b"\n" + b"".join(blobs)
    out.write_bytes(pack)
    Path(str(out) + ".gz").write_bytes(gzip.compress(pack, compresslevel=9, mtime=0))


if __name__ == "__main__":
    main()
