"""The pictures behind the chapter title pages (chapterback0 ... chapterback9): one 800 x 600
scene per chapter, in silhouette against its sky, like a title card.

The title page writes "Chapter N" at y 200, the chapter's name below it at y 250 and, from the
second chapter on, the row of chapters at y 475 with the marker under it; the picture keeps
those bands dark and quiet so the cream letters read, and puts its scene round them. The
pictures are opaque (no alpha channel): the title texts fade in by their overall alpha over
copies of the picture's own pixels, which a picture with transparency cannot give.
"""

import math
import random

import cairo

import art
from art import rgb
from storyprops import (barrel, crystal, dog, glow, guard, mug, person, piano, sack, stagecoach,
                        train)
import storysets
from storysets import facade

W, H = 800, 600
TITLE_BAND = (185, 315)
ROW_BAND = (462, 570)


def sky(ctx, stops):
    g = cairo.LinearGradient(0, 0, 0, H)
    for offset, colour in stops:
        g.add_color_stop_rgb(offset, *colour)
    ctx.set_source(g)
    ctx.paint()


def stars(ctx, n, seed, top=0, bottom=300):
    rng = random.Random(seed)
    for _ in range(n):
        ctx.arc(rng.uniform(0, W), rng.uniform(top, bottom), rng.uniform(0.6, 1.6), 0, 2 * math.pi)
        ctx.set_source_rgba(1, 0.96, 0.85, rng.uniform(0.3, 0.9))
        ctx.fill()


def disc(ctx, x, y, r, colour, glow=0.0):
    if glow:
        g = cairo.RadialGradient(x, y, r, x, y, r * 4)
        g.add_color_stop_rgba(0, colour[0], colour[1], colour[2], glow)
        g.add_color_stop_rgba(1, colour[0], colour[1], colour[2], 0)
        ctx.set_source(g)
        ctx.arc(x, y, r * 4, 0, 2 * math.pi)
        ctx.fill()
    ctx.arc(x, y, r, 0, 2 * math.pi)
    ctx.set_source_rgb(*colour)
    ctx.fill()


def mesas(ctx, y, colour, seed, height=(20, 70)):
    storysets.mesas(ctx, W, y, colour, random.Random(seed), rise=height, span=(60, 180),
                    gap=(10, 80))


def ground(ctx, y, colour):
    ctx.rectangle(0, y, W, H - y)
    ctx.set_source_rgb(*colour)
    ctx.fill()


def silhouette(ctx, colour, draw):
    """Draws draw(c) on a layer of its own and lays it down in one flat colour."""
    layer = cairo.ImageSurface(cairo.FORMAT_ARGB32, W, H)
    c = cairo.Context(layer)
    c.set_antialias(cairo.ANTIALIAS_GOOD)
    draw(c)
    ctx.set_source_rgb(*colour)
    ctx.mask_surface(layer, 0, 0)


def lit(ctx, draw, colour, amount):
    """Draws draw(c) in its own colours, tinted towards colour by amount (a backlit look)."""
    layer = cairo.ImageSurface(cairo.FORMAT_ARGB32, W, H)
    c = cairo.Context(layer)
    c.set_antialias(cairo.ANTIALIAS_GOOD)
    draw(c)
    c.set_operator(cairo.OPERATOR_ATOP)
    c.set_source_rgba(colour[0], colour[1], colour[2], amount)
    c.paint()
    ctx.set_source_surface(layer, 0, 0)
    ctx.paint()


def bands(ctx, row=True, strength=0.55):
    """Darkens the picture where the title texts stand, with long soft ramps between; a bright
    picture asks for more strength."""
    stops = [(0, 0.0), (TITLE_BAND[0] - 70, 0.0), (TITLE_BAND[0], strength),
             (TITLE_BAND[1], strength), (TITLE_BAND[1] + 70, 0.1)]
    if row:
        stops += [(ROW_BAND[0] - 60, 0.1), (ROW_BAND[0], strength - 0.05), (H, strength)]
    else:
        stops += [(H, 0.1)]
    g = cairo.LinearGradient(0, 0, 0, H)
    for y, alpha in stops:
        g.add_color_stop_rgba(y / float(H), 0.03, 0.02, 0.02, alpha)
    ctx.rectangle(0, 0, W, H)
    ctx.set_source(g)
    ctx.fill()


def vignette(ctx, amount=0.55):
    g = cairo.RadialGradient(W / 2, H / 2, 220, W / 2, H / 2, 520)
    g.add_color_stop_rgba(0, 0, 0, 0, 0)
    g.add_color_stop_rgba(1, 0.02, 0.01, 0, amount)
    ctx.set_source(g)
    ctx.paint()


def flame_tongues(ctx, x, y, w, h, seed, colours):
    rng = random.Random(seed)
    n = max(3, int(w / 50))
    for layer, colour in enumerate(colours):
        k = 1.0 - layer * 0.22
        ctx.move_to(x, y)
        for i in range(n):
            x0 = x + w * i / n
            x1 = x + w * (i + 1) / n
            top = y - h * k * rng.uniform(0.55, 1.0)
            tip = (x0 + x1) / 2 + rng.uniform(-10, 10)
            ctx.curve_to(x0, y - h * k * 0.4, tip - 12, top + 30, tip, top)
            ctx.curve_to(tip + 12, top + 30, x1, y - h * k * 0.4, x1, y)
        ctx.close_path()
        ctx.set_source_rgb(*colour)
        ctx.fill()


# ---- the chapters ------------------------------------------------------------------------

INK = rgb("120c0c")


def ch0(ctx):
    # A Saloon in the Dust: dawn over the flats, the old shack, the stage leaving.
    sky(ctx, [(0, rgb("2a2040")), (0.45, rgb("a05038")), (0.7, rgb("e8a050")), (1, rgb("f0c070"))])
    disc(ctx, 560, 400, 40, rgb("fff0c0"), glow=0.5)
    mesas(ctx, 420, rgb("6a3a30"), 1)
    ground(ctx, 420, rgb("3a2218"))
    silhouette(ctx, INK, lambda c: (facade(c, 420, 440, 300, 230, sign=None, doors="plank"),
                                    stagecoach(c, 150, 430, 0.55, luggage=True)))
    rng = random.Random(3)
    for _ in range(60):
        x, y = rng.uniform(0, W), rng.uniform(380, 460)
        ctx.move_to(x, y)
        ctx.line_to(x + rng.uniform(30, 90), y + rng.uniform(-3, 3))
        ctx.set_source_rgba(0.95, 0.75, 0.5, 0.25)
        ctx.set_line_width(2)
        ctx.stroke()
    bands(ctx, row=False)
    vignette(ctx)


def ch1(ctx):
    # Light Fingers: a moonlit boardwalk, a thief tiptoeing away with the takings.
    sky(ctx, [(0, rgb("0a0c20")), (0.6, rgb("24284a")), (1, rgb("3a3456"))])
    stars(ctx, 160, 11)
    disc(ctx, 640, 110, 36, rgb("f4eed0"), glow=0.35)
    mesas(ctx, 430, rgb("161428"), 12)
    ground(ctx, 430, rgb("0e0c18"))

    def town(c):
        facade(c, 60, 450, 360, 300, sign=None, night=False, doors=False)
    silhouette(ctx, rgb("0c0a14"), town)
    for x in (110, 300):
        ctx.rectangle(x, 240, 70, 66)
        ctx.set_source_rgb(*rgb("e8b040"))
        ctx.fill()
    silhouette(ctx, rgb("06060c"), lambda c: (person(c, 560, 452, 1.6, "thief", arms_up=(0.3, 1.0)),
                                              sack(c, 640, 440, 1.8)))
    bands(ctx)
    vignette(ctx, 0.6)


def ch2(ctx):
    # Fire on Main Street: the saloon burning against a red night.
    sky(ctx, [(0, rgb("1a0a0c")), (0.5, rgb("6a1a12")), (1, rgb("e0602a"))])
    stars(ctx, 40, 21, bottom=150)
    silhouette(ctx, rgb("1a0806"), lambda c: facade(c, 200, 470, 420, 330, sign=None, doors=False))
    flame_tongues(ctx, 150, 470, 520, 380, 22, (rgb("b8372a"), rgb("e8642a"), rgb("f6b040"),
                                                rgb("fff0a0")))
    rng = random.Random(23)
    for _ in range(14):
        x, y, r = rng.uniform(150, 650), rng.uniform(20, 140), rng.uniform(30, 70)
        ctx.arc(x, y, r, 0, 2 * math.pi)
        ctx.set_source_rgba(0.12, 0.08, 0.08, 0.45)
        ctx.fill()
    ground(ctx, 470, rgb("1a0c08"))
    silhouette(ctx, INK, lambda c: [person(c, x, 560, 1.3, who, arms_up=(1.0, 1.0))
                                    for x, who in ((90, "hank"), (710, "sheriff"))])
    bands(ctx)
    vignette(ctx, 0.5)


def ch3(ctx):
    # Swinging Doors: the new batwings from inside, the street's light pouring through.
    ctx.set_source_rgb(*rgb("2a1810"))
    ctx.paint()
    g = cairo.RadialGradient(400, 300, 40, 400, 300, 420)
    g.add_color_stop_rgb(0, rgb("f6d890")[0], rgb("f6d890")[1], rgb("f6d890")[2])
    g.add_color_stop_rgb(0.6, *rgb("c0803a"))
    g.add_color_stop_rgb(1, *rgb("3a2012"))
    ctx.rectangle(170, 20, 460, 560)
    ctx.set_source(g)
    ctx.fill()

    def doors(c):
        for side in (-1, 1):
            c.save()
            c.translate(400, 0)
            c.scale(side, 1)
            c.move_to(6, 340)
            c.curve_to(80, 340, 150, 300, 224, 312)
            c.line_to(224, 540)
            c.line_to(6, 540)
            c.close_path()
            c.set_source_rgb(0, 0, 0)
            c.fill()
            c.restore()
        for x in (150, 630):
            c.rectangle(x, 0, 22, H)
            c.fill()
        c.rectangle(150, 0, 502, 24)
        c.fill()
    silhouette(ctx, rgb("1a0c06"), doors)
    # Light between the louvres.
    for side in (-1, 1):
        for k in range(8):
            y = 370 + k * 20
            ctx.rectangle(400 + side * 30 if side > 0 else 400 - 30 - 170, y, 170, 5)
            ctx.set_source_rgba(1, 0.85, 0.5, 0.35)
            ctx.fill()
    bands(ctx)
    vignette(ctx, 0.6)


def ch4(ctx):
    # The Man on the Barrel: sunset, the guard dozing on his barrel by the door, his dog.
    sky(ctx, [(0, rgb("3a1e3a")), (0.5, rgb("c0503a")), (0.75, rgb("f0a048")), (1, rgb("f6c870"))])
    disc(ctx, 250, 430, 60, rgb("fff0b0"), glow=0.4)
    mesas(ctx, 440, rgb("5a2a2a"), 41)
    ground(ctx, 440, rgb("2a1410"))
    silhouette(ctx, INK, lambda c: (facade(c, 420, 470, 380, 360, sign=None, doors="batwing"),
                                    barrel(c, 330, 540, 2.0),
                                    guard(c, 330, 556, 1.9, doze=1.0),
                                    dog(c, 150, 560, 1.6)))
    bands(ctx)
    vignette(ctx, 0.5)


def ch5(ctx):
    # Mind over Mugs: the crystal ball's glow and the mugs it sends flying.
    sky(ctx, [(0, rgb("0c0618")), (0.6, rgb("2a1448")), (1, rgb("3a1e50"))])
    stars(ctx, 90, 51)
    g = cairo.RadialGradient(130, 540, 10, 130, 540, 420)
    g.add_color_stop_rgba(0, 0.85, 0.65, 1.0, 0.6)
    g.add_color_stop_rgba(1, 0.85, 0.65, 1.0, 0)
    ctx.set_source(g)
    ctx.paint()
    crystal(ctx, 130, 548, 34)
    for k, (x, y) in enumerate(((110, 120), (250, 80), (560, 90), (700, 130), (140, 420),
                                (660, 410))):
        ctx.save()
        ctx.translate(x, y)
        ctx.rotate((k - 2.5) * 0.25)
        glow(ctx, 0, 0, 50, (0.85, 0.7, 1.0), 0.5, inner=4)
        mug(ctx, 0, 14, 2.2)
        ctx.restore()
    bands(ctx)
    vignette(ctx, 0.5)


def ch6(ctx):
    # The Professor: the old upright piano under a lamp, music rising from it.
    ctx.set_source_rgb(*rgb("1a0e0a"))
    ctx.paint()
    g = cairo.RadialGradient(400, 120, 10, 400, 300, 460)
    g.add_color_stop_rgba(0, 1, 0.8, 0.45, 0.75)
    g.add_color_stop_rgba(1, 1, 0.8, 0.45, 0)
    ctx.set_source(g)
    ctx.paint()
    lit(ctx, lambda c: (piano(c, 400, 600, 2.4), person(c, 400, 640, 2.0, "pianist",
                                                         arms_up=(1.0, 1.0))),
        rgb("2a1408"), 0.55)
    for k in range(10):
        x = 120 + k * 62
        y = 120 + (k % 3) * 40
        art.text_outlined(ctx, "\u266a" if k % 2 else "\u266b", x, y, 46, face="DejaVu Sans",
                          fill=rgb("f6e0a0"), outline=rgb("3a1e0c"), line=1.5)
    bands(ctx)
    vignette(ctx, 0.55)


def ch7(ctx):
    # The Railroad Is Coming: sunrise over the flats, the locomotive and the telegraph line.
    sky(ctx, [(0, rgb("3a5a8a")), (0.5, rgb("e8a878")), (0.72, rgb("f6d098")), (1, rgb("e8b070"))])
    disc(ctx, 620, 430, 46, rgb("fff4d0"), glow=0.45)
    mesas(ctx, 450, rgb("8a5a48"), 71, height=(10, 40))
    ground(ctx, 450, rgb("3a2418"))
    for x in range(-20, W + 60, 110):
        ctx.rectangle(x, 330, 6, 130)
        ctx.rectangle(x - 14, 340, 34, 5)
        ctx.set_source_rgb(*rgb("2a1810"))
        ctx.fill()
    ctx.move_to(-20, 345)
    for x in range(-20, W + 60, 110):
        ctx.curve_to(x + 30, 362, x + 80, 362, x + 110, 345)
    ctx.set_source_rgb(*rgb("2a1810"))
    ctx.set_line_width(1.2)
    ctx.stroke()
    silhouette(ctx, INK, lambda c: train(c, 120, 560, 1.7, smoke_on=False))
    rng = random.Random(72)
    for i in range(16):
        x, y, r = 200 + i * 24 + rng.uniform(-10, 10), 330 - i * 18, 30 + i * 3
        ctx.arc(x, y, r, 0, 2 * math.pi)
        ctx.set_source_rgba(0.25, 0.22, 0.22, 0.55 * (1 - i / 18.0))
        ctx.fill()
    bands(ctx)
    vignette(ctx, 0.45)


def ch8(ctx):
    # Showdown at the Last Chance: high noon, two men face each other down Main Street.
    sky(ctx, [(0, rgb("f6f0d8")), (0.5, rgb("f0d8a0")), (1, rgb("e8b878"))])
    disc(ctx, 400, 90, 40, rgb("ffffff"), glow=0.5)
    ground(ctx, 400, rgb("c89060"))
    silhouette(ctx, rgb("5a3420"), lambda c: (facade(c, -40, 410, 240, 260, sign=None),
                                              facade(c, 600, 410, 240, 260, sign=None)))
    for x, flip in ((210, False), (590, True)):
        ctx.save()
        ctx.translate(x, 580)
        ctx.scale(1, 0.18)
        ctx.rotate(-0.5 if not flip else 0.5)
        ctx.rectangle(0, -14, 260 if not flip else -260, 28)
        ctx.restore()
        ctx.set_source_rgba(0.3, 0.18, 0.1, 0.5)
        ctx.fill()
    silhouette(ctx, rgb("1a0e08"), lambda c: (person(c, 210, 580, 1.7, "sheriff", arms_up=(0.2, 0.2)),
                                              person(c, 590, 580, 1.7, "thug", arms_up=(0.2, 0.2),
                                                     flip=True)))
    bands(ctx, strength=0.78)
    vignette(ctx, 0.4)


def ch9(ctx):
    # The Finest Saloon West of Anywhere: fireworks over the new station saloon.
    sky(ctx, [(0, rgb("0a0a22")), (0.6, rgb("2a2050")), (1, rgb("5a3050"))])
    stars(ctx, 120, 91)
    rng = random.Random(92)
    for x, y, colour in ((160, 110, rgb("f6d040")), (420, 70, rgb("f05a4a")),
                         (650, 130, rgb("70d0f0")), (300, 150, rgb("f0a0e0"))):
        for k in range(18):
            a = k * 2 * math.pi / 18
            r = rng.uniform(40, 70)
            ctx.move_to(x + math.cos(a) * 10, y + math.sin(a) * 10)
            ctx.line_to(x + math.cos(a) * r, y + math.sin(a) * r)
        ctx.set_source_rgb(*colour)
        ctx.set_line_width(2.5)
        ctx.stroke()
    ground(ctx, 470, rgb("140e18"))
    facade(ctx, 180, 480, 440, 340, sign=None, night=True, colour=rgb("6a4020"))
    silhouette(ctx, INK, lambda c: [person(c, x, 600, 1.1, who, arms_up=(1.0, 1.0))
                                    for x, who in ((60, "cowboy"), (150, "hank"), (650, "miner"),
                                                   (740, "cowboy2"))])
    bands(ctx)
    vignette(ctx, 0.45)


CHAPTERS = [ch0, ch1, ch2, ch3, ch4, ch5, ch6, ch7, ch8, ch9]


def draw_chapterback(n):
    s = cairo.ImageSurface(cairo.FORMAT_RGB24, W, H)
    ctx = cairo.Context(s)
    ctx.set_antialias(cairo.ANTIALIAS_GOOD)
    CHAPTERS[n](ctx)
    return s


def generate_titles(save, out_dir):
    for n in range(len(CHAPTERS)):
        save(draw_chapterback(n), out_dir, "chapterback%d" % n)
