#!/usr/bin/env python3
"""Writes the window's icon (an XPM of one character a pixel) as an SVG of
the same pixels: one rectangle for each run of a colour along a row, edges
kept crisp, so that the scalable icon is the design of the small one.

Usage: xpm_to_svg.py ICON.xpm ICON.svg
"""
import re
import sys


def read_xpm(path):
    strings = re.findall(r'"([^"]*)"', open(path, encoding="ascii").read())
    width, height, count, per_pixel = (int(n) for n in strings[0].split()[:4])
    if per_pixel != 1:
        raise SystemExit(f"{path}: only one character a pixel is read")
    colours = {}
    for line in strings[1:1 + count]:
        key, _, colour = line[0], line[1:].split()[0], line[1:].split()[1]
        colours[key] = None if colour.lower() == "none" else colour
    rows = strings[1 + count:1 + count + height]
    if len(rows) != height or any(len(row) != width for row in rows):
        raise SystemExit(f"{path}: the rows do not match the size {width} x {height}")
    return width, height, colours, rows


def runs(row, colours):
    x = 0
    while x < len(row):
        end = x
        while end < len(row) and row[end] == row[x]:
            end += 1
        if colours[row[x]] is not None:
            yield x, end - x, colours[row[x]]
        x = end


def main():
    source, target = sys.argv[1:3]
    width, height, colours, rows = read_xpm(source)
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
        f'viewBox="0 0 {width} {height}" shape-rendering="crispEdges">',
    ]
    for y, row in enumerate(rows):
        for x, length, colour in runs(row, colours):
            lines.append(f'  <rect x="{x}" y="{y}" width="{length}" height="1" fill="{colour}"/>')
    lines.append("</svg>")
    with open(target, "w", encoding="ascii") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
