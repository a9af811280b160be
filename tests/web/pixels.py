"""Screen pixels from the browser's PNG screenshots, and the WCAG contrast
ratio, without an imaging library."""
import struct
import zlib


class Image:
    def __init__(self, png):
        assert png[:8] == b'\x89PNG\r\n\x1a\n', 'not a PNG'
        pos, data = 8, b''
        while pos < len(png):
            length, kind = struct.unpack('>I4s', png[pos:pos + 8])
            body = png[pos + 8:pos + 8 + length]
            if kind == b'IHDR':
                self.width, self.height, depth, colour, _, _, interlace = struct.unpack('>IIBBBBB', body)
                assert depth == 8 and colour in (2, 6) and interlace == 0, 'unexpected PNG format'
                self.channels = 3 if colour == 2 else 4
            elif kind == b'IDAT':
                data += body
            pos += 12 + length
        raw = zlib.decompress(data)
        stride = self.width * self.channels
        rows, previous = [], bytearray(stride)
        for y in range(self.height):
            start = y * (stride + 1)
            kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
            bpp = self.channels
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                up = previous[i]
                corner = previous[i - bpp] if i >= bpp else 0
                if kind == 1: line[i] = (line[i] + left) & 255
                elif kind == 2: line[i] = (line[i] + up) & 255
                elif kind == 3: line[i] = (line[i] + (left + up) // 2) & 255
                elif kind == 4:
                    p = left + up - corner
                    pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                    pred = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                    line[i] = (line[i] + pred) & 255
            rows.append(bytes(line))
            previous = line
        self.rows = rows

    def pixel(self, x, y):
        i = x * self.channels
        r = self.rows[y]
        return (r[i], r[i + 1], r[i + 2])

    def region(self, left, top, width, height):
        return [self.pixel(x, y) for y in range(max(0, top), min(self.height, top + height))
                for x in range(max(0, left), min(self.width, left + width))]


def _linear(c):
    c /= 255
    return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4


def luminance(rgb):
    r, g, b = (_linear(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def text_contrast(pixels):
    """The fill (the commonest colour) and the contrast of the pixel that
    stands out most from it: the core of the text's strokes."""
    counts = {}
    for p in pixels:
        counts[p] = counts.get(p, 0) + 1
    fill = max(counts, key=counts.get)
    return fill, max(contrast(fill, p) for p in counts)
