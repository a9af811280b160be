#!/usr/bin/env python3
"""Draws the program's hamburger icon: an SVG, PNGs for the Linux desktop and
a Windows .ico whose 16 and 32 pixel images use a 256-colour palette.

The generated files are kept in data/icons/; rerun this after changing a shape:
    scripts/make-icons.py
"""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "data", "icons")

BUN = (217, 142, 50)
SEED = (255, 243, 196)
LETTUCE = (76, 175, 80)
CHEESE = (255, 201, 40)
PATTY = (107, 58, 30)

# Shapes on a 256 x 256 canvas, painted in order.
def lettuce_edge(x):
    return 136 + 6 * math.sin(x / 11.0)

def inside_round_rect(x, y, left, top, right, bottom, r):
    if not (left <= x <= right and top <= y <= bottom):
        return False
    cx = min(max(x, left + r), right - r)
    cy = min(max(y, top + r), bottom - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r

def inside_triangle(x, y, a, b, c):
    def side(p, q):
        return (q[0] - p[0]) * (y - p[1]) - (q[1] - p[1]) * (x - p[0])
    s1, s2, s3 = side(a, b), side(b, c), side(c, a)
    return (s1 >= 0 and s2 >= 0 and s3 >= 0) or (s1 <= 0 and s2 <= 0 and s3 <= 0)

SEEDS = [(78, 76), (118, 58), (160, 70), (196, 92), (102, 96), (146, 98), (60, 104)]
DRIPS = [((70, 148), (100, 148), (85, 166)), ((150, 148), (182, 148), (166, 170))]

def colour_at(x, y):
    c = None
    if y <= 120 and ((x - 128) / 104.0) ** 2 + ((y - 120) / 84.0) ** 2 <= 1:
        c = BUN
        for sx, sy in SEEDS:
            if ((x - sx) / 7.0) ** 2 + ((y - sy) / 4.0) ** 2 <= 1:
                c = SEED
    if 24 <= x <= 232 and 128 <= y <= 150:
        c = CHEESE
    for t in DRIPS:
        if inside_triangle(x, y, *t):
            c = CHEESE
    if 20 <= x <= 236 and 116 <= y <= lettuce_edge(x):
        c = LETTUCE
    if inside_round_rect(x, y, 22, 150, 234, 186, 16):
        c = PATTY
    if inside_round_rect(x, y, 28, 186, 228, 222, 18):
        c = BUN
    return c

def render(size, samples):
    """RGBA rows; samples per axis > 1 gives smooth edges."""
    rows = []
    step = 256.0 / size
    for py in range(size):
        row = []
        for px in range(size):
            r = g = b = a = 0
            for sy in range(samples):
                for sx in range(samples):
                    x = (px + (sx + 0.5) / samples) * step
                    y = (py + (sy + 0.5) / samples) * step
                    c = colour_at(x, y)
                    if c:
                        r += c[0]; g += c[1]; b += c[2]; a += 1
            n = samples * samples
            if a:
                row.append((r // a, g // a, b // a, 255 * a // n))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    return rows

def png(rows):
    size = len(rows)
    raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in rows)
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))

def and_mask(rows):
    size = len(rows)
    stride = ((size + 31) // 32) * 4
    out = b""
    for row in reversed(rows):
        bits = bytearray(stride)
        for x, p in enumerate(row):
            if p[3] < 128:
                bits[x // 8] |= 0x80 >> (x % 8)
        out += bytes(bits)
    return out

def bmp_8bit(rows):
    """An icon image in 256 colours: the palette holds exactly the shapes' colours."""
    size = len(rows)
    palette = [(0, 0, 0)]
    index = []
    for row in rows:
        line = []
        for p in row:
            if p[3] < 128:
                line.append(0)
                continue
            if p[:3] not in palette:
                palette.append(p[:3])
            line.append(palette.index(p[:3]))
        index.append(line)
    assert len(palette) <= 256
    palette += [(0, 0, 0)] * (256 - len(palette))
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 8, 0, 0, 0, 0, 256, 0)
    pal = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    stride = (size + 3) // 4 * 4
    pixels = b"".join(bytes(line) + b"\0" * (stride - size) for line in reversed(index))
    return header + pal + pixels + and_mask(rows)

def bmp_32bit(rows):
    size = len(rows)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = b"".join(bytes(v for p in row for v in (p[2], p[1], p[0], p[3])) for row in reversed(rows))
    return header + pixels + and_mask(rows)

def ico(images):
    """images: (size, bits per pixel, data)."""
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    body = b""
    for size, bpp, data in images:
        out += struct.pack("<BBBBHHII", size % 256, size % 256, 0 if bpp > 8 else 0, 0, 1, bpp,
                           len(data), offset + len(body))
        body += data
    return out + body

def svg():
    seeds = "".join(f'<ellipse cx="{x}" cy="{y}" rx="7" ry="4" fill="rgb{SEED}"/>' for x, y in SEEDS)
    wave = " ".join(f"{x},{lettuce_edge(x):.1f}" for x in range(236, 19, -4))
    drips = "".join('<polygon points="%s" fill="rgb%s"/>' % (" ".join(f"{x},{y}" for x, y in t), CHEESE)
                    for t in DRIPS)
    return (
        '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">\n'
        f'<path d="M 24 120 A 104 84 0 0 1 232 120 Z" fill="rgb{BUN}"/>\n{seeds}\n'
        f'<rect x="24" y="128" width="208" height="22" fill="rgb{CHEESE}"/>\n{drips}\n'
        f'<polygon points="20,116 236,116 {wave}" fill="rgb{LETTUCE}"/>\n'
        f'<rect x="22" y="150" width="212" height="36" rx="16" fill="rgb{PATTY}"/>\n'
        f'<rect x="28" y="186" width="200" height="36" rx="18" fill="rgb{BUN}"/>\n'
        '</svg>\n').replace(", ", ",")

def main():
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, "antropo.svg"), "w") as f:
        f.write(svg())
    smooth = {}
    for size in (16, 24, 32, 48, 64, 128, 256):
        smooth[size] = render(size, 4 if size <= 64 else 2)
        with open(os.path.join(OUT, f"antropo-{size}.png"), "wb") as f:
            f.write(png(smooth[size]))
    images = [(16, 8, bmp_8bit(render(16, 1))), (32, 8, bmp_8bit(render(32, 1))),
              (48, 32, bmp_32bit(smooth[48])), (256, 32, png(smooth[256]))]
    with open(os.path.join(OUT, "antropo.ico"), "wb") as f:
        f.write(ico(images))

if __name__ == "__main__":
    main()
