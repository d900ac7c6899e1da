#!/usr/bin/env python3
"""Draws Quillon's application icon: a listing sheet with lines of code and a
cursor, as SVG and as PNG files of the usual sizes. Run from the project root:
    python3 tools/make-icon.py
"""
import struct
import zlib

BACKGROUND = (41, 41, 41)
SHEET = (236, 233, 216)
INK = (41, 41, 41)
ACCENT = (200, 40, 40)

# Shapes on a 64 x 64 grid: (x, y, w, h, colour, corner radius).
SHAPES = [
    (2, 2, 60, 60, BACKGROUND, 10),
    (10, 8, 44, 48, SHEET, 3),
    (15, 15, 8, 4, ACCENT, 0),
    (25, 15, 24, 4, INK, 0),
    (15, 23, 8, 4, ACCENT, 0),
    (25, 23, 16, 4, INK, 0),
    (15, 31, 8, 4, ACCENT, 0),
    (25, 31, 20, 4, INK, 0),
    (15, 39, 8, 4, ACCENT, 0),
    (25, 39, 10, 4, INK, 0),
    (37, 38, 4, 8, INK, 0),  # the cursor
]


def inside(px, py, shape):
    x, y, w, h, _, r = shape
    if not (x <= px < x + w and y <= py < y + h):
        return False
    # Rounded corners: in a corner square, only what lies within its circle.
    cx = x + r if px < x + r else (x + w - r if px > x + w - r else None)
    cy = y + r if py < y + r else (y + h - r if py > y + h - r else None)
    if cx is not None and cy is not None:
        return (px - cx) ** 2 + (py - cy) ** 2 <= r * r
    return True


def png(size):
    samples = 4  # per axis, for smooth edges
    rows = []
    for j in range(size):
        row = bytearray([0])
        for i in range(size):
            acc = [0, 0, 0, 0]
            for sj in range(samples):
                for si in range(samples):
                    px = (i + (si + 0.5) / samples) * 64 / size
                    py = (j + (sj + 0.5) / samples) * 64 / size
                    colour = None
                    for shape in SHAPES:
                        if inside(px, py, shape):
                            colour = shape[4]
                    if colour:
                        acc[0] += colour[0]
                        acc[1] += colour[1]
                        acc[2] += colour[2]
                        acc[3] += 255
            n = samples * samples
            alpha = acc[3] // n
            if alpha:
                row += bytes([acc[0] * 255 // acc[3], acc[1] * 255 // acc[3], acc[2] * 255 // acc[3], alpha])
            else:
                row += bytes(4)
        rows.append(bytes(row))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b"")


def svg():
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">']
    for x, y, w, h, (r, g, b), radius in SHAPES:
        parts.append(f'  <rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{radius}" fill="rgb({r},{g},{b})"/>')
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


if __name__ == "__main__":
    with open("packaging/icons/quillon.svg", "w") as f:
        f.write(svg())
    for size in (48, 64, 128, 256):
        with open(f"packaging/icons/quillon-{size}.png", "wb") as f:
            f.write(png(size))
