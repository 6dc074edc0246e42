#!/usr/bin/env python3
"""Writes the seed corpus of the fuzz targets into fuzz/corpus/<target>/.

The seeds are kept in the repository; run this again only to change them.
Sheet records are built byte for byte: 20 columns x 40 rows of cells, cell
(c, r) at (c - 1) * 840 + (r - 1) * 21, a length byte and 20 bytes of text.
"""
import os
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent / "corpus"
RECORD = 16800


def cell(record, column, row, text, length=None):
    offset = (column - 1) * 840 + (row - 1) * 21
    data = text.encode("cp437")[:20]
    record[offset] = len(data) if length is None else length
    record[offset + 1:offset + 1 + len(data)] = data


def fermentation(v25, v35):
    record = bytearray(RECORD)
    cell(record, 1, 1, "0")
    cell(record, 1, 2, "0")
    cell(record, 2, 1, "Vol[25°C]")
    cell(record, 3, 1, "Vol[35°C]")
    for row in range(3, 24):
        cell(record, 1, row, "%02d" % (3 * (row - 3)))
    for i, text in enumerate(v25):
        cell(record, 2, 3 + i, text)
    for i, text in enumerate(v35):
        cell(record, 3, 3 + i, text)
    return record


def xy(columns):
    record = bytearray(RECORD)
    cell(record, 1, 1, "0")
    cell(record, 1, 2, "0")
    for column, header in enumerate(["x-Wert", "y1", "y2", "y3", "y4"], start=2):
        cell(record, column, 1, header)
    for row in range(3, 41):
        cell(record, 1, row, "%02d" % (row - 2))
    for column, texts in enumerate(columns, start=2):
        for i, text in enumerate(texts):
            cell(record, column, 3 + i, text)
    return record


def write(target, name, data):
    folder = ROOT / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(bytes(data))


def sheet_seeds():
    rising = [str(2 * i) for i in range(21)]
    faster = ["%.1f" % (3.5 * i) for i in range(21)]
    write("sheet_file", "fermentation", fermentation(rising, faster))
    write("sheet_file", "xy", xy([[str(i) for i in range(1, 39)],
                                  ["%d.5" % (i * i % 97) for i in range(38)],
                                  ["-3", "1e3", "$1F", " 7", "7 ", "3,5", ".", "-."],
                                  ["99999999999999999999", "1e63", "1e-63", "0.0000001"]]))
    write("sheet_file", "two_records", fermentation(rising, faster) + xy([]))
    write("sheet_file", "short", fermentation(rising, faster)[:5000])
    write("sheet_file", "empty", b"")
    write("sheet_file", "all_ff", b"\xff" * RECORD)
    damaged = fermentation(["1", "2", "50"], ["60", "1.2.3", "49.9"])
    for column, row, text in [(1, 1, "99999"), (1, 2, "-5"), (2, 2, "abc")]:
        cell(damaged, column, row, text)
    cell(damaged, 2, 10, "12345678901234567890", length=255)
    write("sheet_file", "damaged_positions", damaged)
    hex_positions = fermentation(rising, [])
    cell(hex_positions, 1, 1, "$FFFFFFFFF")
    cell(hex_positions, 1, 2, "32768")
    cell(hex_positions, 2, 2, "-32769")
    write("sheet_file", "hex_positions", hex_positions)
    cursor_far = xy([["5"] * 38])
    cell(cursor_far, 1, 1, "6")
    cell(cursor_far, 1, 2, "40")
    cell(cursor_far, 2, 2, "8")
    write("sheet_file", "cursor_last_cell", cursor_far)


# Key bytes: an extended key is 0 and its scan code.
ESC, ENTER, TAB, BS, CTRL_D = b"\x1b", b"\r", b"\t", b"\b", b"\x04"
ALT_T, ALT_A, ALT_O, ALT_I, ALT_X = b"\0\x14", b"\0\x1e", b"\0\x18", b"\0\x17", b"\0\x2d"
UP, DOWN, LEFT, RIGHT = b"\0\x48", b"\0\x50", b"\0\x4b", b"\0\x4d"
HOME, END, PGUP, PGDN, DEL, F1 = b"\0\x47", b"\0\x4f", b"\0\x49", b"\0\x51", b"\0\x53", b"\0\x3b"
SHIFT_TAB, CTRL_RIGHT = b"\0\x0f", b"\0\x74"


def key_seeds():
    new_table = ALT_T + ENTER + ENTER + b"versuch" + ENTER
    seeds = {
        "new_table": new_table + b"12.5" + DOWN + b"3" + TAB + b"7.25" + ESC,
        "listed_table": ALT_T + ENTER + DOWN + ENTER + RIGHT + b"1.2.3" + CTRL_D + F1 + ESC,
        "xy_table": ALT_T + DOWN + ENTER + DOWN + ENTER + b"4" + TAB + b"9" + SHIFT_TAB
        + HOME + END + DEL + BS + ALT_A + ENTER + CTRL_D + b"t" + ESC,
        "evaluation": ALT_T + ENTER + DOWN + ENTER + ALT_A + ENTER + RIGHT * 5 + PGUP + PGDN
        + CTRL_D + LEFT + CTRL_RIGHT + ESC,
        "xy_plot": ALT_A + DOWN + ENTER + CTRL_D + ESC + b"\x1e" + ESC,
        "info_option": ALT_I + ALT_O + DOWN + ENTER + ALT_T + ESC + b"\x14" + b"\x17" + ESC,
        "long_name": ALT_T + ENTER + ENTER + b"n" * 130 + ENTER + b"1" + ESC,
        "odd_names": ALT_T + ENTER + ENTER + b"a/b" + ENTER + ALT_T + ENTER + ENTER + b".."
        + ENTER + ALT_T + ENTER + ENTER + b"\x01\x7f\xe1" + ENTER + b"5" + ESC,
        "folder_and_short": ALT_T + ENTER + DOWN + DOWN + DOWN + ENTER + ESC + ALT_T + DOWN
        + ENTER + DOWN + ENTER + ESC,
        "editor_menus": new_table + b"1" + ALT_T + ESC + ALT_O + ESC + ALT_A + ESC + b" ",
        "exit": b"-",
    }
    for name, keys in seeds.items():
        write("keys", name, keys)


def number_seeds():
    texts = ["12.5", "12.", ".5", ".", "1.2.3", " 7", "7 ", "", "3,5", "-", "+.", "1e63",
             "1e64", "-1E-63", "1e$3F", "$FFFFFFFF", "$100000000", "2147483647", "2147483648",
             "-2147483648", "  -0", "-0.0", "0x1F", "1e", "1e+", "9" * 320, "0." + "0" * 330 + "1"]
    for i, text in enumerate(texts):
        write("numbers", "text_%02d" % i, text.encode("latin-1"))


def csv_seeds():
    seeds = {
        "plain": "Zeit[min],Vol[25\u00b0C],Vol[35\u00b0C]\r\n00,0,0\r\n03,1.5,2\r\n06,3,4.25\r\n",
        "german_title": "Versuch 10b\r\nZeit[min];Vol[25\u00b0C];Vol[35\u00b0C]\r\n00;0;0\r\n"
                        "03;1,5;2\r\n",
        "quoted_header": "\"Zeit; min\",\"Vol; 25\"\"\"\n0,0\n3,1.5\n",
        "tabs_reordered": "06\t3\t4,25\n\n00\t0\t0\n",
        "xy": "Nr.,x-Wert,y1\n01,1,2\n38,5,1e1\n",
        "problems": "Zeit,a\n00,-1\n00,x\n99,1\n03,1,2,3,4\n",
    }
    for name, text in seeds.items():
        write("csv", name, text.encode("utf-8"))


def script_seeds():
    seeds = {
        "menus": "# open a table\nAlt-T Enter Down Enter snap table Esc\n\"-\"\n",
        "texts": "\"a \\\" b \\\\ #\" byte 0 byte 255 \"\u00e4\u00b0\" wait F10\n",
        "mouse": "click 1 1 click-px 639 479 drag-px 0 0 10 10 wheel -3 Ctrl-^ Shift-Tab\n",
        "bad": "Enter\nbyte 256\n",
    }
    for name, text in seeds.items():
        write("script", name, text.encode("utf-8"))


if __name__ == "__main__":
    sheet_seeds()
    key_seeds()
    number_seeds()
    csv_seeds()
    script_seeds()
    print("seeds written to", os.path.relpath(ROOT))
