#!/usr/bin/env python3
"""Writes the images of the encoder's main window (layouts/kestrin.xml): the
status pane's message marks ("error", "warn", "info", "blank"), the output
tray's kinds ("FileOutput", "ServerOutput"), the preview panes' logo and
audio-only pictures ("ctlogoi", "activeaudioonly"), the splash and the
About window's picture ("about"), in the
format and with the drawing helpers of make-button-images.py.

Run from anywhere: python3 make-encoder-images.py [folder]"""
import importlib.util
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def load(name, file):
    spec = importlib.util.spec_from_file_location(name, os.path.join(HERE, file))
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


shapes = load("buttons", "make-button-images.py")
marks = load("grid", "make-grid-images.py")
Canvas, rgb, solid, framed, circle, rounded = (shapes.Canvas, shapes.rgb, shapes.solid, shapes.framed,
                                               shapes.circle, shapes.rounded)


def file_output():
    # A page with a folded corner and three lines of text.
    canvas = Canvas(16, 16)
    canvas.paint(lambda x, y: 2.5 <= x <= 13.5 and 1.5 <= y <= 14.5 and not (x > 10 and y < 1.5 + (x - 10)),
                 solid(rgb("#5A6B80")))
    canvas.paint(lambda x, y: 3.5 <= x <= 12.5 and 2.5 <= y <= 13.5 and not (x > 9.5 and y < 2.5 + (x - 9.5)),
                 solid(rgb("#FFFFFF")))
    for top in (6, 8.5, 11):
        canvas.paint(lambda x, y, top=top: 5 <= x <= 11 and top <= y <= top + 1, solid(rgb("#8A9BB0")))
    return canvas


def server_output():
    # A disc with a meridian and an equator.
    canvas = Canvas(16, 16)
    canvas.paint(circle(8, 8, 6.5), solid(rgb("#2F6FC0")))
    canvas.paint(lambda x, y: (abs(x - 8) < 0.6 or abs(y - 8) < 0.6) and (x - 8) ** 2 + (y - 8) ** 2 < 36,
                 solid(rgb("#DDE8F6")))
    return canvas


def logo(width, height, title_colour):
    # A dark panel with a bright falcon-wing chevron.
    canvas = Canvas(width, height)
    canvas.paint(lambda x, y: True, lambda x, y: shapes.lerp(rgb("#22324A"), rgb("#0E1624"), y / height))
    cx, cy = width / 2, height / 2
    span = min(width, height) * 0.3

    def wing(x, y):
        dx, dy = abs(x - cx), y - cy
        return dx <= span and abs(dy + dx * 0.6 - span * 0.2) <= span * 0.18
    canvas.paint(wing, solid(rgb(title_colour)))
    return canvas


def audio_only(width, height):
    # Level bars over the same dark panel.
    canvas = logo(width, height, "#22324A")
    bars = 7
    for i in range(bars):
        level = (0.35, 0.6, 0.85, 1.0, 0.75, 0.5, 0.3)[i]
        left = width * (0.2 + 0.6 * i / bars)
        top = height * (0.8 - 0.6 * level)
        canvas.paint(lambda x, y, left=left, top=top: left <= x <= left + width * 0.06 and top <= y <= height * 0.8,
                     solid(rgb("#6FD36F")))
    return canvas


def build(folder):
    images = {
        "error": marks.level_icon("error"),
        "warn": marks.level_icon("warning"),
        "info": marks.level_icon("informational"),
        "blank": Canvas(16, 16),
        "FileOutput": file_output(),
        "ServerOutput": server_output(),
        "ctlogoi": logo(96, 72, "#F0B429"),
        "activeaudioonly": audio_only(96, 72),
        "splash": logo(320, 160, "#F0B429"),
        "about": logo(120, 150, "#F0B429"),
    }
    os.makedirs(folder, exist_ok=True)
    for name, canvas in images.items():
        canvas.save(os.path.join(folder, name + ".bmp"))
    return sorted(images)


if __name__ == "__main__":
    names = build(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "encoder"))
    print("wrote", len(names), "images:", " ".join(names))
