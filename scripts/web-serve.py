#!/usr/bin/env python3
"""Serves the web page's site as a host should: files named by their content kept by browsers
for a year, the page, its service worker and its manifest checked on every visit, the right
types, and the brotli or gzip form made at build time sent to a browser that takes it.

  scripts/web-serve.py [--port N] [--bind ADDRESS] SITE

Port 0 takes a free one. The address served on is printed first, then one line a request:
METHOD PATH STATUS ENCODING.
"""

import argparse
import email.utils
import os
import re
import shutil
import sys
from http import HTTPStatus
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import unquote, urlsplit

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".wasm": "application/wasm",
    ".webmanifest": "application/manifest+json",
    ".json": "application/json",
    ".png": "image/png",
    ".svg": "image/svg+xml",
    ".ico": "image/x-icon",
    ".txt": "text/plain; charset=utf-8",
}
# A name with its content's hash (scripts/web-site.py gives them) never changes its content.
HASHED = re.compile(r"\.[0-9a-f]{8}\.(?:js|wasm|css)$")
IMMUTABLE = "public, max-age=31536000, immutable"
# The encodings made beside the files, the better first.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))
MAX_PATH = 1024


def accepted(header):
    """The encodings an Accept-Encoding allows (q above zero), in lower case."""
    allowed, refused, star = set(), set(), False
    for item in (header or "")[:MAX_PATH].split(","):
        name, _, params = item.strip().partition(";")
        name = name.strip().lower()
        q = 1.0
        for param in params.split(";"):
            key, _, value = param.strip().partition("=")
            if key.strip().lower() == "q":
                try:
                    q = float(value)
                except ValueError:
                    q = 0.0
        if name == "*":
            star = q > 0
        elif name:
            (allowed if q > 0 else refused).add(name)
    if star:
        allowed |= {e for e, _ in ENCODINGS} - refused
    return allowed


def shown(text):
    """A path as it may be printed: no control characters from the request reach the log."""
    return text.encode("unicode_escape", "backslashreplace").decode("ascii")[:MAX_PATH]


class Site(BaseHTTPRequestHandler):
    server_version = "velquara-serve"
    protocol_version = "HTTP/1.1"

    def log_message(self, format, *args):  # noqa: A002 - the base class names it so
        pass

    def note(self, status, encoding="-"):
        print(f"{self.command} {shown(self.path)} {int(status)} {encoding}", flush=True)

    def resolve(self):
        """The file a request names inside the site, or None."""
        if len(self.path) > MAX_PATH:
            return None
        path = unquote(urlsplit(self.path).path)
        if "\0" in path or not path.startswith("/"):
            return None
        if path.endswith("/"):
            path += "index.html"
        root = os.path.realpath(self.server.site)
        file = os.path.realpath(os.path.join(root, path.lstrip("/")))
        if os.path.commonpath([root, file]) != root or not os.path.isfile(file):
            return None
        return file

    def do_HEAD(self):  # noqa: N802 - the base class names it so
        self.answer(body=False)

    def do_GET(self):  # noqa: N802 - the base class names it so
        self.answer(body=True)

    def answer(self, body):
        file = self.resolve()
        if file is None:
            self.send_error(HTTPStatus.NOT_FOUND)
            self.note(HTTPStatus.NOT_FOUND)
            return
        name = os.path.basename(file)
        variants = [(e, file + s) for e, s in ENCODINGS if os.path.isfile(file + s)]
        take = accepted(self.headers.get("Accept-Encoding"))
        encoding, sent = None, file
        for e, path in variants:
            if e in take:
                encoding, sent = e, path
                break
        try:
            source = open(sent, "rb")  # noqa: SIM115 - closed below, after the answer
        except OSError:
            self.send_error(HTTPStatus.NOT_FOUND)
            self.note(HTTPStatus.NOT_FOUND)
            return
        with source:
            self.send(source, name, encoding, bool(variants), body)

    def send(self, source, name, encoding, negotiated, body):
        stat = os.fstat(source.fileno())
        ext = os.path.splitext(name)[1]
        tag = f'"{stat.st_size:x}-{stat.st_mtime_ns:x}{"-" + encoding if encoding else ""}"'
        status = HTTPStatus.OK
        if tag in [t.strip() for t in self.headers.get("If-None-Match", "").split(",")]:
            status = HTTPStatus.NOT_MODIFIED
        self.send_response(status)
        self.send_header("Content-Type", TYPES.get(ext, "application/octet-stream"))
        self.send_header("Cache-Control", IMMUTABLE if HASHED.search(name) else "no-cache")
        self.send_header("ETag", tag)
        self.send_header("Last-Modified", email.utils.formatdate(stat.st_mtime, usegmt=True))
        self.send_header("X-Content-Type-Options", "nosniff")
        if negotiated:
            self.send_header("Vary", "Accept-Encoding")
        if encoding:
            self.send_header("Content-Encoding", encoding)
        if status == HTTPStatus.NOT_MODIFIED:
            self.end_headers()
            self.note(status, encoding or "-")
            return
        self.send_header("Content-Length", str(stat.st_size))
        self.end_headers()
        if body:
            try:
                shutil.copyfileobj(source, self.wfile)
            except (BrokenPipeError, ConnectionResetError):
                self.close_connection = True
        self.note(status, encoding or "-")


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.strip().splitlines()[0])
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--bind", default="127.0.0.1")
    parser.add_argument("site")
    args = parser.parse_args(argv[1:])
    if not os.path.isfile(os.path.join(args.site, "index.html")):
        print(f"web-serve: {shown(args.site)} has no index.html", file=sys.stderr)
        return 1
    server = ThreadingHTTPServer((args.bind, args.port), Site)
    server.daemon_threads = True
    server.site = args.site
    host, port = server.server_address[:2]
    print(f"serving {args.site} on http://{host}:{port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
