#!/usr/bin/env python3
"""Writes the log viewer's level icons under the names its message grid and
level channel use ("log_diag", "log_info", "log_warn", "log_error"), drawn
as make-grid-images.py draws the level marks.

Run from anywhere: python3 make-log-images.py [folder]"""
import importlib.util
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
source = importlib.util.spec_from_file_location("grid", os.path.join(HERE, "make-grid-images.py"))
grid = importlib.util.module_from_spec(source)
source.loader.exec_module(grid)

NAMES = {"log_diag": "diagnostic", "log_info": "informational", "log_warn": "warning", "log_error": "error"}


def build(folder):
    os.makedirs(folder, exist_ok=True)
    for name, level in NAMES.items():
        grid.level_icon(level).save(os.path.join(folder, name + ".bmp"))
    return sorted(NAMES)


if __name__ == "__main__":
    names = build(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "log"))
    print("wrote", len(names), "images:", " ".join(names))
