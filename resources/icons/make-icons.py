#!/usr/bin/env python3
"""Draws the 16 x 16 file-type icons of the export formats as XPM files in this folder.

Every icon is the same sheet with a folded corner and a coloured band holding the format's
name in a 3 x 5 pixel font; only the band colour and the letters differ. Run it after changing
the table below; the XPM files it writes are the resources the library compiles in."""

import pathlib

# file stem, band colour, letters on the band
ICONS = [
    ("txt", "#5F6B73", "TXT"),
    ("csv", "#2E8B57", "CSV"),
    ("emf", "#7B4FA0", "EMF"),
    ("wmf", "#9C5FB5", "WMF"),
    ("bmp", "#D2691E", "BMP"),
    ("html", "#E0561B", "HTM"),
    ("xml", "#3C6E91", "XML"),
    ("xls", "#1D6F42", "XLS"),
    ("wk1", "#2A5DB0", "WK1"),
    ("wq1", "#8B1A3A", "WQ1"),
    ("rtf", "#2B579A", "RTF"),
    ("pdf", "#C4161C", "PDF"),
    ("tiff", "#00838F", "TIF"),
]

FONT = {
    "B": ["XX.", "X.X", "XX.", "X.X", "XX."],
    "C": [".XX", "X..", "X..", "X..", ".XX"],
    "D": ["XX.", "X.X", "X.X", "X.X", "XX."],
    "E": ["XXX", "X..", "XX.", "X..", "XXX"],
    "F": ["XXX", "X..", "XX.", "X..", "X.."],
    "H": ["X.X", "X.X", "XXX", "X.X", "X.X"],
    "I": ["XXX", ".X.", ".X.", ".X.", "XXX"],
    "K": ["X.X", "X.X", "XX.", "X.X", "X.X"],
    "L": ["X..", "X..", "X..", "X..", "XXX"],
    "M": ["X.X", "XXX", "X.X", "X.X", "X.X"],
    "P": ["XX.", "X.X", "XX.", "X..", "X.."],
    "Q": [".X.", "X.X", "X.X", "X.X", ".XX"],
    "R": ["XX.", "X.X", "XX.", "X.X", "X.X"],
    "S": [".XX", "X..", ".X.", "..X", "XX."],
    "T": ["XXX", ".X.", ".X.", ".X.", ".X."],
    "V": ["X.X", "X.X", "X.X", "X.X", ".X."],
    "W": ["X.X", "X.X", "X.X", "XXX", "X.X"],
    "X": ["X.X", "X.X", ".X.", "X.X", "X.X"],
    "1": [".X.", "XX.", ".X.", ".X.", "XXX"],
}

# The sheet: '#' outline, '.' paper, '-' ruled lines, ' ' transparent.
SHEET = [
    "  #########     ",
    "  #.......##    ",
    "  #.----..#.#   ",
    "  #.......#..#  ",
    "  #.----..####  ",
    "  #..........#  ",
    "  #.-------..#  ",
    "  #..........#  ",
    "  #..........#  ",
    "  #..........#  ",
    "  #..........#  ",
    "  #..........#  ",
    "  #..........#  ",
    "  #..........#  ",
    "  #..........#  ",
    "  ############  ",
]
BAND_TOP = 8   # rows 8 to 14 hold the band
BAND_BOTTOM = 14


def draw(letters):
    rows = [list(line) for line in SHEET]
    for y in range(BAND_TOP, BAND_BOTTOM + 1):
        for x in range(0, 15):
            rows[y][x] = "o"
    for i, letter in enumerate(letters):
        for dy, line in enumerate(FONT[letter]):
            for dx, bit in enumerate(line):
                if bit == "X":
                    rows[BAND_TOP + 1 + dy][2 + i * 4 + dx] = "."
    return ["".join(r) for r in rows]


def xpm(stem, colour, letters):
    palette = {" ": "None", "#": "#6E6E6E", ".": "#FFFFFF", "-": "#B4B4B4", "o": colour}
    lines = [f'"16 16 {len(palette)} 1",'] + [f'"{k} c {v}",' for k, v in palette.items()]
    pixels = draw(letters)
    lines += [f'"{row}",' for row in pixels[:-1]] + [f'"{pixels[-1]}"']
    body = "\n".join(lines)
    return f"/* XPM */\n// {letters} icon, drawn by make-icons.py.\nstatic const char* const {stem}_xpm[] = {{\n{body}}};\n"


for stem, colour, letters in ICONS:
    (pathlib.Path(__file__).parent / f"{stem}.xpm").write_text(xpm(stem, colour, letters))
