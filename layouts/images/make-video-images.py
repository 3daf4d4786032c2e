#!/usr/bin/env python3
"""Writes the images of the video windows (layouts/video-filters.xml): the
preview's "no video" logo, its audio-only picture and a small background
for the video windows, in the format and with the drawing helpers of
make-button-images.py.

Run from anywhere: python3 make-video-images.py [folder]"""
import importlib.util
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
source = importlib.util.spec_from_file_location("buttons", os.path.join(HERE, "make-button-images.py"))
shapes = importlib.util.module_from_spec(source)
source.loader.exec_module(shapes)
Canvas, rgb, rounded, circle, vertical, solid = (
    shapes.Canvas, shapes.rgb, shapes.rounded, shapes.circle, shapes.vertical, shapes.solid)


def logo():
    canvas = Canvas(120, 60)
    canvas.paint(rounded(0, 0, 120, 60, 10), vertical(rgb("#2E4A7A"), rgb("#13233F"), 60))
    canvas.paint(rounded(14, 14, 54, 46, 4), solid(rgb("#E8EEF8")))
    canvas.paint(lambda x, y: 58 <= x < 64 and 20 <= y < 40 and abs(y - 30) <= (x - 58) * 1.8 + 4,
                 solid(rgb("#E8EEF8")))
    for row in range(3):
        top = 18 + row * 9
        canvas.paint(rounded(72, top, 106, top + 5, 2), solid(rgb("#9FB3D6")))
    return canvas


def audio_only():
    canvas = Canvas(120, 60)
    canvas.paint(rounded(0, 0, 120, 60, 10), vertical(rgb("#3A5A36"), rgb("#1C2E1A"), 60))
    for index, height in enumerate((12, 24, 36, 28, 18, 32, 22, 10)):
        left = 16 + index * 11
        canvas.paint(rounded(left, 30 - height / 2, left + 7, 30 + height / 2, 3), solid(rgb("#C8E6B8")))
    return canvas


def background():
    canvas = Canvas(64, 48)
    canvas.paint(lambda x, y: True, vertical(rgb("#556677"), rgb("#223344"), 48))
    canvas.paint(circle(32, 24, 14), solid(rgb("#F0C040")))
    return canvas


def build(folder):
    images = {"ctlogoi": logo(), "activeaudioonly": audio_only(), "videobg": background()}
    os.makedirs(folder, exist_ok=True)
    for name, canvas in images.items():
        canvas.save(os.path.join(folder, name + ".bmp"))
    return sorted(images)


if __name__ == "__main__":
    names = build(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "video"))
    print("wrote", len(names), "images:", " ".join(names))
