"""Tanks by kind, their overlays and the bullets: each drawn facing up, then turned."""
from raster import BLACK, Canvas, shade

TRACK = (58, 58, 54)
TREAD = (96, 96, 88)
OUTLINE = (28, 30, 26)


def tracks(c, x0, x1, y0, y1, colour=TRACK, tread=TREAD):
    c.rect(x0, y0, x1, y1, colour)
    c.frame(x0, y0, x1, y1, OUTLINE)
    for y in range(y0 + 2, y1 - 1, 3):
        c.rect(x0 + 1, y, x1 - 1, y, tread)
    # Road wheels show as dots along the middle of the track.
    mid = (x0 + x1) // 2
    for y in range(y0 + 3, y1 - 2, 6):
        c.set(mid, y, shade(tread, 1.3))


def body(c, x0, y0, x1, y1, colour):
    c.bevel(x0, y0, x1, y1, colour)
    c.frame(x0 - 1, y0 - 1, x1 + 1, y1 + 1, OUTLINE)


def barrel(c, x0, x1, y0, y1, colour):
    c.rect(x0 - 1, y0, x1 + 1, y1, OUTLINE)
    c.rect(x0, y0 + 1, x1, y1, colour)
    c.rect(x0, y0 + 1, x0, y1, shade(colour, 1.4))
    c.rect(x0 - 1, y0, x1 + 1, y0 + 1, shade(colour, 0.5))  # muzzle


def turret(c, cx, cy, r, colour):
    c.disc(cx, cy, r + 1, OUTLINE)
    c.disc(cx, cy, r, shade(colour, 0.85))
    c.disc(cx - r * 0.2, cy - r * 0.2, r * 0.75, colour)
    c.disc(cx - r * 0.35, cy - r * 0.35, r * 0.3, shade(colour, 1.35))


def small():
    green = (112, 196, 72)
    c = Canvas(40, 40)
    tracks(c, 7, 12, 8, 34)
    tracks(c, 27, 32, 8, 34)
    body(c, 12, 11, 27, 32, green)
    c.rect(14, 30, 25, 30, shade(green, 0.7))  # engine deck grille
    barrel(c, 19, 20, 2, 16, shade(green, 0.8))
    turret(c, 20, 22, 6, green)
    return c


def large():
    olive = (128, 128, 52)
    c = Canvas(40, 40)
    tracks(c, 3, 10, 4, 37)
    tracks(c, 29, 36, 4, 37)
    body(c, 10, 7, 29, 35, olive)
    for y in (30, 32):
        c.rect(13, y, 26, y, shade(olive, 0.7))
    barrel(c, 19, 21, 0, 14, shade(olive, 0.8))
    turret(c, 20, 21, 8, olive)
    c.disc(23, 24, 1.5, shade(olive, 0.6))  # hatch
    return c


def bauta():
    dark = (70, 78, 70)
    c = Canvas(40, 40)
    tracks(c, 1, 9, 3, 38, (40, 40, 40), (74, 74, 70))
    tracks(c, 30, 38, 3, 38, (40, 40, 40), (74, 74, 70))
    body(c, 9, 5, 30, 36, dark)
    c.rect(11, 33, 28, 34, shade(dark, 0.6))
    for x in (11, 28):  # rivets
        for y in (8, 20, 32):
            c.set(x, y, shade(dark, 1.5))
    barrel(c, 14, 16, 0, 14, shade(dark, 0.85))
    barrel(c, 23, 25, 0, 14, shade(dark, 0.85))
    c.rect(12, 13, 27, 29, OUTLINE)
    c.bevel(13, 14, 26, 28, dark, 1.5, 0.55)
    c.rect(17, 18, 22, 23, shade(dark, 0.7))
    c.rect(13, 15, 26, 15, (150, 40, 36))  # red band marks the heavy tank
    return c


def fast():
    yellow = (236, 196, 40)
    orange = (232, 120, 28)
    c = Canvas(40, 40)
    tracks(c, 10, 13, 7, 35)
    tracks(c, 26, 29, 7, 35)
    c.polygon([(14, 11), (17, 6), (23, 6), (26, 11), (26, 35), (14, 35)], OUTLINE)
    c.polygon([(15, 11.5), (17.5, 7), (22.5, 7), (25, 11.5), (25, 34), (15, 34)], yellow)
    c.rect(15, 12, 15, 33, shade(yellow, 1.3))
    c.rect(18, 8, 21, 34, orange)  # racing stripe
    c.rect(16, 31, 23, 31, shade(yellow, 0.6))
    barrel(c, 19, 20, 0, 14, (120, 80, 30))
    turret(c, 20, 20, 4, orange)
    return c


def smart():
    blue = (64, 84, 200)
    purple = (136, 60, 176)
    c = Canvas(40, 40)
    skirt(c, (70, 40, 96), (170, 120, 220))
    c.polygon([(11, 12), (15, 8), (25, 8), (29, 12), (29, 31), (25, 34), (15, 34), (11, 31)], OUTLINE)
    c.polygon([(12, 12.5), (15.5, 9), (24.5, 9), (28, 12.5), (28, 30.5), (24.5, 33), (15.5, 33),
               (12, 30.5)], blue)
    c.rect(13, 13, 13, 29, shade(blue, 1.4))
    for x in (16, 23):  # fans under the hull
        c.ring(x + 0.5, 29, 1, 2.5, (40, 200, 230))
    barrel(c, 19, 20, 1, 15, (96, 60, 140))
    c.rect(19, 1, 20, 2, (60, 230, 240))  # energy muzzle
    turret(c, 20, 20, 6, purple)
    c.disc(20, 20, 2, (80, 220, 240))
    return c


def skirt(c, colour, light):
    """Hover skirt hugging a 40x40 tank outline."""
    c.rect(5, 4, 34, 36, OUTLINE)
    c.rect(4, 6, 35, 34, OUTLINE)
    c.rect(6, 5, 33, 35, colour)
    c.rect(5, 7, 34, 33, colour)
    for x in range(8, 33, 4):
        c.set(x, 5, light)
        c.set(x, 35, light)
    for y in range(9, 33, 4):
        c.set(5, y, light)
        c.set(34, y, light)


KINDS = {"small": small, "large": large, "bauta": bauta, "fast": fast, "smart": smart}


def shield_overlay():
    c = Canvas(40, 40)
    cyan, deep = (60, 200, 250), (20, 120, 210)
    c.ring(20, 21, 17, 18.5, deep)
    c.ring(20, 21, 16.5, 19.8, cyan, arc=(300, 60))  # the front plate is thicker
    c.ring(20, 21, 18, 19, (190, 240, 252), arc=(320, 40))
    return c


def speed_overlay():
    c = Canvas(40, 40)
    flame = [(252, 220, 60), (248, 150, 30), (220, 70, 20)]
    for i, x in enumerate((9, 10, 29, 30)):  # exhaust flames behind the tracks
        c.rect(x, 35, x, 36 + i % 2, flame[0])
        c.rect(x, 37 + i % 2, x, 38, flame[1])
        c.set(x, 39, flame[2])
    streak = (150, 190, 240)
    for x, y0, y1 in ((2, 14, 30), (4, 22, 36), (35, 14, 30), (37, 22, 36), (15, 37, 39), (24, 37, 39)):
        c.rect(x, y0, x, y1, streak)
        c.rect(x, y1 - 3, x, y1, shade(streak, 1.3))
    return c


def hover_overlay():
    c = Canvas(40, 40)
    colour, light = (90, 90, 104), (170, 220, 250)
    for x0, y0, x1, y1 in ((5, 4, 34, 5), (5, 35, 34, 36), (4, 6, 5, 34), (34, 6, 35, 34)):
        c.rect(x0, y0, x1, y1, colour)
    for x in range(8, 33, 4):
        c.set(x, 4, light)
        c.set(x, 36, light)
    for y in range(9, 33, 4):
        c.set(4, y, light)
        c.set(35, y, light)
    for x, y in ((2, 3), (37, 3), (2, 37), (37, 37)):  # air puffs at the corners
        c.disc(x, y, 1.8, light)
    return c


def bullet(kind):
    c = Canvas(10, 10)
    if kind == "normal":
        brass = (224, 160, 48)
        c.rect(3, 3, 6, 8, OUTLINE)
        c.rect(4, 1, 5, 2, OUTLINE)
        c.rect(4, 3, 5, 7, brass)
        c.set(4, 2, shade(brass, 1.3))
        c.set(5, 2, brass)
        c.rect(4, 8, 5, 8, (140, 90, 30))
    elif kind == "hard":
        steel = (120, 126, 140)
        c.polygon([(5, 0), (8.5, 4), (8.5, 9.5), (1.5, 9.5), (1.5, 4)], OUTLINE)
        c.polygon([(5, 1.2), (7.5, 4.2), (7.5, 8.5), (2.5, 8.5), (2.5, 4.2)], steel)
        c.rect(3, 3, 3, 8, shade(steel, 1.5))
        c.rect(2, 6, 7, 6, (190, 40, 40))  # red band of armour-piercing rounds
    else:
        c.rect(4, 0, 5, 4, (40, 90, 210))
        c.rect(4, 1, 5, 3, (110, 230, 250))
        for y, col in ((5, (80, 180, 240)), (6, (120, 200, 244)), (7, (160, 214, 246)),
                       (8, (196, 228, 248))):
            c.rect(4, y, 5, y, col)
        c.set(3, 6, (160, 214, 246))
        c.set(6, 6, (160, 214, 246))
    return c


def hud_icon():
    c = Canvas(15, 15, BLACK)
    green = (112, 196, 72)
    c.rect(2, 3, 4, 13, TRACK)
    c.rect(10, 3, 12, 13, TRACK)
    c.rect(5, 5, 9, 12, green)
    c.rect(5, 5, 9, 5, shade(green, 1.3))
    c.disc(7.5, 9.5, 2.2, shade(green, 0.75))
    c.rect(7, 0, 7, 8, shade(green, 0.7))
    return c
