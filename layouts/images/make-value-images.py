#!/usr/bin/env python3
"""Writes the images of layouts/values.xml (sliders, scroll bars, a progress
bar, a drag handle, menu and window buttons, a panel), in the format and with
the drawing helpers of make-button-images.py.

Run from anywhere: python3 make-value-images.py [folder]"""
import importlib.util
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
source = importlib.util.spec_from_file_location("buttons", os.path.join(HERE, "make-button-images.py"))
shapes = importlib.util.module_from_spec(source)
source.loader.exec_module(shapes)
Canvas, rgb, rounded, circle, vertical, solid, framed, lerp = (
    shapes.Canvas, shapes.rgb, shapes.rounded, shapes.circle, shapes.vertical, shapes.solid, shapes.framed,
    shapes.lerp)


def horizontal(left, right, width):
    return lambda x, y: lerp(left, right, x / max(1, width - 1))


def triangle(canvas, points, colour):
    (ax, ay), (bx, by), (cx, cy) = points

    def inside(x, y):
        def side(px, py, qx, qy):
            return (qx - px) * (y - py) - (qy - py) * (x - px)
        s = [side(ax, ay, bx, by), side(bx, by, cx, cy), side(cx, cy, ax, ay)]
        return all(v <= 0 for v in s) or all(v >= 0 for v in s)
    canvas.paint(inside, solid(colour))


def bar(width, height, top, bottom, border):
    canvas = Canvas(width, height)
    radius = min(width, height) / 2
    canvas.paint(rounded(0, 0, width, height, radius), solid(rgb(border)))
    canvas.paint(rounded(1, 1, width - 1, height - 1, radius - 1), vertical(rgb(top), rgb(bottom), height))
    return canvas


def arrow_button(size, direction, fill):
    canvas = framed(size, size, 3, rgb("#7A8699"), rgb(fill[0]), rgb(fill[1]))
    s = size
    points = {"up": ((s * .5, s * .3), (s * .25, s * .65), (s * .75, s * .65)),
              "down": ((s * .5, s * .7), (s * .25, s * .35), (s * .75, s * .35)),
              "left": ((s * .3, s * .5), (s * .65, s * .25), (s * .65, s * .75)),
              "right": ((s * .7, s * .5), (s * .35, s * .25), (s * .35, s * .75))}[direction]
    triangle(canvas, points, rgb("#2F3B4C"))
    return canvas


def build(folder):
    images = {}
    # The slider: a thin track over a wider area, a filled part, a thumb.
    for name, (top, bottom) in (("slider_track", ("#D5DCE6", "#EEF2F7")), ("slider_fill", ("#3C7FD1", "#7FB2EE"))):
        canvas = Canvas(200, 22)
        canvas.paint(rounded(0, 7, 200, 15, 4), solid(rgb("#7A8699")))
        canvas.paint(rounded(1, 8, 199, 14, 3), vertical(rgb(top), rgb(bottom), 22))
        images[name] = canvas
    for state, fill in (("", ("#FBFCFE", "#C9D3E0")), ("_over", ("#FFFFFF", "#D6E7FA")),
                        ("_down", ("#BCC8D8", "#E2E8F0"))):
        thumb = Canvas(14, 22)
        thumb.paint(rounded(0, 0, 14, 22, 4), solid(rgb("#4A5A70")))
        thumb.paint(rounded(1, 1, 13, 21, 3), vertical(rgb(fill[0]), rgb(fill[1]), 22))
        images["slider_thumb" + state] = thumb

    # Scroll bars: 16 px arrows, tracks and thumbs of both orientations.
    for direction in ("up", "down", "left", "right"):
        images["sb_" + direction] = arrow_button(16, direction, ("#FBFCFE", "#D5DCE6"))
        images["sb_" + direction + "_down"] = arrow_button(16, direction, ("#BCC8D8", "#E2E8F0"))
    vtrack = Canvas(16, 120)
    vtrack.paint(lambda x, y: True, horizontal(rgb("#E6EAF0"), rgb("#F6F8FB"), 16))
    images["sb_vtrack"] = vtrack
    htrack = Canvas(120, 16)
    htrack.paint(lambda x, y: True, vertical(rgb("#E6EAF0"), rgb("#F6F8FB"), 16))
    images["sb_htrack"] = htrack
    images["sb_vthumb"] = bar(16, 28, "#9FB3CC", "#7E95B3", "#5A6A80")
    images["sb_hthumb"] = bar(28, 16, "#9FB3CC", "#7E95B3", "#5A6A80")

    # The progress bar.
    images["progress_track"] = bar(220, 18, "#E8EDF3", "#FFFFFF", "#7A8699")
    images["progress_fill"] = bar(220, 18, "#5CC46A", "#2E8C3C", "#1F6B2B")

    # The drag handle: a grip of dots.
    for state, fill in (("", "#C9D3E0"), ("_over", "#A9C4E8")):
        grip = framed(12, 60, 3, rgb("#7A8699"), rgb(fill), rgb(fill))
        for y in range(12, 50, 8):
            grip.paint(circle(6, y, 1.8), solid(rgb("#4A5A70")))
        images["grip" + state] = grip

    # Menu and window buttons, with a drop-down mark.
    w, h = 110, 26
    for name, border, top, bottom in (("menu_off", "#7A8699", "#FBFCFE", "#D5DCE6"),
                                      ("menu_over", "#3C7FD1", "#FFFFFF", "#D6E7FA"),
                                      ("menu_on", "#2F5F9E", "#BCC8D8", "#E2E8F0")):
        canvas = framed(w, h, 6, rgb(border), rgb(top), rgb(bottom))
        triangle(canvas, ((w - 16, 11), (w - 8, 11), (w - 12, 16)), rgb("#2F3B4C"))
        images[name] = canvas

    # The static layout's panel.
    panel = Canvas(200, 120)
    panel.paint(rounded(0, 0, 200, 120, 8), solid(rgb("#5A6A80")))
    panel.paint(rounded(2, 2, 198, 118, 6), lambda x, y: lerp(rgb("#23354D"), rgb("#3C7FD1"), (x + y) / 318))
    images["panel"] = panel

    os.makedirs(folder, exist_ok=True)
    for name, canvas in images.items():
        canvas.save(os.path.join(folder, name + ".bmp"))
    return sorted(images)


if __name__ == "__main__":
    names = build(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "values"))
    print("wrote", len(names), "images:", " ".join(names))
