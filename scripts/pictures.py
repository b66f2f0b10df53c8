"""Small raster pictures for the generators in this folder: shapes as point tests, painted back to front,
written as 8-bit RGBA PNG. Standard library only (zlib + struct).

A shape is a function (x, y) -> bool over pixel centres; y grows downwards. A layer is (shape, colour), the
colour RGB or RGBA; pixels no layer covers are transparent.
"""

import struct
import zlib


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, outer, inner):
    return lambda x, y: inner * inner <= (x - cx) ** 2 + (y - cy) ** 2 <= outer * outer


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1


def box(x0, y0, x1, y1):
    return lambda x, y: x0 <= x < x1 and y0 <= y < y1


def rounded_box(x0, y0, x1, y1, radius):
    def test(x, y):
        if not (x0 <= x < x1 and y0 <= y < y1):
            return False
        cx = min(max(x, x0 + radius), x1 - radius)
        cy = min(max(y, y0 + radius), y1 - radius)
        return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius
    return test


def polygon(points):
    """A closed polygon by the even-odd rule."""
    def test(x, y):
        inside = False
        for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                inside = not inside
        return inside
    return test


def stroke(points, width):
    """A line through the points, `width` thick, with round joints."""
    half = width / 2
    segments = list(zip(points, points[1:]))

    def test(x, y):
        for (ax, ay), (bx, by) in segments:
            dx, dy = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
            if (x - ax - t * dx) ** 2 + (y - ay - t * dy) ** 2 <= half * half:
                return True
        return False
    return test


def pixels(width, height, layers):
    """Raw PNG scanlines of the layers painted back to front."""
    rows = []
    for y in range(height):
        row = bytearray([0])  # no filter
        for x in range(width):
            color = next((c for test, c in reversed(layers) if test(x + 0.5, y + 0.5)), (0, 0, 0, 0))
            row += bytes(color) + (b"\xff" if len(color) == 3 else b"")
        rows.append(bytes(row))
    return b"".join(rows)


def png(width, height, layers):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    raw = pixels(width, height, layers)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
