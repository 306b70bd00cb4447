#!/usr/bin/env python3
"""Draws the map view's flag icons and entity sprite sheet as PNG files.

res/flags/<name>.png: sixteen 32 x 32 icons, white on transparent, since the
view tints each icon with its flag's colour.
res/sprites/entities.png: the 256 x 32 sheet, one 32 x 32 frame per entity
type: 0 hero, 1 slime, 2 bat, 3 coin, 4 key, 5 exit door, 6 checkpoint,
7 spikes.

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
    outline = (24, 20, 32, 255)

    hero = Canvas(32, 32)
    skin, shirt, trousers = (250, 200, 160, 255), (40, 110, 220, 255), (50, 50, 90, 255)
    hero.disc(16, 8, 5.5, outline)
    hero.disc(16, 8, 4.5, skin)
    hero.rect(12, 2, 21, 5, (120, 70, 30, 255))
    hero.rect(10, 13, 22, 23, outline)
    hero.rect(11, 14, 21, 22, shirt)
    hero.rect(11, 22, 15, 31, trousers)
    hero.rect(17, 22, 21, 31, trousers)
    hero.rect(18, 7, 20, 9, outline)
    sheet.blit(hero, 0, 0)

    slime = Canvas(32, 32)
    slime.polygon([(3, 31), (6, 18), (12, 12), (20, 12), (26, 18), (29, 31)], outline)
    slime.polygon([(4, 30), (7, 19), (12, 13), (20, 13), (25, 19), (28, 30)],
                  (80, 200, 70, 255))
    slime.disc(12, 21, 2.5, WHITE)
    slime.disc(20, 21, 2.5, WHITE)
    slime.disc(12.5, 21.5, 1.2, outline)
    slime.disc(20.5, 21.5, 1.2, outline)
    sheet.blit(slime, 32, 0)

    bat = Canvas(32, 32)
    wing = (110, 60, 140, 255)
    bat.polygon([(1, 10), (10, 14), (16, 20), (22, 14), (31, 10), (26, 22), (16, 24), (6, 22)],
                wing)
    bat.disc(16, 17, 5, (70, 40, 90, 255))
    bat.disc(14, 16, 1.2, (255, 220, 60, 255))
    bat.disc(18, 16, 1.2, (255, 220, 60, 255))
    sheet.blit(bat, 64, 0)

    coin = Canvas(32, 32)
    coin.disc(16, 20, 10, (170, 120, 20, 255))
    coin.disc(16, 20, 8, (250, 200, 40, 255))
    coin.rect(15, 14, 18, 26, (200, 150, 30, 255))
    sheet.blit(coin, 96, 0)

    key = Canvas(32, 32)
    gold = (240, 190, 50, 255)
    key.ring(10, 20, 6, 3, gold)
    key.rect(15, 19, 29, 22, gold)
    key.rect(24, 22, 26, 26, gold)
    key.rect(27, 22, 29, 25, gold)
    sheet.blit(key, 128, 0)

    door = Canvas(32, 32)
    door.rect(6, 2, 26, 32, (90, 60, 30, 255))
    door.rect(8, 4, 24, 32, (150, 100, 50, 255))
    door.rect(15, 4, 17, 32, (110, 75, 40, 255))
    door.disc(21, 19, 1.5, gold)
    sheet.blit(door, 160, 0)

    checkpoint = Canvas(32, 32)
    checkpoint.rect(8, 3, 10, 32, (200, 200, 210, 255))
    checkpoint.polygon([(10, 3), (27, 9), (10, 15)], (230, 40, 40, 255))
    checkpoint.rect(4, 29, 16, 32, (120, 120, 130, 255))
    sheet.blit(checkpoint, 192, 0)

    spikes = Canvas(32, 32)
    steel = (190, 195, 210, 255)
    for x in range(0, 32, 8):
        spikes.polygon([(x, 32), (x + 4, 18), (x + 8, 32)], steel)
        spikes.line(x + 4, 19, x + 4, 31, (140, 145, 160, 255), 1.0)
    sheet.blit(spikes, 224, 0)
    return sheet


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "res")
    for name, icon in flag_icons().items():
        icon.png(os.path.join(root, "flags", name + ".png"))
    sprite_sheet().png(os.path.join(root, "sprites", "entities.png"))


if __name__ == "__main__":
    main()
