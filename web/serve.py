#!/usr/bin/env python3
"""Serves the site made by web/make-site.py on 127.0.0.1 (scripts/web, the browser test).

  web/serve.py SITE-DIR [--port N]     N = 0 picks a free port

Prints "serving http://127.0.0.1:PORT/" once it listens. Only files inside SITE-DIR are served,
GET and HEAD only. A browser that accepts brotli or gzip gets NAME.br or NAME.gz where the site
has one, with Content-Encoding. Files whose names carry a content hash are cached for a year;
the page, its manifest and the service worker are checked again on every visit (no-cache, with
an ETag that answers 304 when nothing changed).
"""

import argparse
import hashlib
import http.server
import re
import sys
from pathlib import Path

TYPES = {
    ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
    ".png": "image/png", ".webmanifest": "application/manifest+json",
}
HASHED = re.compile(r"^[^.]+\.[0-9a-f]{10}\.")
YEAR = "public, max-age=31536000, immutable"


def content_type(name):
    for suffix, kind in TYPES.items():
        if name.endswith(suffix):
            return kind
    return "application/octet-stream"


def accepted(header):
    """The encodings an Accept-Encoding header allows (q=0 excluded)."""
    out = set()
    for part in header.split(","):
        token, _, params = part.strip().partition(";")
        if token and not re.search(r"q\s*=\s*0(\.0*)?\s*$", params):
            out.add(token.strip().lower())
    return out


class Handler(http.server.BaseHTTPRequestHandler):
    site: Path = Path(".")
    protocol_version = "HTTP/1.1"  # connections are kept: every answer has its length

    def do_GET(self):
        self.answer(body=True)

    def do_HEAD(self):
        self.answer(body=False)

    def answer(self, body):
        path = self.path.split("?", 1)[0].split("#", 1)[0]
        name = "index.html" if path == "/" else path.lstrip("/")
        # One plain file name: no folders, no escapes, nothing hidden, no precompressed copy.
        if not re.fullmatch(r"[A-Za-z0-9_-][A-Za-z0-9_.-]*", name) or name.endswith((".br", ".gz")) \
                and not name.endswith(".pack.gz"):
            return self.send_error(404)
        file = self.site / name
        if not file.is_file():
            return self.send_error(404)
        encoding, sent = None, file
        allowed = accepted(self.headers.get("Accept-Encoding", ""))
        for enc, suffix in (("br", ".br"), ("gzip", ".gz")):
            if enc in allowed and Path(str(file) + suffix).is_file():
                encoding, sent = enc, Path(str(file) + suffix)
                break
        data = sent.read_bytes()
        hashed = HASHED.match(name) is not None
        etag = '"' + hashlib.sha256(data).hexdigest()[:16] + (encoding or "") + '"'
        if not hashed and self.headers.get("If-None-Match") == etag:
            self.send_response(304)
            self.send_header("ETag", etag)
            self.send_header("Cache-Control", "no-cache")
            self.end_headers()
            return
        self.send_response(200)
        self.send_header("Content-Type", content_type(name))
        self.send_header("Content-Length", str(len(data)))
        self.send_header("Cache-Control", YEAR if hashed else "no-cache")
        self.send_header("Vary", "Accept-Encoding")
        if not hashed:
            self.send_header("ETag", etag)
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.end_headers()
        if body:
            self.wfile.write(data)

    def log_message(self, fmt, *args):
        if "--quiet" not in sys.argv:
            super().log_message(fmt, *args)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawTextHelpFormatter)
    parser.add_argument("site")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--quiet", action="store_true", help="no line per request")
    opts = parser.parse_args()
    Handler.site = Path(opts.site).resolve()
    server = http.server.ThreadingHTTPServer(("127.0.0.1", opts.port), Handler)
    print(f"serving http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
