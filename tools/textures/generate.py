#!/usr/bin/env python3
"""Writes the house's simple textures to content/textures/*.png.

Pure Python (zlib PNG writer in tools/pylib). Every texture tiles seamlessly and comes from a
fixed seed, so a rerun writes the same bytes.

    python3 tools/textures/generate.py [name ...]
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(HERE, "..", "pylib"))

from png import clamp8, write_png  # noqa: E402

OUT = os.path.join(ROOT, "content", "textures")


def hash01(x, y, seed):
    """Integer lattice hash to [0, 1)."""
    h = (x * 374761393 + y * 668265263 + seed * 1442695041) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFFFF) / float(0x1000000)


def noise(u, v, fx, fy, seed):
    """Tileable value noise; u, v in [0, 1); fx, fy lattice cells across the tile."""
    x, y = u * fx, v * fy
    x0, y0 = int(math.floor(x)), int(math.floor(y))
    tx, ty = x - x0, y - y0
    tx, ty = tx * tx * (3 - 2 * tx), ty * ty * (3 - 2 * ty)

    def g(i, j):
        return hash01(i % fx, j % fy, seed)

    a = g(x0, y0) + (g(x0 + 1, y0) - g(x0, y0)) * tx
    b = g(x0, y0 + 1) + (g(x0 + 1, y0 + 1) - g(x0, y0 + 1)) * tx
    return a + (b - a) * ty


def fbm(u, v, fx, fy, seed, octaves=4):
    total, amp, norm = 0.0, 1.0, 0.0
    for o in range(octaves):
        total += amp * noise(u, v, fx << o, fy << o, seed + o * 31)
        norm += amp
        amp *= 0.5
    return total / norm


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def shade(c, k):
    return tuple(x * k for x in c)


def render(size, fn):
    rows = []
    for y in range(size):
        row = bytearray()
        v = y / size
        for x in range(size):
            r, g, b = fn(x, y, x / size, v)
            row += bytes((clamp8(r), clamp8(g), clamp8(b)))
        rows.append(row)
    return rows


# ----------------------------------------------------------------------------- textures
def planks(size, count, base, dark, seed, gap=(28, 20, 14), stagger=True):
    ph = size // count

    def fn(x, y, u, v):
        k = y // ph
        if y % ph == 0:
            return gap
        shift = (hash01(k, 0, seed) * size) if stagger else 0
        xx = (x + shift) % size
        if stagger and int(xx) in (0, size // 2):
            return gap
        tint = 0.82 + 0.3 * hash01(k, 7, seed)
        grain = fbm(u, v, 2, count * 6, seed + k)
        ring = 0.5 + 0.5 * math.sin(grain * 18.0 + k)
        c = mix(dark, base, 0.55 + 0.45 * ring * grain)
        return shade(c, tint)

    return render(size, fn)


def wood_floor():
    return planks(128, 8, (150, 104, 66), (86, 56, 34), 11)


def wood_boards():
    return planks(128, 5, (128, 112, 92), (70, 60, 48), 23, gap=(20, 18, 16))


def wood_siding():
    size, count = 128, 8
    ph = size // count

    def fn(x, y, u, v):
        k = y // ph
        lip = y % ph
        n = fbm(u, v, 4, 16, 41)
        base = shade((120, 36, 28), 0.85 + 0.25 * n)
        if lip < 2:
            return shade(base, 0.45)
        return shade(base, 1.0 - 0.25 * lip / ph + 0.1 * hash01(k, 3, 41))

    return render(size, fn)


def wallpaper():
    size = 128

    def fn(x, y, u, v):
        n = fbm(u, v, 4, 4, 57)
        base = (182, 176, 150)
        stripe = 1.0 if (x // 8) % 2 == 0 else 0.93
        # a small diamond every 16 px
        cx, cy = (x % 16) - 8, (y % 16) - 8
        motif = 0.86 if abs(cx) + abs(cy) <= 3 and (x // 16 + y // 16) % 2 == 0 else 1.0
        stain = 0.8 + 0.2 * n
        return shade(base, stripe * motif * stain)

    return render(size, fn)


def concrete():
    def fn(x, y, u, v):
        n = fbm(u, v, 4, 4, 71, 5)
        speck = 0.85 if hash01(x, y, 72) > 0.97 else 1.0
        g = 70 + 70 * n
        return (g * speck, g * speck, g * 0.97 * speck)

    return render(128, fn)


def tiles():
    def fn(x, y, u, v):
        if x % 32 < 2 or y % 32 < 2:
            return (60, 58, 52)
        k = (x // 32 + y // 32) % 2
        n = fbm(u, v, 4, 4, 83)
        base = (196, 190, 176) if k == 0 else (120, 128, 124)
        return shade(base, 0.85 + 0.15 * n)

    return render(128, fn)


def grass():
    def fn(x, y, u, v):
        n = fbm(u, v, 4, 4, 97, 5)
        blade = hash01(x, y // 3, 98)
        c = mix((28, 44, 20), (64, 92, 38), n)
        if blade > 0.9:
            c = shade(c, 1.25)
        elif blade < 0.08:
            c = shade(c, 0.7)
        return c

    return render(128, fn)


def gravel():
    size, cell = 128, 6
    cells = size // cell + 1

    def fn(x, y, u, v):
        # nearest of a jittered grid of pebbles, wrapped so the tile repeats
        best, shadeval = 9e9, 0.5
        cx, cy = x // cell, y // cell
        for j in (-1, 0, 1):
            for i in (-1, 0, 1):
                gi, gj = (cx + i) % (size // cell), (cy + j) % (size // cell)
                px = (cx + i) * cell + hash01(gi, gj, 111) * cell
                py = (cy + j) * cell + hash01(gi, gj, 112) * cell
                d = (px - x) ** 2 + (py - y) ** 2
                if d < best:
                    best, shadeval = d, hash01(gi, gj, 113)
        g = 80 + 90 * shadeval - min(40, best * 2.2)
        return (g, g * 0.97, g * 0.92)

    del cells
    return render(size, fn)


def roof_shingles():
    def fn(x, y, u, v):
        row = y // 8
        off = 8 if row % 2 else 0
        if y % 8 == 7 or (x + off) % 16 == 0:
            return (18, 16, 16)
        n = hash01((x + off) // 16, row, 131)
        return shade((58, 52, 50), 0.8 + 0.4 * n)

    return render(64, fn)


def bark():
    def fn(x, y, u, v):
        n = fbm(u, v, 16, 2, 151)
        return shade((74, 56, 40), 0.55 + 0.7 * n)

    return render(64, fn)


def leaves():
    def fn(x, y, u, v):
        n = fbm(u, v, 8, 8, 171)
        return mix((12, 26, 14), (40, 70, 34), n)

    return render(64, fn)


def stone():
    def fn(x, y, u, v):
        row = y // 16
        off = 12 if row % 2 else 0
        if y % 16 < 1 or (x + off) % 24 < 1:
            return (34, 34, 36)
        n = fbm(u, v, 8, 8, 191)
        k = hash01((x + off) // 24, row, 192)
        return shade((110, 108, 104), 0.6 + 0.3 * n + 0.2 * k)

    return render(64, fn)


def metal():
    def fn(x, y, u, v):
        n = fbm(u, v, 1, 16, 211)
        return shade((104, 108, 112), 0.75 + 0.35 * n)

    return render(64, fn)


def backdrop():
    def fn(x, y, u, v):
        n = fbm(u, v, 4, 2, 233, 5)
        top, bottom = (10, 12, 20), (46, 30, 34)
        c = mix(top, bottom, v ** 1.5)
        return shade(c, 0.75 + 0.5 * n)

    return render(128, fn)


TEXTURES = {
    "wood_floor": wood_floor, "wood_boards": wood_boards, "wood_siding": wood_siding, "wallpaper": wallpaper,
    "concrete": concrete, "tiles": tiles, "grass": grass, "gravel": gravel, "roof_shingles": roof_shingles,
    "bark": bark, "leaves": leaves, "stone": stone, "metal": metal, "backdrop": backdrop,
}


# ----------------------------------------------------------------------------- with alpha
def disc(size, inner, outer, soft=1.5):
    """White pixels whose alpha is 1 between radii inner and outer (fractions of the half size),
    with a soft edge of `soft` pixels, so the screen tint gives the colour."""
    rows = []
    half = size / 2
    for y in range(size):
        row = bytearray()
        for x in range(size):
            r = math.hypot(x + 0.5 - half, y + 0.5 - half)
            a = min(1.0, max(0.0, (outer * half - r) / soft + 0.5), max(0.0, (r - inner * half) / soft + 0.5))
            row += bytes((255, 255, 255, clamp8(255 * a)))
        rows.append(row)
    return rows


def switch(on, w=128, h=64, soft=1.5):
    """An on/off switch for the option screen: a rounded track (green when on, grey when off)
    with a light knob at the right (on) or the left (off)."""
    track = (70, 160, 90) if on else (95, 95, 100)
    knob = (235, 235, 230)
    r = h / 2 - 2
    kx = w - h / 2 if on else h / 2
    rows = []
    for y in range(h):
        row = bytearray()
        for x in range(w):
            px, py = x + 0.5, y + 0.5
            cx = min(max(px, h / 2), w - h / 2)  # nearest point on the track's centre line
            d_track = math.hypot(px - cx, py - h / 2)
            a = min(1.0, max(0.0, (r - d_track) / soft + 0.5))
            k = min(1.0, max(0.0, (r - 5 - math.hypot(px - kx, py - h / 2)) / soft + 0.5))
            c = mix(track, knob, k)
            row += bytes((clamp8(c[0]), clamp8(c[1]), clamp8(c[2]), clamp8(255 * a)))
        rows.append(row)
    return rows


def rounded_box(w, h, radius, fill, border, border_px=3, soft=1.5):
    """A menu button: a rounded rectangle filled with `fill` inside a `border` rim."""
    rows = []
    for y in range(h):
        row = bytearray()
        for x in range(w):
            px, py = x + 0.5, y + 0.5
            qx = max(abs(px - w / 2) - (w / 2 - radius), 0.0)
            qy = max(abs(py - h / 2) - (h / 2 - radius), 0.0)
            d = math.hypot(qx, qy) - radius  # signed distance to the rim, negative inside
            a = min(1.0, max(0.0, -d / soft + 0.5))
            rim = min(1.0, max(0.0, (d + border_px) / soft + 0.5))
            c = mix(fill, border, rim)
            row += bytes((clamp8(c[0]), clamp8(c[1]), clamp8(c[2]), clamp8(255 * a)))
        rows.append(row)
    return rows


def head(facing, size=128, soft=1.5):
    """The menu's watcher: a dark hooded head whose two pale eyes look right (+1) or left (-1)."""
    rows = []
    cx, cy, r = size / 2, size * 0.55, size * 0.36
    eyes = [(cx + facing * size * 0.13 - size * 0.09, cy - size * 0.02), (cx + facing * size * 0.13 + size * 0.09, cy - size * 0.02)]
    for y in range(size):
        row = bytearray()
        for x in range(size):
            px, py = x + 0.5, y + 0.5
            hood = math.hypot((px - cx) / 1.0, (py - cy) / 1.15)
            a = min(1.0, max(0.0, (r - hood) / soft + 0.5))
            shoulders = min(1.0, max(0.0, (py - size * 0.86) / soft + 0.5)) * min(1.0, max(0.0, (size * 0.47 - abs(px - cx)) / soft + 0.5))
            a = max(a, shoulders) if py < size - 2 else 0.0  # a clear last row: no bleed when tiled
            c = (58, 50, 56)
            for ex, ey in eyes:
                e = min(1.0, max(0.0, (size * 0.035 - math.hypot(px - ex, (py - ey) * 1.6)) / soft + 0.5))
                c = mix(c, (235, 225, 190), e)
            row += bytes((clamp8(c[0]), clamp8(c[1]), clamp8(c[2]), clamp8(255 * a)))
        rows.append(row)
    return rows


def beartrap(open_, w=160, h=96, soft=1.5):
    """The menu's bear trap seen from the side: a base plate and two toothed jaws, spread open or
    shut together."""
    metal = (120, 118, 112)
    rows = []
    for y in range(h):
        row = bytearray()
        for x in range(w):
            px, py = x + 0.5, h - (y + 0.5)  # py up from the bottom
            a = 0.0
            if abs(px - w / 2) < w * 0.42 and 2 < py < h * 0.12:
                a = 1.0  # base plate
            for side in (-1, 1):
                # a jaw is an arc around the hinge at the plate's middle
                hx, hy = w / 2, h * 0.1
                ang = math.atan2(py - hy, (px - hx) * side)
                rad = math.hypot(px - hx, py - hy)
                lo, hi = (0.15, 1.2) if open_ else (1.25, 1.57)
                if lo <= ang <= hi and abs(rad - w * 0.36) < 4:
                    a = 1.0
                # teeth along the jaw's tip
                tip = hi
                if abs(ang - tip) < 0.5 and w * 0.2 < rad < w * 0.36 and (int(rad / 6) % 2 == 0) and abs(ang - tip) < 0.08:
                    a = 1.0
            row += bytes((metal[0], metal[1], metal[2], clamp8(255 * a)))
        rows.append(row)
    return rows


def mist(w=256, h=128):
    """A soft grey mist (alpha from tileable noise) that covers the menu for its first seconds."""
    rows = []
    for y in range(h):
        row = bytearray()
        for x in range(w):
            n = fbm(x / w, y / h, 4, 2, 71)
            row += bytes((200, 200, 205, clamp8(255 * min(1.0, max(0.0, n * 1.4 - 0.15)))))
        rows.append(row)
    return rows


# --- player: the crouch button's two postures ---
def figure(size, parts, soft=1.5):
    """White pixels, opaque inside a union of capsules (x0, y0, x1, y1, radius in fractions of
    the size, y down), so the screen tint gives the colour."""
    rows = []
    for y in range(size):
        row = bytearray()
        for x in range(size):
            px, py = (x + 0.5) / size, (y + 0.5) / size
            d = 1.0
            for x0, y0, x1, y1, r in parts:
                dx, dy = x1 - x0, y1 - y0
                t = max(0.0, min(1.0, ((px - x0) * dx + (py - y0) * dy) / (dx * dx + dy * dy or 1)))
                d = min(d, math.hypot(px - x0 - t * dx, py - y0 - t * dy) - r)
            row += bytes((255, 255, 255, clamp8(255 * min(1.0, max(0.0, 0.5 - d * size / soft)))))
        rows.append(row)
    return rows


STANDING = [(0.5, 0.16, 0.5, 0.16, 0.09), (0.5, 0.32, 0.5, 0.58, 0.075), (0.47, 0.6, 0.43, 0.9, 0.05),
            (0.53, 0.6, 0.57, 0.9, 0.05), (0.44, 0.34, 0.36, 0.56, 0.04), (0.56, 0.34, 0.64, 0.56, 0.04)]
CROUCHED = [(0.42, 0.42, 0.42, 0.42, 0.09), (0.5, 0.55, 0.6, 0.7, 0.075), (0.6, 0.72, 0.42, 0.78, 0.05),
            (0.42, 0.78, 0.44, 0.9, 0.05), (0.62, 0.74, 0.66, 0.9, 0.05), (0.5, 0.58, 0.4, 0.72, 0.04)]

# the hide buttons: lying down (the figure on its side, low)
LYING = [(0.16, 0.62, 0.16, 0.62, 0.09), (0.32, 0.64, 0.58, 0.64, 0.075), (0.6, 0.61, 0.88, 0.6, 0.05),
         (0.6, 0.67, 0.88, 0.7, 0.05), (0.1, 0.78, 0.9, 0.78, 0.025)]


# --- the day cycle: the day texts (5x7 glyphs, scaled up, with a dark rim so they read on any view) ---
def words(text, scale=12, pad=16):
    from png import FONT
    w = len(text) * 6 * scale - scale + 2 * pad
    h = 7 * scale + 2 * pad
    ink = [[0] * w for _ in range(h)]
    for i, ch in enumerate(text.upper()):
        for gy, bits in enumerate(FONT.get(ch, FONT["?"])):
            for gx in range(5):
                if bits & (0x10 >> gx):
                    x0, y0 = pad + (i * 6 + gx) * scale, pad + gy * scale
                    for y in range(y0, y0 + scale):
                        for x in range(x0, x0 + scale):
                            ink[y][x] = 1
    rim = max(2, scale // 3)
    rows = []
    for y in range(h):
        row = bytearray()
        for x in range(w):
            if ink[y][x]:
                row += bytes((235, 225, 215, 255))
                continue
            near = any(ink[yy][xx] for yy in range(max(0, y - rim), min(h, y + rim + 1))
                       for xx in range(max(0, x - rim), min(w, x + rim + 1)))
            row += bytes((0, 0, 0, 200 if near else 0))
        rows.append(row)
    return rows


DAY_TEXTS = {"day_text_%d" % d: "Day %d" % d for d in range(1, 7)}
DAY_TEXTS["day_text_5_last"] = "Day 5 - the last day"

ALPHA_TEXTURES = {
    "stick_knob": lambda: disc(128, 0.0, 0.98),
    "stick_ring": lambda: disc(128, 0.86, 0.98),
    "option_on": lambda: switch(True),
    "option_off": lambda: switch(False),
    "menu_button": lambda: rounded_box(256, 64, 14, (34, 30, 30), (190, 176, 150)),
    "menu_head_r": lambda: head(1),
    "menu_head_l": lambda: head(-1),
    "menu_beartrap_open": lambda: beartrap(True),
    "menu_beartrap_closed": lambda: beartrap(False),
    "menu_mist": lambda: mist(),
    "crouch_stand": lambda: figure(128, STANDING),
    "crouch_crouched": lambda: figure(128, CROUCHED),
    "hide_lie": lambda: figure(128, LYING),
}
ALPHA_TEXTURES.update({name: (lambda t=text: words(t, 12 if len(t) < 8 else 7)) for name, text in DAY_TEXTS.items()})


def main(names):
    os.makedirs(OUT, exist_ok=True)
    for name in names or sorted(TEXTURES) + sorted(ALPHA_TEXTURES):
        if name in ALPHA_TEXTURES:
            rows = ALPHA_TEXTURES[name]()
            write_png(os.path.join(OUT, name + ".png"), len(rows[0]) // 4, len(rows), rows, channels=4)
        else:
            rows = TEXTURES[name]()
            write_png(os.path.join(OUT, name + ".png"), len(rows[0]) // 3, len(rows), rows)
        print("wrote content/textures/%s.png" % name)


if __name__ == "__main__":
    main(sys.argv[1:])
