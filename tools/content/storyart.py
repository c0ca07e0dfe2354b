"""The story's pictures: the pages of the chapter scenes (storypages.py), the pre-level cards
of every week (storycards.py), the page background "storyback", the white tile, the newspaper
page "epitaph" and its engravings, the chapter row's marker "youarehere", and the story
viewer's button faces and their symbols.

    storyart pages|prelevel|pages+prelevel

The pictures are drawn with the game's own cast (storyprops.py) in sets that look like the
game's saloons (storysets.py).
"""

import math

import cairo

import art
from art import BRASS, BRASS_LIGHT, CREAM, OUTLINE, SUNSET_RED, WOOD_DARK, mix, rgb, save
import shellart
from shellart import brass_gradient, western_text
from storycards import generate_cards
from storypages import PAGES
from storyprops import (INK, bucket_bearer, cow, dog, flames, person, rails, smoke, train, water)
from storysets import facade, outdoors, panel, room

# ---- the story screens' own pictures --------------------------------------------------------

def draw_storyback():
    """The page background, tiled over the screen: old paper with a faint, seamless mottle."""
    size = 200
    s, ctx = art.surface(size, size)
    noise = art.PeriodicNoise(44, size, size, waves=14, max_freq=5)
    base, dark = rgb("e6d3a4"), rgb("c9ad74")
    data = s.get_data()
    stride = s.get_stride()
    for y in range(size):
        for x in range(size):
            v = 0.5 + 0.5 * noise(x, y)
            r, g, b = mix(base, dark, v * 0.6)
            i = y * stride + x * 4
            data[i] = int(b * 255)
            data[i + 1] = int(g * 255)
            data[i + 2] = int(r * 255)
            data[i + 3] = 255
    s.mark_dirty()
    return s


def draw_white():
    s, ctx = art.surface(200, 200)
    ctx.set_source_rgb(1, 1, 1)
    ctx.paint()
    return s


def draw_epitaph():
    """The town newspaper laid on the bar: the masthead at the top, a band at y 100 for the
    day's line, and three columns of text in the box (97, 130) - (690, 440); the advertisements
    (epitaph_ads) and the "continue" button fill the foot of the page."""
    s, ctx = art.surface(800, 600)
    art.wood_grain(ctx, 0, 0, 800, 600, rgb("6a3a1a"), 45, period=100, strength=0.25)
    ctx.set_source_rgba(0, 0, 0, 0.25)
    ctx.rectangle(82, 12, 640, 590)
    ctx.fill()
    shellart.parchment(ctx, 74, 4, 640, 596, 46, colour=rgb("f0e8d0"), stains=5, torn=True)
    western_text(ctx, "The Dustbowl Epitaph", 394, 70, 54, INK, line=0.4, outline=INK,
                 squeeze=0.9)
    shellart.plain_text(ctx, "EVERY TOMBSTONE HAS A STORY - READ OURS FIRST", 394, 88, 10, INK,
                        bold=True)
    for y in (94, 97, 124, 127):
        ctx.move_to(92, y)
        ctx.line_to(696, y)
        ctx.set_source_rgb(*INK)
        ctx.set_line_width(1.0 if y in (97, 124) else 2.0)
        ctx.stroke()
    shellart.plain_text(ctx, "Price: 5 cents", 150, 116, 11, INK)
    shellart.plain_text(ctx, "Dustbowl, Territory", 640, 116, 11, INK)
    return s


def fitted_title(ctx, text, size, width):
    """The largest size up to `size` at which the title's squeezed lettering fits `width`."""
    while size > 8 and shellart.text_width(ctx, text, size, squeeze=0.85) > width:
        size -= 0.5
    return size


def draw_epitaph_ads():
    """The foot of the newspaper page: a ruled band of three advertisements, printed in the
    paper's ink, laid by the game under the three columns (the "continue" button stands
    under it, at the foot of the page)."""
    w, h = 593, 96
    s, ctx = art.surface(w, h)
    ctx.set_source_rgb(*INK)
    for y, width in ((1, 2.0), (4, 1.0)):
        ctx.move_to(0, y)
        ctx.line_to(w, y)
        ctx.set_line_width(width)
        ctx.stroke()
    # One picture serves every day's paper: no advertiser may be one whose shop the story
    # changes (the saloon burns and moves to the stable for five days).
    ads = (
        ("OVERLAND STAGE", ["Twice a week to Copperline", "Mail, freight and folks"]),
        ("PEABODY'S TONIC", ["Cures what ails you", "and some that don't"]),
        ("HIGGINS & DAUGHTER", ["Saddles, boots, rope", "Credit to honest folk"]),
    )
    col = w / 3.0
    for i, (title, lines) in enumerate(ads):
        x0 = i * col
        art.rounded_rect(ctx, x0 + 6, 12, col - 12, h - 16, 3)
        ctx.set_source_rgb(*INK)
        ctx.set_line_width(1.2)
        ctx.stroke()
        cx = x0 + col / 2.0
        size = fitted_title(ctx, title, 19, col - 36)
        western_text(ctx, title, cx, 38, size, INK, line=0.3, outline=INK, squeeze=0.85)
        for n, line in enumerate(lines):
            shellart.plain_text(ctx, line, cx, 60 + 15 * n, 11, INK)
    return s


def draw_youarehere():
    """The marker under the chapter row: a brass pointer with a small tag."""
    w, h = 78, 42
    s, ctx = art.surface(w, h)
    cx = w / 2.0
    ctx.move_to(cx, 2)
    ctx.line_to(cx + 10, 15)
    ctx.line_to(cx - 10, 15)
    ctx.close_path()
    art.fill_stroke(ctx, BRASS, line=1.5)
    art.rounded_rect(ctx, 3, 15, w - 6, 24, 6)
    art.fill_stroke(ctx, brass_gradient(15, 39), line=1.5)
    western_text(ctx, "You are here", cx, 32, 13, WOOD_DARK, line=0.3, squeeze=0.85)
    return s


def draw_boton(state):
    size = 48
    s, ctx = art.surface(size, size)
    c = size / 2.0
    if state == "high":
        ctx.arc(c, c, 23, 0, 2 * math.pi)
        ctx.set_source_rgba(*BRASS_LIGHT, 0.8)
        ctx.fill()
    ctx.arc(c, c, 20, 0, 2 * math.pi)
    if state == "disabled":
        fill = art.vertical_gradient(4, 44, [(0, rgb("c8c0b0")), (1, rgb("8a8478"))])
    elif state == "high":
        fill = art.vertical_gradient(4, 44, [(0, CREAM), (0.5, BRASS_LIGHT), (1, BRASS)])
    else:
        fill = brass_gradient(4, 44)
    art.fill_stroke(ctx, fill)
    ctx.arc(c, c, 16, 0, 2 * math.pi)
    ctx.set_source_rgba(*OUTLINE, 0.35)
    ctx.set_line_width(1.2)
    ctx.stroke()
    return s


def draw_symbol(kind):
    """The viewer buttons' symbols, drawn in the dark ink with a light edge."""
    size = 26
    s, ctx = art.surface(size, size)
    c = size / 2.0
    if kind == "previous":
        for dx in (0, 9):
            ctx.move_to(4 + dx, c)
            ctx.line_to(13 + dx, c - 8)
            ctx.line_to(13 + dx, c + 8)
            ctx.close_path()
    elif kind == "next":
        for dx in (0, 9):
            ctx.move_to(22 - dx, c)
            ctx.line_to(13 - dx, c - 8)
            ctx.line_to(13 - dx, c + 8)
            ctx.close_path()
    elif kind == "stop":
        ctx.rectangle(6, 6, 14, 14)
    else:   # play the story from here
        ctx.move_to(8, 4)
        ctx.line_to(22, c)
        ctx.line_to(8, 22)
        ctx.close_path()
    path = ctx.copy_path()
    ctx.set_source_rgb(*CREAM)
    ctx.set_line_width(3)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke()
    ctx.append_path(path)
    ctx.set_source_rgb(*WOOD_DARK)
    ctx.fill()
    return s


def draw_engraving(draw, w=136, h=90):
    """A small sepia picture for the newspaper's columns."""
    s, ctx = art.surface(w, h)
    draw(ctx, w, h)
    ctx.set_operator(cairo.OPERATOR_HSL_COLOR)
    ctx.set_source_rgb(*rgb("8a6a40"))
    ctx.paint()
    ctx.set_operator(cairo.OPERATOR_OVER)
    ctx.rectangle(0.5, 0.5, w - 1, h - 1)
    ctx.set_source_rgb(*INK)
    ctx.set_line_width(1)
    ctx.stroke()
    return s


def scaled(draw, w0, h0):
    def inner(ctx, w, h):
        ctx.save()
        ctx.scale(w / float(w0), h / float(h0))
        draw(ctx, w0, h0)
        ctx.restore()
    return inner


def e_saloon(ctx, w, h):
    """The newspaper's picture of the reopening: the new batwing doors with a ribbon across
    them and the hound on guard."""
    room(ctx, w, h, int(h * 0.78), design=4, door=w * 0.5, lamps=False)
    ctx.move_to(0, h * 0.45)
    ctx.line_to(w, h * 0.45)
    ctx.set_source_rgb(*SUNSET_RED)
    ctx.set_line_width(6)
    ctx.stroke()
    dog(ctx, w * 0.78, h * 1.0, 0.9)
    western_text(ctx, "OPEN!", w * 0.2, h * 0.3, 40, CREAM, line=1.5)


def e_fire(ctx, w, h):
    """The bucket line in front of the burning saloon."""
    outdoors(ctx, w, h, "fire", int(h * 0.6), seed=71)
    flames(ctx, w * 0.3, h * 0.8, w * 0.7, h * 0.6, 72)
    smoke(ctx, w * 0.6, h * 0.25, 40, 73, 0.5)
    # Each man of the line holds a full bucket; the one nearest the fire throws his.
    for i, who in enumerate(("miner", "cowboy", "hank")):
        lip = bucket_bearer(ctx, w * (0.08 + 0.12 * i), h * (1.0 + 0.03 * i), 0.8, who,
                            tilt=0.5 if i == 2 else 0.0)
    water(ctx, lip[0], lip[1], w * 0.55, h * 0.65)


def e_train(ctx, w, h):
    """A locomotive at the new station's platform."""
    outdoors(ctx, w, h, "day", int(h * 0.5), seed=74)
    facade(ctx, w * 0.55, h * 0.7, w * 0.45, h * 0.5, sign="DUSTBOWL", doors=False,
           colour=rgb("a0602a"))
    ctx.rectangle(0, h * 0.7, w, 10)
    art.fill_stroke(ctx, mix(WOOD_DARK, OUTLINE, 0.2), line=1.5)
    rails(ctx, 0, w, h * 0.9)
    train(ctx, w * 0.05, h * 0.9, 0.95)


def e_cow(ctx, w, h):
    """The cow sitting in the saloon's open doorway, where nobody gets past her."""
    room(ctx, w, h, int(h * 0.72), design=6, lamps=False, door=w * 0.5, shut=False)
    cow(ctx, w * 0.5, h * 0.86, 1.3, sitting=True)


ENGRAVINGS = {
    "ep_saloon": e_saloon,
    "ep_fire": e_fire,
    "ep_train": e_train,
    "ep_cow": e_cow,
}


def generate(out_dir, src_dir, args):
    what = set(args[0].split("+")) if args else {"pages", "prelevel"}
    if "prelevel" in what:
        generate_cards(save, out_dir, pages=[draw for _, _, draw in PAGES.values()])
    if "pages" in what:
        for name, (w, h, draw) in PAGES.items():
            save(panel(w, h, draw), out_dir, name)
        save(draw_storyback(), out_dir, "storyback")
        save(draw_white(), out_dir, "white200x200")
        save(draw_epitaph(), out_dir, "epitaph")
        save(draw_epitaph_ads(), out_dir, "epitaph_ads")
        save(draw_youarehere(), out_dir, "youarehere")
        save(draw_boton("normal"), out_dir, "boton1")
        save(draw_boton("high"), out_dir, "boton1_high")
        save(draw_boton("disabled"), out_dir, "boton1_disabled")
        for kind in ("previous", "stop", "next", "playstory"):
            save(draw_symbol(kind), out_dir, "text_" + kind)
        for name, draw in ENGRAVINGS.items():
            save(draw_engraving(scaled(draw, 340, 225)), out_dir, name)
