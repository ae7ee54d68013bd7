#!/usr/bin/env python3
"""Writes the chart's two display fonts as TrueType files and as C++ data.

The chart offers two display faces for digital read-outs: "Elektra", a
seven-segment LCD face, and "DS-Digital", a 5 x 7 dot-matrix LED face. Both
are drawn here from rectangles, so the fonts carry only straight outlines and
need no font tool. They cover the characters of a numeric read-out: the
digits, space, minus, plus, point, comma, colon and E.

Run from the repository root:
    python3 tools/make_chart_fonts.py
It rewrites chart/PlotChartFontData.cpp; the data is checked in so the build
needs no Python.
"""

import struct
import sys

UNITS = 1000
ASCENT = 800
DESCENT = 200

# ---------------------------------------------------------------- outlines

def rect(x0, y0, x1, y1):
    """One clockwise contour (TrueType fills clockwise outer contours)."""
    return [(x0, y0), (x0, y1), (x1, y1), (x1, y0)]


# Seven-segment face: segments a (top) to g (middle), advance 600.
SEG_L, SEG_R = (60, 125), (475, 540)
SEG_X = (130, 470)
SEGMENTS = {
    "a": rect(SEG_X[0], 630, SEG_X[1], 700),
    "g": rect(SEG_X[0], 315, SEG_X[1], 385),
    "d": rect(SEG_X[0], 0, SEG_X[1], 70),
    "f": rect(SEG_L[0], 390, SEG_L[1], 625),
    "b": rect(SEG_R[0], 390, SEG_R[1], 625),
    "e": rect(SEG_L[0], 75, SEG_L[1], 310),
    "c": rect(SEG_R[0], 75, SEG_R[1], 310),
}
SEVEN = {
    "0": "abcdef", "1": "bc", "2": "abdeg", "3": "abcdg", "4": "bcfg",
    "5": "acdfg", "6": "acdefg", "7": "abc", "8": "abcdefg", "9": "abcdfg",
    "E": "adefg", "-": "g",
}


def lcd_glyph(ch):
    """(advance, contours) of a character of the seven-segment face."""
    if ch in SEVEN:
        return 600, [SEGMENTS[s] for s in SEVEN[ch]]
    if ch == " ":
        return 600, []
    if ch == ".":
        return 200, [rect(65, 0, 135, 70)]
    if ch == ",":
        return 200, [rect(65, 0, 135, 70), rect(85, -110, 125, 0)]
    if ch == ":":
        return 200, [rect(65, 160, 135, 230), rect(65, 470, 135, 540)]
    if ch == "+":
        return 600, [rect(130, 315, 265, 385), rect(265, 180, 335, 520), rect(335, 315, 470, 385)]
    raise KeyError(ch)


# Dot-matrix face: 5 columns by 7 rows, dots of 80 units on a pitch of 100.
MATRIX = {
    "0": ["01110", "10001", "10011", "10101", "11001", "10001", "01110"],
    "1": ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
    "2": ["01110", "10001", "00001", "00010", "00100", "01000", "11111"],
    "3": ["11111", "00010", "00100", "00010", "00001", "10001", "01110"],
    "4": ["00010", "00110", "01010", "10010", "11111", "00010", "00010"],
    "5": ["11111", "10000", "11110", "00001", "00001", "10001", "01110"],
    "6": ["00110", "01000", "10000", "11110", "10001", "10001", "01110"],
    "7": ["11111", "00001", "00010", "00100", "01000", "01000", "01000"],
    "8": ["01110", "10001", "10001", "01110", "10001", "10001", "01110"],
    "9": ["01110", "10001", "10001", "01111", "00001", "00010", "01100"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "-": ["00000", "00000", "00000", "11111", "00000", "00000", "00000"],
    "+": ["00000", "00100", "00100", "11111", "00100", "00100", "00000"],
    " ": ["00000"] * 7,
}


def led_glyph(ch):
    if ch == ".":
        return 200, [rect(60, 0, 140, 80)]
    if ch == ",":
        return 200, [rect(60, 0, 140, 80), rect(60, -100, 140, -20)]
    if ch == ":":
        return 200, [rect(60, 200, 140, 280), rect(60, 400, 140, 480)]
    rows = MATRIX[ch]
    contours = []
    for r, row in enumerate(rows):
        y0 = (6 - r) * 100
        for c, bit in enumerate(row):
            if bit == "1":
                x0 = 60 + c * 100
                contours.append(rect(x0, y0, x0 + 80, y0 + 80))
    return 600, contours


CHARS = " +,-.0123456789:E"

# ---------------------------------------------------------------- tables

def glyf_entry(contours):
    if not contours:
        return b""
    xs = [x for c in contours for x, _ in c]
    ys = [y for c in contours for _, y in c]
    out = struct.pack(">hhhhh", len(contours), min(xs), min(ys), max(xs), max(ys))
    end = -1
    for c in contours:
        end += len(c)
        out += struct.pack(">H", end)
    out += struct.pack(">H", 0)  # no instructions
    points = [p for c in contours for p in c]
    out += bytes([0x01] * len(points))  # on-curve, 16-bit deltas
    px = py = 0
    xdata = ydata = b""
    for x, y in points:
        xdata += struct.pack(">h", x - px)
        ydata += struct.pack(">h", y - py)
        px, py = x, y
    out += xdata + ydata
    while len(out) % 4:
        out += b"\0"
    return out


def name_table(family, version):
    strings = {
        0: "Drawn for esctool's chart read-outs; free to use with it.",
        1: family,
        2: "Regular",
        3: family + " Regular " + version,
        4: family,
        5: "Version " + version,
        6: family.replace(" ", ""),
    }
    records = b""
    data = b""
    for nid, text in strings.items():
        raw = text.encode("utf-16-be")
        records += struct.pack(">HHHHHH", 3, 1, 0x409, nid, len(raw), len(data))
        data += raw
    header = struct.pack(">HHH", 0, len(strings), 6 + len(records))
    return header + records + data


def cmap_table(codes):
    """A Windows Unicode cmap (format 4), one segment per character."""
    segs = [(c, c, gid) for gid, c in codes] + [(0xFFFF, 0xFFFF, 0)]
    n = len(segs)
    search = 2 * (1 << (n.bit_length() - 1))
    body = struct.pack(">HHHH", n * 2, search, (search // 2).bit_length() - 1, 2 * n - search)
    body += b"".join(struct.pack(">H", e) for _, e, _ in segs) + b"\0\0"
    body += b"".join(struct.pack(">H", s) for s, _, _ in segs)
    body += b"".join(struct.pack(">H", (g - s) & 0xFFFF if s != 0xFFFF else 1) for s, _, g in segs)
    body += b"\0\0" * n
    sub = struct.pack(">HHH", 4, 6 + len(body), 0) + body
    return struct.pack(">HHHHI", 0, 1, 3, 1, 12) + sub


def checksum(data):
    data += b"\0" * (-len(data) % 4)
    return sum(struct.unpack(">%dI" % (len(data) // 4), data)) & 0xFFFFFFFF


def build_font(family, glyph_of):
    glyphs = [(500, [rect(50, 0, 450, 700), ])]  # .notdef: a plain block
    codes = []
    for ch in CHARS:
        codes.append((len(glyphs), ord(ch)))
        glyphs.append(glyph_of(ch))
    glyf = b""
    loca = []
    for _, contours in glyphs:
        loca.append(len(glyf))
        glyf += glyf_entry(contours)
    loca.append(len(glyf))
    all_pts = [p for _, cs in glyphs for c in cs for p in c]
    xmin = min(x for x, _ in all_pts)
    ymin = min(y for _, y in all_pts)
    xmax = max(x for x, _ in all_pts)
    ymax = max(y for _, y in all_pts)
    adv_max = max(a for a, _ in glyphs)
    max_pts = max(sum(len(c) for c in cs) for _, cs in glyphs)
    max_cont = max(len(cs) for _, cs in glyphs)

    def lsb(cs):
        return min((x for c in cs for x, _ in c), default=0)

    tables = {}
    tables[b"head"] = struct.pack(
        ">IIIIHHqqhhhhHHhhh", 0x00010000, 0x00010000, 0, 0x5F0F3CF5, 0x000B,
        UNITS, 0, 0, xmin, ymin, xmax, ymax, 0, 8, 2, 1, 0) + b"\0\0"
    tables[b"head"] = tables[b"head"][:54]
    tables[b"hhea"] = struct.pack(
        ">IhhhHhhhhhhhhhhhH", 0x00010000, ASCENT, -DESCENT, 0, adv_max,
        min(lsb(cs) for _, cs in glyphs), 0, xmax, 1, 0, 0, 0, 0, 0, 0, 0,
        len(glyphs))
    tables[b"maxp"] = struct.pack(">IHHHHHHHHHHHHHH", 0x00010000, len(glyphs),
                                  max_pts, max_cont, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0)
    tables[b"hmtx"] = b"".join(struct.pack(">Hh", a, lsb(cs)) for a, cs in glyphs)
    tables[b"loca"] = b"".join(struct.pack(">I", o) for o in loca)
    tables[b"glyf"] = glyf
    tables[b"cmap"] = cmap_table(codes)
    tables[b"name"] = name_table(family, "1.0")
    tables[b"post"] = struct.pack(">IIhhIIIII", 0x00030000, 0, -100, 50, 0, 0, 0, 0, 0)
    tables[b"OS/2"] = struct.pack(
        ">HhHHH" + "h" * 10 + "h" + "10s" + "IIII" + "4s" + "HHH" + "hhhHH" + "II",
        1, 560, 400, 5, 0, 650, 700, 0, 140, 650, 700, 0, 480, 50, 250, 0,
        b"\0" * 10, 1, 0, 0, 0, b"ESCT", 0x40, ord(CHARS[0]), ord(CHARS[-1]),
        ASCENT, -DESCENT, 0, ASCENT, DESCENT, 1, 0)

    tags = sorted(tables)
    n = len(tags)
    search = 16 * (1 << (n.bit_length() - 1))
    out = struct.pack(">IHHHH", 0x00010000, n, search, (search // 16).bit_length() - 1,
                      n * 16 - search)
    offset = 12 + 16 * n
    body = b""
    for tag in tags:
        data = tables[tag]
        out += struct.pack(">4sIII", tag, checksum(data), offset + len(body), len(data))
        body += data + b"\0" * (-len(data) % 4)
    font = bytearray(out + body)
    head_at = 12 + 16 * tags.index(b"head")
    head_offset = struct.unpack(">I", font[head_at + 8:head_at + 12])[0]
    adjust = (0xB1B0AFBA - checksum(bytes(font))) & 0xFFFFFFFF
    font[head_offset + 8:head_offset + 12] = struct.pack(">I", adjust)
    return bytes(font)


def cpp_array(name, data):
    lines = []
    for i in range(0, len(data), 16):
        lines.append("    " + ", ".join("0x%02X" % b for b in data[i:i + 16]) + ",")
    return ("const unsigned char %s[%d] = {\n" % (name, len(data)) + "\n".join(lines) + "\n};\n")


def main():
    lcd = build_font("Elektra", lcd_glyph)
    led = build_font("DS-Digital", led_glyph)
    if len(sys.argv) > 1:  # also write the font files, e.g. to look at them
        with open(sys.argv[1] + "/elektra.ttf", "wb") as f:
            f.write(lcd)
        with open(sys.argv[1] + "/ds-digital.ttf", "wb") as f:
            f.write(led)
    with open("chart/PlotChartFontData.cpp", "w") as f:
        f.write("// Generated by tools/make_chart_fonts.py; edit the script, not this file.\n")
        f.write('#include "chart/PlotChartFontData.h"\n\n')
        f.write(cpp_array("PlotLcdFontData", lcd))
        f.write("const unsigned PlotLcdFontSize = sizeof PlotLcdFontData;\n\n")
        f.write(cpp_array("PlotLedFontData", led))
        f.write("const unsigned PlotLedFontSize = sizeof PlotLedFontData;\n")


if __name__ == "__main__":
    main()
