#!/usr/bin/env python3
"""Paints lake.jpg, the demo picture: a low sun over a mountain lake. Needs cjpeg."""
import math
import pathlib
import random
import subprocess

WIDTH, HEIGHT, SHORE = 640, 360, 236
SUN_X, SUN_Y, SUN_RADIUS = 396, 138, 40
SKY = [(0, (24, 34, 84)), (70, (92, 72, 140)), (130, (226, 122, 124)), (185, (255, 196, 128))]
# From the farthest: the height of the valley, the rise towards the sides, roughness, colour.
RANGES = [(54, 44, 40, (176, 104, 134)), (30, 60, 32, (116, 72, 122)),
          (10, 62, 24, (66, 50, 98)), (-10, 58, 12, (28, 30, 62))]

random.seed(11)
LATTICE = [random.uniform(-1, 1) for _ in range(4096)]


def mix(a, b, share):
    share = min(max(share, 0), 1)
    return tuple(p + (q - p) * share for p, q in zip(a, b))


def noise(x, y, octaves):
    """Value noise within about -1..1."""
    if octaves == 0:
        return 0
    column, row = math.floor(x), math.floor(y)
    across, down = (t * t * (3 - 2 * t) for t in (x - column, y - row))
    corner = lambda i, j: (LATTICE[((column + i) * 73 + (row + j) * 977) % len(LATTICE)],)
    (value,) = mix(mix(corner(0, 0), corner(1, 0), across),
                   mix(corner(0, 1), corner(1, 1), across), down)
    return 0.6 * value + 0.5 * noise(2.1 * x + 17, 2.1 * y, octaves - 1)


def sky(x, y):
    colour = SKY[0][1]
    for (top, _), (bottom, below) in zip(SKY, SKY[1:]):
        colour = mix(colour, below, (y - top) / (bottom - top))
    cloud = noise(x / 150, y / 17, 4) * math.exp(-((y - 82) / 46) ** 2)
    colour = mix(colour, (255, 176, 160), 1.3 * cloud)
    outside = math.hypot(x - SUN_X, y - SUN_Y) - SUN_RADIUS
    colour = mix(colour, (255, 214, 150), 0.8 * math.exp(-outside / 46))
    return mix(colour, (255, 246, 214), 0.5 - outside / 1.5)


def land(x, y):
    colour = sky(x, y)
    for index, (valley, rise, roughness, tone) in enumerate(RANGES):
        side = min(abs(x - SUN_X) / 300, 1.15) ** 1.3
        ridge = SHORE - valley - rise * side - roughness * noise(x / 70, 9 * index, 6)
        misty = mix(tone, (236, 160, 150), (y - ridge) / (110 + 130 * index))
        colour = mix(colour, misty, y - ridge)
    return colour


def lake(x, y, above):
    depth = y - SHORE
    ripple = noise(x / (14 + depth / 2), 46 * math.log(1 + depth / 40), 2)
    source_x = min(max(round(x + ripple * depth / 5), 0), WIDTH - 1)
    source_y = min(max(round(SHORE - 1 - depth + ripple * depth / 7), 0), SHORE - 1)
    mirrored = above[source_y][source_x]
    water = mix((22, 34, 78), mirrored, 0.4)
    shaded = mix(mirrored, water, 0.35 + depth / 200 - ripple / 5)
    return mix(shaded, mirrored, (mirrored[1] - 190) / 70)  # The sun keeps its glitter.


rows = [[land(x, y) for x in range(WIDTH)] for y in range(SHORE)]
rows += [[lake(x, y, rows) for x in range(WIDTH)] for y in range(SHORE, HEIGHT)]
pixels = bytes(round(value) for row in rows for colour in row for value in colour)
subprocess.run(["cjpeg", "-quality", "92", "-optimize", "-outfile",
                pathlib.Path(__file__).with_name("lake.jpg")],
               input=b"P6 %d %d 255\n" % (WIDTH, HEIGHT) + pixels, check=True)
