#!/usr/bin/env python3
"""Draws the program's icon, a five-petal bloom of marbled blue, and writes Marbloom.ico.

Three images, as the window and the shell expect: 32x32 with 256 colours, 32x32 with 16
colours and 16x16 with 16 colours. Rerun after changing the drawing:
    python3 launcher/resources/make_icon.py launcher/resources/Marbloom.ico
"""
import math
import struct
import sys

# The 16 colours of the standard Windows palette.
VGA16 = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
    (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
    (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]


def bloom(x, y, size):
    """Colour of the pixel centred at (x, y) of a size x size image, or None for transparent."""
    c = (size - 1) / 2.0
    dx, dy = (x - c) / size, (y - c) / size
    r = math.hypot(dx, dy)
    if r < 0.13:
        return (250, 210, 40) if r < 0.09 else (200, 140, 20)  # the heart of the bloom
    angle = math.atan2(dy, dx)
    for k in range(5):
        petal = -math.pi / 2 + k * 2 * math.pi / 5
        px, py = 0.27 * math.cos(petal), 0.27 * math.sin(petal)
        d = math.hypot(dx - px, dy - py)
        if d < 0.2:
            if d > 0.17:
                return (20, 30, 90)  # petal outline
            # Marbling: soft bands across the petal.
            band = 0.5 + 0.5 * math.sin(14 * (dx * math.cos(petal + 1) + dy * math.sin(petal + 1)) + 3 * d)
            shade = 1.0 - 1.6 * d
            return (int(60 + 90 * band * shade), int(90 + 100 * band * shade), int(190 + 60 * shade))
    return None


def sixteen(colour):
    """The 16-colour rendering: petals keep their blues instead of drifting to grey."""
    r, g, b = colour
    if b > r + 60:  # petal
        if b < 120:
            return (0, 0, 0)
        return (0, 0, 255) if g > 150 else (0, 0, 128)
    return colour


def nearest(colour, palette):
    return min(range(len(palette)),
               key=lambda i: sum((a - b) ** 2 for a, b in zip(colour, palette[i])))


def render(size, palette_size):
    pixels = [[bloom(x, y, size) for x in range(size)] for y in range(size)]
    if palette_size == 16:
        palette = list(VGA16)
        pixels = [[None if p is None else sixteen(p) for p in row] for row in pixels]
    else:
        palette = []
        for row in pixels:
            for p in row:
                if p is not None and p not in palette and len(palette) < 255:
                    palette.append(p)
        palette = [(0, 0, 0)] + palette
        palette += [(0, 0, 0)] * (256 - len(palette))
    indices = [[0 if p is None else nearest(p, palette) for p in row] for row in pixels]
    mask = [[1 if p is None else 0 for p in row] for row in pixels]
    return palette, indices, mask


def dib(size, bits, palette, indices, mask):
    def rows(values, bpp):
        out = b""
        for row in reversed(values):  # bottom-up
            bitstr = 0
            nbits = 0
            data = bytearray()
            for v in row:
                bitstr = (bitstr << bpp) | v
                nbits += bpp
                if nbits == 8:
                    data.append(bitstr)
                    bitstr, nbits = 0, 0
            if nbits:
                data.append(bitstr << (8 - nbits))
            while len(data) % 4:
                data.append(0)
            out += bytes(data)
        return out

    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, bits, 0, 0, 0, 0, len(palette), 0)
    pal = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    return header + pal + rows(indices, bits) + rows(mask, 1)


def main(path):
    images = []
    for size, colours, bits in ((32, 256, 8), (32, 16, 4), (16, 16, 4)):
        palette, indices, mask = render(size, colours)
        images.append((size, colours, bits, dib(size, bits, palette, indices, mask)))
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, colours, bits, data in images:
        out += struct.pack("<BBBBHHII", size, size, colours % 256, 0, 1, bits, len(data), offset)
        offset += len(data)
    out += b"".join(data for *_, data in images)
    with open(path, "wb") as f:
        f.write(out)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "Marbloom.ico")
