#!/usr/bin/env python3
"""Draws the program's icon, a battery on a rounded blue square, and writes it as a .ico file.

Usage: gen_app_icon.py OUTPUT.ico

The file holds 32-bit images of 256, 48, 32 and 16 pixels: the largest as PNG, the others as
bitmaps, which is what Windows expects of an application icon. Edges are anti-aliased from signed
distances, so every size is drawn directly rather than scaled down.
"""
import struct
import sys
import zlib

SIZES = (256, 48, 32, 16)
TOP = (0x4C, 0x82, 0xFF)      # the square, a vertical gradient around the accent colour #2F6BFF
BOTTOM = (0x1F, 0x55, 0xE6)
WHITE = (0xFF, 0xFF, 0xFF)
LEVEL = (0x46, 0xBE, 0x7C)    # the "good" green of the level bars


def rounded_box(px, py, cx, cy, half_w, half_h, radius):
    """Signed distance from the point to a rounded rectangle: negative inside."""
    qx = abs(px - cx) - half_w + radius
    qy = abs(py - cy) - half_h + radius
    outside = (max(qx, 0.0) ** 2 + max(qy, 0.0) ** 2) ** 0.5
    return outside + min(max(qx, qy), 0.0) - radius


def coverage(distance):
    return min(max(0.5 - distance, 0.0), 1.0)


def over(dst, color, alpha):
    """Source-over compositing on premultiplied (r, g, b, a) floats."""
    keep = 1.0 - alpha
    return (color[0] * alpha + dst[0] * keep, color[1] * alpha + dst[1] * keep,
            color[2] * alpha + dst[2] * keep, alpha + dst[3] * keep)


def draw(size):
    """Rows of straight-alpha (r, g, b, a) bytes, top row first."""
    s = float(size)
    c = s / 2.0
    # Small icons get relatively thicker lines so that the battery still reads at 16 pixels.
    stroke = max(s * 0.055, 1.3)
    body_w, body_h = s * 0.29, s * 0.17
    body_cx = c - s * 0.035
    nub_w, nub_h = max(s * 0.035, 1.0), s * 0.075
    gap = max(s * 0.035, 1.0)
    fill_w = (body_w - stroke - gap) * 2.0 * 0.7
    fill_left = body_cx - body_w + stroke + gap
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            px, py = x + 0.5, y + 0.5
            pixel = (0.0, 0.0, 0.0, 0.0)
            t = py / s
            square = tuple(TOP[i] + (BOTTOM[i] - TOP[i]) * t for i in range(3))
            pixel = over(pixel, square, coverage(rounded_box(px, py, c, c, c - s * 0.04,
                                                             c - s * 0.04, s * 0.22)))
            body = rounded_box(px, py, body_cx, c, body_w, body_h, s * 0.06)
            pixel = over(pixel, WHITE, coverage(abs(body + stroke / 2.0) - stroke / 2.0))
            nub = rounded_box(px, py, body_cx + body_w + nub_w, c, nub_w, nub_h, nub_w * 0.6)
            pixel = over(pixel, WHITE, coverage(nub))
            level = rounded_box(px, py, fill_left + fill_w / 2.0, c, fill_w / 2.0,
                                body_h - stroke - gap, s * 0.02)
            pixel = over(pixel, LEVEL, coverage(level))
            alpha = pixel[3]
            if alpha <= 0.0:
                row.append((0, 0, 0, 0))
            else:
                row.append(tuple(int(round(min(pixel[i] / alpha, 255.0))) for i in range(3)) +
                           (int(round(alpha * 255.0)),))
        rows.append(row)
    return rows


def png(size, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    raw = b"".join(b"\x00" + bytes(v for p in row for v in p) for row in rows)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def bitmap(size, rows):
    """A 32-bit BGRA DIB, bottom row first, followed by the 1-bit transparency mask."""
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = b"".join(bytes((p[2], p[1], p[0], p[3])) for row in reversed(rows) for p in row)
    stride = (size + 31) // 32 * 4
    mask = bytearray()
    for row in reversed(rows):
        line = bytearray(stride)
        for x, p in enumerate(row):
            if p[3] == 0:
                line[x // 8] |= 0x80 >> (x % 8)
        mask += line
    return info + pixels + bytes(mask)


def main():
    images = []
    for size in SIZES:
        rows = draw(size)
        images.append((size, png(size, rows) if size >= 256 else bitmap(size, rows)))
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in images:
        dim = 0 if size >= 256 else size  # 0 stands for 256
        out += struct.pack("<BBBBHHII", dim, dim, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    out += b"".join(data for _, data in images)
    with open(sys.argv[1], "wb") as f:
        f.write(out)


if __name__ == "__main__":
    main()
