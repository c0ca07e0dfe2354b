"""The story pictures' sets: the open country at any hour, a saloon's false front, the saloon's
room in the look of each of the game's saloon designs (or the livery stable), the bar counter,
tables, and the comic panel every page and card is framed in.
"""

import math
import random

import cairo

import art
from art import (BRASS, BRASS_LIGHT, CREAM, FELT_GREEN, GREY_DARK, OUTLINE, PARCHMENT, WOOD,
                 WOOD_DARK, WOOD_LIGHT, mix, rgb)
import shellart
from shellart import brass_gradient, western_text
from storyprops import GREY, INK, bottle, lamp, smoke

# ---- backdrops ------------------------------------------------------------------------------

SKIES = {
    "day": [(0, rgb("6fa8d8")), (1, rgb("f2d8a0"))],
    "dusk": [(0, rgb("2c2140")), (0.5, rgb("8c3a3a")), (0.85, rgb("e07a3a")), (1, rgb("f2b45a"))],
    "night": [(0, rgb("0e1024")), (1, rgb("2c2a50"))],
    "storm": [(0, rgb("6a5a48")), (1, rgb("c8a070"))],
    "dawn": [(0, rgb("7a8ab0")), (0.6, rgb("e8b0a0")), (1, rgb("f8e0b0"))],
    "fire": [(0, rgb("1e1020")), (0.6, rgb("6a2020")), (1, rgb("e0602a"))],
}


def mesas(ctx, w, y, colour, rng, rise=(8, 40), span=(40, 140), gap=(10, 60)):
    """Flat-topped mesas along the horizon y, from x 0 to w, in one colour."""
    inset = span[0] / 4.0
    ctx.move_to(0, y)
    x = 0.0
    while x < w:
        top = y - rng.uniform(*rise)
        width = rng.uniform(*span)
        ctx.line_to(x + inset, top)
        ctx.line_to(x + width - inset, top)
        ctx.line_to(x + width, y - rng.uniform(0, 8))
        x += width + rng.uniform(*gap)
        ctx.line_to(x, y)
    ctx.line_to(w, y)
    ctx.close_path()
    ctx.set_source_rgb(*colour)
    ctx.fill()


def outdoors(ctx, w, h, sky, horizon, seed=1):
    ctx.set_source(art.vertical_gradient(0, horizon, SKIES[sky]))
    ctx.paint()
    rng = random.Random(seed)
    if sky in ("night", "dusk", "fire"):
        for _ in range(int(w * horizon / 1500)):
            ctx.arc(rng.uniform(0, w), rng.uniform(0, horizon * 0.5), rng.uniform(0.5, 1.3), 0,
                    2 * math.pi)
            ctx.set_source_rgba(1, 0.95, 0.85, rng.uniform(0.3, 0.9))
            ctx.fill()
    if sky == "night":
        ctx.arc(w * 0.8, horizon * 0.25, 16, 0, 2 * math.pi)
        ctx.set_source_rgb(0.98, 0.95, 0.8)
        ctx.fill()
    if sky in ("day", "dawn", "dusk"):
        sx, sy = (w * 0.25, horizon - 20) if sky != "day" else (w * 0.8, horizon * 0.25)
        g = cairo.RadialGradient(sx, sy, 4, sx, sy, 60)
        g.add_color_stop_rgba(0, 1, 0.95, 0.7, 1)
        g.add_color_stop_rgba(0.3, 1, 0.85, 0.5, 0.7)
        g.add_color_stop_rgba(1, 1, 0.8, 0.4, 0)
        ctx.set_source(g)
        ctx.arc(sx, sy, 60, 0, 2 * math.pi)
        ctx.fill()
    mesas(ctx, w, horizon, {"night": rgb("1c1a30"), "fire": rgb("2a1418")}.get(sky, rgb("8a4a38")),
          rng)
    ground = {"night": [(0, rgb("3a3040")), (1, rgb("1e1a24"))],
              "fire": [(0, rgb("5a2a20")), (1, rgb("2a1410"))]}.get(
        sky, [(0, rgb("d0955a")), (1, rgb("8a5630"))])
    ctx.rectangle(0, horizon, w, h - horizon)
    ctx.set_source(art.vertical_gradient(horizon, h, ground))
    ctx.fill()
    for _ in range(int(w * (h - horizon) / 300)):
        ctx.arc(rng.uniform(0, w), rng.uniform(horizon + 2, h), rng.uniform(0.5, 1.5), 0,
                2 * math.pi)
        ctx.set_source_rgba(*WOOD_DARK, 0.35)
        ctx.fill()


# The fronts of the game's saloon designs as the story shows them from the street: the walls
# and the doors of each match the room the game opens behind them (saloons.py, saloondoors.py);
# the log saloon's plank gate is seen from the street shut, standing on the walk.
FRONT_WALLS = {2: "adobe", 5: "logs"}            # every other design has a board front
FRONT_DOORS = {1: "plank", 2: "plank", 3: "barn", 5: "gate"}    # the others have batwings


def facade(ctx, x, y, w, h, sign="LAST CHANCE", design=None, burnt=False, night=False,
           colour=WOOD, doors=True):
    """A false front: its base at y, from x to x + w, h tall. With a saloon design (1..7) it is
    the front of that saloon: boards, the cantina's plastered adobe with its rounded parapet and
    beam ends, or squared logs; its doors those of the room behind (plank double doors, the
    stable's barn doors, the plank gate of pointed planks, batwings). Without one it is another
    building of the street: boards and batwings."""
    walls = FRONT_WALLS.get(design, "boards")
    walk = y
    top = y - h
    ctx.move_to(x, walk)
    if walls == "adobe":
        ctx.line_to(x, top + h * 0.12)
        ctx.curve_to(x + w * 0.2, top + h * 0.12, x + w * 0.3, top, x + w * 0.5, top)
        ctx.curve_to(x + w * 0.7, top, x + w * 0.8, top + h * 0.12, x + w, top + h * 0.12)
    else:
        ctx.line_to(x, top + h * 0.2)
        ctx.line_to(x + w * 0.12, top + h * 0.2)
        ctx.line_to(x + w * 0.12, top)
        ctx.line_to(x + w * 0.88, top)
        ctx.line_to(x + w * 0.88, top + h * 0.2)
        ctx.line_to(x + w, top + h * 0.2)
    ctx.line_to(x + w, walk)
    ctx.close_path()
    path = ctx.copy_path()
    ctx.save()
    ctx.clip()
    if walls == "adobe":
        base = rgb("d8a878")
        ctx.set_source(art.vertical_gradient(top, walk, [(0, mix(base, CREAM, 0.15)),
                                                         (1, mix(base, OUTLINE, 0.2))]))
        ctx.paint()
        rng = random.Random(31)
        for _ in range(int(w * h / 400)):
            ctx.arc(x + rng.uniform(0, w), top + rng.uniform(0, h), rng.uniform(1, 3), 0,
                    2 * math.pi)
            ctx.set_source_rgba(*mix(base, OUTLINE, 0.3), 0.25)
            ctx.fill()
        for k in range(7):
            bx = x + w * (0.08 + 0.14 * k)
            ctx.rectangle(bx, top + h * 0.2, w * 0.05, h * 0.05)
            art.fill_stroke(ctx, WOOD_DARK, line=1.2)
    elif walls == "logs":
        _logs(ctx, x, top, w, h, mix(rgb("8a5a32"), OUTLINE, 0.6) if burnt else rgb("8a5a32"))
    else:
        art.wood_grain(ctx, x, top, w, h, mix(colour, OUTLINE, 0.6) if burnt else colour, 31,
                       along_x=True, period=70, strength=0.25)
        for i in range(int(top), int(walk), 12):
            ctx.move_to(x, i)
            ctx.line_to(x + w, i)
            ctx.set_source_rgba(*OUTLINE, 0.35)
            ctx.set_line_width(1)
            ctx.stroke()
    if night:
        ctx.set_source_rgba(0.05, 0.05, 0.15, 0.45)
        ctx.paint()
    ctx.restore()
    ctx.append_path(path)
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(2)
    ctx.stroke()
    if sign:
        sw, sh = w * 0.62, h * 0.16
        sx, sy = x + (w - sw) / 2, top + h * 0.05
        ctx.save()
        if burnt:
            ctx.translate(sx + sw / 2, sy + sh / 2)
            ctx.rotate(0.12)
            ctx.translate(-(sx + sw / 2), -(sy + sh / 2))
        shellart.wooden_board(ctx, sx, sy, sw, sh, WOOD_DARK, 11)
        size = sh * 0.72
        while shellart.text_width(ctx, sign, size) > sw * 0.9:
            size *= 0.92
        western_text(ctx, sign, sx + sw / 2, sy + sh * 0.78, size,
                     mix(BRASS_LIGHT, GREY, 0.6) if burnt else brass_gradient(sy, sy + sh),
                     line=1.2)
        ctx.restore()
    # Windows.
    for wx in (x + w * 0.1, x + w * 0.72):
        ww, wh = w * 0.18, h * 0.22
        wy = walk - h * 0.55
        ctx.rectangle(wx, wy, ww, wh)
        lit = rgb("f6c860") if night else rgb("4a3a3a")
        art.fill_stroke(ctx, GREY if burnt else lit, line=2)
        ctx.move_to(wx + ww / 2, wy)
        ctx.line_to(wx + ww / 2, wy + wh)
        ctx.stroke()
    if doors:
        dw, dh = w * 0.24, h * 0.42
        dx = x + (w - dw) / 2
        ctx.rectangle(dx, walk - dh, dw, dh)
        art.fill_stroke(ctx, rgb("f6c860") if night else rgb("2a1a10"), line=2)
        kind = FRONT_DOORS.get(design, "batwing")
        if kind in ("plank", "barn"):
            _full_doors(ctx, dx, walk, dw, dh, design, kind == "barn")
        elif kind == "gate":
            _plank_gate(ctx, dx, walk, dw, dh, design, night)
        else:
            _half_doors(ctx, dx, walk, dw, dh, design)
    ctx.rectangle(x - 10, walk, w + 20, 7)
    art.fill_stroke(ctx, WOOD_LIGHT, line=1.5)


def _door_colour(design):
    import saloondoors
    return saloondoors.DOORS[design]["colour"] if design in saloondoors.DOORS else WOOD_LIGHT


def _logs(ctx, x, top, w, h, colour):
    """Squared logs laid one on the other, each lit on top and shaded below, their ends standing
    out past the corners."""
    n = max(6, int(round(h / 11.0)))
    lh = h / float(n)
    for i in range(n):
        ly = top + i * lh
        ctx.rectangle(x, ly, w, lh)
        ctx.set_source(art.vertical_gradient(ly, ly + lh, [(0, mix(colour, CREAM, 0.25)),
                                                          (0.5, colour),
                                                          (1, mix(colour, OUTLINE, 0.45))]))
        ctx.fill()
        ctx.move_to(x, ly + lh)
        ctx.line_to(x + w, ly + lh)
        ctx.set_source_rgba(*OUTLINE, 0.8)
        ctx.set_line_width(1.2)
        ctx.stroke()
        for cx in (x + lh * 0.45, x + w - lh * 0.45):
            ctx.arc(cx, ly + lh / 2.0, lh * 0.42, 0, 2 * math.pi)
            art.fill_stroke(ctx, mix(colour, CREAM, 0.45), line=1.0)


def _full_doors(ctx, dx, walk, dw, dh, design, barn):
    """Two doors from the floor to the lintel, ajar: plank doors in the colour of the room's
    own, or the stable's red barn doors with their white braces."""
    paint = _door_colour(design) if design else mix(WOOD, GREY, 0.35)
    for k in (0, 1):
        bx = dx + k * dw / 2 + (1 if k == 0 else 3)
        lw = dw / 2 - 4
        ctx.rectangle(bx, walk - dh + 2, lw, dh - 2)
        art.fill_stroke(ctx, paint, line=1.5)
        for i in range(1, 3):
            ctx.move_to(bx + lw * i / 3.0, walk - dh + 2)
            ctx.line_to(bx + lw * i / 3.0, walk)
        ctx.set_source_rgba(*OUTLINE, 0.7)
        ctx.set_line_width(1.2)
        ctx.stroke()
        ctx.move_to(bx + 2, walk - dh * 0.2)
        ctx.line_to(bx + lw - 2, walk - dh * 0.8)
        if barn:
            ctx.move_to(bx + 2, walk - dh * 0.8)
            ctx.line_to(bx + lw - 2, walk - dh * 0.2)
            ctx.set_source_rgb(*CREAM)
            ctx.set_line_width(2.5)
        else:
            ctx.set_source_rgba(*OUTLINE, 0.7)
            ctx.set_line_width(1.2)
        ctx.stroke()


def _plank_gate(ctx, dx, walk, dw, dh, design, night):
    """The log saloon's plank gate, shut: two leaves of rough upright planks standing on the
    walk, each plank's top cut to a point as high as the game's leaves reach in the door hole,
    held by two iron bands and a brace, hung on strap hinges; the room's light shows over the
    points and through the cracks."""
    paint = _door_colour(design)
    planks = 4
    for k in (0, 1):
        bx = dx + 2 + k * (dw - 4) / 2.0
        lw = (dw - 4) / 2.0
        pw = lw / planks
        top = walk - dh * 0.72
        ctx.move_to(bx, walk)
        for i in range(planks):
            x0 = bx + i * pw
            ctx.line_to(x0, top + pw * 0.7)
            ctx.line_to(x0 + pw / 2.0, top)
            ctx.line_to(x0 + pw, top + pw * 0.7)
        ctx.line_to(bx + lw, walk)
        ctx.close_path()
        art.fill_stroke(ctx, art.vertical_gradient(top, walk, [(0, mix(paint, CREAM, 0.12)),
                                                                (1, mix(paint, OUTLINE, 0.25))]),
                        line=1.5)
        for i in range(1, planks):
            ctx.move_to(bx + i * pw, top + pw * 0.7)
            ctx.line_to(bx + i * pw, walk)
        ctx.set_source_rgba(*(rgb("f6c860") if night else OUTLINE), 0.8 if night else 0.6)
        ctx.set_line_width(1.2)
        ctx.stroke()
        bands = (top + dh * 0.22, walk - dh * 0.2)
        # The brace climbs from the lower band at the hinge to the upper band at the free edge.
        hinge, free = (bx, bx + lw) if k == 0 else (bx + lw, bx)
        ctx.move_to(hinge, bands[1] - 2)
        ctx.line_to(free, bands[0] + 2)
        ctx.set_source_rgb(*OUTLINE)
        ctx.set_line_width(5)
        ctx.stroke_preserve()
        ctx.set_source_rgb(*mix(paint, OUTLINE, 0.15))
        ctx.set_line_width(3)
        ctx.stroke()
        for by in bands:
            ctx.rectangle(bx, by - 2, lw, 4)
            art.fill_stroke(ctx, GREY_DARK, line=1.0)
            ctx.move_to(hinge, by - 3)
            ctx.line_to(hinge + (lw * 0.45 if k == 0 else -lw * 0.45), by)
            ctx.line_to(hinge, by + 3)
            ctx.close_path()
            art.fill_stroke(ctx, mix(GREY_DARK, OUTLINE, 0.4), line=0.8)
    ctx.rectangle(dx + dw / 2.0 - 5, walk - dh * 0.5 - 2, 10, 4)      # the bar across the joint
    art.fill_stroke(ctx, GREY_DARK, line=1.0)


def _half_doors(ctx, dx, walk, dw, dh, design):
    """Two batwings hung at chest to knee height, with rounded shoulders and slats."""
    paint = _door_colour(design)
    for k in (0, 1):
        bx = dx + k * dw / 2 + 2
        lw = dw / 2 - 4
        top = walk - dh * 0.75
        bottom = walk - dh * 0.3
        if k == 0:
            ctx.move_to(bx, top + 5)
            ctx.curve_to(bx + lw * 0.5, top + 5, bx + lw * 0.7, top - 2, bx + lw, top)
        else:
            ctx.move_to(bx, top)
            ctx.curve_to(bx + lw * 0.3, top - 2, bx + lw * 0.5, top + 5, bx + lw, top + 5)
        ctx.line_to(bx + lw, bottom)
        ctx.line_to(bx, bottom)
        ctx.close_path()
        art.fill_stroke(ctx, paint, line=1.5)
        for i in range(3):
            sy = top + 8 + i * (bottom - top - 10) / 3.0
            ctx.move_to(bx + 3, sy)
            ctx.line_to(bx + lw - 3, sy)
        ctx.set_source_rgba(*OUTLINE, 0.45)
        ctx.set_line_width(1)
        ctx.stroke()


def ruins(ctx, x, y, w, h, sign=True):
    """What the fire left of the old Last Chance, from x to x + w on the ground line y: a heap
    of ash, the black stumps of its adobe walls, charred beams, the brick chimney still
    standing h high, thin smoke, and its sign fallen face up in the ash."""
    ctx.move_to(x, y)
    ctx.curve_to(x + w * 0.22, y - h * 0.4, x + w * 0.72, y - h * 0.44, x + w, y - h * 0.04)
    ctx.line_to(x + w, y)
    ctx.close_path()
    art.fill_stroke(ctx, art.vertical_gradient(y - h * 0.34, y, [(0, rgb("9a948c")),
                                                                (1, rgb("5a5450"))]), line=1.5)
    rng = random.Random(41)
    for _ in range(int(w / 4)):
        lx = x + rng.uniform(0.08, 0.92) * w
        top = y - h * 0.34 * (1.0 - abs(2.0 * (lx - x) / w - 1.0) ** 2)
        ctx.arc(lx, rng.uniform(top + 3, y - 2), rng.uniform(1.0, 2.6), 0, 2 * math.pi)
        ctx.set_source_rgba(0.12, 0.1, 0.1, 0.85)
        ctx.fill()
    for sx, sw, sh in ((0.02, 0.1, 0.3), (0.55, 0.08, 0.22), (0.9, 0.1, 0.26)):
        ctx.move_to(x + w * sx, y)
        ctx.line_to(x + w * sx, y - h * sh)
        ctx.line_to(x + w * (sx + sw * 0.4), y - h * sh * 0.8)
        ctx.line_to(x + w * (sx + sw * 0.7), y - h * sh * 0.95)
        ctx.line_to(x + w * (sx + sw), y - h * sh * 0.6)
        ctx.line_to(x + w * (sx + sw), y)
        ctx.close_path()
        art.fill_stroke(ctx, rgb("2e2624"), line=1.2)
    cx, cw = x + w * 0.6, w * 0.13
    ctx.rectangle(cx, y - h, cw, h * 0.84)
    art.fill_stroke(ctx, rgb("8a3a2a"), line=1.5)
    for by in range(int(y - h + 4), int(y - h * 0.16), 8):
        ctx.move_to(cx, by)
        ctx.line_to(cx + cw, by)
    ctx.set_source_rgba(*OUTLINE, 0.5)
    ctx.set_line_width(1)
    ctx.stroke()
    for bx, angle, length in ((0.13, -0.9, 0.64), (0.33, -1.3, 0.8), (0.47, -0.5, 0.6),
                              (0.83, -2.2, 0.7)):
        ctx.save()
        ctx.translate(x + w * bx, y - h * 0.08)
        ctx.rotate(angle)
        ctx.rectangle(0, -4, h * length, 8)
        art.fill_stroke(ctx, rgb("1e1818"), line=1.2)
        ctx.restore()
    if sign:
        sw, sh = w * 0.36, max(10.0, h * 0.14)
        ctx.save()
        ctx.translate(x + w * 0.2, y - h * 0.12)
        ctx.rotate(0.08)
        shellart.wooden_board(ctx, 0, 0, sw, sh, mix(WOOD_DARK, OUTLINE, 0.5), 11)
        size = sh * 0.72
        while shellart.text_width(ctx, "LAST CHANCE", size) > sw * 0.9:
            size *= 0.92
        western_text(ctx, "LAST CHANCE", sw / 2, sh * 0.78, size, mix(BRASS_LIGHT, GREY, 0.6),
                     line=1.0)
        ctx.move_to(sw * 0.7, 0)
        ctx.line_to(sw * 0.78, sh * 0.5)
        ctx.line_to(sw * 0.74, sh)
        ctx.set_source_rgb(*OUTLINE)
        ctx.set_line_width(1.5)
        ctx.stroke()
        ctx.restore()
    for k in range(5):
        ex = x + w * (0.1 + 0.18 * k)
        ctx.arc(ex, y - h * (0.05 + 0.03 * (k % 2)), 2.2, 0, 2 * math.pi)
        ctx.set_source_rgba(1.0, 0.45, 0.1, 0.8)
        ctx.fill()
    smoke(ctx, x + w * 0.4, y - h * 0.7, 14, 3, 0.3)


class _Capture:
    """Stands in for the saloon generator's output folder: keeps the pictures by name."""

    def __init__(self):
        self.pictures = {}

    def save(self, surface, name):
        self.pictures[name] = surface

    def text(self, name, text):
        pass


_SALOONS = {}


def saloon_pictures(design):
    """The game's own pictures of saloon design 1..7 (walls, floor tiles, window, door frame,
    door frames of the animation, the street outside), drawn once."""
    if design not in _SALOONS:
        import saloondoors
        import saloons
        d = saloons.DESIGNS[design]
        out = _Capture()
        saloons.wall_tiles(out, design, d)
        saloons.floor_tiles(out, design, d)
        saloons.outside(out, design, d)
        saloondoors.generate_openings(out, design, d)
        _SALOONS[design] = out.pictures
    return _SALOONS[design]


CHANDELIER_DESIGNS = (6, 7)     # the designs whose scene files hang chandeliers
_DECORATIONS = {}


def decoration(name):
    """One of the game's own decoration pictures (saloons.py), drawn once."""
    if not _DECORATIONS:
        import saloons
        out = _Capture()
        saloons.decorations(out)
        _DECORATIONS.update(out.pictures)
    return _DECORATIONS[name]


def _paint(ctx, surface, x, y, k, ky=None):
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(k, k if ky is None else ky)
    ctx.set_source_surface(surface, 0, 0)
    ctx.get_source().set_filter(cairo.FILTER_GOOD)
    ctx.paint()
    ctx.restore()


def saloon_wall(ctx, w, floor_y, design, windows=(), door=None, shut=True):
    """The front wall of saloon design 1..7 as the game shows it, scaled so that its 190 px
    reach the floor line floor_y: the wall pattern with its frieze and wainscot, windows (their
    left edges at the given x) with the street behind, and the door (its middle at x door)."""
    pics = saloon_pictures(design)
    k = floor_y / 190.0
    main = pics["pared_%d" % design]
    x = 0.0
    while x < w:
        _paint(ctx, main, x, 0, k)
        x += main.get_width() * k
    top = pics["pared_%dt" % design]
    low = pics["pared_%db" % design]
    x = 0.0
    while x < w:
        _paint(ctx, top, x, 0, k)
        _paint(ctx, low, x, floor_y - low.get_height() * k, k)
        x += top.get_width() * k
    street = pics["fuera_%d" % design]
    for wx in windows:
        win = pics["ventana_%d" % design]
        ctx.save()
        ctx.rectangle(wx, 50 * k, win.get_width() * k, win.get_height() * k)
        ctx.clip()
        _paint(ctx, street, wx - 120 * k, 0, k)
        ctx.restore()
        _paint(ctx, win, wx, 50 * k, k)
    if door is not None:
        ctx.save()
        ctx.rectangle(door - 56 * k, 40 * k, 112 * k, 150 * k)
        ctx.clip()
        _paint(ctx, street, door - 400 * k, 0, k)
        ctx.restore()
        frame = pics["puerta_%d" % design]
        _paint(ctx, frame, door - 74 * k, 10 * k, k)
        leaves = pics["puertas_%d_%d" % (design, 0 if shut else 3)]
        full = design <= 3
        pad = (leaves.get_height() - ((190 - 41) if full else (170 - 84))) / 2.0
        _paint(ctx, leaves, door - 56 * k, ((41 if full else 84) - pad) * k, k)


def saloon_floor(ctx, w, h, floor_y, design):
    """The floor of saloon design 1..7 seen from standing height: the game's tiles in rows that
    grow towards the viewer."""
    pics = saloon_pictures(design)
    names = sorted(n for n in pics if n.startswith("piso_%d" % design))
    k = floor_y / 190.0
    y = float(floor_y)
    row = 0
    while y < h:
        t = (y - floor_y) / float(max(1, h - floor_y))
        tile = pics[names[row % len(names)]]
        th = tile.get_height() * k * (0.45 + 0.9 * t)
        ky = th / tile.get_height()
        x = -((row * 37) % tile.get_width()) * k
        ctx.save()
        ctx.rectangle(0, y, w, th + 0.5)
        ctx.clip()
        while x < w:
            _paint(ctx, tile, x, y, k, ky)
            x += tile.get_width() * k
        ctx.restore()
        y += th
        row += 1
    g = cairo.LinearGradient(0, floor_y, 0, h)
    g.add_color_stop_rgba(0, 0.05, 0.02, 0.0, 0.35)
    g.add_color_stop_rgba(1, 0.05, 0.02, 0.0, 0.0)
    ctx.rectangle(0, floor_y, w, h - floor_y)
    ctx.set_source(g)
    ctx.fill()
    ctx.move_to(0, floor_y)
    ctx.line_to(w, floor_y)
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(1.5)
    ctx.stroke()


def room(ctx, w, h, floor_y, design=1, shelves=False, lamps=True, seed=5, dark=0.0,
         stable=False, windows=(), door=None, shut=True):
    """The saloon's room in the look of the game's saloon design 1..7 (walls, windows, door and
    floor as the days of that design show them), with shelves of bottles behind the bar when
    asked; or the livery stable (stable=True), straw on the floor."""
    rng = random.Random(seed)
    if stable:
        art.wood_grain(ctx, 0, 0, w, floor_y, mix(WOOD, WOOD_DARK, 0.45), seed, along_x=False,
                       period=80, strength=0.25)
        for x in range(0, w, 30):
            ctx.move_to(x, 0)
            ctx.line_to(x, floor_y)
            ctx.set_source_rgba(*OUTLINE, 0.55)
            ctx.set_line_width(1.2)
            ctx.stroke()
        for x in (w * 0.15, w * 0.85):
            ctx.rectangle(x - 8, 0, 16, floor_y)
            art.fill_stroke(ctx, WOOD_DARK)
        ctx.rectangle(0, floor_y * 0.15, w, 12)
        art.fill_stroke(ctx, WOOD_DARK)
        ctx.arc(w * 0.6, floor_y * 0.4, 16, math.pi * 0.1, math.pi * 0.9)
        ctx.set_source_rgb(*GREY)
        ctx.set_line_width(5)
        ctx.stroke()
    else:
        saloon_wall(ctx, w, floor_y, design, windows=windows, door=door, shut=shut)
    if shelves and not stable:
        for sy in (floor_y * 0.3, floor_y * 0.55):
            ctx.rectangle(w * 0.08, sy, w * 0.84, 6)
            art.fill_stroke(ctx, WOOD_LIGHT, line=1.5)
            x = w * 0.1
            while x < w * 0.9:
                bottle(ctx, x, sy, 0.9, rng.choice((rgb("3f7a3a"), rgb("8a4a20"),
                                                     rgb("5a2a4a"), rgb("c8a040"))))
                x += rng.uniform(14, 26)
    if lamps:
        for lx in (w * 0.2, w * 0.8):
            if design in CHANDELIER_DESIGNS and not stable:
                # The finer rooms hang the game's own chandeliers from the ceiling.
                chandelier = decoration("deco_chandelier")
                k = floor_y / 190.0
                _paint(ctx, chandelier, lx - chandelier.get_width() * k / 2.0, -4 * k, k)
            else:
                lamp(ctx, lx, 8, 0.9)
    if stable:
        floor = rgb("c8a048")
        ctx.rectangle(0, floor_y, w, h - floor_y)
        ctx.set_source(art.vertical_gradient(floor_y, h, [(0, floor),
                                                          (1, mix(floor, OUTLINE, 0.35))]))
        ctx.fill()
        for _ in range(int(w * (h - floor_y) / 90)):
            x, y = rng.uniform(0, w), rng.uniform(floor_y, h)
            ctx.move_to(x, y)
            ctx.line_to(x + rng.uniform(-8, 8), y + rng.uniform(-3, 3))
            ctx.set_source_rgba(*rgb("8a6a20"), 0.6)
            ctx.set_line_width(1)
            ctx.stroke()
    else:
        saloon_floor(ctx, w, h, floor_y, design)
    if dark:
        ctx.set_source_rgba(0.05, 0.03, 0.1, dark)
        ctx.paint()


def bank(ctx, w, h, floor_y):
    """The bank's office: striped paper, a panelled wainscot, the iron safe with its brass
    wheel, a framed bank note and the gold lettering on the wall."""
    ctx.rectangle(0, 0, w, floor_y)
    ctx.set_source_rgb(*rgb("5a6a58"))
    ctx.fill()
    for x in range(0, w, 16):
        ctx.rectangle(x, 0, 7, floor_y)
        ctx.set_source_rgba(*rgb("46564a"), 1.0)
        ctx.fill()
    ctx.rectangle(0, floor_y * 0.62, w, floor_y * 0.38)
    art.fill_stroke(ctx, rgb("4a2a18"), line=1.5)
    for x in range(8, w, 44):
        ctx.rectangle(x, floor_y * 0.68, 34, floor_y * 0.26)
        ctx.set_source_rgba(*OUTLINE, 0.5)
        ctx.set_line_width(1.2)
        ctx.stroke()
    western_text(ctx, "BANK OF C. VANE", w * 0.5, floor_y * 0.2, min(26, w * 0.06), BRASS_LIGHT,
                 line=0.8)
    # The safe.
    sx, sy, sw, sh = w * 0.04, floor_y * 0.3, w * 0.2, floor_y * 0.7
    art.rounded_rect(ctx, sx, sy, sw, sh, 4)
    art.fill_stroke(ctx, art.vertical_gradient(sy, sy + sh, [(0, rgb("4a4e56")),
                                                            (1, rgb("22242a"))]))
    ctx.rectangle(sx + sw * 0.1, sy + sh * 0.1, sw * 0.8, sh * 0.75)
    ctx.set_source_rgba(*BRASS, 0.8)
    ctx.set_line_width(1.5)
    ctx.stroke()
    cx, cy = sx + sw / 2.0, sy + sh * 0.45
    ctx.arc(cx, cy, sw * 0.16, 0, 2 * math.pi)
    art.fill_stroke(ctx, BRASS, line=1.5)
    for a in range(6):
        ctx.move_to(cx, cy)
        ctx.line_to(cx + math.cos(a * math.pi / 3) * sw * 0.24,
                    cy + math.sin(a * math.pi / 3) * sw * 0.24)
    ctx.set_source_rgb(*BRASS_LIGHT)
    ctx.set_line_width(2)
    ctx.stroke()
    # A framed bank note.
    ctx.rectangle(w * 0.78, floor_y * 0.3, w * 0.16, floor_y * 0.22)
    art.fill_stroke(ctx, rgb("3a2010"), line=1.5)
    ctx.rectangle(w * 0.79, floor_y * 0.32, w * 0.14, floor_y * 0.18)
    art.fill_stroke(ctx, rgb("b8c8a0"), line=1)
    western_text(ctx, "$", w * 0.86, floor_y * 0.46, floor_y * 0.12, rgb("3a5a3a"), line=0.3)
    ctx.rectangle(0, floor_y, w, h - floor_y)
    ctx.set_source(art.vertical_gradient(floor_y, h, [(0, rgb("6a3a1e")), (1, rgb("3a2010"))]))
    ctx.fill()
    for i in range(-8, 16):
        ctx.move_to(w / 2 + i * 40, h)
        ctx.line_to(w / 2 + i * 14, floor_y)
    ctx.set_source_rgba(*OUTLINE, 0.35)
    ctx.set_line_width(1)
    ctx.stroke()


def counter(ctx, x, y, w, h):
    """The bar counter seen from the room: its top edge at y."""
    ctx.rectangle(x, y, w, h)
    ctx.save()
    ctx.clip()
    art.wood_grain(ctx, x, y, w, h, rgb("6a3a1a"), 41, along_x=True, period=90)
    ctx.restore()
    ctx.rectangle(x, y, w, h)
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(2)
    ctx.stroke()
    for px in range(int(x + 20), int(x + w), 60):
        ctx.rectangle(px, y + 14, 40, h - 24)
        ctx.set_source_rgba(*OUTLINE, 0.35)
        ctx.set_line_width(1.5)
        ctx.stroke()
    ctx.rectangle(x - 4, y - 8, w + 8, 10)
    art.fill_stroke(ctx, WOOD_LIGHT)
    ctx.rectangle(x, y + h - 6, w, 4)
    ctx.set_source_rgb(*BRASS)
    ctx.fill()


def table(ctx, x, y, s=1.0, design=None, chairs=False):
    """A saloon table standing at (x, y): the felt-topped table of the finer saloons, or, with
    the design of one of the first three saloons, its plain wooden one; with chairs at its
    sides when asked."""
    if design is None or design >= 4:
        top, rim = FELT_GREEN, BRASS
    else:
        import saloons
        top, rim = saloons.DESIGNS[design]["top"], None
    wood = WOOD_DARK if design is None else mix(WOOD_DARK, WOOD, 0.5)
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(s, s)
    if chairs:
        for side in (-1, 1):
            cx = side * 46
            ctx.rectangle(cx - 3 + side * 10, -70, 6, 70)
            art.fill_stroke(ctx, wood, line=1.5)
            ctx.rectangle(cx - 12, -30, 24, 6)
            art.fill_stroke(ctx, mix(wood, WOOD_LIGHT, 0.3), line=1.5)
            ctx.rectangle(cx - side * 9 - 2, -24, 4, 24)
            art.fill_stroke(ctx, wood, line=1.2)
            for ry in (-62, -48):
                ctx.rectangle(cx + side * 4 - 2, ry, 10, 4) if side > 0 else \
                    ctx.rectangle(cx - side * 4 - 8, ry, 10, 4)
                art.fill_stroke(ctx, wood, line=1.0)
    for lx in ((-4,) if design is None or design >= 4 else (-30, 26)):
        ctx.rectangle(lx, -34, 8 if design is None or design >= 4 else 5, 34)
        art.fill_stroke(ctx, wood)
    ctx.save()
    ctx.translate(0, -36)
    ctx.scale(1, 0.3)
    ctx.arc(0, 0, 40, 0, 2 * math.pi)
    ctx.restore()
    art.fill_stroke(ctx, top)
    if rim is not None and design is not None:
        ctx.save()
        ctx.translate(0, -36)
        ctx.scale(1, 0.3)
        ctx.arc(0, 0, 36, 0.1 * math.pi, 0.9 * math.pi)
        ctx.restore()
        ctx.set_source_rgb(*rim)
        ctx.set_line_width(1.2)
        ctx.stroke()
    ctx.restore()


def vignette(ctx, w, h, amount=0.35):
    g = cairo.RadialGradient(w / 2, h / 2, min(w, h) * 0.35, w / 2, h / 2, max(w, h) * 0.75)
    g.add_color_stop_rgba(0, 0, 0, 0, 0)
    g.add_color_stop_rgba(1, 0.1, 0.05, 0, amount)
    ctx.set_source(g)
    ctx.paint()


def panel(w, h, draw, border=7):
    """A comic panel: the picture inside a cream border with a dark outline."""
    s, ctx = art.surface(w, h)
    art.rounded_rect(ctx, 1, 1, w - 2, h - 2, 6)
    art.fill_stroke(ctx, mix(CREAM, PARCHMENT, 0.3), line=2)
    ctx.save()
    ctx.rectangle(border, border, w - 2 * border, h - 2 * border)
    ctx.clip()
    ctx.translate(border, border)
    draw(ctx, w - 2 * border, h - 2 * border)
    ctx.restore()
    ctx.rectangle(border, border, w - 2 * border, h - 2 * border)
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(2)
    ctx.stroke()
    return s


def caption_box(ctx, x, y, text, size=13):
    """A narrator's box in a panel's corner."""
    ctx.save()
    ctx.select_font_face("DejaVu Serif", cairo.FONT_SLANT_ITALIC, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(size)
    tw = ctx.text_extents(text).x_advance
    ctx.rectangle(x, y, tw + 16, size + 12)
    art.fill_stroke(ctx, rgb("f6e6a8"), line=1.8)
    ctx.move_to(x + 8, y + size + 5)
    ctx.set_source_rgb(*INK)
    ctx.show_text(text)
    ctx.restore()


