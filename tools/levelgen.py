#!/usr/bin/env python3
"""Writes the shipped levels levels/level1.tfm ... from the maps below.

Each map is 12 rows of 16 cells of 40 pixels:
  .  empty          S  stone          F  forest        W  water
  B  bridge         A  sand           b  four bricks (20 x 20) filling the cell
  t  two bricks along the cell's top   l  two bricks down the cell's left side
The brick ring around the home base is added to every level. The files are
written as the level editor writes them: CR LF, Windows-1252, [LevelInfo] first.

Usage: tools/levelgen.py [output folder, default: levels/ beside this script's parent]
"""
import pathlib
import sys

CELL = 40
BRICK = 20
FIELD_W, FIELD_H = 640, 480
MAX_WALLS = 400

STONE, WOOD, WATER, BRICK_CODE, BRIDGE, SAND = 1, 2, 3, 4, 5, 6
CELL_CODES = {"S": STONE, "F": WOOD, "W": WATER, "B": BRIDGE, "A": SAND}

# Places no tile may cover: the home base, the players' starts, the enemy entries.
KEEP_FREE = [
    (280, 420, 80, 60),
    (200, 440, 40, 40), (400, 440, 40, 40),
    (0, 0, 40, 40), (320, 0, 40, 40), (600, 0, 40, 40),
]


def home_ring():
    """Bricks all around the home base, touching it but not covering it."""
    ring = [(x, 400) for x in range(260, 361, BRICK)]
    for y in range(420, 461, BRICK):
        ring += [(260, y), (360, y)]
    return [(BRICK_CODE, x, y) for x, y in ring]


# name, difficulty, (small, large, bauta, smart, fast), map
LEVELS = [
    ("First Patrol", "Wimp", (6, 0, 0, 0, 0), [
        "................",
        "................",
        "..b..........b..",
        "..b...S..S...b..",
        "................",
        "......bbbb......",
        "................",
        "..b..........b..",
        "..b..........b..",
        "................",
        "................",
        "................",
    ]),
    ("Brick Lanes", "Wimp", (8, 2, 0, 0, 0), [
        "................",
        "................",
        ".b.b.b.bb.b.b.b.",
        ".b.b.b.bb.b.b.b.",
        ".b.b.b....b.b.b.",
        "................",
        "..bbb..SS..bbb..",
        "................",
        ".b.b.b.bb.b.b.b.",
        ".b.b.b....b.b.b.",
        "................",
        "................",
    ]),
    ("Greenwood", "Easy", (8, 3, 0, 0, 2), [
        "................",
        "................",
        "..FFF......FFF..",
        "..FFF..bb..FFF..",
        "...F...bb...F...",
        "................",
        ".bb..FFFFFF..bb.",
        ".bb..FFFFFF..bb.",
        "................",
        "...SS.tttt.SS...",
        "F..............F",
        "FF............FF",
    ]),
    ("River Crossing", "Easy", (6, 4, 0, 0, 4), [
        "................",
        "................",
        ".bb...bbbb...bb.",
        "................",
        "..S..........S..",
        "WWWBBWWAAWWWBBWW",
        "WWWBBWWAAWWWBBWW",
        "................",
        "..SS..b..b..SS..",
        "......b..b......",
        "................",
        "................",
    ]),
    ("Dust Bowl", "Normal", (6, 4, 1, 0, 6), [
        "................",
        "..AAAA....AAAA..",
        "..ASSA....ASSA..",
        "..AAAA.bb.AAAA..",
        ".......bb.......",
        "AAA..........AAA",
        "AbA..SSSSSS..AbA",
        "AAA..........AAA",
        "....AA....AA....",
        "..bb..tttt..bb..",
        "AA............AA",
        "AAA..........AAA",
    ]),
    ("Stone Garden", "Normal", (6, 5, 2, 0, 6), [
        "................",
        "..S...S..S...S..",
        "..S..........S..",
        "..SSS..bb..SSS..",
        "................",
        ".F..S.FFFF.S..F.",
        ".F..S.FFFF.S..F.",
        "................",
        "..SSbb....bbSS..",
        "...l........l...",
        "S..............S",
        "SS............SS",
    ]),
    ("The Maze", "Hard", (5, 6, 3, 1, 6), [
        "................",
        ".bbbbbb..bbbbbb.",
        ".b............b.",
        ".b.bbbb..bbbb.b.",
        ".b.b........b.b.",
        "...b.SSbbSS.b...",
        ".b.b........b.b.",
        ".b.bbb.bb.bbb.b.",
        ".b............b.",
        ".bbb..tttt..bbb.",
        "................",
        "................",
    ]),
    ("Twin Bridges", "Hard", (4, 6, 4, 2, 8), [
        "................",
        "...W........W...",
        "..bW..bbbb..Wb..",
        "...W........W...",
        "...B...SS...B...",
        "...B..FFFF..B...",
        "...W..FFFF..W...",
        "...W........W...",
        "..bW.bb..bb.Wb..",
        "...B..tttt..B...",
        "...W........W...",
        "...W........W...",
    ]),
    ("Iron Curtain", "Megahard", (4, 6, 5, 3, 8), [
        "................",
        "................",
        "SSSS.SSSSSS.SSSS",
        "...b...bb...b...",
        ".F....F..F....F.",
        "bbbb.bbbbbb.bbbb",
        "................",
        "..A..SS..SS..A..",
        "..AA........AA..",
        "SS..bb.tt.bb..SS",
        "................",
        "S..............S",
    ]),
    ("Swamp Fortress", "Megahard", (3, 6, 6, 4, 10), [
        "................",
        ".WWW..FFFF..WWW.",
        ".WBW..FbbF..WBW.",
        ".WBW........WBW.",
        "..B....SS....B..",
        "FFAA.WWBBWW.AAFF",
        "FFAA.WWBBWW.AAFF",
        "......b..b......",
        ".SS..........SS.",
        ".bb..StttS...bb.",
        "WW............WW",
        "WWW..........WWW",
    ]),
    ("Last Stand", "Godlike", (2, 6, 8, 6, 10), [
        "................",
        "..b.b.b..b.b.b..",
        "..SSSS....SSSS..",
        "b..............b",
        "bb.F.WWBBWW.F.bb",
        "...F........F...",
        ".SSS.bbSSbb.SSS.",
        "................",
        "..S.bb....bb.S..",
        ".S..SStttSS...S.",
        "S.S..........S.S",
        "SS............SS",
    ]),
    ("Armageddon", "Godlike", (0, 6, 10, 10, 10), [
        "................",
        ".bbb.SSAASS.bbb.",
        ".bFb..AAAA..bFb.",
        ".bbb.WWBBWW.bbb.",
        "......FFFF......",
        "SS.bbbbSSbbbb.SS",
        ".A....WBBW....A.",
        ".AbbS.WBBW.Sbb..",
        "...l........l...",
        "SSbS.StttSS.SbSS",
        "FF............FF",
        "FFA..........AFF",
    ]),
]


def tiles_of(cells):
    tiles = []
    for row, line in enumerate(cells):
        assert len(line) == 16, f"row {row} has {len(line)} cells: {line!r}"
        for col, c in enumerate(line):
            x, y = col * CELL, row * CELL
            if c == ".":
                continue
            if c in CELL_CODES:
                tiles.append((CELL_CODES[c], x, y))
            elif c == "b":
                tiles += [(BRICK_CODE, x + dx, y + dy) for dy in (0, BRICK) for dx in (0, BRICK)]
            elif c == "t":
                tiles += [(BRICK_CODE, x, y), (BRICK_CODE, x + BRICK, y)]
            elif c == "l":
                tiles += [(BRICK_CODE, x, y), (BRICK_CODE, x, y + BRICK)]
            else:
                raise ValueError(f"unknown cell {c!r} at row {row}, column {col}")
    assert len(cells) == 12, f"{len(cells)} rows"
    return tiles


def overlaps(a, b):
    ax, ay, aw, ah = a
    bx, by, bw, bh = b
    return aw > 0 and ah > 0 and bw > 0 and bh > 0 and \
        ax < bx + bw and bx < ax + aw and ay < by + bh and by < ay + ah


def check(name, tiles):
    assert len(tiles) <= MAX_WALLS, f"{name}: {len(tiles)} walls"
    rects = []
    for code, x, y in tiles:
        size = BRICK if code == BRICK_CODE else CELL
        rect = (x, y, size, size)
        assert 0 <= x and x + size <= FIELD_W and 0 <= y and y + size <= FIELD_H, f"{name}: {rect}"
        for free in KEEP_FREE:
            assert not overlaps(rect, free), f"{name}: tile {rect} covers {free}"
        for other in rects:
            assert not overlaps(rect, other), f"{name}: tiles {rect} and {other} overlap"
        rects.append(rect)


def level_text(name, difficulty, counts, tiles):
    small, large, bauta, smart, fast = counts
    lines = ["[LevelInfo]", f"Name={name}", f"Difficulty={difficulty}",
             f"SmallTanks={small}", f"LargeTanks={large}", f"BautaTanks={bauta}",
             f"SmartTanks={smart}", f"FastTanks={fast}"]
    for i, (code, x, y) in enumerate(tiles):
        lines += [f"[Wall{i}]", f"WallType={code}", f"Left={x}", f"Top={y}"]
    return "".join(line + "\r\n" for line in lines)


def main():
    out = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else \
        pathlib.Path(__file__).resolve().parent.parent / "levels"
    used = set()
    for number, (name, difficulty, counts, cells) in enumerate(LEVELS, start=1):
        tiles = home_ring() + tiles_of(cells)
        check(name, tiles)
        used |= {code for code, _, _ in tiles}
        (out / f"level{number}.tfm").write_bytes(
            level_text(name, difficulty, counts, tiles).encode("cp1252"))
        print(f"level{number}.tfm  {name:16} {difficulty:9} {sum(counts):3} tanks "
              f"{len(tiles):4} walls")
    missing = {STONE, WOOD, WATER, BRICK_CODE, BRIDGE, SAND} - used
    assert not missing, f"tile types never used: {missing}"


if __name__ == "__main__":
    main()
