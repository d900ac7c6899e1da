#!/usr/bin/env python3
"""Draws the window's 68 x 25 logo, the letters MSX, and writes it as
resources/MSX.bmp. Run from the project root:
    python3 tools/make-logo.py

The picture is a 24-bit uncompressed Windows BMP (54-byte header, rows
bottom-up, 204 bytes a row, so no padding): 5154 bytes. Each letter is a
thick stroke along a centre line, rasterised with 4 x 4 samples a pixel and
kept in two colours only.
"""
import math
import struct
import sys

WIDTH, HEIGHT = 68, 25
INK = (41, 41, 41)
PAPER = (236, 233, 216)
HALF_STROKE = 2.0

# Centre lines of the three letters, in pixel coordinates.
STROKES = [
    [(4, 20), (4, 5), (13, 14.5), (22, 5), (22, 20)],  # M
    [(42, 5), (31, 5), (28, 8), (28, 10), (31, 12.5), (39, 12.5),
     (42, 15), (42, 17), (39, 20), (26, 20)],  # S
    [(48, 5), (64, 20)],  # X, first diagonal
    [(64, 5), (48, 20)],  # X, second diagonal
]


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)
    t = max(0.0, min(1.0, t))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def inked(px, py):
    for line in STROKES:
        for (ax, ay), (bx, by) in zip(line, line[1:]):
            if segment_distance(px, py, ax, ay, bx, by) <= HALF_STROKE:
                return True
    return False


def pixel(x, y):
    samples = [(x + (i + 0.5) / 4, y + (j + 0.5) / 4) for i in range(4) for j in range(4)]
    covered = sum(inked(sx, sy) for sx, sy in samples)
    return INK if covered * 2 >= len(samples) else PAPER


def bmp_bytes():
    row_size = WIDTH * 3
    assert row_size % 4 == 0, "rows need no padding"
    image_size = row_size * HEIGHT
    header = struct.pack("<2sIHHI", b"BM", 54 + image_size, 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 24, 0, image_size,
                       2835, 2835, 0, 0)
    rows = []
    for y in reversed(range(HEIGHT)):
        rows.append(b"".join(bytes((b, g, r)) for r, g, b in
                             (pixel(x, y) for x in range(WIDTH))))
    return header + info + b"".join(rows)


if __name__ == "__main__":
    data = bmp_bytes()
    assert len(data) == 5154
    out = sys.argv[1] if len(sys.argv) > 1 else "resources/MSX.bmp"
    with open(out, "wb") as f:
        f.write(data)
