#!/usr/bin/env python3
"""Sample promotion feed server for trying the game's promotion panels on one machine.

Serves, on 127.0.0.1 only:
  /mobileGameAd.xml    the big-banner feed (two names, a portrait and a landscape picture, a link)
  /mobileGameAd2.xml   the more-apps feed (eleven apps: name, picture, link)
  /pictures/*.png      the pictures, drawn at start-up with zlib and struct only
  /apps/N.html         a small page per sample app, which the feeds' links point at

Usage:
  python3 tools/feed_server/feed_server.py [--port PORT] [--seconds S] [--max-requests N]
  tuftalon --feed-url http://127.0.0.1:PORT

PORT 0 (the default is 8000) lets the system pick one; the address in use is printed first.
The server stops by itself after S seconds (default 3600) or N requests (default 10000).
"""

import argparse
import http.server
import struct
import sys
import threading
import time
import zlib

HOST = "127.0.0.1"
APPS = [
    "Puppy Wash", "Kitty Cafe", "Bunny Bakery", "Pony Stable", "Parrot Paint", "Hamster Hotel",
    "Turtle Race", "Fox Fashion", "Panda Picnic", "Otter Orchestra", "Koala Camp",
]

# 5 x 7 pixel glyphs for the labels on the pictures, one string of 7 rows per character.
GLYPHS = {
    "0": "01110100011001110101110011000101110", "1": "00100011000010000100001000010001110",
    "2": "01110100010000100110010001000011111", "3": "11110000010000101110000010000111110",
    "4": "00010001100101010010111110001000010", "5": "11111100001111000001000011000101110",
    "6": "00110010001000011110100011000101110", "7": "11111000010001000100010000100001000",
    "8": "01110100011000101110100011000101110", "9": "01110100011000101111000010001001100",
    "A": "01110100011000111111100011000110001", "B": "11110100011000111110100011000111110",
    "N": "10001110011010110011100011000110001", "E": "11111100001000011110100001000011111",
    "R": "11110100011000111110101001001010001", "P": "11110100011000111110100001000010000",
    " ": "00000000000000000000000000000000000",
}


def png(width, height, pixel):
    """A PNG (8-bit RGB) whose pixel (x, y) is pixel(x, y) -> (r, g, b)."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # filter: none
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(bytes(rows), 6)) + chunk(b"IEND", b""))


def label_mask(text, scale):
    """The set of (x, y) pixels covered by `text` drawn at `scale`, and its size."""
    covered = set()
    for i, ch in enumerate(text.upper()):
        bits = GLYPHS.get(ch, GLYPHS[" "])
        for gy in range(7):
            for gx in range(5):
                if bits[gy * 5 + gx] == "1":
                    for dy in range(scale):
                        for dx in range(scale):
                            covered.add(((i * 6 + gx) * scale + dx, gy * scale + dy))
    return covered, (len(text) * 6 - 1) * scale, 7 * scale


def picture(width, height, hue, text):
    """A two-colour gradient with a white frame and a centred label."""
    base = [(hue * 53) % 256, (hue * 97 + 80) % 256, (hue * 31 + 160) % 256]
    scale = max(2, min(width // (len(text) * 6 + 2), height // 12))
    mask, text_w, text_h = label_mask(text, scale)
    left, top = (width - text_w) // 2, (height - text_h) // 2
    frame = max(2, width // 60)

    def pixel(x, y):
        if x < frame or y < frame or x >= width - frame or y >= height - frame:
            return (255, 255, 255)
        if (x - left, y - top) in mask:
            return (255, 255, 255)
        t = y / max(1, height - 1)
        return tuple(int(c * (1 - t) + (255 - c) * t * 0.5) for c in base)

    return png(width, height, pixel)


def build_pictures():
    pictures = {
        "/pictures/banner_portrait.png": picture(320, 480, 1, "BANNER"),
        "/pictures/banner_landscape.png": picture(480, 320, 2, "BANNER"),
    }
    for i in range(len(APPS)):
        pictures["/pictures/app%d.png" % i] = picture(160, 160, i + 3, "APP %d" % (i + 1))
    return pictures


def big_banner_feed(base):
    return ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<promotion>\n"
            "  <app>\n    <name>%s</name>\n    <portrait>%s/pictures/banner_portrait.png</portrait>\n"
            "    <landscape>%s/pictures/banner_landscape.png</landscape>\n"
            "    <link>%s/apps/0.html</link>\n    <showAd>true</showAd>\n  </app>\n"
            "  <app>\n    <name>%s</name>\n  </app>\n</promotion>\n"
            % (APPS[0], base, base, base, APPS[1]))


def more_apps_feed(base):
    entries = "".join(
        "  <app>\n    <name>%s</name>\n    <image>%s/pictures/app%d.png</image>\n"
        "    <link>%s/apps/%d.html</link>\n    <showAd>true</showAd>\n  </app>\n"
        % (name, base, i, base, i) for i, name in enumerate(APPS))
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<moreapps>\n%s</moreapps>\n" % entries


def app_page(index):
    return ("<!doctype html><title>%s</title><h1>%s</h1><p>A sample app of the feed server.</p>"
            % (APPS[index], APPS[index]))


def main():
    parser = argparse.ArgumentParser(description="Sample promotion feed server (127.0.0.1 only).")
    parser.add_argument("--port", type=int, default=8000, help="port, 0 lets the system pick")
    parser.add_argument("--seconds", type=float, default=3600, help="stop after this long")
    parser.add_argument("--max-requests", type=int, default=10000, help="stop after this many")
    args = parser.parse_args()

    pictures = build_pictures()
    served = {"count": 0}
    lock = threading.Lock()

    class Handler(http.server.BaseHTTPRequestHandler):
        def do_GET(self):
            with lock:
                served["count"] += 1
                last = served["count"] >= args.max_requests
            path = self.path.split("?", 1)[0]
            base = "http://%s:%d" % (HOST, self.server.server_address[1])
            kind, body = "text/plain", None
            if path == "/mobileGameAd.xml":
                kind, body = "text/xml", big_banner_feed(base).encode()
            elif path == "/mobileGameAd2.xml":
                kind, body = "text/xml", more_apps_feed(base).encode()
            elif path in pictures:
                kind, body = "image/png", pictures[path]
            elif path.startswith("/apps/") and path.endswith(".html"):
                number = path[len("/apps/"):-len(".html")]
                if number.isdigit() and int(number) < len(APPS):
                    kind, body = "text/html", app_page(int(number)).encode()
            if body is None:
                self.send_response(404)
                body = b"not found"
            else:
                self.send_response(200)
            self.send_header("Content-Type", kind)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            if last:
                threading.Thread(target=self.server.shutdown, daemon=True).start()

        def log_message(self, fmt, *values):
            sys.stderr.write("feed server: %s\n" % (fmt % values))

    server = http.server.ThreadingHTTPServer((HOST, args.port), Handler)
    server.daemon_threads = True
    print("feed server: http://%s:%d" % (HOST, server.server_address[1]), flush=True)
    timer = threading.Timer(args.seconds, server.shutdown)
    timer.daemon = True
    timer.start()
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        timer.cancel()
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
