"""Small raster pictures for the generators in this folder: shapes as point tests, painted back to front,
written as 8-bit RGBA PNG. Standard library only (zlib + struct).

A shape is a function (x, y) -> bool over pixel centres; y grows downwards. A layer is (shape, colour), the
colour RGB or RGBA; pixels no layer covers are transparent. Larger pictures paint convex outlines on a Canvas.
"""

import math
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
    return encode_png(width, height, pixels(width, height, layers))


def encode_png(width, height, raw):
    """An 8-bit RGBA PNG of raw scanlines (each a filter byte and the row's pixels)."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


# ------------------------------------------------------------------------------------- convex shapes
# Larger pictures are painted shape by shape: each convex outline is cut into pixel rows over its own
# bounds and filled a row at a time, so the cost is in the shapes' area, not the picture's times the layers.


def convex_hull(points):
    """The corners of the smallest convex outline around the points, in order around it."""
    pts = sorted(set(points))
    if len(pts) < 3:
        return pts

    def half(seq):
        out = []
        for p in seq:
            while len(out) >= 2 and ((out[-1][0] - out[-2][0]) * (p[1] - out[-2][1]) -
                                     (out[-1][1] - out[-2][1]) * (p[0] - out[-2][0])) <= 0:
                out.pop()
            out.append(p)
        return out

    lower, upper = half(pts), half(reversed(pts))
    return lower[:-1] + upper[:-1]


def grown(points, distance, sides=8):
    """The convex outline widened by about distance on every side (its sum with a small polygon)."""
    ring_points = [(distance * math.cos(2 * math.pi * k / sides), distance * math.sin(2 * math.pi * k / sides))
                   for k in range(sides)]
    return convex_hull([(x + dx, y + dy) for x, y in points for dx, dy in ring_points])


def convex_rows(points, width, height):
    """(y, x0, x1) for every pixel row of a convex outline: the pixels x0 <= x < x1 whose centres are inside."""
    ys = [y for _, y in points]
    edges = list(zip(points, points[1:] + points[:1]))
    for y in range(max(0, math.ceil(min(ys) - 0.5)), min(height, math.floor(max(ys) - 0.5) + 1)):
        yc = y + 0.5
        xs = [ax + (yc - ay) * (bx - ax) / (by - ay) for (ax, ay), (bx, by) in edges
              if (ay <= yc < by) or (by <= yc < ay)]
        if xs:
            x0 = max(0, math.ceil(min(xs) - 0.5))
            x1 = min(width, math.floor(max(xs) - 0.5) + 1)
            if x0 < x1:
                yield y, x0, x1


class Canvas:
    """An RGBA picture, transparent until painted; paint back to front."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.rgba = bytearray(width * height * 4)

    def fill(self, points, color):
        """Fills a convex outline; color is an RGB(A) tuple, or a function of the row's fraction from the
        shape's top (0) to its bottom (1) returning one, for shading."""
        rows = list(convex_rows(points, self.width, self.height))
        if not rows:
            return
        top, span = rows[0][0], max(1, rows[-1][0] - rows[0][0])
        for y, x0, x1 in rows:
            c = color((y - top) / span) if callable(color) else color
            start = (y * self.width + x0) * 4
            self.rgba[start:start + (x1 - x0) * 4] = bytes(opaque(c)) * (x1 - x0)

    def png(self):
        stride = self.width * 4
        raw = b"".join(b"\0" + bytes(self.rgba[y * stride:(y + 1) * stride]) for y in range(self.height))
        return encode_png(self.width, self.height, raw)


def opaque(color):
    return tuple(color) + (255,) if len(color) == 3 else tuple(color)


def shade(color, factor):
    """The colour lightened (factor above 1) or darkened (below 1)."""
    return tuple(max(0, min(255, round(c * factor))) for c in color[:3]) + tuple(color[3:])
