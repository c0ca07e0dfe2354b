"""The saloons: everything the scene files name. Seven saloon designs, one per stretch of the
story, the Last Chance growing richer as Dolly prospers: the plank shack she finds, done up in
adobe with her first takings, the livery stable where she pours while the burnt Last Chance is
rebuilt, the new Last Chance that opens after it, the same walled in logs and stone against
another fire, refitted in stained glass and parquet, and dressed in velvet for the first train:
floor tiles (with lettered variants), wall
pictures with their upper and lower strips, windows, the door frame and the doors
(saloondoors.py), the view outside, the bar pieces, taps, sinks, cash registers, the piano
corner, decorations, and the tables and chairs with their shadows.

Pictures are drawn at screen size in the saloon palette: dark 2 px outlines, flat colour with one
soft shade and one highlight. Everything is deterministic (fixed seeds).

    saloons            (pack.txt line: writes every picture into the pack)
"""

import math
import os
import random

import cairo

from art import (BRASS, BRASS_DARK, BRASS_LIGHT, CREAM, DUST_ORANGE, FELT_GREEN, GREY, GREY_DARK,
                 GREY_LIGHT, OUTLINE, PARCHMENT, SUNSET_RED, WOOD, WOOD_DARK, WOOD_LIGHT,
                 PeriodicNoise, fill_stroke, mix, rgb, rounded_rect, star_path, wood_grain)
import saloondoors
from saloonkit import ellipse, hgrad, light, pic, rect, shade, vgrad

FLOOR_START = 190      # every design's floor line (the scene files give it)

# ---------------------------------------------------------------- designs

# Per design: wall colours and pattern, floor, window and outside looks. The numbers are the tile
# set, wall set, door frame number of the scene files.
DESIGNS = {
    1: dict(name="spur", wall="planks", wall_c=rgb("9a6a3c"), trim=rgb("6e4424"),
            floor="boards", floor_c=rgb("a0703e"), variants=3, window="plain",
            sky=(rgb("8fc4e8"), rgb("f3dca0")), ground=rgb("d9b27a"), hills=rgb("c98a52"),
            bar=rgb("8a5a30"), top=rgb("a87848")),
    2: dict(name="mesa", wall="adobe", wall_c=rgb("e0b888"), trim=rgb("8a5a30"),
            floor="terracotta", floor_c=rgb("c0643a"), variants=3, window="arched",
            sky=(rgb("7fb6e0"), rgb("f6c98a")), ground=rgb("dca470"), hills=rgb("b8553a"),
            bar=rgb("9a6a3c"), top=rgb("7a4a28")),
    # The old livery stable: weathered board walls, straw on a dirt floor, open hatches for
    # windows, barn doors, and a plank laid on two barrels for a bar.
    3: dict(name="stable", wall="barn", wall_c=rgb("7e5a3a"), trim=rgb("5a3a22"),
            floor="straw", floor_c=rgb("c8a048"), variants=3, window="hatch",
            sky=(rgb("79aee0"), rgb("f0d8a0")), ground=rgb("cfa56c"), hills=rgb("8a9a70"),
            bar=rgb("8a6a44"), top=rgb("a8875a")),
    # The new Last Chance, rebuilt after the fire.
    4: dict(name="newchance", wall="damask", wall_c=rgb("8e2a24"), stripe=rgb("b8862e"),
            trim=rgb("4a2612"), floor="dark", floor_c=rgb("6e4424"), variants=3,
            window="curtain", curtain=rgb("d4a437"), sky=(rgb("e08a4a"), rgb("f6d27a")),
            ground=rgb("c78a56"), hills=rgb("8e3f2e"), bar=rgb("5a2a16"), top=rgb("7a3a1e")),
    # The Last Chance walled in logs and stone, with a plank gate for a door (days 21 to 30).
    5: dict(name="ridge", wall="logs", wall_c=rgb("8a5a32"), trim=rgb("6d6a66"),
            floor="flags", floor_c=rgb("9d958a"), variants=3, window="shutters",
            shutter=rgb("3f6a4a"), sky=(rgb("c86a48"), rgb("f2b46a")), ground=rgb("b88a5e"),
            hills=rgb("6a4a50"), bar=rgb("6a4a2a"), top=rgb("8a6a48")),
    # Refitted in stained glass, parquet and chandeliers (days 31 to 40).
    6: dict(name="palace", wall="damask", wall_c=rgb("2f5a5a"), stripe=rgb("c89a3a"),
            trim=rgb("3a2010"), floor="parquet", floor_c=rgb("a06a36"), variants=2,
            window="stained", sky=(rgb("5a4a7a"), rgb("e88a5a")), ground=rgb("a07a5a"),
            hills=rgb("4a3050"), bar=rgb("4a2210"), top=rgb("6a3418")),
    # Dressed in velvet, marble and brass for the first train (days 41 to 45).
    7: dict(name="star", wall="velvet", wall_c=rgb("5a1a2a"), stripe=rgb("d4a437"),
            trim=rgb("2a1208"), floor="checker", floor_c=rgb("e8dcc0"), variants=1,
            window="stained", sky=(rgb("141a3a"), rgb("3a3a6a")), ground=rgb("5a4a48"),
            hills=rgb("20182a"), bar=rgb("3a1608"), top=rgb("5a2a10"), night=True),
}


class Out:
    def __init__(self, out_dir):
        self.out_dir = out_dir

    def save(self, s, name):
        s.flush()
        s.write_to_png(os.path.join(self.out_dir, name + ".png"))

    def text(self, name, text):
        with open(os.path.join(self.out_dir, name), "w") as f:
            f.write(text)


def shadow_ellipse(ctx, cx, cy, rx, ry, alpha=0.35):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(rx, ry)
    g = cairo.RadialGradient(0, 0, 0.2, 0, 0, 1)
    g.add_color_stop_rgba(0, 0, 0, 0, alpha)
    g.add_color_stop_rgba(1, 0, 0, 0, 0)
    ctx.set_source(g)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.fill()
    ctx.restore()


# ---------------------------------------------------------------- floors

def floor_tiles(out, n, d):
    """Tiles of 96 x 32 (boards run across the room), or 64 x 32 for stone and tiles."""
    style, base = d["floor"], d["floor_c"]
    count = d["variants"]
    names = ["piso_%d" % n] if count == 1 else ["piso_%d_%s" % (n, "abc"[k]) for k in range(count)]
    for k, name in enumerate(names):
        rng = random.Random(n * 100 + k)
        if style in ("boards", "dark"):
            w, h = 96, 32
            s, ctx = pic(w, h)
            for row in range(2):
                c = mix(base, WOOD_DARK if (row + k) % 2 else WOOD_LIGHT, 0.12 + 0.08 * rng.random())
                wood_grain(ctx, 0, row * 16, w, 16, c, seed=n * 31 + k * 7 + row, period=96,
                           strength=0.2)
                ctx.set_source_rgb(*shade(base, 0.55))
                ctx.set_line_width(1.5)
                ctx.move_to(0, row * 16 + 15.25)
                ctx.line_to(w, row * 16 + 15.25)
                ctx.stroke()
                joint = rng.randint(20, 76) if row == k % 2 else None
                if joint:
                    ctx.move_to(joint + 0.5, row * 16)
                    ctx.line_to(joint + 0.5, row * 16 + 15)
                    ctx.stroke()
                    for nx in (joint - 4, joint + 4):
                        ctx.arc(nx, row * 16 + 8, 1.1, 0, 2 * math.pi)
                        ctx.fill()
            out.save(s, name)
        elif style == "terracotta":
            w, h = 64, 32
            s, ctx = pic(w, h)
            ctx.set_source_rgb(*rgb("e8d0a8"))
            ctx.paint()
            for tx in (0, 32):
                c = mix(base, DUST_ORANGE if (tx // 32 + k) % 2 else SUNSET_RED, 0.15 + 0.1 * rng.random())
                rounded_rect(ctx, tx + 1.5, 1.5, 29, 29, 3)
                ctx.set_source_rgb(*c)
                ctx.fill()
                ctx.set_source_rgba(1, 1, 1, 0.18)
                rounded_rect(ctx, tx + 4, 4, 12, 5, 2)
                ctx.fill()
            out.save(s, name)
        elif style == "flags":
            w, h = 64, 32
            s, ctx = pic(w, h)
            ctx.set_source_rgb(*shade(base, 0.5))
            ctx.paint()
            x = 0
            while x < w:
                fw = min(w - x, rng.choice((20, 24, 28, 32)))
                c = mix(base, GREY_LIGHT if rng.random() < 0.5 else GREY_DARK, 0.2 * rng.random())
                rounded_rect(ctx, x + 1.5, 1.5, fw - 3, h - 3, 4)
                ctx.set_source_rgb(*c)
                ctx.fill()
                x += fw
            out.save(s, name)
        elif style == "parquet":
            w, h = 64, 32
            s, ctx = pic(w, h)
            for bx in range(0, w, 16):
                for by in range(0, h, 16):
                    vertical = ((bx + by) // 16 + k) % 2 == 0
                    c = mix(base, WOOD_DARK if vertical else WOOD_LIGHT, 0.18)
                    wood_grain(ctx, bx, by, 16, 16, c, seed=bx * 3 + by + k, along_x=not vertical,
                               period=16, strength=0.25)
                    ctx.rectangle(bx + 0.5, by + 0.5, 15, 15)
                    ctx.set_source_rgb(*shade(base, 0.5))
                    ctx.set_line_width(1)
                    ctx.stroke()
            out.save(s, name)
        elif style == "straw":
            out.save(straw_tile(n, k, base, rng), name)
        elif style == "checker":
            w, h = 64, 32
            s, ctx = pic(w, h)
            for tx in (0, 32):
                dark = (tx // 32 + k) % 2 == 1
                c = rgb("2a2428") if dark else base
                ctx.rectangle(tx, 0, 32, 32)
                ctx.set_source_rgb(*c)
                ctx.fill()
                # marble veins
                ctx.set_source_rgba(*(light(c, 0.4) if dark else shade(c, 0.8)), 0.6)
                ctx.set_line_width(0.8)
                ctx.move_to(tx + rng.uniform(0, 10), rng.uniform(0, 32))
                ctx.curve_to(tx + 12, rng.uniform(0, 32), tx + 20, rng.uniform(0, 32), tx + 32,
                             rng.uniform(0, 32))
                ctx.stroke()
                ctx.rectangle(tx + 0.5, 0.5, 31, 31)
                ctx.set_source_rgba(0, 0, 0, 0.3)
                ctx.stroke()
            out.save(s, name)


def straw_tile(n, k, base, rng):
    """The stable's floor: packed earth strewn with straw, 64 x 32. Every wisp is drawn again
    one tile over on each side, so that the tiles join without a seam."""
    w, h = 64, 32
    s, ctx = pic(w, h)
    earth = mix(base, WOOD_DARK, 0.45)
    ctx.set_source_rgb(*earth)
    ctx.paint()
    blots = [(rng.uniform(0, w), rng.uniform(0, h), rng.uniform(3, 8), rng.random() < 0.5)
             for _ in range(8)]
    wisps = [(rng.uniform(0, w), rng.uniform(0, h), rng.uniform(-0.6, 0.6) +
              (math.pi / 2 if rng.random() < 0.25 else 0.0), rng.uniform(5, 12),
              rng.choice((light(base, 0.25), base, shade(base, 0.8), mix(base, WOOD_LIGHT, 0.4))))
             for _ in range(44 + 4 * k)]
    for ox in (-w, 0, w):
        for oy in (-h, 0, h):
            for x, y, r, dark in blots:
                ctx.save()
                ctx.translate(x + ox, y + oy)
                ctx.scale(r, r * 0.5)
                ctx.arc(0, 0, 1, 0, 2 * math.pi)
                ctx.restore()
                ctx.set_source_rgba(*(shade(earth, 0.8) if dark else light(earth, 0.12)), 0.5)
                ctx.fill()
            for x, y, a, ln, c in wisps:
                ctx.move_to(x + ox, y + oy)
                ctx.line_to(x + ox + ln * math.cos(a), y + oy + ln * 0.5 * math.sin(a))
                ctx.set_source_rgb(*c)
                ctx.set_line_width(1.3)
                ctx.stroke()
    return s


# ---------------------------------------------------------------- walls

def wall_tiles(out, n, d):
    """The main wall picture "pared_N" (wide, full wall height), and the strips "pared_Nt" (top
    frieze) and "pared_Nb" (wainscot standing on the floor line)."""
    style, base, trim = d["wall"], d["wall_c"], d["trim"]
    w, h = 160, FLOOR_START
    s, ctx = pic(w, h)
    if style == "planks":
        for x in range(0, w, 32):
            c = mix(base, WOOD_DARK if (x // 32) % 2 else WOOD_LIGHT, 0.12)
            wood_grain(ctx, x, 0, 32, h, c, seed=n * 11 + x, along_x=False, period=h, strength=0.22)
            ctx.set_source_rgb(*shade(base, 0.5))
            ctx.set_line_width(2)
            ctx.move_to(x + 1, 0)
            ctx.line_to(x + 1, h)
            ctx.stroke()
            for y in (30, h - 30):
                ctx.arc(x + 16, y, 1.3, 0, 2 * math.pi)
                ctx.fill()
    elif style == "adobe":
        noise = PeriodicNoise(n * 5, w, h, waves=12, max_freq=5)
        for y in range(0, h, 2):
            for x in range(0, w, 2):
                v = noise(x, y)
                ctx.set_source_rgb(*mix(base, shade(base, 0.8) if v < 0 else light(base, 0.3),
                                        abs(v) * 0.5))
                ctx.rectangle(x, y, 2, 2)
                ctx.fill()
    elif style == "barn":
        # Wide weathered boards, dark gaps between them, a knot here and there, and the girt
        # the boards are nailed to.
        rng = random.Random(n * 3)
        for k, x in enumerate(range(0, w, 20)):
            c = mix(base, (GREY_DARK, GREY, WOOD_LIGHT, WOOD_DARK)[k % 4], 0.2)
            wood_grain(ctx, x, 0, 20, h, c, seed=n * 13 + k, along_x=False, period=h,
                       strength=0.3)
            ctx.rectangle(x, 0, 2, h)
            ctx.set_source_rgb(*shade(base, 0.35))
            ctx.fill()
            ky = rng.uniform(20, h - 20)
            ctx.save()
            ctx.translate(x + rng.uniform(7, 13), ky)
            ctx.scale(2.2, 3.4)
            ctx.arc(0, 0, 1, 0, 2 * math.pi)
            ctx.restore()
            ctx.set_source_rgba(*shade(c, 0.55), 0.8)
            ctx.fill()
        gy = 96
        ctx.rectangle(0, gy, w, 10)
        ctx.set_source(vgrad(gy, gy + 10, light(trim, 0.2), shade(trim, 0.75)))
        ctx.fill()
        ctx.set_source_rgb(*OUTLINE)
        ctx.set_line_width(1.5)
        for y in (gy, gy + 10):
            ctx.move_to(0, y)
            ctx.line_to(w, y)
        ctx.stroke()
        for x in range(10, w, 20):
            for y in (30, gy + 5, h - 30):
                ctx.arc(x + 1, y, 1.2, 0, 2 * math.pi)
                ctx.set_source_rgb(*GREY_DARK)
                ctx.fill()
    elif style == "logs":
        for y in range(0, h, 24):
            c = mix(base, WOOD_LIGHT if (y // 24) % 2 else WOOD_DARK, 0.15)
            rounded_rect(ctx, -4, y + 1, w + 8, 22, 10)
            ctx.set_source(vgrad(y, y + 24, light(c, 0.25), shade(c, 0.7)))
            ctx.fill_preserve()
            ctx.set_source_rgb(*OUTLINE)
            ctx.set_line_width(1.5)
            ctx.stroke()
    else:
        ctx.set_source_rgb(*base)
        ctx.paint()
        accent = d["stripe"]
        if style == "stripes":
            for x in range(0, w, 20):
                ctx.rectangle(x + 2, 0, 8, h)
                ctx.set_source_rgb(*accent)
                ctx.fill()
                ctx.rectangle(x + 13, 0, 2, h)
                ctx.set_source_rgba(*light(base, 0.4), 0.6)
                ctx.fill()
        elif style in ("damask", "velvet"):
            for row, y in enumerate(range(10, h, 40)):
                for x in range(0 if row % 2 == 0 else 20, w + 20, 40):
                    ctx.save()
                    ctx.translate(x, y)
                    if style == "damask":
                        ctx.move_to(0, -12)
                        ctx.curve_to(8, -6, 8, 6, 0, 12)
                        ctx.curve_to(-8, 6, -8, -6, 0, -12)
                        ctx.set_source_rgba(*accent, 0.55)
                        ctx.fill()
                        ctx.arc(0, 0, 2.5, 0, 2 * math.pi)
                        ctx.set_source_rgba(*shade(base, 0.6), 0.8)
                        ctx.fill()
                    else:
                        star_path(ctx, 0, 0, 6, 2.6)
                        ctx.set_source_rgba(*accent, 0.7)
                        ctx.fill()
                    ctx.restore()
    out.save(s, "pared_%d" % n)

    if style == "barn":
        barn_strips(out, n, d, w)
        return

    # top frieze: a moulding
    s, ctx = pic(w, 18)
    ctx.rectangle(0, 0, w, 18)
    ctx.set_source(vgrad(0, 18, light(trim, 0.25), shade(trim, 0.7)))
    ctx.fill()
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(2)
    ctx.move_to(0, 17)
    ctx.line_to(w, 17)
    ctx.stroke()
    if d["wall"] in ("damask", "velvet"):
        for x in range(8, w, 16):
            ctx.arc(x, 9, 2.5, 0, 2 * math.pi)
            ctx.set_source_rgb(*BRASS)
            ctx.fill()
    out.save(s, "pared_%dt" % n)

    # wainscot: panels with a rail, standing on the floor line
    wh = 56
    s, ctx = pic(w, wh)
    wood_grain(ctx, 0, 0, w, wh, trim, seed=n * 17, period=w, strength=0.2)
    ctx.rectangle(0, 0, w, 8)
    ctx.set_source(vgrad(0, 8, light(trim, 0.35), trim))
    ctx.fill()
    for x in range(8, w, 40):
        rounded_rect(ctx, x, 14, 32, 30, 2)
        ctx.set_source_rgba(0, 0, 0, 0.18)
        ctx.fill_preserve()
        ctx.set_source_rgba(*light(trim, 0.3), 0.8)
        ctx.set_line_width(1.2)
        ctx.stroke()
    ctx.rectangle(0, wh - 6, w, 6)
    ctx.set_source_rgb(*shade(trim, 0.6))
    ctx.fill()
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(2)
    for y in (1, wh - 1):
        ctx.move_to(0, y)
        ctx.line_to(w, y)
    ctx.stroke()
    out.save(s, "pared_%db" % n)


def barn_strips(out, n, d, w):
    """The stable's top beam with wisps of the hayloft's straw hanging from it, and its
    kickboards along the floor with straw swept against them."""
    trim, straw = d["trim"], d["floor_c"]
    rng = random.Random(n * 5)
    s, ctx = pic(w, 18)
    wood_grain(ctx, 0, 0, w, 14, mix(trim, WOOD_DARK, 0.3), seed=n * 19, period=w, strength=0.25)
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(2)
    ctx.move_to(0, 13.5)
    ctx.line_to(w, 13.5)
    ctx.stroke()
    wisps = [(rng.uniform(0, w), rng.uniform(-0.5, 0.5), rng.uniform(3, 5)) for _ in range(16)]
    for ox in (-w, 0, w):
        for x, a, ln in wisps:
            ctx.move_to(x + ox, 13)
            ctx.line_to(x + ox + ln * math.sin(a), 13 + ln * math.cos(a))
            ctx.set_source_rgb(*light(straw, 0.1))
            ctx.set_line_width(1.2)
            ctx.stroke()
    out.save(s, "pared_%dt" % n)

    wh = 56
    s, ctx = pic(w, wh)
    for k, y in enumerate(range(0, wh, 14)):
        wood_grain(ctx, 0, y, w, 14, mix(trim, WOOD_LIGHT if k % 2 else WOOD_DARK, 0.15),
                   seed=n * 23 + k, period=w, strength=0.22)
        ctx.rectangle(0, y, w, 1.5)
        ctx.set_source_rgb(*shade(trim, 0.5))
        ctx.fill()
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(2)
    ctx.move_to(0, 1)
    ctx.line_to(w, 1)
    ctx.stroke()
    # the straw heaped against the boards, thickest at the floor
    heap = [(rng.uniform(0, w), rng.uniform(wh - 18, wh - 1), rng.uniform(-2.8, -0.3),
             rng.uniform(4, 10), rng.choice((light(straw, 0.2), straw, shade(straw, 0.8))))
            for _ in range(70)]
    for ox in (-w, 0, w):
        for x, y, a, ln, c in heap:
            ctx.move_to(x + ox, y)
            ctx.line_to(x + ox + ln * math.cos(a), y + ln * math.sin(a))
            ctx.set_source_rgb(*c)
            ctx.set_line_width(1.3)
            ctx.stroke()
    out.save(s, "pared_%db" % n)


# ---------------------------------------------------------------- the view outside

def outside(out, n, d):
    """The street seen through the windows and the door: sky, hills, the buildings across the
    street and the dusty road; 800 x 190."""
    w, h = 800, FLOOR_START
    s, ctx = pic(w, h)
    sky_top, sky_low = d["sky"]
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(vgrad(0, 120, sky_top, sky_low))
    ctx.fill()
    rng = random.Random(n * 7)
    if d.get("night"):
        for _ in range(90):
            ctx.arc(rng.uniform(0, w), rng.uniform(0, 90), rng.uniform(0.6, 1.4), 0, 2 * math.pi)
            ctx.set_source_rgba(1, 1, 0.9, rng.uniform(0.5, 1))
            ctx.fill()
        ellipse(ctx, 620, 34, 14, 14, rgb("f6f0d0"), line=1.2)
    else:
        ellipse(ctx, 130 + 60 * n, 40, 18, 18, mix(sky_low, (1, 1, 0.85), 0.7), line=0)
    # hills / mesas
    ctx.move_to(0, 110)
    x = 0
    while x < w:
        top = rng.uniform(60, 95)
        wid = rng.uniform(70, 160)
        ctx.line_to(x + 12, top)
        ctx.line_to(x + wid - 12, top)
        ctx.line_to(x + wid, 110)
        x += wid
    ctx.line_to(w, 120)
    ctx.line_to(0, 120)
    ctx.close_path()
    ctx.set_source_rgb(*d["hills"])
    ctx.fill()
    # buildings across the street
    x = -20
    k = 0
    while x < w:
        bw = rng.choice((110, 130, 150))
        bh = rng.uniform(60, 85)
        c = mix(rgb(["b07a45", "c9a26a", "9a6a3c", "d8c090", "8a5a40"][k % 5]), d["sky"][1], 0.2)
        if d.get("night"):
            c = shade(c, 0.45)
        rect(ctx, x, 150 - bh, bw, bh, c)
        rect(ctx, x - 4, 150 - bh - 6, bw + 8, 8, shade(c, 0.7))  # false front cornice
        for wx in range(int(x) + 14, int(x + bw) - 24, 40):
            lit = d.get("night") and rng.random() < 0.6
            rect(ctx, wx, 150 - bh + 18, 18, 22, rgb("f6d27a") if lit else shade(c, 0.45), line=1.2)
        # porch posts and roof
        rect(ctx, x, 118, bw, 5, shade(c, 0.6), line=1.2)
        for px in (x + 4, x + bw - 8):
            rect(ctx, px, 123, 4, 27, shade(c, 0.6), line=1)
        x += bw + rng.choice((10, 20, 30))
        k += 1
    # the road and the boardwalk in front of the saloon
    ctx.rectangle(0, 150, w, h - 150)
    ctx.set_source(vgrad(150, h, d["ground"], shade(d["ground"], 0.85)))
    ctx.fill()
    for _ in range(60):
        ctx.arc(rng.uniform(0, w), rng.uniform(152, h), rng.uniform(0.8, 2), 0, 2 * math.pi)
        ctx.set_source_rgba(*shade(d["ground"], 0.7), 0.5)
        ctx.fill()
    # hitching rail
    rect(ctx, 0, 164, w, 4, WOOD, line=1.2)
    for px in range(30, w, 120):
        rect(ctx, px, 164, 5, 22, WOOD_DARK, line=1.2)
    out.save(s, "fuera_%d" % n)


# ---------------------------------------------------------------- the bar

BAR_H = 64          # counter pieces: 72 wide, standing on their square's bottom line
TAP_H = 46          # the brass taps above the counter
KEG_H = 56          # the first saloon's keg above the counter


def counter(ctx, d, w, x0=0, top_h=10):
    """A counter front of width w with its top board; the picture is BAR_H high."""
    body, top = d["bar"], d["top"]
    ctx.rectangle(x0 + 1, top_h, w - 2, BAR_H - top_h - 1)
    fill_stroke(ctx, vgrad(top_h, BAR_H, light(body, 0.15), shade(body, 0.7)))
    wood_grain(ctx, x0 + 3, top_h + 2, w - 6, BAR_H - top_h - 6, body, seed=int(w + x0), period=w,
               strength=0.15)
    # panel
    rounded_rect(ctx, x0 + 8, top_h + 10, w - 16, BAR_H - top_h - 22, 3)
    ctx.set_source_rgba(0, 0, 0, 0.2)
    ctx.fill_preserve()
    ctx.set_source_rgba(*light(body, 0.35), 0.9)
    ctx.set_line_width(1.2)
    ctx.stroke()
    # brass foot rail
    ctx.rectangle(x0, BAR_H - 12, w, 4)
    fill_stroke(ctx, BRASS, line=1.0)
    # top board with a highlight
    rect(ctx, x0, 1, w, top_h, light(top, 0.15))
    ctx.set_source_rgba(1, 1, 1, 0.25)
    ctx.rectangle(x0 + 2, 3, w - 4, 2)
    ctx.fill()


def keg(ctx):
    """The first saloon's keg, standing on two chocks on the counter top: a bulging barrel from
    y 3 to 50 with three iron hoops and a brass spigot at the front."""
    for cx in (20, 52):
        rect(ctx, cx - 6, 49, 12, 8, WOOD_DARK, line=1.2)
    ctx.move_to(20, 3)
    ctx.line_to(52, 3)
    ctx.curve_to(62, 14, 62, 39, 52, 50)
    ctx.line_to(20, 50)
    ctx.curve_to(10, 39, 10, 14, 20, 3)
    ctx.close_path()
    fill_stroke(ctx, hgrad(10, 62, light(WOOD, 0.25), shade(WOOD, 0.75)), line=2)
    for x in (26, 36, 46):
        ctx.move_to(x, 5)
        ctx.line_to(x, 48)
    ctx.set_source_rgba(*shade(WOOD, 0.6), 0.7)
    ctx.set_line_width(1)
    ctx.stroke()
    for yy, inset in ((9, 4), (26.5, 0), (44, 4)):
        ctx.move_to(13 + inset, yy)
        ctx.line_to(59 - inset, yy)
    ctx.set_source_rgb(*GREY_DARK)
    ctx.set_line_width(2.5)
    ctx.stroke()
    rect(ctx, 33, 36, 6, 12, BRASS, line=1.2)
    rect(ctx, 31, 34, 10, 4, BRASS_DARK, line=1)


def plank_bar(ctx, d, left_end=False):
    """The stable's bar: a thick rough plank along the top of a BAR_H-high piece, 72 wide; with
    left_end its sawn end, nailed over the end of the row."""
    plank = d["top"]
    x0 = 6 if left_end else -2
    ctx.rectangle(x0, 2, 76 - x0, 12)
    fill_stroke(ctx, vgrad(2, 14, light(plank, 0.2), shade(plank, 0.75)))
    wood_grain(ctx, x0 + 1, 4, 74 - x0, 9, plank, seed=33, period=72, strength=0.2)
    ctx.rectangle(x0, 2, 76 - x0, 12)
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(2)
    ctx.stroke()
    ctx.set_source_rgba(1, 1, 1, 0.25)
    ctx.rectangle(x0 + 2, 4, 72 - x0, 2)
    ctx.fill()
    if left_end:
        ctx.rectangle(x0, 2, 5, 12)
        fill_stroke(ctx, light(plank, 0.35), line=1.4)
    for nx in ((14, 60) if left_end else (30,)):
        ctx.arc(nx, 8, 1.3, 0, 2 * math.pi)
        ctx.set_source_rgb(*GREY_DARK)
        ctx.fill()


def bar_barrel(ctx, cx=36):
    """A barrel standing under the stable's plank, from its underside to the floor."""
    top, bottom = 13, BAR_H - 1
    ctx.move_to(cx - 20, top)
    ctx.line_to(cx + 20, top)
    ctx.curve_to(cx + 27, top + 14, cx + 27, bottom - 14, cx + 20, bottom)
    ctx.line_to(cx - 20, bottom)
    ctx.curve_to(cx - 27, bottom - 14, cx - 27, top + 14, cx - 20, top)
    ctx.close_path()
    fill_stroke(ctx, hgrad(cx - 26, cx + 26, light(WOOD, 0.25), shade(WOOD, 0.7)))
    for x in (cx - 9, cx, cx + 9):
        ctx.move_to(x, top + 2)
        ctx.line_to(x, bottom - 2)
    ctx.set_source_rgba(*shade(WOOD, 0.55), 0.7)
    ctx.set_line_width(1)
    ctx.stroke()
    for yy, inset in ((top + 8, 3), ((top + bottom) / 2.0, 0), (bottom - 8, 3)):
        ctx.move_to(cx - 24 + inset, yy)
        ctx.line_to(cx + 24 - inset, yy)
    ctx.set_source_rgb(*GREY_DARK)
    ctx.set_line_width(2.5)
    ctx.stroke()


def lying_keg(ctx, cx, base_y):
    """A small keg lying on its side in a cradle on the plank, its brass spigot towards the
    room; base_y is the plank's top."""
    for x in (cx - 14, cx + 14):
        ctx.move_to(x - 7, base_y)
        ctx.line_to(x + 7, base_y)
        ctx.line_to(x + 4, base_y - 9)
        ctx.line_to(x - 4, base_y - 9)
        ctx.close_path()
        fill_stroke(ctx, WOOD_DARK, line=1.2)
    top, bottom = base_y - 42, base_y - 6
    ctx.move_to(cx - 22, top + 2)
    ctx.curve_to(cx - 8, top - 3, cx + 8, top - 3, cx + 22, top + 2)
    ctx.line_to(cx + 22, bottom - 2)
    ctx.curve_to(cx + 8, bottom + 3, cx - 8, bottom + 3, cx - 22, bottom - 2)
    ctx.close_path()
    fill_stroke(ctx, vgrad(top, bottom, light(WOOD, 0.3), shade(WOOD, 0.7)))
    for x in (cx - 14, cx + 14):
        ctx.move_to(x, top)
        ctx.line_to(x, bottom)
    ctx.set_source_rgb(*GREY_DARK)
    ctx.set_line_width(2.5)
    ctx.stroke()
    ellipse(ctx, cx, (top + bottom) / 2.0, 7, 9, shade(WOOD, 0.8), line=1.4)   # the head
    rect(ctx, cx - 3, (top + bottom) / 2.0 - 2, 6, 14, BRASS, line=1.2)          # the spigot
    rect(ctx, cx - 5, (top + bottom) / 2.0 - 4, 10, 4, BRASS_DARK, line=1)


def stable_bar(out, n, d):
    """The livery's makeshift bar: a plank laid over two barrels, one under its left end and
    one under the wash tub, with the keg and the tub standing on it."""
    s, ctx = pic(72, BAR_H)
    plank_bar(ctx, d)
    out.save(s, "barra_%d" % n)
    s, ctx = pic(72, BAR_H)
    bar_barrel(ctx, 38)
    plank_bar(ctx, d, left_end=True)
    out.save(s, "barra_%d_end" % n)
    s, ctx = pic(72, BAR_H + TAP_H)
    ctx.translate(0, TAP_H)
    plank_bar(ctx, d)
    ctx.translate(0, -TAP_H)
    lying_keg(ctx, 36, TAP_H + 3)
    out.save(s, "grifo_%d" % n)
    s, ctx = pic(72, BAR_H + 14)
    ctx.translate(0, 14)
    bar_barrel(ctx)
    plank_bar(ctx, d)
    ctx.translate(0, -14)
    # the wash tub: a low wooden tub, bound with a hoop, water inside
    ctx.move_to(12, 8)
    ctx.line_to(60, 8)
    ctx.line_to(56, 18)
    ctx.line_to(16, 18)
    ctx.close_path()
    fill_stroke(ctx, hgrad(12, 60, light(WOOD, 0.25), shade(WOOD, 0.7)))
    ctx.move_to(14, 13)
    ctx.line_to(58, 13)
    ctx.set_source_rgb(*GREY_DARK)
    ctx.set_line_width(2)
    ctx.stroke()
    ellipse(ctx, 36, 8, 24, 5, WOOD_LIGHT, line=1.6)
    ellipse(ctx, 36, 8, 20, 3.2, rgb("6a9ab8"), line=1)
    out.save(s, "fregadero_%d" % n)


def bar_pieces(out, n, d):
    if d["name"] == "stable":
        stable_bar(out, n, d)
        return
    # plain counter piece
    s, ctx = pic(72, BAR_H)
    counter(ctx, d, 72)
    out.save(s, "barra_%d" % n)
    # the end piece (rounded end on the left)
    s, ctx = pic(72, BAR_H)
    counter(ctx, d, 72)
    ctx.rectangle(0, 0, 8, BAR_H)
    fill_stroke(ctx, vgrad(0, BAR_H, light(d["top"], 0.2), shade(d["bar"], 0.6)), line=1.5)
    out.save(s, "barra_%d_end" % n)
    # the tap: a counter piece with a beer tap (brass in the finer saloons, a keg at first). The
    # first saloon's keg stands taller: in the lesson the tap stands behind a counter one row
    # further back, and the lesson's pointing glove points at the top of the keg.
    above = KEG_H if n == 1 else TAP_H
    h = BAR_H + above
    s, ctx = pic(72, h)
    ctx.translate(0, above)
    counter(ctx, d, 72)
    ctx.translate(0, -above)
    if n == 1:
        keg(ctx)
    else:
        rect(ctx, 14, 38, 44, 10, BRASS_DARK, line=1.5)
        for tx in ((26, 46) if n >= 4 else (36,)):
            rect(ctx, tx - 3, 12, 6, 26, hgrad(tx - 3, tx + 3, BRASS_LIGHT, BRASS_DARK), line=1.2)
            rounded_rect(ctx, tx - 4, 2, 8, 14, 3)
            fill_stroke(ctx, rgb("2a1a12") if n < 6 else CREAM, line=1.2)
    out.save(s, "grifo_%d" % n)
    # the sink: a counter piece with a wash basin and a few empty mugs
    s, ctx = pic(72, BAR_H + 14)
    ctx.translate(0, 14)
    counter(ctx, d, 72)
    ctx.translate(0, -14)
    ellipse(ctx, 36, 16, 28, 8, GREY if n > 2 else WOOD_LIGHT, line=2)
    ellipse(ctx, 36, 15, 22, 5, rgb("6a9ab8"), line=1)
    ctx.set_source_rgba(1, 1, 1, 0.5)
    ctx.arc(28, 14, 2, 0, 2 * math.pi)
    ctx.arc(42, 16, 1.5, 0, 2 * math.pi)
    ctx.fill()
    out.save(s, "fregadero_%d" % n)


def cash_box(out, n):
    """The stable's till: a green tin cash box on the plank, its lid open, coins in it."""
    w, h = 58, 52
    s, ctx = pic(w, h)
    tin = rgb("3f6a4a")
    ctx.move_to(10, 30)
    ctx.line_to(48, 30)
    ctx.line_to(52, 8)
    ctx.line_to(14, 8)
    ctx.close_path()
    fill_stroke(ctx, vgrad(8, 30, shade(tin, 0.7), tin))              # the lid, open
    rect(ctx, 6, 30, 46, 20, hgrad(6, 52, light(tin, 0.25), shade(tin, 0.7)))
    rect(ctx, 8, 27, 42, 5, shade(tin, 0.5), line=1.2)              # the coins' tray
    for cx in (16, 24, 33, 42):
        ellipse(ctx, cx, 27, 3.5, 1.8, BRASS_LIGHT, line=0.8)
    rect(ctx, 26, 36, 6, 6, BRASS, line=1)                          # the lock
    out.save(s, "caja_%d" % n)


def register(out, n):
    """The cash register, drawn to stand on the bar's top board."""
    if DESIGNS[n]["name"] == "stable":
        cash_box(out, n)
        return
    w, h = 58, 52
    s, ctx = pic(w, h)
    metal = {1: GREY, 2: GREY, 3: BRASS, 4: BRASS, 5: GREY_LIGHT, 6: BRASS, 7: BRASS_LIGHT}[n]
    rect(ctx, 4, 22, w - 8, h - 24, hgrad(4, w - 4, light(metal, 0.25), shade(metal, 0.7)))
    # the keys
    for row in range(2):
        for col in range(5):
            ctx.arc(12 + col * 8.5, 30 + row * 8, 2.6, 0, 2 * math.pi)
            fill_stroke(ctx, CREAM, line=0.8)
    # the amount display on top: its window shows no figure (a picture cannot follow the day's
    # sales), only the glass and the glint on it
    rect(ctx, 8, 4, w - 16, 18, shade(metal, 0.8))
    rect(ctx, 11, 8, w - 22, 10, CREAM, line=1.2)
    ctx.move_to(14, 16)
    ctx.line_to(19, 10)
    ctx.move_to(18, 16)
    ctx.line_to(23, 10)
    ctx.set_source_rgba(1, 1, 1, 0.7)
    ctx.set_line_width(1.2)
    ctx.stroke()
    rect(ctx, w - 8, 26, 5, 12, BRASS_DARK, line=1)   # the crank
    out.save(s, "caja_%d" % n)


# ---------------------------------------------------------------- tables and chairs

# The empty strip of a chair picture on its back rest's side (see tables()).
CHAIR_PAD = 16

def trestle_table(out, n, d):
    """The stable's tables: planks laid on two trestles, and rough chairs of unpainted wood;
    pictures of the same size and places as every design's table and chair."""
    plank, wood = d["top"], d["bar"]
    w, h = 132, 66
    s, ctx = pic(w, h)
    for lx in (24, w - 24):
        for sgn in (-1, 1):
            ctx.move_to(lx - 10 * sgn, 22)
            ctx.line_to(lx + 12 * sgn, h - 2)
        ctx.set_source_rgb(*OUTLINE)
        ctx.set_line_width(7)
        ctx.stroke_preserve()
        ctx.set_source_rgb(*mix(wood, GREY, 0.2))
        ctx.set_line_width(4)
        ctx.stroke()
    ctx.rectangle(4, 12, w - 8, 12)
    fill_stroke(ctx, vgrad(12, 24, light(plank, 0.2), shade(plank, 0.7)))
    ctx.move_to(4, 18)
    ctx.line_to(w - 4, 18)
    ctx.set_source_rgba(*OUTLINE, 0.6)
    ctx.set_line_width(1)
    ctx.stroke()
    out.save(s, "mesa_%d" % n)
    s, ctx = pic(w, h)
    rounded_rect(ctx, 5, 3, w - 10, 19, 3)
    fill_stroke(ctx, plank)
    for y in (9.5, 15.5):
        ctx.move_to(7, y)
        ctx.line_to(w - 7, y)
    ctx.set_source_rgba(*shade(plank, 0.55), 0.9)
    ctx.set_line_width(1.2)
    ctx.stroke()
    ctx.set_source_rgba(1, 1, 1, 0.12)
    ctx.rectangle(10, 4, w - 20, 4)
    ctx.fill()
    out.save(s, "mesa_%d_back" % n)
    cw, ch = 54 + CHAIR_PAD, 96
    seat = mix(wood, GREY, 0.3)
    s, ctx = pic(cw, ch)
    ctx.translate(CHAIR_PAD, 0)
    rect(ctx, 40, 58, 5, ch - 60, hgrad(40, 45, light(seat, 0.2), shade(seat, 0.7)), line=1.5)
    rect(ctx, 12, 50, 36, 8, light(seat, 0.1), line=1.6)
    out.save(s, "silla_%d" % n)
    s, ctx = pic(cw, ch)
    ctx.translate(CHAIR_PAD, 0)
    rect(ctx, 9, 8, 6, ch - 10, hgrad(9, 15, light(seat, 0.25), shade(seat, 0.7)), line=1.6)
    for yy in (16, 30):                 # a rope lashed round the back rest
        ctx.move_to(6, yy)
        ctx.line_to(20, yy + 3)
    ctx.set_source_rgb(*PARCHMENT)
    ctx.set_line_width(2)
    ctx.stroke()
    rect(ctx, 12, 46, 36, 6, shade(seat, 0.8), line=1.2)
    rect(ctx, 16, 56, 4, ch - 58, shade(seat, 0.7), line=1.2)
    out.save(s, "silla_%d_back" % n)


def tables(out, n, d):
    """Table front and back, the chair (drawn for the left side: its back rest on the left),
    the chair's shadow; "mesa_shadow" is shared."""
    if d["name"] == "stable":
        trestle_table(out, n, d)
        return
    felt = n >= 4
    top = d["top"] if not felt else FELT_GREEN
    wood = d["bar"]
    # the table: top at y 10..22 (the mugs stand on it), legs to the floor; 132 x 66
    w, h = 132, 66
    s, ctx = pic(w, h)
    for lx in (22, w - 28):
        rect(ctx, lx, 20, 6, h - 22, hgrad(lx, lx + 6, light(wood, 0.2), shade(wood, 0.7)))
    ctx.rectangle(4, 12, w - 8, 12)
    fill_stroke(ctx, vgrad(12, 24, light(wood, 0.2), shade(wood, 0.7)))
    if felt:
        rect(ctx, 8, 12, w - 16, 3, BRASS, line=1)
    out.save(s, "mesa_%d" % n)
    s, ctx = pic(w, h)
    ellipse(ctx, w / 2.0, 12, w / 2.0 - 4, 9, top)
    ctx.save()
    ctx.translate(w / 2.0, 10)
    ctx.scale(w / 2.0 - 16, 5)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source_rgba(1, 1, 1, 0.12)
    ctx.fill()
    out.save(s, "mesa_%d_back" % n)
    # the chair, for the left side: back rest on the left, seat, legs, 40 wide, in a picture of
    # 70 x 96 whose left CHAIR_PAD pixels stay empty. The game stands the picture's middle on
    # the chair's place and pulls an empty chair 23 pixels out from its table; the chairs of the
    # tables by the walls stand on the first and the last column of the floor, so the chair is
    # drawn towards the table's side of its picture and stays inside the screen's border.
    cw, ch = 54 + CHAIR_PAD, 96
    seat = mix(wood, WOOD_LIGHT, 0.25)
    s, ctx = pic(cw, ch)       # front: seat edge and front legs, drawn over a sitting customer
    ctx.translate(CHAIR_PAD, 0)
    rect(ctx, 40, 58, 5, ch - 60, hgrad(40, 45, light(seat, 0.2), shade(seat, 0.7)), line=1.5)
    rect(ctx, 12, 50, 36, 8, light(seat, 0.1), line=1.6)
    if n >= 5:
        rect(ctx, 14, 50, 32, 3, SUNSET_RED if n < 7 else rgb("5a1a2a"), line=0.8)
    out.save(s, "silla_%d" % n)
    s, ctx = pic(cw, ch)       # back: back rest and rear leg, behind the customer
    ctx.translate(CHAIR_PAD, 0)
    rect(ctx, 8, 4, 7, ch - 6, hgrad(8, 15, light(seat, 0.25), shade(seat, 0.7)), line=1.6)
    for yy in (12, 26):
        rect(ctx, 8, yy, 12, 6, seat, line=1.2)
    rect(ctx, 12, 46, 36, 6, shade(seat, 0.8), line=1.2)
    rect(ctx, 16, 56, 4, ch - 58, shade(seat, 0.7), line=1.2)
    out.save(s, "silla_%d_back" % n)


def shadows(out):
    s, ctx = pic(150, 34)
    shadow_ellipse(ctx, 75, 17, 72, 15, 0.42)
    out.save(s, "mesa_shadow")
    # One picture serves the chairs on both sides and moves with a chair pulled out: narrow
    # enough to stay inside the border under a chair by the wall.
    s, ctx = pic(30, 16)
    shadow_ellipse(ctx, 15, 8, 13, 6, 0.38)
    out.save(s, "silla_shadow")


# ---------------------------------------------------------------- decorations

def decorations(out):
    # the piano corner: an upright piano with its keyboard towards the room
    s, ctx = pic(128, 116)
    wood = rgb("3a2010")
    rect(ctx, 4, 4, 120, 78, vgrad(4, 82, light(wood, 0.3), shade(wood, 0.8)))
    rounded_rect(ctx, 14, 12, 100, 30, 4)
    fill_stroke(ctx, light(wood, 0.15), line=1.4)
    rect(ctx, 2, 62, 124, 16, shade(wood, 0.9))
    rect(ctx, 8, 64, 112, 10, CREAM, line=1.2)
    for k in range(15):
        ctx.rectangle(12 + k * 7.4, 64, 3.5, 6)
    ctx.set_source_rgb(*OUTLINE)
    ctx.fill()
    for lx in (10, 112):
        rect(ctx, lx, 78, 7, 36, shade(wood, 0.8), line=1.4)
    rect(ctx, 40, 20, 48, 14, PARCHMENT, line=1)        # sheet music
    for k in range(3):
        ctx.move_to(44, 24 + k * 4)
        ctx.line_to(84, 24 + k * 4)
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(0.6)
    ctx.stroke()
    for cx in (20, 108):                                 # candles
        rect(ctx, cx - 2, -2 + 4, 4, 10, CREAM, line=1)
    out.save(s, "deco_piano")

    # hanging oil lamp (sprite above the tables)
    s, ctx = pic(30, 58)
    ctx.move_to(15, 0)
    ctx.line_to(15, 20)
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(1.5)
    ctx.stroke()
    ellipse(ctx, 15, 36, 10, 13, mix(rgb("f6dc8a"), (1, 1, 1), 0.3), line=1.6)
    rect(ctx, 7, 20, 16, 6, BRASS, line=1.4)
    rect(ctx, 6, 48, 18, 6, BRASS_DARK, line=1.4)
    out.save(s, "deco_lamp")

    # chandelier
    s, ctx = pic(120, 60)
    ctx.move_to(60, 0)
    ctx.line_to(60, 24)
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(2)
    ctx.stroke()
    ctx.move_to(8, 30)
    ctx.curve_to(30, 50, 90, 50, 112, 30)
    ctx.set_source_rgb(*BRASS_DARK)
    ctx.set_line_width(5)
    ctx.stroke()
    for k in range(6):
        x = 12 + k * 19.2
        rect(ctx, x - 2.5, 22, 5, 12, CREAM, line=1)
        ellipse(ctx, x, 17, 3.2, 5, rgb("f6c040"), line=0.8)
    ellipse(ctx, 60, 44, 8, 6, BRASS, line=1.4)
    out.save(s, "deco_chandelier")

    # wall pieces: horseshoe, hat pegs, a steer skull, antlers, a framed painting, a mirror,
    # a shelf of bottles, a clock, crossed rifles, a chili string, a blanket
    s, ctx = pic(34, 34)
    # A lucky horseshoe, its open end up, hanging on a nail.
    ctx.arc(17, 15, 11, math.pi * 1.78, math.pi * 3.22)
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(8)
    ctx.stroke_preserve()
    ctx.set_source_rgb(*GREY)
    ctx.set_line_width(5)
    ctx.stroke()
    for a in (0.0, 0.3, 0.62, 1.0):
        ang = math.pi * (1.95 + a * 1.1)
        ctx.arc(17 + 11 * math.cos(ang), 15 + 11 * math.sin(ang), 0.9, 0, 2 * math.pi)
        ctx.set_source_rgb(*OUTLINE)
        ctx.fill()
    ctx.arc(17, 21, 2, 0, 2 * math.pi)
    fill_stroke(ctx, GREY_LIGHT, line=1.0)
    out.save(s, "deco_horseshoe")

    s, ctx = pic(90, 40)
    rect(ctx, 2, 6, 86, 8, WOOD, line=1.5)
    for k, c in enumerate((rgb("6a4a2a"), rgb("2a2a30"), rgb("b07a45"))):
        x = 14 + k * 28
        rect(ctx, x - 2, 14, 4, 6, WOOD_DARK, line=1)
        ellipse(ctx, x, 24, 13, 4, c, line=1.4)                   # hat brim
        rounded_rect(ctx, x - 7, 14, 14, 10, 3)
        fill_stroke(ctx, c, line=1.4)
    out.save(s, "deco_hats")

    s, ctx = pic(80, 44)
    for side in (-1, 1):
        ctx.move_to(40 + side * 10, 16)
        ctx.curve_to(40 + side * 30, 18, 40 + side * 36, 8, 40 + side * 38, 2)
        ctx.set_source_rgb(*OUTLINE)
        ctx.set_line_width(6)
        ctx.stroke_preserve()
        ctx.set_source_rgb(*CREAM)
        ctx.set_line_width(3.5)
        ctx.stroke()
    ctx.move_to(30, 10)
    ctx.line_to(50, 10)
    ctx.line_to(46, 40)
    ctx.line_to(34, 40)
    ctx.close_path()
    fill_stroke(ctx, CREAM, line=1.8)
    for ex in (35, 45):
        ctx.arc(ex, 20, 2.4, 0, 2 * math.pi)
        ctx.set_source_rgb(*OUTLINE)
        ctx.fill()
    out.save(s, "deco_skull")

    s, ctx = pic(90, 50)
    rounded_rect(ctx, 33, 28, 24, 20, 4)
    fill_stroke(ctx, WOOD_DARK, line=1.5)
    for side in (-1, 1):
        pts = [(45 + side * 6, 30), (45 + side * 22, 18), (45 + side * 40, 6)]
        ctx.move_to(*pts[0])
        for p in pts[1:]:
            ctx.line_to(*p)
        for (bx, by) in pts[1:]:
            ctx.move_to(bx, by)
            ctx.line_to(bx - side * 2, by - 12)
        ctx.set_source_rgb(*OUTLINE)
        ctx.set_line_width(5)
        ctx.stroke_preserve()
        ctx.set_source_rgb(*PARCHMENT)
        ctx.set_line_width(2.5)
        ctx.stroke()
    out.save(s, "deco_antlers")

    for number, w, h, scene in ((2, 70, 90, "lady"), (3, 120, 70, "horses")):
        s, ctx = pic(w, h)
        rect(ctx, 2, 2, w - 4, h - 4, hgrad(0, w, BRASS_LIGHT, BRASS_DARK), line=2)
        ctx.rectangle(9, 9, w - 18, h - 18)
        ctx.set_source(vgrad(9, h - 9, rgb("e8a060"), rgb("f6dca0")))
        ctx.fill()
        if scene == "lady":
            ellipse(ctx, w / 2.0, 36, 11, 13, rgb("f0c8a0"), line=1.2)
            ctx.move_to(w / 2.0 - 18, h - 9)
            ctx.curve_to(w / 2.0 - 14, 52, w / 2.0 + 14, 52, w / 2.0 + 18, h - 9)
            fill_stroke(ctx, rgb("6a2a5a"), line=1.2)
            ellipse(ctx, w / 2.0, 26, 14, 7, rgb("5a3419"), line=1.2)
        else:
            for hx in (36, 80):
                ellipse(ctx, hx, 40, 14, 8, rgb("6a3a1a"), line=1.2)
                ctx.move_to(hx + 10, 36)
                ctx.line_to(hx + 18, 26)
                ctx.set_line_width(5)
                ctx.set_source_rgb(*rgb("6a3a1a"))
                ctx.stroke()
        ctx.rectangle(9, 9, w - 18, h - 18)
        ctx.set_source_rgb(*OUTLINE)
        ctx.set_line_width(1.5)
        ctx.stroke()
        out.save(s, "deco_painting_%d" % number)

    s, ctx = pic(150, 80)                                  # mirror behind the bar
    rounded_rect(ctx, 2, 2, 146, 76, 18)
    fill_stroke(ctx, hgrad(0, 150, BRASS_LIGHT, BRASS_DARK), line=2)
    rounded_rect(ctx, 10, 10, 130, 60, 12)
    ctx.set_source(vgrad(10, 70, rgb("c8d8e0"), rgb("8aa0b0")))
    ctx.fill()
    ctx.set_source_rgba(1, 1, 1, 0.4)
    ctx.move_to(30, 66)
    ctx.line_to(60, 14)
    ctx.line_to(72, 14)
    ctx.line_to(42, 66)
    ctx.fill()
    out.save(s, "deco_mirror")

    s, ctx = pic(88, 60)                                   # bottle shelf
    for sy in (26, 56):
        rect(ctx, 2, sy, 84, 5, WOOD, line=1.5)
    rng = random.Random(5)
    for row, sy in enumerate((26, 56)):
        x = 8
        while x < 76:
            c = rng.choice((rgb("2f6b3a"), rgb("6a3a1a"), rgb("b8372a"), rgb("d4a437"), GREY_LIGHT))
            bh = rng.choice((18, 20, 22))
            rounded_rect(ctx, x, sy - bh, 9, bh, 3)
            fill_stroke(ctx, c, line=1.2)
            rect(ctx, x + 3, sy - bh - 5, 3, 6, c, line=1)
            x += rng.choice((11, 13, 15))
    out.save(s, "deco_shelf")

    s, ctx = pic(44, 76)                                   # wall clock
    rounded_rect(ctx, 4, 2, 36, 72, 8)
    fill_stroke(ctx, WOOD_DARK, line=2)
    ellipse(ctx, 22, 20, 13, 13, CREAM, line=1.5)
    ctx.move_to(22, 20)
    ctx.line_to(22, 11)
    ctx.move_to(22, 20)
    ctx.line_to(29, 23)
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(1.5)
    ctx.stroke()
    ctx.move_to(22, 36)
    ctx.line_to(22, 58)
    ctx.stroke()
    ellipse(ctx, 22, 60, 6, 6, BRASS, line=1.2)
    out.save(s, "deco_clock")

    s, ctx = pic(110, 40)                                  # crossed rifles
    for sgn in (1, -1):
        ctx.save()
        ctx.translate(55, 20)
        ctx.rotate(sgn * 0.28)
        rect(ctx, -50, -2, 70, 4, GREY_DARK, line=1.2)
        ctx.move_to(18, -3)
        ctx.line_to(50, -5)
        ctx.line_to(52, 6)
        ctx.line_to(18, 3)
        ctx.close_path()
        fill_stroke(ctx, WOOD, line=1.4)
        ctx.restore()
    out.save(s, "deco_rifles")

    s, ctx = pic(24, 90)                                   # chili string
    ctx.move_to(12, 0)
    ctx.line_to(12, 84)
    ctx.set_source_rgb(*PARCHMENT)
    ctx.set_line_width(1.5)
    ctx.stroke()
    for k in range(9):
        y = 8 + k * 9
        sgn = 1 if k % 2 else -1
        ctx.move_to(12, y)
        ctx.curve_to(12 + sgn * 8, y + 2, 12 + sgn * 9, y + 8, 12 + sgn * 6, y + 12)
        ctx.line_to(12 + sgn * 2, y + 4)
        ctx.close_path()
        fill_stroke(ctx, SUNSET_RED, line=1.2)
    out.save(s, "deco_chili")

    s, ctx = pic(90, 70)                                   # a striped blanket
    rect(ctx, 2, 2, 86, 66, rgb("e8d0a0"))
    for k, c in enumerate((SUNSET_RED, rgb("2f5a8a"), DUST_ORANGE, rgb("2b1a0e"))):
        ctx.rectangle(4, 8 + k * 14, 82, 6)
        ctx.set_source_rgb(*c)
        ctx.fill()
    out.save(s, "deco_blanket")

    # standing decorations: a barrel, a spittoon, a potted cactus, a palm, a crate
    s, ctx = pic(46, 60)
    rounded_rect(ctx, 3, 2, 40, 56, 10)
    fill_stroke(ctx, hgrad(3, 43, WOOD_LIGHT, WOOD_DARK))
    for yy in (12, 48):
        rect(ctx, 3, yy, 40, 4, GREY_DARK, line=1)
    out.save(s, "deco_barrel")

    s, ctx = pic(30, 24)
    ctx.move_to(4, 6)
    ctx.curve_to(0, 22, 30, 22, 26, 6)
    ctx.close_path()
    fill_stroke(ctx, hgrad(2, 28, BRASS_LIGHT, BRASS_DARK))
    ellipse(ctx, 15, 6, 12, 4, BRASS, line=1.5)
    out.save(s, "deco_spittoon")

    s, ctx = pic(40, 70)
    ctx.move_to(8, 50)
    ctx.line_to(32, 50)
    ctx.line_to(28, 68)
    ctx.line_to(12, 68)
    ctx.close_path()
    fill_stroke(ctx, rgb("c0643a"))
    rounded_rect(ctx, 14, 10, 12, 42, 6)
    fill_stroke(ctx, rgb("4a8a4a"))
    rounded_rect(ctx, 4, 22, 10, 18, 5)
    fill_stroke(ctx, rgb("4a8a4a"))
    rounded_rect(ctx, 26, 16, 10, 20, 5)
    fill_stroke(ctx, rgb("4a8a4a"))
    out.save(s, "deco_cactus")

    s, ctx = pic(70, 96)
    for k in range(7):
        a = -math.pi / 2 + (k - 3) * 0.45
        ctx.move_to(35, 50)
        ctx.curve_to(35 + 20 * math.cos(a), 50 + 20 * math.sin(a) - 10,
                     35 + 32 * math.cos(a), 50 + 34 * math.sin(a),
                     35 + 34 * math.cos(a), 50 + 40 * math.sin(a) + 14)
        ctx.set_source_rgb(*OUTLINE)
        ctx.set_line_width(7)
        ctx.stroke_preserve()
        ctx.set_source_rgb(*rgb("4a8a4a"))
        ctx.set_line_width(4)
        ctx.stroke()
    ctx.move_to(20, 66)
    ctx.line_to(50, 66)
    ctx.line_to(46, 94)
    ctx.line_to(24, 94)
    ctx.close_path()
    fill_stroke(ctx, hgrad(20, 50, BRASS_LIGHT, BRASS_DARK))
    out.save(s, "deco_palm")

    s, ctx = pic(50, 44)
    rect(ctx, 3, 3, 44, 38, WOOD_LIGHT)
    for yy in (14, 28):
        ctx.move_to(3, yy)
        ctx.line_to(47, yy)
    ctx.set_source_rgb(*WOOD_DARK)
    ctx.set_line_width(1.5)
    ctx.stroke()
    ctx.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(8)
    ctx.move_to(9, 24)
    ctx.show_text("WHISKY")
    out.save(s, "deco_crate")

    # floor pictures: rugs
    for k, (c, c2) in enumerate(((SUNSET_RED, rgb("d4a437")), (rgb("2f4a6a"), rgb("c89a3a")))):
        s, ctx = pic(200, 60)
        ctx.move_to(20, 4)
        ctx.line_to(196, 4)
        ctx.line_to(180, 56)
        ctx.line_to(4, 56)
        ctx.close_path()
        fill_stroke(ctx, c)
        ctx.move_to(30, 12)
        ctx.line_to(182, 12)
        ctx.line_to(170, 48)
        ctx.line_to(18, 48)
        ctx.close_path()
        ctx.set_source_rgb(*c2)
        ctx.set_line_width(3)
        ctx.stroke()
        out.save(s, "deco_rug_%d" % (k + 1))

    stable_decorations(out)

    # a brass wall sconce with its oil lamp, for the finer saloons' wall beside the clock
    s, ctx = pic(30, 58)
    rect(ctx, 11, 40, 8, 16, hgrad(11, 19, BRASS_LIGHT, BRASS_DARK), line=1.4)      # the plate
    ctx.move_to(15, 46)
    ctx.curve_to(4, 44, 4, 34, 9, 30)
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(4)
    ctx.stroke_preserve()
    ctx.set_source_rgb(*BRASS)
    ctx.set_line_width(2)
    ctx.stroke()
    rect(ctx, 3, 27, 14, 5, BRASS_DARK, line=1.2)                                   # the cup
    ellipse(ctx, 10, 17, 7, 10, mix(rgb("f6dc8a"), (1, 1, 1), 0.35), line=1.5)       # the glass
    ellipse(ctx, 10, 19, 2.2, 4, rgb("f0a030"), line=0)                             # the flame
    rect(ctx, 5, 4, 10, 4, BRASS_DARK, line=1.2)
    out.save(s, "deco_sconce")

    # the board the wanted posters are pinned on, a hand's breadth round the poster
    s, ctx = pic(84, 104)
    rect(ctx, 2, 2, 80, 100, WOOD_DARK)
    wood_grain(ctx, 6, 6, 72, 92, WOOD, seed=9, along_x=False, period=92, strength=0.2)
    ctx.rectangle(6, 6, 72, 92)
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(1.5)
    ctx.stroke()
    out.save(s, "deco_board")


def stable_decorations(out):
    """What hangs and stands in the livery stable: a bale stack where the piano stands in the
    saloons, a horse collar, a saddle on its peg, a barn lantern on a nail and the note that
    counts the planks for the new saloon."""
    straw = DESIGNS[3]["floor_c"]
    # three bales, two on the floor and one on top, each bound with two cords
    s, ctx = pic(130, 96)
    for bx, by in ((4, 50), (66, 50), (34, 6)):
        rounded_rect(ctx, bx, by, 60, 44, 5)
        fill_stroke(ctx, vgrad(by, by + 44, light(straw, 0.2), shade(straw, 0.78)))
        rng = random.Random(bx * 7 + by)
        for _ in range(26):
            x, y = bx + rng.uniform(4, 56), by + rng.uniform(4, 40)
            ctx.move_to(x, y)
            ctx.line_to(x + rng.uniform(-6, 6), y + rng.uniform(-2, 2))
        ctx.set_source_rgba(*shade(straw, 0.6), 0.8)
        ctx.set_line_width(1)
        ctx.stroke()
        for cx in (bx + 16, bx + 44):
            ctx.move_to(cx, by + 1)
            ctx.line_to(cx, by + 43)
        ctx.set_source_rgb(*rgb("6a4a2a"))
        ctx.set_line_width(2)
        ctx.stroke()
    out.save(s, "deco_hay")

    # a horse collar hung on a peg: a padded leather ring with its brass-tipped hames
    s, ctx = pic(56, 72)
    rect(ctx, 25, 2, 6, 8, WOOD_DARK, line=1.2)
    ctx.save()
    ctx.translate(28, 40)
    ctx.scale(1.0, 1.25)
    ctx.arc(0, 0, 22, 0, 2 * math.pi)
    ctx.arc_negative(0, 0, 11, 2 * math.pi, 0)
    ctx.restore()
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    fill_stroke(ctx, rgb("5a2e16"))
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    for side in (-1, 1):
        ctx.move_to(28 + side * 14, 14)
        ctx.curve_to(28 + side * 26, 30, 28 + side * 26, 52, 28 + side * 16, 68)
        ctx.set_source_rgb(*OUTLINE)
        ctx.set_line_width(5)
        ctx.stroke_preserve()
        ctx.set_source_rgb(*rgb("b08858"))
        ctx.set_line_width(3)
        ctx.stroke()
        ellipse(ctx, 28 + side * 14, 13, 3, 3, BRASS, line=1)
    out.save(s, "deco_collar")

    # a saddle on its wall peg, a coiled rope hung over the horn
    s, ctx = pic(86, 64)
    rect(ctx, 8, 20, 70, 7, WOOD_DARK, line=1.4)                                    # the peg
    ctx.move_to(10, 26)
    ctx.curve_to(20, 12, 34, 22, 43, 22)
    ctx.curve_to(54, 22, 64, 8, 76, 18)
    ctx.line_to(72, 44)
    ctx.curve_to(58, 50, 28, 50, 14, 44)
    ctx.close_path()
    fill_stroke(ctx, vgrad(8, 50, rgb("a0602a"), rgb("6a3a1a")))
    ctx.move_to(30, 44)                                                            # the fender
    ctx.line_to(52, 44)
    ctx.line_to(50, 62)
    ctx.line_to(32, 62)
    ctx.close_path()
    fill_stroke(ctx, rgb("7a4420"))
    rect(ctx, 62, 6, 6, 12, rgb("6a3a1a"), line=1.2)                               # the horn
    ctx.arc(65, 30, 9, 0, 2 * math.pi)
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(4)
    ctx.stroke_preserve()
    ctx.set_source_rgb(*PARCHMENT)
    ctx.set_line_width(2)
    ctx.stroke()
    out.save(s, "deco_saddle")

    # a barn lantern hung on a nail
    s, ctx = pic(28, 56)
    ctx.arc(14, 4, 2, 0, 2 * math.pi)
    ctx.set_source_rgb(*GREY_DARK)
    ctx.fill()
    ctx.move_to(7, 16)
    ctx.curve_to(7, 2, 21, 2, 21, 16)
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(1.6)
    ctx.stroke()
    rect(ctx, 5, 14, 18, 5, GREY_DARK, line=1.2)
    ellipse(ctx, 14, 32, 9, 13, mix(rgb("f6dc8a"), (1, 1, 1), 0.3), line=1.5)
    ellipse(ctx, 14, 34, 2.4, 4.5, rgb("f0a030"), line=0)
    for x in (6, 22):
        ctx.move_to(x, 20)
        ctx.line_to(x, 45)
    ctx.set_source_rgb(*GREY_DARK)
    ctx.set_line_width(1.5)
    ctx.stroke()
    rect(ctx, 4, 45, 20, 6, GREY_DARK, line=1.2)
    out.save(s, "deco_lantern")

    # the note nailed to the boards: every plank of the new saloon is a dollar
    s, ctx = pic(58, 44)
    ctx.move_to(4, 6)
    ctx.line_to(54, 3)
    ctx.line_to(55, 40)
    ctx.line_to(3, 41)
    ctx.close_path()
    fill_stroke(ctx, PARCHMENT, line=1.5)
    ctx.arc(29, 8, 1.6, 0, 2 * math.pi)
    ctx.set_source_rgb(*GREY_DARK)
    ctx.fill()
    ctx.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    for text, size, y in (("1 PLANK", 10, 22), ("= $1", 11, 35)):
        ctx.set_font_size(size)
        ext = ctx.text_extents(text)
        ctx.move_to(29 - ext.x_advance / 2.0, y)
        ctx.set_source_rgb(*SUNSET_RED)
        ctx.show_text(text)
    out.save(s, "deco_note")


def generate(out_dir, src_dir, args):
    out = Out(out_dir)
    shadows(out)
    decorations(out)
    for n, d in sorted(DESIGNS.items()):
        floor_tiles(out, n, d)
        wall_tiles(out, n, d)
        saloondoors.generate_openings(out, n, d)
        outside(out, n, d)
        bar_pieces(out, n, d)
        register(out, n)
        tables(out, n, d)
