#!/usr/bin/env python3
"""Draws the picture beside the setup's finish page: the program's icon on a light panel, as the
24-bit bitmap of 164 by 314 pixels that the page expects.

Usage: gen_wizard_bitmap.py OUTPUT.bmp
"""
import struct
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "cmake"))
from gen_app_icon import draw  # noqa: E402

WIDTH, HEIGHT = 164, 314
PANEL = (0xEE, 0xF3, 0xFF)   # a pale tint of the accent colour
ICON = 96
TOP = 48


def main():
    icon = draw(ICON)
    left = (WIDTH - ICON) // 2
    rows = []
    for y in range(HEIGHT):
        row = bytearray()
        for x in range(WIDTH):
            r, g, b = PANEL
            if TOP <= y < TOP + ICON and left <= x < left + ICON:
                ir, ig, ib, ia = icon[y - TOP][x - left]
                a = ia / 255.0
                r, g, b = (round(ir * a + r * (1 - a)), round(ig * a + g * (1 - a)),
                           round(ib * a + b * (1 - a)))
            row += bytes((b, g, r))
        row += b"\0" * (-len(row) % 4)
        rows.append(bytes(row))
    pixels = b"".join(reversed(rows))  # bottom row first
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    Path(sys.argv[1]).write_bytes(header + info + pixels)


main()
