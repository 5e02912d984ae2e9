#!/usr/bin/env python3
"""Draws the game's pictures and synthesises its sounds into assets/.

usage: assetgen.py [OUTPUT_DIR]   (default: the repository's assets/ folder)
"""
import os
import sys

import icons
import sounds
import tanks
import tiles
from raster import BLACK, WHITE, write_bmp24, write_bmp8

DIRS = ("left", "right", "up", "down")
# The smart tank and hover overlay list their pictures left, up, right, down.
SMART_DIRS = ("left", "up", "right", "down")


def turned(make, order=DIRS):
    def one(direction):
        return lambda: make().facing(direction)
    return [one(d) for d in order]


def picture_makers():
    """index -> (maker, key colour, bits per pixel)."""
    m = {}

    def put(first, makers, key=WHITE, bits=8):
        for i, make in enumerate(makers):
            m[first + i] = (make, key, bits)

    put(0, [lambda: tiles.stone(0), tiles.forest, tiles.water, tiles.brick])
    put(4, turned(tanks.small))
    put(8, turned(tanks.large))
    put(12, turned(tanks.bauta))
    put(16, turned(tanks.fast))
    put(20, turned(lambda: tanks.bullet("normal")))
    put(24, [lambda: tiles.home(False)])
    put(25, [icons.bones], icons.BONES_KEY)
    put(26, [icons.armour, icons.speed, icons.home_shield, icons.fast_ammo, icons.hard_ammo,
             icons.fire_ammo])
    put(32, turned(tanks.shield_overlay))
    put(36, turned(tanks.speed_overlay))
    put(40, turned(lambda: tanks.bullet("hard")))
    put(44, turned(lambda: tanks.bullet("fast")))
    put(48, [lambda: tiles.home(True), icons.carry_marker, icons.extra_life, icons.highscore,
             tiles.bridge])
    put(54, [tanks.hud_icon], BLACK)
    put(55, turned(tanks.smart, SMART_DIRS))
    put(59, [tiles.sand])
    put(60, turned(tanks.hover_overlay, SMART_DIRS))
    put(64, [icons.hover, lambda: tiles.stone(1), lambda: tiles.stone(2), lambda: tiles.stone(3)])
    put(68, [tiles.mine, tiles.explosion], bits=24)
    return m


def generate(outdir):
    pictures = os.path.join(outdir, "pictures")
    os.makedirs(pictures, exist_ok=True)
    for index, (make, key, bits) in sorted(picture_makers().items()):
        path = os.path.join(pictures, "%02d.bmp" % index)
        canvas = make()
        if bits == 24:
            write_bmp24(path, canvas)
        else:
            write_bmp8(path, canvas, key)
    sounds.generate(os.path.join(outdir, "sounds"))


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    generate(sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "assets"))
