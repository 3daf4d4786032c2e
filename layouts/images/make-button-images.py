#!/usr/bin/env python3
"""Writes the images of layouts/buttons.xml: 32-bit BMP files whose top byte
is the pixel's transparency (0 solid, 255 clear), as the host draws them.
Shapes are anti-aliased by sampling each pixel 4 x 4 times.

Run from anywhere: python3 make-button-images.py [folder]"""
import math
import os
import struct
import sys

SAMPLES = 4


def lerp(a, b, t):
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


def rgb(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


class Canvas:
    def __init__(self, width, height):
        self.width, self.height = width, height
        # (r, g, b, coverage 0..1) per pixel, starting clear.
        self.pixels = [[(0, 0, 0, 0.0)] * width for _ in range(height)]

    def paint(self, inside, colour_at):
        """Covers the pixels by the shape `inside(x, y)` (sub-pixel points),
        coloured `colour_at(x, y)` (pixel coordinates), over what is there."""
        for y in range(self.height):
            for x in range(self.width):
                hits = sum(inside(x + (i + 0.5) / SAMPLES, y + (j + 0.5) / SAMPLES)
                           for i in range(SAMPLES) for j in range(SAMPLES))
                if not hits:
                    continue
                cover = hits / (SAMPLES * SAMPLES)
                r, g, b, a = self.pixels[y][x]
                colour = colour_at(x, y)
                mixed = lerp((r, g, b) if a else colour, colour, cover)
                self.pixels[y][x] = (*mixed, a + (1 - a) * cover)

    def save(self, path):
        rows = []
        for row in reversed(self.pixels):  # bottom-up
            for r, g, b, a in row:
                clear = round(255 * (1 - a))
                rows.append(struct.pack("<BBBB", b, g, r, clear))
        data = b"".join(rows)
        header = struct.pack("<IiiHHIIiiII", 40, self.width, self.height, 1, 32, 0, len(data), 2835, 2835, 0, 0)
        with open(path, "wb") as out:
            out.write(b"BM" + struct.pack("<IHHI", 14 + len(header) + len(data), 0, 0, 14 + len(header)))
            out.write(header + data)


def rounded(x0, y0, x1, y1, radius):
    def inside(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        cx = min(max(x, x0 + radius), x1 - radius)
        cy = min(max(y, y0 + radius), y1 - radius)
        return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2
    return inside


def circle(cx, cy, radius):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


def vertical(top, bottom, height):
    return lambda x, y: lerp(top, bottom, y / max(1, height - 1))


def solid(colour):
    return lambda x, y: colour


def framed(width, height, radius, border, top, bottom, thickness=1):
    canvas = Canvas(width, height)
    canvas.paint(rounded(0, 0, width, height, radius), solid(border))
    t = thickness
    canvas.paint(rounded(t, t, width - t, height - t, max(1, radius - t)), vertical(top, bottom, height))
    return canvas


def check_mark(canvas, colour):
    # Two strokes: down to the bottom point, then up to the right.
    def near(ax, ay, bx, by, width):
        def inside(x, y):
            dx, dy = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
            return (x - ax - t * dx) ** 2 + (y - ay - t * dy) ** 2 <= width ** 2
        return inside
    first, second = near(3.5, 8, 6.5, 11.5, 1.2), near(6.5, 11.5, 12.5, 4, 1.2)
    canvas.paint(lambda x, y: first(x, y) or second(x, y), solid(colour))


def play_triangle(canvas, size, colour):
    ax, ay, bx, by, cx, cy = size * 0.40, size * 0.28, size * 0.40, size * 0.72, size * 0.74, size * 0.5

    def inside(x, y):
        def side(px, py, qx, qy):
            return (qx - px) * (y - py) - (qy - py) * (x - px)
        return side(ax, ay, bx, by) <= 0 and side(bx, by, cx, cy) <= 0 and side(cx, cy, ax, ay) <= 0
    canvas.paint(inside, solid(colour))


def build(folder):
    images = {}
    w, h = 88, 26
    images["button_up"] = framed(w, h, 6, rgb("#7A8699"), rgb("#FBFCFE"), rgb("#D5DCE6"))
    images["button_over"] = framed(w, h, 6, rgb("#3C7FD1"), rgb("#FFFFFF"), rgb("#D6E7FA"))
    images["button_down"] = framed(w, h, 6, rgb("#2F5F9E"), rgb("#BCC8D8"), rgb("#E2E8F0"))
    images["button_disabled"] = framed(w, h, 6, rgb("#B4B8BE"), rgb("#EEEEEE"), rgb("#E2E2E2"))
    images["button_default"] = framed(w, h, 6, rgb("#2F6FC0"), rgb("#FBFCFE"), rgb("#D5DCE6"), 2)
    images["toggle_off"] = images["button_up"]
    images["toggle_on"] = framed(w, h, 6, rgb("#2F5F9E"), rgb("#8DB6E8"), rgb("#C6DBF4"))
    images["toggle_over_off"] = images["button_over"]
    images["toggle_over_on"] = framed(w, h, 6, rgb("#3C7FD1"), rgb("#A3C6EF"), rgb("#D4E5F8"))

    for state, fill, ring in (("up", ("#5CC46A", "#2E8C3C"), "#1F6B2B"),
                              ("over", ("#7BDB88", "#3AA64A"), "#1F6B2B"),
                              ("down", ("#2E8C3C", "#4DB35B"), "#154D1E")):
        canvas = Canvas(36, 36)
        canvas.paint(circle(18, 18, 17.5), solid(rgb(ring)))
        canvas.paint(circle(18, 18, 16), vertical(rgb(fill[0]), rgb(fill[1]), 36))
        play_triangle(canvas, 36, (255, 255, 255))
        images["round_" + state] = canvas

    boxes = {"": ("#5A6A80", "#FFFFFF", "#E8EDF3"), "over_": ("#3C7FD1", "#F2F8FF", "#D8E8FA"),
             "disabled_": ("#AAB0B8", "#F0F0F0", "#E6E6E6")}
    for prefix, (border, top, bottom) in boxes.items():
        for on in (False, True):
            box = framed(16, 16, 2, rgb(border), rgb(top), rgb(bottom))
            if on:
                check_mark(box, rgb("#8A9099") if prefix == "disabled_" else rgb("#1E5AA8"))
            images["check_%s%s" % (prefix, "on" if on else "off")] = box
            dot = Canvas(16, 16)
            dot.paint(circle(8, 8, 7.5), solid(rgb(border)))
            dot.paint(circle(8, 8, 6.5), vertical(rgb(top), rgb(bottom), 16))
            if on:
                dot.paint(circle(8, 8, 3.2), solid(rgb("#8A9099") if prefix == "disabled_" else rgb("#1E5AA8")))
            images["radio_%s%s" % (prefix, "on" if on else "off")] = dot

    logo = Canvas(48, 48)
    logo.paint(circle(24, 24, 23), lambda x, y: lerp(rgb("#F29A2E"), rgb("#C2410C"), (x + y) / 94))
    logo.paint(circle(24, 24, 13), lambda x, y: lerp(rgb("#FFF4E0"), rgb("#FBD9A8"), y / 47))
    logo.paint(circle(24, 24, 6), solid(rgb("#C2410C")))
    images["logo"] = logo

    stripe = Canvas(160, 8)
    stripe.paint(rounded(0, 0, 160, 8, 3), lambda x, y: lerp(rgb("#3C7FD1"), rgb("#5CC46A"), x / 159))
    images["stripe"] = stripe

    images["note"] = framed(180, 44, 4, rgb("#D8C36A"), rgb("#FFF9D6"), rgb("#FCEFB0"))

    os.makedirs(folder, exist_ok=True)
    for name, canvas in images.items():
        canvas.save(os.path.join(folder, name + ".bmp"))
    return sorted(images)


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    names = build(sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "buttons"))
    print("wrote", len(names), "images:", " ".join(names))
