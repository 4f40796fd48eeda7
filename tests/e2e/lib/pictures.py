#!/usr/bin/env python3
"""Reads the game's screenshots (8-bit RGB PNG) for the window end-to-end tests, with no imaging library.
   pictures.py differ A.png B.png x0 y0 x1 y1   exit 0 when the region (fractions of the picture) differs
                                                 by at least 20 in some colour channel's mean
   pictures.py hud A.png                        exit 0 when the picture is not one flat colour and its top
                                                 HUD strip differs from the middle of the view
"""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, w, h = 8, b"", 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            w, h, depth, color = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and color == 2, "expected 8-bit RGB"
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride, rows, prev = w * 3, [], bytearray(w * 3)
    for y in range(h):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 3] if i >= 3 else 0
            b = prev[i]
            c = prev[i - 3] if i >= 3 else 0
            if f == 1: line[i] = (line[i] + a) & 255
            elif f == 2: line[i] = (line[i] + b) & 255
            elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return w, h, rows

def mean(rows, w, y0, y1, x0, x1):
    total, n = [0, 0, 0], 0
    for y in range(y0, y1, 2):
        for x in range(x0, x1, 2):
            for k in range(3): total[k] += rows[y][x * 3 + k]
            n += 1
    return [t / n for t in total]


def region_mean(path, x0, y0, x1, y1):
    w, h, rows = read_png(path)
    return mean(rows, w, int(h * y0), int(h * y1), int(w * x0), int(w * x1))


def check_hud(path):
    w, h, rows = read_png(path)
    colours = {bytes(rows[y][x * 3:x * 3 + 3]) for y in range(0, h, 4) for x in range(0, w, 4)}
    if len(colours) < 200:
        sys.exit(f"only {len(colours)} colours: a flat picture")
    hud = mean(rows, w, int(h * 0.01), int(h * 0.1), int(w * 0.05), int(w * 0.95))
    view = mean(rows, w, int(h * 0.3), int(h * 0.6), int(w * 0.35), int(w * 0.65))
    if max(abs(a - b) for a, b in zip(hud, view)) < 20:
        sys.exit(f"the HUD strip {hud} looks like the view {view}")


if __name__ == "__main__":
    if len(sys.argv) == 8 and sys.argv[1] == "differ":
        box = [float(v) for v in sys.argv[4:8]]
        a = region_mean(sys.argv[2], *box)
        b = region_mean(sys.argv[3], *box)
        if max(abs(p - q) for p, q in zip(a, b)) < 20:
            sys.exit(f"the region looks the same: {a} and {b}")
    elif len(sys.argv) == 3 and sys.argv[1] == "hud":
        check_hud(sys.argv[2])
    else:
        sys.exit(__doc__)
