"""Power-up icons, the carried-power-up marker, the bones overlay and the title banner."""
import math

from font import draw_text, text_width
from raster import Canvas, mix, shade

INK = (30, 28, 34)
BONES_KEY = (212, 208, 200)


def star(c, cx, cy, r, fill, edge):
    pts = []
    for i in range(10):
        a = i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        pts.append((cx + rr * math.sin(a), cy - rr * math.cos(a)))
    big = [(cx + (x - cx) * 1.25, cy + (y - cy) * 1.25) for x, y in pts]
    c.polygon(big, edge)
    c.polygon(pts, fill)


def badge(base):
    """A round coin with a light top and a dark rim: the shape every power-up shares."""
    c = Canvas(50, 50)
    c.disc(25, 25, 24, INK)
    for y in range(50):
        for x in range(50):
            d2 = (x + 0.5 - 25) ** 2 + (y + 0.5 - 25) ** 2
            if d2 <= 22 ** 2:
                c.set(x, y, shade(base, 1.35 - 0.55 * (x + y) / 100))
            elif d2 <= 23 ** 2:
                c.set(x, y, shade(base, 0.6))
    return c


def armour():
    c = badge((60, 110, 60))
    shield = [(25, 9), (38, 13), (37, 27), (25, 41), (13, 27), (12, 13)]
    c.polygon([(x + (x - 25) * 0.12, y + (y - 25) * 0.12) for x, y in shield], INK)
    c.polygon(shield, (196, 200, 210))
    c.polygon([(25, 12), (35, 15), (34, 27), (25, 38)], (150, 156, 170))
    c.rect(23, 15, 27, 34, (200, 40, 40))
    c.rect(16, 20, 34, 24, (200, 40, 40))
    return c


def speed():
    c = badge((220, 110, 20))
    for y0 in (9, 21):  # two chevrons pointing ahead
        for dy, col in ((0, INK), (2, (252, 236, 120))):
            c.polygon([(25, y0 + dy), (38, y0 + 12 + dy), (33, y0 + 15 + dy), (25, y0 + 7 + dy),
                       (17, y0 + 15 + dy), (12, y0 + 12 + dy)], col)
    return c


def home_shield():
    c = badge((30, 140, 170))
    c.rect(14, 26, 36, 38, INK)
    c.rect(15, 27, 35, 37, (160, 150, 136))
    for x in range(14, 37, 5):
        c.rect(x, 23, x + 2, 26, (160, 150, 136))
    c.rect(22, 31, 28, 37, (96, 60, 30))
    c.rect(24, 13, 25, 23, (80, 60, 40))
    c.polygon([(26, 13), (33, 16), (26, 19)], (220, 40, 40))
    c.ring(25, 33, 15, 17.5, (200, 246, 252), arc=(270, 90))
    c.ring(25, 33, 17.5, 18.5, INK, arc=(270, 90))
    return c


def fast_ammo():
    c = badge((40, 80, 200))
    c.polygon([(31, 8), (35, 14), (35, 34), (27, 34), (27, 14)], INK)
    c.polygon([(31, 10), (34, 15), (34, 33), (28, 33), (28, 15)], (236, 180, 60))
    c.rect(28, 33, 34, 36, (150, 100, 40))
    for x, y0 in ((14, 18), (19, 14), (23, 24)):  # speed lines behind the round
        c.rect(x, y0, x + 1, y0 + 18, (150, 210, 250))
    return c


def hard_ammo():
    c = badge((96, 96, 104))
    c.polygon([(25, 6), (34, 17), (34, 40), (16, 40), (16, 17)], INK)
    c.polygon([(25, 8.5), (32.5, 17.5), (32.5, 38.5), (17.5, 38.5), (17.5, 17.5)], (70, 74, 88))
    c.polygon([(25, 8.5), (32.5, 17.5), (32.5, 38.5), (25, 38.5)], (46, 50, 60))
    c.rect(18, 27, 32, 30, (200, 40, 40))
    c.rect(19, 18, 20, 37, (150, 156, 176))
    return c


def fire_ammo():
    c = badge((150, 30, 24))
    outer = [(25, 6), (31, 16), (36, 14), (37, 28), (33, 38), (17, 38), (13, 28), (15, 18), (20, 21)]
    c.polygon([(x + (x - 25) * 0.1, y + (y - 25) * 0.1) for x, y in outer], INK)
    c.polygon(outer, (246, 120, 20))
    c.polygon([(25, 16), (30, 25), (32, 31), (29, 37), (21, 37), (18, 31), (21, 24)], (252, 210, 50))
    c.polygon([(25, 26), (28, 32), (26, 37), (24, 37), (22, 32)], (252, 246, 190))
    return c


def extra_life():
    c = badge((220, 80, 150))
    for dx, dy, col in ((0, 0, INK), (0, 1.5, (230, 30, 50))):
        grow = 1.5 if col == INK else 0
        c.disc(19.5, 13 + dy, 5.5 + grow - dy * 0.5, col)
        c.disc(30.5, 13 + dy, 5.5 + grow - dy * 0.5, col)
        c.polygon([(13.5 - grow, 15 + dy), (36.5 + grow, 15 + dy), (25, 27 + grow)], col)
    c.disc(17.5, 11.5, 1.8, (252, 170, 180))
    w = text_width("1UP", 2, 2)
    draw_text(c, "1UP", 25 - w // 2 + 1, 31, 2, lambda i, r: INK)
    draw_text(c, "1UP", 25 - w // 2, 30, 2, lambda i, r: (252, 248, 160))
    return c


def hover():
    c = badge((110, 50, 170))
    c.rect(15, 9, 35, 33, INK)
    c.rect(16, 10, 34, 32, (90, 90, 104))
    c.rect(18, 12, 32, 30, (64, 84, 200))
    c.disc(25, 21, 5, (136, 60, 176))
    c.rect(24, 8, 25, 16, (96, 60, 140))
    for i, y in enumerate((36, 40)):  # air cushion
        for x in range(13 + i * 2, 38 - i * 2):
            yy = y + round(1.2 * math.sin(x * 0.9))
            c.set(x, yy, (170, 220, 250))
    return c


POWERUPS = {"armour": armour, "speed": speed, "home_shield": home_shield, "fast_ammo": fast_ammo,
            "hard_ammo": hard_ammo, "fire_ammo": fire_ammo, "extra_life": extra_life, "hover": hover}


def carry_marker():
    c = Canvas(40, 40)
    star(c, 20, 21, 7, (252, 232, 60), (200, 90, 20))
    return c


def bones():
    c = Canvas(330, 146, BONES_KEY)
    ivory, dark = (236, 228, 204), (170, 160, 136)
    for x0, y0, x1, y1 in ((22, 22, 128, 128), (128, 22, 22, 128)):
        c.line(x0, y0, x1, y1, ivory, 11)
        length = math.hypot(x1 - x0, y1 - y0)
        px, py = -(y1 - y0) / length * 6, (x1 - x0) / length * 6
        for x, y in ((x0, y0), (x1, y1)):  # the knuckles at both ends
            c.disc(x + px, y + py, 8, ivory)
            c.disc(x - px, y - py, 8, ivory)
    c.disc(75, 62, 38, ivory)
    c.rect(50, 80, 100, 110, ivory)
    c.disc(60, 40, 12, shade(ivory, 1.05))
    c.outline(INK, key=BONES_KEY)
    c.outline(INK, key=BONES_KEY)
    c.disc(60, 66, 11, (40, 30, 30))
    c.disc(90, 66, 11, (40, 30, 30))
    c.disc(62, 68, 3, (200, 30, 30))
    c.disc(88, 68, 3, (200, 30, 30))
    c.polygon([(75, 76), (82, 90), (68, 90)], (40, 30, 30))
    c.rect(52, 96, 98, 97, dark)
    for x in range(58, 96, 8):
        c.rect(x, 97, x + 1, 110, dark)
    outline = lambda i, r: INK
    fill = lambda i, r: mix((250, 70, 50), (150, 20, 20), r / 7)
    for word, y in (("GAME", 18), ("OVER", 82)):
        w = text_width(word, 6, 6)
        x = 246 - w // 2
        for dx, dy in ((-3, 0), (3, 0), (0, -3), (0, 3), (4, 4), (-2, -2), (2, 2), (2, -2), (-2, 2)):
            draw_text(c, word, x + dx, y + dy, 6, outline, gap=6)
        draw_text(c, word, x, y, 6, fill, gap=6)
    return c


def highscore():
    c = Canvas(305, 64)
    hues = [(250, 60, 60), (250, 150, 30), (250, 220, 40), (90, 220, 60), (40, 210, 220),
            (60, 110, 250), (150, 80, 240), (240, 70, 200), (250, 60, 60)]
    text, scale, gap = "HIGHSCORE", 6, 3
    x = (305 - text_width(text, scale, gap)) // 2
    y = 8
    for dx, dy in ((4, 4), (5, 5)):
        draw_text(c, text, x + dx, y + dy, scale, lambda i, r: (40, 30, 80), gap)
    for dx, dy in ((-2, 0), (2, 0), (0, -2), (0, 2), (-2, -2), (2, 2), (2, -2), (-2, 2)):
        draw_text(c, text, x + dx, y + dy, scale, lambda i, r: INK, gap)
    draw_text(c, text, x, y, scale, lambda i, r: shade(hues[i], 1.35 - r * 0.09), gap)
    for i in range(len(text)):  # a shine on each letter's top
        lx = x + i * (5 * scale + gap)
        for px in range(lx, lx + 5 * scale):
            if c.get(px, y + 1) != INK and c.get(px, y + 1) != (255, 255, 255):
                c.set(px, y + 1, shade(hues[i], 1.75))
    return c
