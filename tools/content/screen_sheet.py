#!/usr/bin/python3
"""Lays out the photographs of the game's screens, labelled, on a few large PNG sheets.

    screen_sheet.py SHOTS_DIR OUT_DIR [--columns N] [--rows N] [--scale S]

SHOTS_DIR holds the pictures `screentour --shots` wrote (tools/screentour) and its index.txt,
one "file<TAB>screen name" a line, in the order the screens were opened. Each screen is drawn at
S times its size (half by default: 400 x 300), with its number and name under it, N columns by N
rows on a sheet; the sheets are OUT_DIR/screens_00.png, screens_01.png, ...
"""

import argparse
import os
import sys

import cairo

MARGIN = 14
LABEL = 18


def read_index(shots):
    with open(os.path.join(shots, "index.txt"), encoding="utf-8") as f:
        return [line.rstrip("\n").split("\t", 1) for line in f if line.strip()]


def draw_sheet(entries, first, shots, path, columns, scale):
    shots_per_sheet = len(entries)
    surfaces = [cairo.ImageSurface.create_from_png(os.path.join(shots, name))
                for name, _ in entries]
    cw = int(max(s.get_width() for s in surfaces) * scale)
    ch = int(max(s.get_height() for s in surfaces) * scale)
    rows = (shots_per_sheet + columns - 1) // columns
    width = MARGIN + columns * (cw + MARGIN)
    height = MARGIN + rows * (ch + LABEL + MARGIN)
    sheet = cairo.ImageSurface(cairo.FORMAT_RGB24, width, height)
    ctx = cairo.Context(sheet)
    ctx.set_source_rgb(0.16, 0.16, 0.18)
    ctx.paint()
    ctx.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(12)
    for i, (surface, (_, title)) in enumerate(zip(surfaces, entries)):
        x = MARGIN + (i % columns) * (cw + MARGIN)
        y = MARGIN + (i // columns) * (ch + LABEL + MARGIN)
        ctx.save()
        ctx.translate(x, y)
        ctx.scale(scale, scale)
        ctx.set_source_surface(surface, 0, 0)
        ctx.get_source().set_filter(cairo.FILTER_GOOD)
        ctx.paint()
        ctx.restore()
        ctx.set_source_rgb(0.92, 0.9, 0.85)
        ctx.move_to(x, y + ch + 13)
        ctx.show_text("%d. %s" % (first + i + 1, title))
    sheet.write_to_png(path)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("shots")
    parser.add_argument("out")
    parser.add_argument("--columns", type=int, default=4)
    parser.add_argument("--rows", type=int, default=4)
    parser.add_argument("--scale", type=float, default=0.5)
    args = parser.parse_args()
    entries = read_index(args.shots)
    if not entries:
        sys.exit("screen_sheet: no screens in %s" % args.shots)
    os.makedirs(args.out, exist_ok=True)
    per_sheet = args.columns * args.rows
    for n, first in enumerate(range(0, len(entries), per_sheet)):
        path = os.path.join(args.out, "screens_%02d.png" % n)
        draw_sheet(entries[first:first + per_sheet], first, args.shots, path, args.columns,
                   args.scale)
        print("screen_sheet: %s" % path)


if __name__ == "__main__":
    main()
