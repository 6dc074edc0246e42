#!/usr/bin/env python3
"""Writes src/platform/font8x8.cpp, the 8 x 8 code page 437 font.

The glyphs come from the 8-row console fonts of Debian's console-setup-linux
package (see third_party/font/README.md for their origin and licence). Most
characters are looked up through the Unicode table of Uni2-VGA8; where that
table is reduced or points at a wrong bitmap, PICKS names the right glyph in
a sibling font of the same package. Four box and currency glyphs that none of
them has are drawn below by hand, and the reversed not sign is mirrored.

Usage: tools/make_font.py [FONT_DIR] > src/platform/font8x8.cpp
The generated table is committed; the program never reads a font file.
"""

import gzip
import struct
import sys

BASE_FONT = "Uni2-VGA8"

# The usual glyphs of the control codes 0..31 and of 127 in code page 437.
LOW_GLYPHS = (
    "\0☺☻♥♦♣♠•◘○◙♂♀♪♫☼"
    "►◄↕‼¶§▬↨↑↓→←∟↔▲▼"
)

FONT_DIR = "/usr/share/consolefonts/"

# The 8-row fonts of console-setup share one glyph design, but their Unicode
# tables are reduced: Uni2-VGA8 draws double box lines with the single-line
# glyphs and gives many Greek and mathematical signs the bitmap of another
# character. The right bitmaps are present in sibling fonts of the same
# package under other labels; these picks name them by glyph index.
PICKS = {
    16: ("FullCyrSlav-VGA8", 149),  # ►
    17: ("FullCyrSlav-VGA8", 143),  # ◄
    30: ("FullCyrSlav-VGA8", 30),  # ▲
    31: ("FullCyrSlav-VGA8", 31),  # ▼
    181: ("FullGreek-VGA8", 304),  # ╡
    182: ("FullGreek-VGA8", 274),  # ╢
    184: ("FullGreek-VGA8", 275),  # ╕
    185: ("Arabic-VGA8", 201),  # ╣
    186: ("Arabic-VGA8", 200),  # ║
    187: ("Arabic-VGA8", 199),  # ╗
    188: ("Arabic-VGA8", 198),  # ╝
    190: ("FullGreek-VGA8", 279),  # ╛
    198: ("FullGreek-VGA8", 8),  # ╞
    199: ("FullGreek-VGA8", 9),  # ╟
    200: ("Arabic-VGA8", 232),  # ╚
    201: ("Arabic-VGA8", 231),  # ╔
    202: ("Arabic-VGA8", 226),  # ╩
    203: ("Arabic-VGA8", 233),  # ╦
    204: ("Arabic-VGA8", 234),  # ╠
    205: ("Arabic-VGA8", 228),  # ═
    206: ("Arabic-VGA8", 146),  # ╬
    207: ("FullGreek-VGA8", 16),  # ╧
    208: ("CyrKoi-VGA8", 2),  # ╨
    209: ("FullGreek-VGA8", 18),  # ╤
    211: ("FullGreek-VGA8", 228),  # ╙
    212: ("FullGreek-VGA8", 19),  # ╘
    213: ("FullGreek-VGA8", 22),  # ╒
    214: ("CyrKoi-VGA8", 232),  # ╓
    215: ("FullGreek-VGA8", 23),  # ╫
    216: ("FullGreek-VGA8", 26),  # ╪
    224: ("FullGreek-VGA8", 282),  # α
    226: ("FullGreek-VGA8", 283),  # Γ
    227: ("FullGreek-VGA8", 284),  # π
    228: ("FullGreek-VGA8", 235),  # Σ
    229: ("FullGreek-VGA8", 238),  # σ
    231: ("FullGreek-VGA8", 286),  # τ
    232: ("FullGreek-VGA8", 287),  # Φ
    233: ("FullGreek-VGA8", 288),  # Θ
    234: ("FullGreek-VGA8", 289),  # Ω
    235: ("FullGreek-VGA8", 290),  # δ
    236: ("FullGreek-VGA8", 127),  # ∞
    237: ("FullGreek-VGA8", 128),  # φ
    238: ("FullGreek-VGA8", 291),  # ε
    239: ("FullGreek-VGA8", 292),  # ∩
    240: ("CyrKoi-VGA8", 227),  # ≡
    242: ("FullGreek-VGA8", 294),  # ≥
    243: ("FullGreek-VGA8", 229),  # ≤
    244: ("FullGreek-VGA8", 231),  # ⌠
    245: ("FullGreek-VGA8", 295),  # ⌡
    247: ("Arabic-VGA8", 247),  # ≈
    249: ("Arabic-VGA8", 250),  # ∙
    251: ("FullGreek-VGA8", 129),  # √
    252: ("FullGreek-VGA8", 300),  # ⁿ
}

# Characters none of these fonts has, drawn here row by row in the same
# style (two-pixel strokes, rightmost column free).
HAND_DRAWN = {
    158: [  # ₧ peseta sign: P with a crossed t beside it
        "#####...",
        "##..##..",
        "##..##..",
        "#####.#.",
        "##...###",
        "##....#.",
        "##....##",
        "........",
    ],
    183: [  # ╖
        "........",
        "........",
        "........",
        "........",
        "#######.",
        "..##.##.",
        "..##.##.",
        "..##.##.",
    ],
    189: [  # ╜
        "..##.##.",
        "..##.##.",
        "..##.##.",
        "..##.##.",
        "#######.",
        "........",
        "........",
        "........",
    ],
    210: [  # ╥
        "........",
        "........",
        "........",
        "........",
        "########",
        "..##.##.",
        "..##.##.",
        "..##.##.",
    ],
}

# ⌐ is drawn as the mirror image of ¬, moved back one column so that the
# rightmost column stays free as in the other glyphs.
MIRRORED = {169: 170}


def load_psf1(path):
    """Returns (glyph rows list, per glyph its list of code points)."""
    data = gzip.open(path).read()
    if data[:2] != b"\x36\x04":
        sys.exit(f"{path}: not a PSF1 font")
    mode, height = data[2], data[3]
    if height != 8 or not mode & 2:
        sys.exit(f"{path}: not an 8-row font with a Unicode table")
    count = 512 if mode & 1 else 256
    glyphs = [list(data[4 + i * 8 : 4 + (i + 1) * 8]) for i in range(count)]
    code_points = [[] for _ in range(count)]
    pos = 4 + count * 8
    glyph = 0
    in_sequence = False
    while glyph < count and pos + 2 <= len(data):
        (value,) = struct.unpack("<H", data[pos : pos + 2])
        pos += 2
        if value == 0xFFFF:
            glyph += 1
            in_sequence = False
        elif value == 0xFFFE:  # combining sequences follow; not needed
            in_sequence = True
        elif not in_sequence:
            code_points[glyph].append(value)
    return glyphs, code_points


def main_glyph(font, char):
    """The glyph whose first (own) code point is char, not a fallback."""
    glyphs, code_points = font
    for index, points in enumerate(code_points):
        if points and points[0] == ord(char):
            return glyphs[index]
    return None


def code_page_char(code):
    if code < 32:
        return LOW_GLYPHS[code]
    if code == 127:
        return "⌂"
    return bytes([code]).decode("cp437")


def mirror(row):
    return int(f"{row:08b}"[::-1], 2)


def rows_of_picture(picture):
    return [int(r.replace("#", "1").replace(".", "0"), 2) for r in picture]


def glyph_of(code, fonts):
    """Returns (8 row bytes, how it was found) for one code page 437 code."""
    if code in (0, 32, 255):  # blank by definition: nul, space, no-break space
        return [0] * 8, "blank"
    if code in PICKS:
        name, index = PICKS[code]
        return fonts[name][0][index], f"{name} glyph {index}"
    if code in HAND_DRAWN:
        return rows_of_picture(HAND_DRAWN[code]), "drawn"
    if code in MIRRORED:
        rows = [mirror(r) for r in glyph_of(MIRRORED[code], fonts)[0]]
        if any(r & 0x01 for r in rows) and not any(r & 0x80 for r in rows):
            rows = [(r << 1) & 0xFF for r in rows]
        return rows, "mirrored"
    rows = main_glyph(fonts[BASE_FONT], code_page_char(code))
    if rows is None:
        sys.exit(f"no glyph for {code} ({code_page_char(code)!r})")
    return rows, ""


def check(table):
    """Stops when two characters came out with the same bitmap: a sign that a
    fallback glyph slipped through."""
    seen = {}
    for code, rows in enumerate(table):
        if any(rows):
            key = bytes(rows)
            if key in seen:
                sys.exit(f"codes {seen[key]} and {code} have the same glyph")
            seen[key] = code


def main():
    font_dir = sys.argv[1] if len(sys.argv) > 1 else FONT_DIR
    names = {BASE_FONT} | {name for name, _ in PICKS.values()}
    fonts = {name: load_psf1(f"{font_dir}/{name}.psf.gz") for name in sorted(names)}
    table, notes = [], []
    for code in range(256):
        rows, how = glyph_of(code, fonts)
        table.append(rows)
        notes.append(how)
    check(table)
    out = sys.stdout
    out.write("// Generated by tools/make_font.py from the 8-row console fonts of Debian's\n")
    out.write("// console-setup-linux (see third_party/font/README.md). Do not edit by hand.\n")
    out.write('#include "platform/font8x8.h"\n\n')
    out.write("namespace platform {\n\n")
    out.write("// clang-format off\n")
    out.write("const std::array<std::array<std::uint8_t, 8>, 256> kFont8x8 = {{\n")
    for code in range(256):
        char = code_page_char(code)
        shown = " " if code in (0, 32, 255) else char
        note = f" ({notes[code]})" if notes[code] and notes[code] != "blank" else ""
        body = ", ".join(f"0x{r:02X}" for r in table[code])
        out.write(f"    {{{{{body}}}}},  // {code:3d} U+{ord(char):04X} '{shown}'{note}\n")
    out.write("}};\n")
    out.write("// clang-format on\n\n")
    out.write("}  // namespace platform\n")


if __name__ == "__main__":
    main()
