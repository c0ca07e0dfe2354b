"""The timed game's scene snapshots (snap_ch1 ... snap_ch9): a small framed view into the
saloon each timed scene is played in, drawn from the game's own saloon pictures (saloons.py,
saloondoors.py) and cast (storyprops.py), each with the moment its chapter is named after.

    scenesnaps        (pack.txt line)

The timed scene n plays the story day 1, 5, 10, ..., 40, so scenes 5 and 6 share the log saloon
and 7 and 8 the palace: their snapshots look at different corners of the room.
"""


import cairo

import art
from art import BRASS, BRASS_LIGHT, OUTLINE, rgb
import saloondoors
import saloons
from storyprops import (bucket_bearer, crystal, dog, flames, glow, guard, mug, person, piano,
                        rails, smoke, stars_burst, train)
from storysets import saloon_pictures

SNAP_W, SNAP_H = 150, 112
FRAME = 6
FLOOR_START, ROW_H = 190, 30

# Per timed scene: the saloon design, the part of the 800 x 600 screen the view shows
# (x, y, width; the height follows the frame's shape), and what happens in it.
SNAPS = [
    (1, (40, 20, 440), "dust"),
    (2, (330, 170, 470), "thieves"),
    (3, (180, 0, 440), "fire"),
    (4, (250, 0, 300), "doors"),
    (5, (0, 300, 380), "barrel"),
    (5, (360, 190, 440), "magic"),
    (6, (0, 230, 460), "piano"),
    (6, (240, 0, 400), "railroad"),
    (7, (150, 150, 500), "showdown"),
]
TABLES = [(1, 2), (7, 2), (0, 6), (4, 5), (8, 6)]


def paint(ctx, surface, x, y, flip=False):
    ctx.save()
    ctx.translate(x, y)
    if flip:
        ctx.translate(surface.get_width(), 0)
        ctx.scale(-1, 1)
    ctx.set_source_surface(surface, 0, 0)
    ctx.paint()
    ctx.restore()


class _Capture:
    def __init__(self):
        self.pictures = {}

    def save(self, surface, name):
        self.pictures[name] = surface


def furniture(design):
    """The design's tables, chairs and bar pieces, drawn by the saloon generator."""
    out = _Capture()
    d = saloons.DESIGNS[design]
    saloons.tables(out, design, d)
    saloons.bar_pieces(out, design, d)
    saloons.register(out, design)
    return out.pictures


def saloon_screen(design, door_frame=0, outside=None):
    """The play screen's saloon of the design, empty: wall, windows, the door shown at frame
    door_frame of its opening, floor, tables, bar; outside(ctx) draws what passes in the
    street behind the windows and the door."""
    pics = saloon_pictures(design)
    more = furniture(design)
    s, ctx = art.surface(800, 600)
    ctx.save()
    ctx.rectangle(0, 0, 800, FLOOR_START)
    ctx.clip()
    paint(ctx, pics["fuera_%d" % design], 0, 0)
    if outside:
        outside(ctx)
    ctx.restore()
    wall, _ = art.surface(800, FLOOR_START)
    wctx = cairo.Context(wall)
    main = pics["pared_%d" % design]
    for x in range(0, 800, main.get_width()):
        paint(wctx, main, x, 0)
    top, low = pics["pared_%dt" % design], pics["pared_%db" % design]
    for x in range(0, 800, top.get_width()):
        paint(wctx, top, x, 0)
        paint(wctx, low, x, FLOOR_START - low.get_height())
    wctx.set_operator(cairo.OPERATOR_CLEAR)
    for wx in (120, 568):
        wctx.rectangle(wx, 50, saloondoors.WIN_W, saloondoors.WIN_H)
    wctx.rectangle(400 - 56, FLOOR_START - 150, 112, 150)
    wctx.fill()
    paint(ctx, wall, 0, 0)
    for wx in (120, 568):
        paint(ctx, pics["ventana_%d" % design], wx, 50)
    paint(ctx, pics["puerta_%d" % design], 400 - 74, FLOOR_START - 180)
    leaves = pics["puertas_%d_%d" % (design, door_frame)]
    full = saloondoors.DOORS[design]["kind"] == "full"
    top_y = saloondoors.FULL_TOP if full else saloondoors.BATWING_TOP
    pad = (leaves.get_height() - saloondoors.leaf_height(saloondoors.DOORS[design])) / 2.0
    paint(ctx, leaves, 400 - 56, top_y - pad)
    tiles = sorted(n for n in pics if n.startswith("piso_%d" % design))
    row = 0
    for y in range(FLOOR_START, 600, pics[tiles[0]].get_height()):
        tile = pics[tiles[row % len(tiles)]]
        for x in range(-((row * 37) % tile.get_width()), 800, tile.get_width()):
            paint(ctx, tile, x, y)
        row += 1
    for i, j in TABLES:
        cx, cy = 4 + 72 * (i + 1) + 36, FLOOR_START + ROW_H * (j + 1) - 15
        # the chairs' pictures centred 81 pixels to each side of the table, as a day pulls them
        chair_back, chair = more["silla_%d_back" % design], more["silla_%d" % design]
        left, right = cx - 81 - chair.get_width() // 2, cx + 81 - chair.get_width() // 2
        paint(ctx, chair_back, left, cy - 96)
        paint(ctx, chair_back, right, cy - 96, flip=True)
        paint(ctx, more["mesa_%d_back" % design], cx - 66, cy - 66)
        paint(ctx, more["mesa_%d" % design], cx - 66, cy - 66)
        paint(ctx, chair, left, cy - 96)
        paint(ctx, chair, right, cy - 96, flip=True)
    bar_y = FLOOR_START + ROW_H * 10 - saloons.BAR_H
    for k, i in enumerate(range(7, 11)):
        name = ("barra_%d_end" if k == 0 else "grifo_%d" if k == 1 else "barra_%d") % design
        pic = more[name]
        paint(ctx, pic, 4 + 72 * i, bar_y - (pic.get_height() - saloons.BAR_H))
    paint(ctx, more["caja_%d" % design], 4 + 72 * 9 + 8, bar_y - 44)
    return s, ctx


def moment(ctx, kind):
    """What happens in the scene's saloon, drawn on the 800 x 600 screen."""
    if kind == "dust":
        person(ctx, 250, 330, 1.0, "dolly", arms_up=(0.6, 0.2))
        for x, y, r in ((300, 320, 26), (350, 310, 20), (180, 250, 16)):
            smoke(ctx, x, y, r, x, 0.55, colour=(0.86, 0.76, 0.58))
    elif kind == "thieves":
        person(ctx, 560, 430, 1.0, "thief", arms_up=(1.0, 0.0))
        person(ctx, 760, 470, 1.0, "dolly", arms_up=(1.0, 0.0))
    elif kind == "fire":
        smoke(ctx, 300, 120, 40, 11, 0.6)
        smoke(ctx, 520, 110, 40, 12, 0.6)
        bucket_bearer(ctx, 470, 330, 1.0, "hank")
    elif kind == "doors":
        person(ctx, 400, 240, 1.0, "cowboy", arms_up=(0.0, 1.0))
        dog(ctx, 490, 250, 0.8)
    elif kind == "barrel":
        # the guard asleep on his barrel in the corner by the old piano, where the day seats him
        piano(ctx, 77, 520, 1.05)
        guard(ctx, 50, 575, 1.0, doze=1.0)
        art.text_outlined(ctx, "z z Z", 60, 420, 26, face="DejaVu Sans", fill=rgb("fff4d6"),
                          line=1.5)
    elif kind == "magic":
        crystal(ctx, 610, 410, 16)
        person(ctx, 700, 470, 1.0, "dolly", arms_up=(1.0, 1.0))
        glow(ctx, 520, 300, 40, alpha=0.7)
        mug(ctx, 520, 310, 1.6)
    elif kind == "piano":
        piano(ctx, 90, 540, 1.2)
        person(ctx, 90, 580, 1.0, "pianist", arms_up=(1.0, 1.0))
        for i in range(4):
            art.text_outlined(ctx, "\u266a", 200 + i * 40, 360 - (i % 2) * 20, 34,
                              face="DejaVu Sans", fill=rgb("fff4d6"), line=1.5)
    elif kind == "railroad":
        person(ctx, 560, 330, 1.0, "crewman", arms_up=(1.0, 0.0), hold={0: "f"})
    else:   # showdown
        person(ctx, 300, 420, 1.05, "sheriff", arms_up=(1.0, 0.0))
        person(ctx, 560, 420, 1.05, "thug", arms_up=(1.0, 0.0), flip=True)
        stars_burst(ctx, 430, 300, 14)


def street(kind):
    """What the street behind the windows shows in the scene, or None."""
    if kind == "fire":
        def burning(ctx):
            ctx.set_source_rgba(0.9, 0.35, 0.1, 0.55)
            ctx.paint()
            flames(ctx, 0, FLOOR_START - 30, 800, 110, 5)
        return burning
    if kind == "railroad":
        def passing(ctx):
            rails(ctx, 0, 800, 158)
            train(ctx, 350, 158, 0.42, smoke_on=True)
        return passing
    return None


def draw_snapshot(index):
    """Timed scene index's snapshot: the view of its saloon in a brass frame."""
    design, (vx, vy, vw), kind = SNAPS[index]
    door = {"doors": 3, "railroad": saloondoors.FRAMES - 1}.get(kind, 0)
    screen, sctx = saloon_screen(design, door_frame=door, outside=street(kind))
    moment(sctx, kind)
    s, ctx = art.surface(SNAP_W, SNAP_H)
    iw, ih = SNAP_W - 2 * FRAME, SNAP_H - 2 * FRAME
    k = iw / float(vw)
    ctx.save()
    ctx.rectangle(FRAME, FRAME, iw, ih)
    ctx.clip()
    ctx.translate(FRAME, FRAME)
    ctx.scale(k, k)
    ctx.set_source_surface(screen, -vx, -vy)
    ctx.get_source().set_filter(cairo.FILTER_GOOD)
    ctx.paint()
    ctx.restore()
    ctx.rectangle(FRAME / 2.0, FRAME / 2.0, SNAP_W - FRAME, SNAP_H - FRAME)
    ctx.set_source(art.vertical_gradient(0, SNAP_H, [(0, BRASS_LIGHT), (1, BRASS)]))
    ctx.set_line_width(FRAME)
    ctx.stroke()
    ctx.rectangle(0.5, 0.5, SNAP_W - 1, SNAP_H - 1)
    ctx.rectangle(FRAME - 0.5, FRAME - 0.5, iw + 1, ih + 1)
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(1)
    ctx.stroke()
    return s


def generate(out_dir, src_dir, args):
    for i in range(len(SNAPS)):
        art.save(draw_snapshot(i), out_dir, "snap_ch%d" % (i + 1))
