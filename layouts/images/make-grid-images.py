#!/usr/bin/env python3
"""Writes the images of layouts/grid.xml: the sort marks a raised grid header
shows while its column is sorted, the on/off state images of a sortable
header that is not raised, the grip of a column's resize handle and the log
viewer's level marks, in the format and with the drawing helpers of
make-button-images.py.

Run from anywhere: python3 make-grid-images.py [folder]"""
import importlib.util
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
source = importlib.util.spec_from_file_location("buttons", os.path.join(HERE, "make-button-images.py"))
shapes = importlib.util.module_from_spec(source)
source.loader.exec_module(shapes)
Canvas, rgb, solid, framed, circle = shapes.Canvas, shapes.rgb, shapes.solid, shapes.framed, shapes.circle


def triangle(canvas, points, colour):
    (ax, ay), (bx, by), (cx, cy) = points

    def inside(x, y):
        def side(px, py, qx, qy):
            return (qx - px) * (y - py) - (qy - py) * (x - px)
        s = [side(ax, ay, bx, by), side(bx, by, cx, cy), side(cx, cy, ax, ay)]
        return all(v <= 0 for v in s) or all(v >= 0 for v in s)
    canvas.paint(inside, solid(colour))


def sort_mark(pointing_up):
    # A small arrow at the right end of a header face, clear elsewhere, so
    # that the label under it stays readable.
    canvas = Canvas(16, 16)
    if pointing_up:
        triangle(canvas, ((8, 4), (3, 11), (13, 11)), rgb("#1F4F8F"))
    else:
        triangle(canvas, ((8, 12), (3, 5), (13, 5)), rgb("#1F4F8F"))
    return canvas


def level_icon(level):
    # The log viewer's level marks: a grey dot, a blue dot, an amber
    # triangle and a red disc with a white bar.
    canvas = Canvas(16, 16)
    if level == "warning":
        triangle(canvas, ((8, 1.5), (1, 14.5), (15, 14.5)), rgb("#E0A000"))
    else:
        colour = {"diagnostic": "#8A939E", "informational": "#2F6FC0", "error": "#C62828"}[level]
        canvas.paint(circle(8, 8, 6.5), solid(rgb(colour)))
    if level == "error":
        canvas.paint(lambda x, y: 4 <= x <= 12 and 7 <= y <= 9, solid(rgb("#FFFFFF")))
    return canvas


def build(folder):
    images = {"sort_up": sort_mark(True), "sort_down": sort_mark(False)}
    for level in ("diagnostic", "informational", "warning", "error"):
        images["log_" + level] = level_icon(level)
    for name, border, top, bottom in (("header_off", "#7A8699", "#FBFCFE", "#D5DCE6"),
                                      ("header_on", "#2F5F9E", "#BCC8D8", "#E2E8F0")):
        images[name] = framed(100, 22, 2, rgb(border), rgb(top), rgb(bottom))
    # The resize handle at the right end of a header: a narrow grip.
    grip = framed(6, 22, 1, rgb("#7A8699"), rgb("#C9D3E0"), rgb("#A9B6C8"))
    images["column_grip"] = grip
    os.makedirs(folder, exist_ok=True)
    for name, canvas in images.items():
        canvas.save(os.path.join(folder, name + ".bmp"))
    return sorted(images)


if __name__ == "__main__":
    names = build(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "grid"))
    print("wrote", len(names), "images:", " ".join(names))
