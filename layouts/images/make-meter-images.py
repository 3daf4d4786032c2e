#!/usr/bin/env python3
"""Writes the images of the audio level meters (layouts/meters.xml): the
unlit and lit bar of a meter, and the unlit and lit clip and signal lamps,
in the format and with the drawing helpers of make-button-images.py.

Run from anywhere: python3 make-meter-images.py [folder]"""
import importlib.util
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
source = importlib.util.spec_from_file_location("buttons", os.path.join(HERE, "make-button-images.py"))
shapes = importlib.util.module_from_spec(source)
source.loader.exec_module(shapes)
Canvas, rgb, rounded, solid, lerp = shapes.Canvas, shapes.rgb, shapes.rounded, shapes.solid, shapes.lerp

BAR_WIDTH, BAR_HEIGHT = 10, 104


def bar(lit):
    """Segments of three pixels with a dark gap; lit: green below -12 dB of
    the -31 dB scale, yellow to -3 dB, red above."""
    canvas = Canvas(BAR_WIDTH, BAR_HEIGHT)
    canvas.paint(lambda x, y: True, solid(rgb("#101418")))

    def colour_at(x, y):
        part = y / (BAR_HEIGHT - 1)  # 0 at the top (0 dB)
        if not lit:
            return rgb("#26303A")
        if part < 3 / 31:
            return rgb("#E8402A")
        if part < 12 / 31:
            return lerp(rgb("#F2D43A"), rgb("#E8A23A"), (12 / 31 - part) / (9 / 31))
        return lerp(rgb("#49D25B"), rgb("#2E9E44"), (part - 12 / 31) / (19 / 31))
    canvas.paint(lambda x, y: 1 <= x < BAR_WIDTH - 1 and int(y) % 4 != 3, colour_at)
    return canvas


def lamp(colour, border):
    canvas = Canvas(10, 8)
    canvas.paint(rounded(0, 0, 10, 8, 2), solid(rgb(border)))
    canvas.paint(rounded(1, 1, 9, 7, 1), solid(rgb(colour)))
    return canvas


def build(folder):
    images = {
        "meter_back": bar(False),
        "meter_lit": bar(True),
        "clip_off": lamp("#4A2020", "#202020"),
        "clip_on": lamp("#FF3A22", "#601010"),
        "signal_off": lamp("#1F3A22", "#202020"),
        "signal_on": lamp("#42E05A", "#105018"),
    }
    os.makedirs(folder, exist_ok=True)
    for name, canvas in images.items():
        canvas.save(os.path.join(folder, name + ".bmp"))
    return sorted(images)


if __name__ == "__main__":
    names = build(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "meters"))
    print("wrote", len(names), "images:", " ".join(names))
