#!/usr/bin/env python3
"""Draws Vantrel's program icon: a pocket calculator seen from the front,
32 x 32 pixels in colours of the standard 16-colour palette, with a
transparent margin. Writes the XPM that the program embeds and the PNG that
the desktop uses; run it again after changing the drawing:

    packaging/icon/draw_icon.py
"""
import os
import struct
import zlib

SIZE = 32
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
XPM_PATH = os.path.join(ROOT, "ui", "shell", "icons", "vantrel.xpm")
PNG_PATH = os.path.join(ROOT, "packaging", "icons", "io.github.vantrel.Vantrel.png")

# Key character -> (XPM colour, RGBA). All colours are of the 16-colour palette.
PALETTE = {
    ".": ("None", (0, 0, 0, 0)),
    "k": ("#000000", (0, 0, 0, 255)),          # black
    "n": ("#000080", (0, 0, 128, 255)),        # navy
    "t": ("#008080", (0, 128, 128, 255)),      # teal
    "s": ("#C0C0C0", (192, 192, 192, 255)),    # silver (light grey)
    "c": ("#00FFFF", (0, 255, 255, 255)),      # cyan
    "w": ("#FFFFFF", (255, 255, 255, 255)),    # white
}

BODY_LEFT, BODY_RIGHT = 4, SIZE - 6      # four transparent columns left, five right
BODY_TOP, BODY_BOTTOM = 0, SIZE - 2      # the bottom row stays transparent
DISPLAY = (7, 2, 23, 8)                  # black frame, inclusive corners
KEY_COLUMNS = (9, 14, 19)
KEY_ROWS = (11, 16, 21, 26)
KEY_SIZE = 3


def pixel(x, y):
    if not (BODY_LEFT <= x <= BODY_RIGHT and BODY_TOP <= y <= BODY_BOTTOM):
        return "."
    if x == BODY_RIGHT or y == BODY_BOTTOM:
        return "n"
    if x == BODY_LEFT or y == BODY_TOP:
        return "w" if (x + y) % 2 == 0 else "c"
    left, top, right, bottom = DISPLAY
    if left <= x <= right and top <= y <= bottom:
        if x in (left, right) or y in (top, bottom):
            return "k"
        # A light grey shadow along the top and left inside the frame makes
        # the white field look sunk into the body.
        return "s" if x == left + 1 or y == top + 1 else "w"
    for kx in KEY_COLUMNS:
        for ky in KEY_ROWS:
            if kx <= x < kx + KEY_SIZE and ky <= y < ky + KEY_SIZE:
                return "w"
    return "t"


def rows():
    return ["".join(pixel(x, y) for x in range(SIZE)) for y in range(SIZE)]


def write_xpm(lines):
    used = [key for key in PALETTE if any(key in line for line in lines)]
    out = ["/* XPM */", "static const char *const vantrel_icon[] = {",
           '"%d %d %d 1",' % (SIZE, SIZE, len(used))]
    out += ['"%s c %s",' % (key, PALETTE[key][0]) for key in used]
    out += ['"%s"%s' % (line, "," if i < SIZE - 1 else "") for i, line in enumerate(lines)]
    out.append("};")
    with open(XPM_PATH, "w", encoding="ascii", newline="\n") as f:
        f.write("\n".join(out) + "\n")


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def write_png(lines):
    raw = b"".join(b"\x00" + b"".join(bytes(PALETTE[c][1]) for c in line) for line in lines)
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(PNG_PATH), exist_ok=True)
    with open(PNG_PATH, "wb") as f:
        f.write(png)


if __name__ == "__main__":
    picture = rows()
    write_xpm(picture)
    write_png(picture)
