"""Wall tiles, the home base, the mine and the explosion."""
import math
import random

from raster import WHITE, Canvas, mix, shade

STONE = (142, 142, 146)
MORTAR = (66, 66, 70)

# Stone blocks as (x0, y0, x1, y1), laid in three courses.
BLOCKS = [(0, 0, 17, 12), (18, 0, 39, 12), (0, 13, 9, 25), (10, 13, 27, 25), (28, 13, 39, 25),
          (0, 26, 21, 39), (22, 26, 39, 39)]


def stone(damage):
    """damage 0..3: 0 whole, then more cracks; 3 crumbles with gaps to the key colour."""
    rng = random.Random(4711)
    c = Canvas(40, 40, MORTAR)
    for x0, y0, x1, y1 in BLOCKS:
        tone = shade(STONE, 0.9 + rng.random() * 0.2)
        c.bevel(x0 + 1, y0 + 1, x1 - 1, y1 - 1, tone, 1.3, 0.65)
        for _ in range((x1 - x0) * (y1 - y0) // 12):
            x, y = rng.randint(x0 + 2, x1 - 2), rng.randint(y0 + 2, y1 - 2)
            c.set(x, y, shade(tone, 0.82 if rng.random() < 0.6 else 1.12))
    cracks = [crack(rng) for _ in range(9)]
    for path in cracks[:(0, 2, 5, 9)[damage]]:
        for (ax, ay), (bx, by) in zip(path, path[1:]):
            c.line(ax, ay, bx, by, (38, 38, 40))
            c.line(ax + 1, ay, bx + 1, by, shade(STONE, 1.25))
    chips = [(rng.randint(4, 35), rng.randint(4, 35), 1.5 + rng.random() * 1.5) for _ in range(6)]
    for x, y, r in chips[:(0, 0, 3, 6)[damage]]:
        c.disc(x, y, r + 1, (48, 48, 52))
        c.disc(x - 0.5, y - 0.5, r, (92, 92, 96))
    if damage == 3:
        crumble(c, rng)
    return c


def crack(rng):
    x, y = rng.uniform(4, 36), rng.uniform(4, 36)
    angle = rng.uniform(0, 2 * math.pi)
    path = [(x, y)]
    for _ in range(rng.randint(3, 5)):
        angle += rng.uniform(-0.9, 0.9)
        x, y = x + 4 * math.cos(angle), y + 4 * math.sin(angle)
        path.append((x, y))
    return path


def crumble(c, rng):
    """Knock out pieces of the block: the holes show what lies beneath."""
    for cx, cy, r in ((3, 3, 6), (37, 6, 5), (20, 38, 7), (36, 34, 5), (2, 26, 4), (24, 18, 3.5),
                      (13, 12, 2.5)):
        c.disc(cx + rng.uniform(-1, 1), cy + rng.uniform(-1, 1), r, WHITE)
    c.outline((48, 48, 52))


def forest():
    c = Canvas(40, 40)
    crowns = [(9, 9, 8.5, (40, 120, 40)), (30, 8, 8, (52, 134, 44)), (9, 30, 8.5, (48, 128, 42)),
              (30, 30, 9, (36, 112, 36)), (20, 19, 10, (60, 146, 50)), (20, 35, 5, (44, 124, 40)),
              (35, 19, 5, (56, 138, 46)), (4, 19, 5, (46, 126, 42))]
    for x, y, r, col in crowns:
        c.disc(x, y, r + 1, (20, 64, 22))
        c.disc(x, y, r, col)
        c.disc(x - r * 0.25, y - r * 0.3, r * 0.6, shade(col, 1.25))
        c.disc(x - r * 0.4, y - r * 0.45, r * 0.25, shade(col, 1.5))
    rng = random.Random(99)
    for _ in range(40):  # leaf texture
        x, y = rng.randint(0, 39), rng.randint(0, 39)
        if c.get(x, y) != WHITE and c.get(x, y) != (20, 64, 22):
            c.set(x, y, shade(c.get(x, y), 0.75))
    return c


def water():
    c = Canvas(40, 40, (36, 84, 178))
    for y in range(40):
        c.rect(0, y, 39, y, mix((44, 96, 192), (30, 72, 160), (math.sin(y * math.pi / 20) + 1) / 2))
    for row, base in enumerate((4, 14, 24, 34)):
        phase = row * math.pi / 2
        for x in range(40):
            y = base + 2 * math.sin(2 * math.pi * x / 20 + phase)
            c.set(x, int(round(y)), (110, 170, 236))
            c.set(x, int(round(y)) + 1, (24, 60, 140))
            if math.sin(2 * math.pi * x / 20 + phase) < -0.85:
                c.set(x, int(round(y)) - 1, (176, 214, 246))  # foam on the crests
    return c


def brick():
    c = Canvas(20, 20, (176, 164, 150))
    rng = random.Random(7)
    for row in range(4):
        y0 = row * 5
        offset = 0 if row % 2 == 0 else -5
        for x0 in range(offset, 20, 10):
            tone = shade((176, 52, 38), 0.88 + rng.random() * 0.24)
            c.bevel(max(0, x0), y0, min(19, x0 + 8), y0 + 3, tone, 1.25, 0.7)
    return c


def bridge():
    c = Canvas(40, 40, (60, 40, 22))
    rng = random.Random(12)
    for i in range(8):
        y0 = i * 5
        tone = shade((168, 118, 64), 0.9 + rng.random() * 0.2)
        c.bevel(0, y0, 39, y0 + 3, tone, 1.2, 0.7)
        for _ in range(4):  # grain
            x = rng.randint(4, 30)
            c.rect(x, y0 + 1 + rng.randint(0, 1), x + rng.randint(3, 7), y0 + 1 + rng.randint(0, 1),
                   shade(tone, 0.8))
    for x0 in (0, 35):  # the rails
        c.bevel(x0, 0, x0 + 4, 39, (100, 66, 34), 1.2, 0.6)
        for y in range(2, 40, 5):
            c.set(x0 + 2, y, (200, 196, 180))  # nail heads
    return c


def sand():
    c = Canvas(40, 40, (222, 194, 128))
    rng = random.Random(31)
    for _ in range(170):
        x, y = rng.randint(0, 39), rng.randint(0, 39)
        c.set(x, y, (188, 156, 94) if rng.random() < 0.6 else (242, 224, 172))
    for _ in range(6):  # small pebbles
        x, y = rng.randint(2, 37), rng.randint(2, 37)
        c.rect(x, y, x + 1, y, (160, 130, 80))
    return c


def home(shielded):
    c = Canvas(80, 60, (74, 62, 46))
    rng = random.Random(5)
    for _ in range(250):
        c.set(rng.randint(0, 79), rng.randint(0, 59), (92, 78, 58) if rng.random() < 0.5 else (60, 50, 38))
    wall = (150, 146, 138)
    c.bevel(8, 26, 71, 59, wall, 1.25, 0.6)
    for x in range(8, 72, 8):  # battlements
        c.bevel(x, 22, x + 4, 26, wall, 1.25, 0.6)
    for x0 in (2, 62):
        c.bevel(x0, 14, x0 + 15, 59, shade(wall, 0.92), 1.25, 0.6)
        for x in range(x0, x0 + 16, 6):
            c.bevel(x, 10, x + 3, 14, shade(wall, 0.92), 1.25, 0.6)
        c.rect(x0 + 6, 24, x0 + 9, 30, (34, 30, 28))  # arrow slit
    for y in range(32, 59, 6):  # masonry courses
        c.rect(9, y, 70, y, shade(wall, 0.8))
    c.ellipse(40, 44, 8, 8, (40, 30, 24))
    c.rect(32, 44, 48, 59, (40, 30, 24))
    c.rect(33, 46, 47, 59, (110, 70, 36))  # gate
    for x in range(35, 47, 3):
        c.rect(x, 46, x, 59, (80, 50, 26))
    c.rect(39, 2, 40, 22, (70, 56, 40))  # flag pole
    c.polygon([(41, 3), (56, 7), (41, 12)], (210, 40, 36))
    c.polygon([(41, 6), (48, 7.5), (41, 9)], (250, 210, 60))
    if shielded:
        glow(c)
    return c


def glow(c):
    cx, cy, rx, ry = 40, 34, 41, 34
    for y in range(c.h):
        for x in range(c.w):
            d = ((x + 0.5 - cx) / rx) ** 2 + ((y + 0.5 - cy) / ry) ** 2
            if d <= 1:
                c.set(x, y, mix(c.get(x, y), (80, 220, 250), 0.12 + 0.33 * d * d))
            if 0.8 <= d <= 1.0:
                c.set(x, y, mix(c.get(x, y), (200, 246, 252), 0.7))


def mine():
    c = Canvas(10, 10)
    for x0, y0, x1, y1 in ((4.5, 0, 4.5, 9), (0, 4.5, 9, 4.5), (1.5, 1.5, 7.5, 7.5), (7.5, 1.5, 1.5, 7.5)):
        c.line(x0, y0, x1, y1, (70, 70, 66))
    c.disc(5, 5, 3.6, (30, 32, 30))
    c.disc(4.6, 4.6, 2.6, (84, 90, 80))
    c.disc(5, 5, 1.3, (230, 30, 30))
    c.set(4, 4, (255, 150, 150))
    return c


def explosion():
    c = Canvas(20, 20)
    rng = random.Random(3)
    for r, col in ((9.5, (200, 60, 20)), (7, (246, 140, 30)), (4.5, (252, 220, 70)), (2, (252, 250, 200))):
        pts = []
        for i in range(16):
            a = i * math.pi / 8
            rr = r * (1 if i % 2 == 0 else 0.6) * rng.uniform(0.85, 1.05)
            pts.append((10 + rr * math.sin(a), 10 - rr * math.cos(a)))
        c.polygon(pts, col)
    return c
