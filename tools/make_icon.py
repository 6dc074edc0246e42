#!/usr/bin/env python3
"""Draws the program's icon from the emblem of its title screen.

Reads the emblem's rows from src/shell/title_art.cpp, so the icon follows the
emblem when it changes, and writes data/icons/fermentalyskopie.svg: each shade
character becomes a square of its own density on the screen's blue, inside a
rounded tile. With rsvg-convert installed (librsvg2-bin) it also writes the PNG
sizes a desktop needs. Run it again after the emblem changed.
"""
import pathlib
import re
import shutil
import subprocess

ROOT = pathlib.Path(__file__).resolve().parent.parent
ART = ROOT / "src" / "shell" / "title_art.cpp"
OUT = ROOT / "data" / "icons"
SIZES = (16, 24, 32, 48, 64, 128, 256, 512)

# The screen's colours for the three shades: dark, medium and light.
SHADES = {"▓": "#ffff55", "▒": "#55ffff", "░": "#aaaaaa"}
BLUE = "#0000aa"


def emblem_rows():
    text = ART.read_text(encoding="utf-8")
    block = re.search(r"kEmblem = \{(.*?)\};", text, re.S).group(1)
    return re.findall(r'"([^"]*)"', block)


def cells(rows):
    """(column, row, shade) of every shade cell, cropped to their bounds."""
    found = [(c, r, ch) for r, row in enumerate(rows) for c, ch in enumerate(row) if ch in SHADES]
    left = min(c for c, _, _ in found)
    top = min(r for _, r, _ in found)
    return [(c - left, r - top, ch) for c, r, ch in found]


def svg(found):
    width = max(c for c, _, _ in found) + 1
    height = max(r for _, r, _ in found) + 1
    # A text cell is 8 x 8 pixels on the screen; the tile leaves a margin of two
    # cells around the emblem and centres it.
    side = max(width, height) + 4
    x0 = (side - width) / 2
    y0 = (side - height) / 2
    unit = 16
    parts = [
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{side * unit}" height="{side * unit}" '
        f'viewBox="0 0 {side * unit} {side * unit}">',
        f'<rect width="{side * unit}" height="{side * unit}" rx="{2 * unit}" fill="{BLUE}"/>',
    ]
    for c, r, ch in found:
        x = (x0 + c) * unit
        y = (y0 + r) * unit
        parts.append(f'<rect x="{x:g}" y="{y:g}" width="{unit}" height="{unit}" fill="{SHADES[ch]}"/>')
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    scalable = OUT / "fermentalyskopie.svg"
    scalable.write_text(svg(cells(emblem_rows())), encoding="utf-8")
    converter = shutil.which("rsvg-convert")
    if converter is None:
        print("rsvg-convert not found: only the SVG was written")
        return
    for size in SIZES:
        subprocess.run([converter, "-w", str(size), "-h", str(size), "-o",
                        str(OUT / f"fermentalyskopie-{size}.png"), str(scalable)], check=True)


if __name__ == "__main__":
    main()
