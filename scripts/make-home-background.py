#!/usr/bin/env python3
"""Draws the Home page's background picture (app/assets/images/contact_bg.jpg).

A quiet light picture the coloured tiles stand out on: a soft grey-blue
gradient with a few large translucent rings and a faint diagonal pattern.
Pure Python: writes a PPM and turns it into a JPEG with netpbm's pnmtojpeg
(or ImageMagick's convert when pnmtojpeg is missing).

    scripts/make-home-background.py [OUT.jpg]
"""
import math
import os
import shutil
import subprocess
import sys
import tempfile

W, H = 1280, 800
TOP = (0xF3, 0xF5, 0xF7)
BOTTOM = (0xD9, 0xE0, 0xE6)
RING = (0x67, 0x3A, 0xB7)  # the app's purple, very faint
RINGS = [  # centre x, centre y, radius, width, strength
    (1100, 120, 260, 36, 0.06),
    (1180, 640, 180, 24, 0.05),
    (140, 700, 320, 44, 0.05),
    (420, 80, 120, 14, 0.04),
]


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def pixel(x, y):
    # Vertical gradient with a slight diagonal lean.
    t = min(1.0, max(0.0, (y / H) * 0.8 + (x / W) * 0.2))
    c = mix(TOP, BOTTOM, t)
    # Faint diagonal lines every 48 px.
    d = (x + y) % 48
    if d < 2:
        c = mix(c, (255, 255, 255), 0.35)
    # Rings with soft edges.
    for cx, cy, r, w, s in RINGS:
        dist = abs(math.hypot(x - cx, y - cy) - r)
        if dist < w:
            edge = 1.0 - dist / w
            c = mix(c, RING, s * edge * edge)
    return tuple(int(round(v)) for v in c)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(__file__), "..", "app", "assets", "images", "contact_bg.jpg")
    rows = bytearray()
    for y in range(H):
        for x in range(W):
            rows.extend(pixel(x, y))
    with tempfile.TemporaryDirectory() as tmp:
        ppm = os.path.join(tmp, "bg.ppm")
        with open(ppm, "wb") as f:
            f.write(b"P6\n%d %d\n255\n" % (W, H))
            f.write(rows)
        if shutil.which("pnmtojpeg"):
            with open(out, "wb") as f:
                subprocess.run(["pnmtojpeg", "--quality=88", "--optimize", ppm], stdout=f, check=True)
        else:
            subprocess.run(["convert", ppm, "-quality", "88", out], check=True)
    print(out)


if __name__ == "__main__":
    main()
