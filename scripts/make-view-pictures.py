#!/usr/bin/env python3
"""Draws the map view's flag icons and entity sprite sheet as PNG files.

res/flags/<name>.png: sixteen 32 x 32 icons, white on transparent, since the
view tints each icon with its flag's colour.
res/sprites/entities.png: the 256 x 32 sheet, one 32 x 32 frame per entity
type of the catalogue: 0 slime, 1 bat, 2 spike beetle, 3 frog, 4 fire imp,
5 rock golem; 6 and 7 show a question box.

Run from the repository root: python3 scripts/make-view-pictures.py
"""
import math
import os
import struct
import zlib


class Canvas:
    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.pixels = [(0, 0, 0, 0)] * (width * height)

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y * self.width + x] = colour

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(y0, y1):
            for x in range(x0, x1):
                self.put(x, y, colour)

    def outline(self, x0, y0, x1, y1, colour, thickness=1):
        self.rect(x0, y0, x1, y0 + thickness, colour)
        self.rect(x0, y1 - thickness, x1, y1, colour)
        self.rect(x0, y0, x0 + thickness, y1, colour)
        self.rect(x1 - thickness, y0, x1, y1, colour)

    def disc(self, cx, cy, radius, colour):
        for y in range(self.height):
            for x in range(self.width):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= radius * radius:
                    self.put(x, y, colour)

    def ring(self, cx, cy, outer, inner, colour):
        for y in range(self.height):
            for x in range(self.width):
                d = (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2
                if inner * inner <= d <= outer * outer:
                    self.put(x, y, colour)

    def polygon(self, points, colour):
        for y in range(self.height):
            for x in range(self.width):
                if inside(points, x + 0.5, y + 0.5):
                    self.put(x, y, colour)

    def line(self, x0, y0, x1, y1, colour, width=2.0):
        length = max(abs(x1 - x0), abs(y1 - y0), 1)
        steps = int(length * 4)
        for i in range(steps + 1):
            t = i / steps
            x = x0 + (x1 - x0) * t
            y = y0 + (y1 - y0) * t
            r = width / 2
            for py in range(int(y - r) - 1, int(y + r) + 2):
                for px in range(int(x - r) - 1, int(x + r) + 2):
                    if (px + 0.5 - x) ** 2 + (py + 0.5 - y) ** 2 <= r * r:
                        self.put(px, py, colour)

    def blit(self, other, ox, oy):
        for y in range(other.height):
            for x in range(other.width):
                self.put(ox + x, oy + y, other.pixels[y * other.width + x])

    def png(self, path):
        raw = b"".join(
            b"\x00" + b"".join(struct.pack("4B", *self.pixels[y * self.width + x])
                               for x in range(self.width))
            for y in range(self.height))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0)
        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                      chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def inside(points, x, y):
    result = False
    j = len(points) - 1
    for i in range(len(points)):
        xi, yi = points[i]
        xj, yj = points[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            result = not result
        j = i
    return result


WHITE = (255, 255, 255, 255)
CLEAR = (0, 0, 0, 0)


def flag_icons():
    icons = {}

    c = Canvas(32, 32)  # an up-down arrow in the top-left corner
    c.rect(7, 4, 9, 14, WHITE)
    c.polygon([(3, 6), (8, 1), (13, 6)], WHITE)
    c.polygon([(3, 12), (8, 17), (13, 12)], WHITE)
    icons["uparrow"] = c

    c = Canvas(32, 32)  # a left-right arrow in the top-right corner
    c.rect(19, 7, 28, 9, WHITE)
    c.polygon([(21, 3), (16, 8), (21, 13)], WHITE)
    c.polygon([(26, 3), (31, 8), (26, 13)], WHITE)
    icons["sidearrow"] = c

    c = Canvas(32, 32)  # the letter S
    c.rect(10, 6, 22, 9, WHITE)
    c.rect(10, 6, 13, 16, WHITE)
    c.rect(10, 14, 22, 17, WHITE)
    c.rect(19, 14, 22, 26, WHITE)
    c.rect(10, 23, 22, 26, WHITE)
    icons["solid"] = c

    c = Canvas(32, 32)  # the letter T
    c.rect(8, 6, 24, 9, WHITE)
    c.rect(14, 6, 18, 26, WHITE)
    icons["trigger"] = c

    c = Canvas(32, 32)  # a skull
    c.disc(16, 13, 9, WHITE)
    c.rect(11, 18, 21, 26, WHITE)
    c.disc(12.5, 13, 2.6, CLEAR)
    c.disc(19.5, 13, 2.6, CLEAR)
    c.polygon([(16, 16), (14.5, 19.5), (17.5, 19.5)], CLEAR)
    for x in (13, 16, 19):
        c.rect(x, 23, x + 1, 26, CLEAR)
    icons["death"] = c

    c = Canvas(32, 32)  # a no-entry sign
    c.disc(16, 16, 12, WHITE)
    c.rect(8, 14, 24, 18, CLEAR)
    icons["donotenter"] = c

    for name, (cx, cy) in {"upleftdot": (8, 8), "uprightdot": (24, 8), "lowleftdot": (8, 24),
                           "lowrightdot": (24, 24), "centerdot": (16, 16)}.items():
        c = Canvas(32, 32)  # a small dot in a quarter of the cell
        c.disc(cx, cy, 3.5, WHITE)
        icons[name] = c

    for name, (x, y) in {"upleftbox": (3, 3), "uprightbox": (19, 3), "lowleftbox": (3, 19),
                         "lowrightbox": (19, 19)}.items():
        c = Canvas(32, 32)  # a small square in a quarter of the cell
        c.rect(x, y, x + 10, y + 10, WHITE)
        icons[name] = c

    c = Canvas(32, 32)  # a square outline around the whole cell
    c.outline(0, 0, 32, 32, WHITE, 3)
    icons["fullbox"] = c
    return icons


def sprite_sheet():
    sheet = Canvas(256, 32)
    ink = (24, 20, 32, 255)

    slime = Canvas(32, 32)
    slime.polygon([(3, 31), (6, 18), (12, 12), (20, 12), (26, 18), (29, 31)], ink)
    slime.polygon([(4, 30), (7, 19), (12, 13), (20, 13), (25, 19), (28, 30)],
                  (80, 200, 70, 255))
    for x in (12, 20):
        slime.disc(x, 21, 2.5, WHITE)
        slime.disc(x + 0.5, 21.5, 1.2, ink)
    sheet.blit(slime, 0, 0)

    bat = Canvas(32, 32)
    bat.polygon([(1, 10), (10, 14), (16, 20), (22, 14), (31, 10), (26, 22), (16, 24), (6, 22)],
                (110, 60, 140, 255))
    bat.disc(16, 17, 5, (70, 40, 90, 255))
    for x in (14, 18):
        bat.disc(x, 16, 1.2, (255, 220, 60, 255))
    sheet.blit(bat, 32, 0)

    beetle = Canvas(32, 32)
    shell = (150, 60, 40, 255)
    beetle.disc(16, 24, 11, ink)
    beetle.disc(16, 24, 10, shell)
    beetle.rect(0, 26, 32, 32, CLEAR)
    beetle.rect(4, 26, 28, 28, ink)
    for x in (8, 13, 19, 24):
        beetle.polygon([(x - 2, 17), (x, 9), (x + 2, 17)], (220, 220, 230, 255))
    beetle.disc(27, 22, 3, ink)
    for x in (8, 14, 20, 25):
        beetle.rect(x, 28, x + 2, 32, ink)
    sheet.blit(beetle, 64, 0)

    frog = Canvas(32, 32)
    green = (60, 170, 60, 255)
    frog.polygon([(4, 31), (6, 20), (12, 15), (22, 15), (28, 20), (29, 31)], ink)
    frog.polygon([(5, 30), (7, 21), (12, 16), (22, 16), (27, 21), (28, 30)], green)
    for x in (11, 21):
        frog.disc(x, 14, 4, ink)
        frog.disc(x, 14, 3, WHITE)
        frog.disc(x, 14.5, 1.4, ink)
    frog.rect(10, 24, 22, 25, ink)
    frog.rect(2, 29, 10, 32, green)
    frog.rect(22, 29, 30, 32, green)
    sheet.blit(frog, 96, 0)

    imp = Canvas(32, 32)
    red, orange, yellow = (210, 50, 30, 255), (250, 140, 30, 255), (255, 230, 80, 255)
    imp.polygon([(16, 2), (24, 14), (26, 24), (16, 31), (6, 24), (8, 14)], red)
    imp.polygon([(16, 8), (22, 18), (21, 26), (16, 30), (11, 26), (10, 18)], orange)
    imp.polygon([(16, 16), (19, 23), (16, 29), (13, 23)], yellow)
    for x in (13, 19):
        imp.disc(x, 17, 1.4, ink)
    sheet.blit(imp, 128, 0)

    golem = Canvas(32, 32)
    stone, dark = (140, 135, 125, 255), (95, 90, 85, 255)
    golem.rect(7, 4, 25, 28, ink)
    golem.rect(8, 5, 24, 27, stone)
    golem.rect(2, 10, 8, 22, dark)
    golem.rect(24, 10, 30, 22, dark)
    golem.rect(9, 27, 14, 32, dark)
    golem.rect(18, 27, 23, 32, dark)
    for x in (11, 18):
        golem.rect(x, 10, x + 3, 13, (255, 160, 40, 255))
    golem.rect(11, 19, 21, 21, dark)
    sheet.blit(golem, 160, 0)

    # Frames 6 and 7 picture types the catalogue does not have: a question box.
    for frame in (6, 7):
        unknown = Canvas(32, 32)
        unknown.rect(4, 4, 28, 28, (200, 200, 200, 160))
        unknown.outline(4, 4, 28, 28, ink, 2)
        unknown.rect(12, 9, 20, 12, ink)
        unknown.rect(18, 9, 21, 17, ink)
        unknown.rect(14, 15, 18, 18, ink)
        unknown.rect(14, 15, 17, 21, ink)
        unknown.rect(14, 23, 17, 26, ink)
        sheet.blit(unknown, 32 * frame, 0)
    return sheet


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "res")
    for name, icon in flag_icons().items():
        icon.png(os.path.join(root, "flags", name + ".png"))
    sprite_sheet().png(os.path.join(root, "sprites", "entities.png"))


if __name__ == "__main__":
    main()
