"""A tiny RGB raster with the drawing primitives the pictures need, and BMP output."""
import math
import struct

WHITE = (255, 255, 255)
BLACK = (0, 0, 0)


def clamp(v):
    return 0 if v < 0 else 255 if v > 255 else int(v)


def mix(a, b, t):
    return tuple(clamp(a[i] + (b[i] - a[i]) * t) for i in range(3))


def shade(c, f):
    """Darken (f < 1) or lighten (f > 1) a colour; never reaches pure white."""
    out = tuple(clamp(x * f) if f <= 1 else clamp(x + (255 - x) * (f - 1)) for x in c)
    return (min(out[0], 250), min(out[1], 250), min(out[2], 250)) if out == WHITE else out


class Canvas:
    def __init__(self, w, h, bg=WHITE):
        self.w, self.h = w, h
        self.px = [[bg] * w for _ in range(h)]

    def copy(self):
        c = Canvas(self.w, self.h)
        c.px = [row[:] for row in self.px]
        return c

    def get(self, x, y):
        return self.px[y][x]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):
        """Filled rectangle, corners inclusive."""
        for y in range(max(0, y0), min(self.h, y1 + 1)):
            row = self.px[y]
            for x in range(max(0, x0), min(self.w, x1 + 1)):
                row[x] = c

    def frame(self, x0, y0, x1, y1, c):
        self.rect(x0, y0, x1, y0, c)
        self.rect(x0, y1, x1, y1, c)
        self.rect(x0, y0, x0, y1, c)
        self.rect(x1, y0, x1, y1, c)

    def bevel(self, x0, y0, x1, y1, base, light=1.35, dark=0.6):
        """Raised block: light top-left edge, dark bottom-right edge."""
        self.rect(x0, y0, x1, y1, base)
        self.rect(x0, y0, x1, y0, shade(base, light))
        self.rect(x0, y0, x0, y1, shade(base, light))
        self.rect(x0, y1, x1, y1, shade(base, dark))
        self.rect(x1, y0, x1, y1, shade(base, dark))

    def disc(self, cx, cy, r, c):
        for y in range(int(cy - r - 1), int(cy + r + 2)):
            for x in range(int(cx - r - 1), int(cx + r + 2)):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                    self.set(x, y, c)

    def ring(self, cx, cy, r0, r1, c, arc=None):
        """Annulus r0..r1; arc = (start, end) in degrees, 0 = up, clockwise."""
        for y in range(int(cy - r1 - 1), int(cy + r1 + 2)):
            for x in range(int(cx - r1 - 1), int(cx + r1 + 2)):
                dx, dy = x + 0.5 - cx, y + 0.5 - cy
                d2 = dx * dx + dy * dy
                if not r0 * r0 <= d2 <= r1 * r1:
                    continue
                if arc:
                    a = math.degrees(math.atan2(dx, -dy)) % 360
                    s, e = arc[0] % 360, arc[1] % 360
                    if not (s <= a <= e if s <= e else a >= s or a <= e):
                        continue
                self.set(x, y, c)

    def ellipse(self, cx, cy, rx, ry, c):
        for y in range(int(cy - ry - 1), int(cy + ry + 2)):
            for x in range(int(cx - rx - 1), int(cx + rx + 2)):
                if ((x + 0.5 - cx) / rx) ** 2 + ((y + 0.5 - cy) / ry) ** 2 <= 1:
                    self.set(x, y, c)

    def line(self, x0, y0, x1, y1, c, width=1):
        n = int(max(abs(x1 - x0), abs(y1 - y0)) * 2) + 1
        r = (width - 1) / 2
        for i in range(n + 1):
            t = i / n
            x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            if width <= 1:
                self.set(int(round(x)), int(round(y)), c)
            else:
                self.disc(x + 0.5, y + 0.5, r + 0.5, c)

    def polygon(self, pts, c):
        """Even-odd scanline fill, sampled at pixel centres."""
        ys = [p[1] for p in pts]
        for y in range(max(0, int(min(ys))), min(self.h, int(max(ys)) + 1)):
            sy = y + 0.5
            xs = []
            for i in range(len(pts)):
                (ax, ay), (bx, by) = pts[i], pts[(i + 1) % len(pts)]
                if (ay <= sy < by) or (by <= sy < ay):
                    xs.append(ax + (sy - ay) * (bx - ax) / (by - ay))
            xs.sort()
            for a, b in zip(xs[0::2], xs[1::2]):
                for x in range(max(0, int(math.ceil(a - 0.5))), min(self.w, int(math.floor(b - 0.5)) + 1)):
                    self.px[y][x] = c

    def blit(self, other, ox, oy, key=WHITE):
        for y in range(other.h):
            for x in range(other.w):
                c = other.px[y][x]
                if c != key:
                    self.set(ox + x, oy + y, c)

    def outline(self, c, key=WHITE):
        """Draws c on every key pixel that touches a drawn pixel (4-neighbours)."""
        src = [row[:] for row in self.px]
        for y in range(self.h):
            for x in range(self.w):
                if src[y][x] != key:
                    continue
                for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    nx, ny = x + dx, y + dy
                    if 0 <= nx < self.w and 0 <= ny < self.h and src[ny][nx] != key:
                        self.px[y][x] = c
                        break

    # Rotations of square pictures; pictures are drawn facing up.
    def rot_cw(self):
        c = Canvas(self.h, self.w)
        c.px = [[self.px[self.h - 1 - x][y] for x in range(self.h)] for y in range(self.w)]
        return c

    def rot_ccw(self):
        c = Canvas(self.h, self.w)
        c.px = [[self.px[x][self.w - 1 - y] for x in range(self.h)] for y in range(self.w)]
        return c

    def rot_180(self):
        c = Canvas(self.w, self.h)
        c.px = [row[::-1] for row in self.px[::-1]]
        return c

    def facing(self, direction):
        """The up-facing picture turned to 'left', 'right', 'up' or 'down'."""
        return {"left": self.rot_ccw, "right": self.rot_cw, "up": self.copy, "down": self.rot_180}[direction]()


def posterise(c, step):
    return tuple(min(252, (x + step // 2) // step * step) for x in c)


def palette_of(canvas, key):
    """Up to 256 colours: blends are posterised until they fit, the key kept exact; any
    colours still beyond are merged onto the nearest kept one."""
    step = 1
    while True:
        counts = {}
        for row in canvas.px:
            for c in row:
                c = c if c == key or step == 1 else posterise(c, step)
                counts[c] = counts.get(c, 0) + 1
        if len(counts) <= 256 or step >= 16:
            break
        step *= 2
    if step > 1:
        canvas = canvas.copy()
        canvas.px = [[c if c == key else posterise(c, step) for c in row] for row in canvas.px]
    colours = sorted(counts, key=lambda c: (-counts[c], c))
    if key in counts:
        colours.remove(key)
        colours.insert(0, key)
    kept = colours[:256]
    index = {c: i for i, c in enumerate(kept)}
    for c in colours[256:]:
        cand = kept[1:] if key in counts else kept
        best = min(cand, key=lambda k: sum((k[i] - c[i]) ** 2 for i in range(3)))
        index[c] = index[best]
    return kept, index, canvas


def write_bmp8(path, canvas, key=WHITE):
    pal, index, canvas = palette_of(canvas, key)
    stride = (canvas.w + 3) & ~3
    rows = bytearray()
    for y in range(canvas.h - 1, -1, -1):
        rows += bytes(index[c] for c in canvas.px[y]) + bytes(stride - canvas.w)
    palbytes = b"".join(struct.pack("<BBBB", c[2], c[1], c[0], 0) for c in pal)
    palbytes += bytes(4 * (256 - len(pal)))
    _write_bmp(path, canvas, 8, palbytes, rows)


def write_bmp24(path, canvas):
    stride = (canvas.w * 3 + 3) & ~3
    rows = bytearray()
    for y in range(canvas.h - 1, -1, -1):
        for c in canvas.px[y]:
            rows += bytes((c[2], c[1], c[0]))
        rows += bytes(stride - canvas.w * 3)
    _write_bmp(path, canvas, 24, b"", rows)


def _write_bmp(path, canvas, bpp, palbytes, rows):
    offset = 14 + 40 + len(palbytes)
    header = struct.pack("<2sIHHI", b"BM", offset + len(rows), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, canvas.w, canvas.h, 1, bpp, 0, len(rows), 2835, 2835,
                       256 if bpp == 8 else 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + palbytes + rows)
