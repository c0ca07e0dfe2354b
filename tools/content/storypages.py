"""The pages of the chapter scenes (h1_1 ... h10_b): comic panels sized for the places the
chapter scripts put them on the 800 x 600 screen, above the caption strip at y 565.
"""

import math
import random

import cairo

import art
from art import BRASS, CREAM, OUTLINE, SUNSET_RED, WOOD, WOOD_DARK, WOOD_LIGHT, mix, rgb
import shellart
from shellart import western_text
from storyprops import (GREY, INK, barrel, broom, bucket_bearer, coffin, coins, crystal, dog,
                        flames, guard, hands_of, keg, lamp, mug, paper, person, piano, rails, sack,
                        smoke, speech, stagecoach, tape, till, train, valise, water)
from storysets import (bank, caption_box, counter, facade, outdoors, room, ruins, table,
                       vignette)

# ---- the chapter pages ----------------------------------------------------------------------

def p_arrival(ctx, w, h):
    outdoors(ctx, w, h, "day", int(h * 0.5), seed=2)
    facade(ctx, w * 0.35, h * 0.86, w * 0.62, h * 0.62, design=1,
           colour=mix(WOOD, GREY, 0.4))
    # The crooked sign hangs by one nail: a plank across the door.
    ctx.save()
    ctx.translate(w * 0.62, h * 0.62)
    ctx.rotate(0.5)
    ctx.rectangle(-40, -6, 80, 12)
    art.fill_stroke(ctx, WOOD_LIGHT)
    ctx.restore()
    person(ctx, w * 0.2, h * 0.95, 1.0, "dolly")
    valise(ctx, w * 0.2 + 32, h * 0.95, 1.0)
    smoke(ctx, 20, h * 0.55, 14, 4, 0.25)
    caption_box(ctx, 6, 6, "Dustbowl, 1881")


def p_letter(ctx, w, h):
    room(ctx, w, h, int(h * 0.62), design=1, dark=0.3, seed=6, windows=(w * 0.62,), lamps=False)
    # Cobwebs in the corners of the shut-up room.
    for x, y, sx in ((0, 0, 1), (w, 0, -1)):
        for r in (14, 26, 38):
            ctx.arc(x, y, r, 0, math.pi / 2) if sx > 0 else ctx.arc(x, y, r, math.pi / 2, math.pi)
            ctx.new_sub_path()
        for a in (0.2, 0.7, 1.2):
            ctx.move_to(x, y)
            ctx.line_to(x + sx * 40 * math.cos(a), y + 40 * math.sin(a))
        ctx.set_source_rgba(1, 1, 1, 0.35)
        ctx.set_line_width(0.8)
        ctx.stroke()
    person(ctx, w * 0.3, h * 0.97, 1.1, "dolly", arms_up=(1.0, 1.0))
    paper(ctx, w * 0.3 - 30, h * 0.56, 60, 44, "", lines=4, seed=3, angle=-0.05)
    speech(ctx, w * 0.68, h * 0.3, "\"...the debts too,|I'm afraid.\"", size=14, tail=(-60, 20))


def p_sweep(ctx, w, h):
    room(ctx, w, h, int(h * 0.55), design=1, seed=7, windows=(w * 0.05,))
    person(ctx, w * 0.45, h * 0.95, 1.0, "dolly", arms_up=(0.6, 0.2))
    broom(ctx, w * 0.45 + 22, h * 0.5, w * 0.45 + 52, h * 0.95)
    smoke(ctx, w * 0.7, h * 0.9, 20, 5, 0.25)
    smoke(ctx, w * 0.85, h * 0.8, 14, 9, 0.2)


def p_vane_arrives(ctx, w, h):
    outdoors(ctx, w, h, "dusk", int(h * 0.55), seed=3)
    facade(ctx, w * 0.58, h * 0.92, w * 0.34, h * 0.85, design=1, night=True)
    stagecoach(ctx, w * 0.3, h * 0.93, 0.62, luggage=True)
    person(ctx, w * 0.47, h * 0.97, 0.75, "vane", arms_up=(0.0, 1.0))
    caption_box(ctx, 6, 6, "The first evening...")


def p_vane_papers(ctx, w, h):
    room(ctx, w, h, int(h * 0.55), design=1, seed=8, dark=0.15, windows=(w * 0.55,))
    person(ctx, w * 0.5, h * 1.25, 1.9, "vane", arms_up=(1.0, 0.0))
    paper(ctx, w * 0.12, h * 0.45, 90, 70, "LOAN", lines=4, seed=5, angle=-0.15)
    speech(ctx, w * 0.55, h * 0.13, "Five days,|Miss Dolly.", size=15, tail=(-10, 26))


def p_first_customer(ctx, w, h):
    room(ctx, w, h, int(h * 0.5), design=1, seed=9, door=w * 0.85)
    counter(ctx, -10, h * 0.62, w * 0.7, h * 0.4)
    keg(ctx, w * 0.12, h * 0.6, 0.9)
    person(ctx, w * 0.32, h * 0.7, 0.9, "dolly")
    person(ctx, w * 0.78, h * 0.98, 1.0, "hank", arms_up=(0.0, 1.0), hold={1: "f"})
    speech(ctx, w * 0.55, h * 0.16, "To the|Last Chance!", size=14, tail=(40, 24))


def p_open_for_business(ctx, w, h):
    fy = int(h * 0.42)
    room(ctx, w, h, fy, design=1, seed=10, windows=(w * 0.08, w * 0.7), door=w * 0.5)
    # Three old tables, one of them taken.
    table(ctx, w * 0.2, h * 0.66, 1.05, design=1, chairs=True)
    table(ctx, w * 0.8, h * 0.66, 1.05, design=1, chairs=True)
    person(ctx, w * 0.7, h * 0.74, 0.8, "cowboy", arms_up=(1.0, 0.0), hold={0: "f"})
    table(ctx, w * 0.55, h * 0.8, 1.2, design=1, chairs=True)
    counter(ctx, -10, h * 0.78, w * 0.42, h * 0.3)
    keg(ctx, w * 0.07, h * 0.76, 1.0)
    for i in range(3):
        mug(ctx, w * 0.2 + i * 26, h * 0.77, 1.0)
    person(ctx, w * 0.3, h * 1.02, 1.0, "dolly", arms_up=(1.0, 0.0), hold={0: "f"})
    person(ctx, w * 0.88, h * 1.04, 1.05, "hank", arms_up=(0.0, 1.0), hold={1: "f"})
    vignette(ctx, w, h, 0.3)


def p_pay_vane(ctx, w, h):
    bank(ctx, w, h, int(h * 0.62))
    ctx.rectangle(w * 0.3, h * 0.55, w * 0.4, 30)
    art.fill_stroke(ctx, WOOD_DARK)
    coins(ctx, w * 0.45, h * 0.55, 24)
    coins(ctx, w * 0.53, h * 0.56, 18, seed=4)
    person(ctx, w * 0.18, h * 1.0, 0.95, "dolly")
    person(ctx, w * 0.82, h * 1.0, 0.95, "vane")
    speech(ctx, w * 0.7, h * 0.2, "Hmph.", size=15, tail=(30, 20))
    caption_box(ctx, 6, 6, "Five days later")


def p_thief(ctx, w, h):
    outdoors(ctx, w, h, "night", int(h * 0.5), seed=4)
    facade(ctx, -20, h * 0.8, w * 0.9, h * 0.7, design=2, night=True)
    person(ctx, w * 0.7, h * 1.0, 1.1, "thief", arms_up=(0.0, 1.0))
    sack(ctx, w * 0.86, h * 0.9, 1.2)


def p_poster(ctx, w, h):
    room(ctx, w, h, int(h * 0.75), design=2, seed=12, door=w * 0.62)
    shellart.wanted_poster(ctx, w * 0.08, h * 0.1, 110, 140, 7, "Masked Mike", angle=-0.05)
    person(ctx, w * 0.7, h * 1.02, 1.15, "sheriff", arms_up=(1.0, 0.0))


def p_lantern(ctx, w, h):
    outdoors(ctx, w, h, "night", int(h * 0.6), seed=5)
    facade(ctx, w * 0.45, h * 0.92, w * 0.5, h * 0.85, design=2)
    ctx.set_source_rgba(0.02, 0.02, 0.08, 0.5)
    ctx.paint()
    person(ctx, w * 0.3, h * 0.98, 1.0, "jeb", arms_up=(1.0, 0.0))
    lamp(ctx, w * 0.3 - 18, h * 0.45, 1.0, lit=True)


def p_counting(ctx, w, h):
    room(ctx, w, h, int(h * 0.6), design=2, seed=13, dark=0.55, lamps=False)
    g = cairo.RadialGradient(w * 0.45, h * 0.55, 5, w * 0.45, h * 0.55, w * 0.5)
    g.add_color_stop_rgba(0, 1, 0.8, 0.4, 0.45)
    g.add_color_stop_rgba(1, 1, 0.8, 0.4, 0)
    ctx.set_source(g)
    ctx.paint()
    person(ctx, w * 0.3, h * 1.1, 1.2, "dolly", arms_up=(1.0, 1.0))
    table(ctx, w * 0.5, h * 1.0, 2.2, design=2)
    coins(ctx, w * 0.5, h * 0.72, 20)
    ctx.rectangle(w * 0.6, h * 0.6, 8, 22)
    art.fill_stroke(ctx, CREAM)
    ctx.arc(w * 0.6 + 4, h * 0.58, 4, 0, 2 * math.pi)
    ctx.set_source_rgb(1, 0.8, 0.3)
    ctx.fill()


def p_smoke(ctx, w, h):
    room(ctx, w, h, int(h * 0.7), design=2, seed=14, dark=0.5, shelves=True)
    flames(ctx, 0, h * 0.72, w * 0.55, h * 0.35, 8)
    smoke(ctx, w * 0.3, h * 0.4, 50, 6, 0.7)
    lamp(ctx, w * 0.25, h * 0.8, 1.2)
    caption_box(ctx, w - 140, 8, "...smoke?")


def p_blaze(ctx, w, h):
    outdoors(ctx, w, h, "fire", int(h * 0.7), seed=6)
    facade(ctx, w * 0.1, h * 0.9, w * 0.8, h * 0.7, design=2, night=True)
    flames(ctx, w * 0.05, h * 0.92, w * 0.9, h * 0.7, 9)
    smoke(ctx, w * 0.5, h * 0.2, 60, 7, 0.6)
    western_text(ctx, "FIRE!", w * 0.5, h * 0.18, 64, rgb("fff0a0"), line=3, shadow=(3, 4))


def p_bucket(ctx, w, h, who, seed, mirrored=False):
    """One of the bucket line, throwing water on the flames; the second of the two pages looks
    the other way, closer up."""
    if mirrored:
        ctx.translate(w, 0)
        ctx.scale(-1, 1)
    outdoors(ctx, w, h, "fire", int(h * (0.45 if mirrored else 0.55)), seed=seed)
    if mirrored:
        facade(ctx, w * 0.45, h * 0.8, w * 0.7, h * 0.6, design=2, night=True, sign=None,
               doors=False)
    flames(ctx, w * 0.55, h * 0.9, w * 0.5, h * (0.7 if mirrored else 0.5), seed)
    # He swings the full bucket from his chest, tipped towards the fire, and the water flies.
    k = 1.45 if mirrored else 1.2
    lx, ly = bucket_bearer(ctx, w * 0.3, h * (1.15 if mirrored else 1.0), k, who, tilt=0.45)
    water(ctx, lx, ly, w * 0.78, h * (0.6 if mirrored else 0.7))


def p_ashes(ctx, w, h):
    """The morning after: the Last Chance a heap of ash and a chimney, and next door the livery
    stable standing whole under its roof (the second caption: "The stable next door has a
    roof")."""
    outdoors(ctx, w, h, "dawn", int(h * 0.55), seed=7)
    facade(ctx, w * 0.7, h * 0.84, w * 0.4, h * 0.62, sign="LIVERY", design=3,
           colour=rgb("7e5a3a"))
    ruins(ctx, w * 0.3, h * 0.9, w * 0.42, h * 0.6)
    person(ctx, w * 0.12, h * 0.98, 0.85, "dolly")
    person(ctx, w * 0.26, h * 0.99, 0.85, "hank")


def p_new_saloon(ctx, w, h):
    outdoors(ctx, w, h, "day", int(h * 0.45), seed=8)
    facade(ctx, w * 0.1, h * 0.78, w * 0.8, h * 0.6, design=4, colour=rgb("a0602a"))
    for i, x in enumerate(range(20, int(w), 40)):
        ctx.move_to(x, 8)
        ctx.line_to(x + 20, 24)
        ctx.line_to(x + 40, 8)
        ctx.set_source_rgb(*(SUNSET_RED if i % 2 else rgb("3f6ab0")))
        ctx.set_line_width(3)
        ctx.stroke()
    person(ctx, w * 0.5, h * 0.8, 0.9, "dolly", arms_up=(1.0, 1.0))
    for i, who in enumerate(("cowboy", "hank", "miner", "cowboy2", "sheriff")):
        person(ctx, w * (0.1 + 0.2 * i), h * 1.08, 1.0, who, arms_up=(1.0, 0.0) if i % 2 else (0, 0))


def p_biscuit(ctx, w, h):
    room(ctx, w, h, int(h * 0.6), design=4, seed=15, door=w * 0.5)
    person(ctx, w * 0.25, h * 0.95, 1.2, "dolly")
    person(ctx, w * 0.75, h * 0.95, 1.2, "sheriff")
    dog(ctx, w * 0.5, h * 0.97, 1.2)
    speech(ctx, w * 0.72, h * 0.12, "He bites thieves.|Mostly.", size=15, tail=(0, 24))


def p_guard(ctx, w, h):
    """Inside the log-walled Last Chance of day 21: Esteban on his barrel in the corner by the
    old piano at the lower left, where the game seats him, strumming for the room."""
    fy = int(h * 0.52)
    room(ctx, w, h, fy, design=5, seed=19, door=w * 0.6)
    piano(ctx, w * 0.13, h * 0.9, 0.78)
    guard(ctx, w * 0.3, h * 1.0, 0.82, doze=0.0)
    rng = random.Random(51)
    for i in range(4):
        western_text(ctx, "\u266a" if i % 2 else "\u266b", w * (0.33 + 0.045 * i),
                     h * (0.37 - 0.08 * i) + rng.uniform(-4, 4), 22, CREAM, line=0.8,
                     squeeze=1.0)
    table(ctx, w * 0.7, h * 0.84, 0.95, design=5, chairs=True)
    person(ctx, w * 0.6, h * 1.04, 0.78, "miner", arms_up=(1.0, 0.0), hold={0: "f"})
    person(ctx, w * 0.86, h * 1.04, 0.78, "hank", arms_up=(0.0, 1.0), hold={1: "f"}, flip=True)


def p_undertaker(ctx, w, h):
    outdoors(ctx, w, h, "day", int(h * 0.42), seed=16)
    # The new shop across the street: weathered boards, the sign, a door and a window with a
    # wreath, a coffin leaning by the door.
    ctx.rectangle(w * 0.02, h * 0.08, w * 0.96, h * 0.7)
    art.fill_stroke(ctx, rgb("7a6e62"))
    art.wood_grain(ctx, w * 0.03, h * 0.09, w * 0.94, h * 0.68, rgb("7a6e62"), 61, along_x=True,
                   period=60, strength=0.2)
    for y in range(int(h * 0.09), int(h * 0.78), 12):
        ctx.move_to(w * 0.02, y)
        ctx.line_to(w * 0.98, y)
    ctx.set_source_rgba(*OUTLINE, 0.35)
    ctx.set_line_width(1)
    ctx.stroke()
    shellart.wooden_board(ctx, w * 0.08, h * 0.1, w * 0.84, h * 0.1, rgb("1e1a1a"), 17)
    western_text(ctx, "CRANE & SONS", w * 0.5, h * 0.165, 19, CREAM, line=0.8)
    western_text(ctx, "UNDERTAKERS", w * 0.5, h * 0.245, 14, rgb("2a2224"), line=0.3)
    ctx.rectangle(w * 0.06, h * 0.3, w * 0.3, h * 0.48)
    art.fill_stroke(ctx, rgb("201a1c"))
    ctx.rectangle(w * 0.5, h * 0.3, w * 0.42, h * 0.22)
    art.fill_stroke(ctx, rgb("3a3440"))
    ctx.arc(w * 0.71, h * 0.41, h * 0.06, 0, 2 * math.pi)
    ctx.set_source_rgb(*rgb("2f5a34"))
    ctx.set_line_width(6)
    ctx.stroke()
    ctx.rectangle(w * 0.69, h * 0.45, w * 0.04, h * 0.05)
    ctx.set_source_rgb(*rgb("8a2a2a"))
    ctx.fill()
    coffin(ctx, w * 0.44, h * 0.78, 0.82)
    ctx.rectangle(-5, h * 0.78, w + 10, 8)
    art.fill_stroke(ctx, WOOD_LIGHT, line=1.5)
    # He measures the first man he meets: the tape runs from his hand across Hank's chest.
    person(ctx, w * 0.26, h * 0.99, 1.1, "hank", arms_up=(0.0, 0.6))
    person(ctx, w * 0.74, h * 0.99, 1.2, "undertaker", arms_up=(1.0, 0.6), flip=True)
    hands = hands_of(w * 0.74, h * 0.99, 1.2, up=(1.0, 0.6), flip=True)
    tape(ctx, hands[0][0], hands[0][1], w * 0.26 + 14, h * 0.99 - 100, sag=5)
    western_text(ctx, "?!", w * 0.26, h * 0.5, 24, CREAM, line=1.2)


def p_whisper(ctx, w, h):
    outdoors(ctx, w, h, "night", int(h * 0.55), seed=10)
    # The alley between the bank and the livery: two dark walls of boards.
    for x0, x1 in ((0, w * 0.24), (w * 0.8, w)):
        ctx.rectangle(x0, 0, x1 - x0, h)
        ctx.save()
        ctx.clip()
        art.wood_grain(ctx, x0, 0, x1 - x0, h, rgb("2e221c"), int(x0) + 7, along_x=False,
                       period=90, strength=0.25)
        for x in range(int(x0), int(x1), 14):
            ctx.move_to(x, 0)
            ctx.line_to(x, h)
        ctx.set_source_rgba(*OUTLINE, 0.8)
        ctx.set_line_width(1.2)
        ctx.stroke()
        ctx.restore()
    ctx.rectangle(w * 0.05, h * 0.2, w * 0.12, h * 0.14)
    art.fill_stroke(ctx, rgb("f6c860"), line=1.5)
    ctx.move_to(w * 0.11, h * 0.2)
    ctx.line_to(w * 0.11, h * 0.34)
    ctx.stroke()
    barrel(ctx, w * 0.88, h * 0.97, 0.9)
    person(ctx, w * 0.42, h * 0.98, 1.1, "vane")
    person(ctx, w * 0.6, h * 0.98, 1.1, "jeb", flip=True)
    lamp(ctx, w * 0.52, h * 0.05, 0.8)
    speech(ctx, w * 0.5, h * 0.2, "...psst...", size=13, tail=(-20, 20))


def p_crystal(ctx, w, h):
    room(ctx, w, h, int(h * 0.55), design=5, seed=17, dark=0.35, shelves=True)
    counter(ctx, 0, h * 0.62, w, h * 0.4)
    person(ctx, w * 0.7, h * 0.68, 1.0, "dolly")
    crystal(ctx, w * 0.3, h * 0.5, 26)
    paper(ctx, w * 0.45, h * 0.52, 46, 36, "", lines=3, seed=9)


def p_flying_mugs(ctx, w, h):
    room(ctx, w, h, int(h * 0.5), design=5, seed=18, windows=(w * 0.6,))
    counter(ctx, 0, h * 0.58, w * 0.4, h * 0.5)
    person(ctx, w * 0.2, h * 0.65, 1.0, "dolly", arms_up=(1.0, 1.0))
    for i, (x, y) in enumerate(((0.4, 0.4), (0.55, 0.3), (0.7, 0.38))):
        g = cairo.RadialGradient(w * x, h * y, 2, w * x, h * y, 30)
        g.add_color_stop_rgba(0, 0.8, 0.6, 1, 0.6)
        g.add_color_stop_rgba(1, 0.8, 0.6, 1, 0)
        ctx.set_source(g)
        ctx.arc(w * x, h * y, 30, 0, 2 * math.pi)
        ctx.fill()
        mug(ctx, w * x, h * y + 12, 1.4)
    person(ctx, w * 0.75, h * 1.02, 1.1, "cowboy", arms_up=(1.0, 1.0))
    person(ctx, w * 0.92, h * 1.02, 1.1, "hank")


def p_piano_arrives(ctx, w, h):
    outdoors(ctx, w, h, "day", int(h * 0.55), seed=11)
    facade(ctx, w * 0.6, h * 0.9, w * 0.4, h * 0.8, design=6)
    stagecoach(ctx, w * 0.3, h * 0.9, 0.8, luggage=True)
    person(ctx, w * 0.5, h * 0.97, 0.95, "pianist", arms_up=(0.0, 1.0))
    valise(ctx, w * 0.56, h * 0.97, 0.9, colour=rgb("5a3a5a"))
    speech(ctx, w * 0.4, h * 0.2, "I hear there's|a piano here.", size=13, tail=(30, 22))


def p_piano_plays(ctx, w, h):
    room(ctx, w, h, int(h * 0.6), design=6, seed=19)
    piano(ctx, w * 0.25, h * 0.85, 1.0)
    person(ctx, w * 0.25, h * 1.05, 0.9, "pianist", arms_up=(1.0, 1.0))
    person(ctx, w * 0.65, h * 0.98, 0.95, "pink", arms_up=(1.0, 0.0))
    person(ctx, w * 0.85, h * 0.98, 0.95, "hank", arms_up=(0.0, 1.0), hold={1: "f"})
    for i in range(4):
        western_text(ctx, "\u266a", w * (0.45 + 0.1 * i), h * (0.3 - 0.05 * (i % 2)), 26,
                     CREAM, line=1.0, squeeze=1.0)


def newspaper(ctx, w, h, headline, sub, picture):
    shellart.parchment(ctx, 0, 0, w, h, 21, colour=rgb("efe6cc"), stains=4)
    western_text(ctx, "THE DUSTBOWL EPITAPH", w / 2, h * 0.12, h * 0.1, INK, line=0.3, outline=INK)
    for y in (h * 0.15, h * 0.17):
        ctx.move_to(w * 0.04, y)
        ctx.line_to(w * 0.96, y)
        ctx.set_source_rgb(*INK)
        ctx.set_line_width(1.2)
        ctx.stroke()
    western_text(ctx, headline, w / 2, h * 0.3, h * 0.11, SUNSET_RED, line=0.6, outline=INK)
    shellart.plain_text(ctx, sub, w / 2, h * 0.37, h * 0.035, INK, bold=True)
    ctx.save()
    ctx.rectangle(w * 0.08, h * 0.42, w * 0.55, h * 0.5)
    ctx.clip()
    ctx.translate(w * 0.08, h * 0.42)
    picture(ctx, w * 0.55, h * 0.5)
    ctx.set_source_rgba(0.55, 0.4, 0.2, 0.35)
    ctx.set_operator(cairo.OPERATOR_COLOR if hasattr(cairo, "OPERATOR_COLOR") else cairo.OPERATOR_OVER)
    ctx.paint()
    ctx.restore()
    ctx.rectangle(w * 0.08, h * 0.42, w * 0.55, h * 0.5)
    ctx.set_source_rgb(*INK)
    ctx.set_line_width(1.5)
    ctx.stroke()
    rng = random.Random(3)
    for col in range(2):
        x0 = w * 0.67 + col * 0.15 * w
        for i in range(22):
            y = h * 0.44 + i * h * 0.022
            ctx.move_to(x0, y)
            ctx.line_to(x0 + w * rng.uniform(0.09, 0.13), y)
            ctx.set_source_rgba(*INK, 0.55)
            ctx.set_line_width(1.2)
            ctx.stroke()


def p_news_railroad(ctx, w, h):
    ctx.set_source_rgb(*WOOD_DARK)
    ctx.paint()

    def picture(c, pw, ph):
        outdoors(c, pw, ph, "day", int(ph * 0.55), seed=12)
        rails(c, 0, pw, ph * 0.85)
        train(c, pw * 0.15, ph * 0.85, 0.9)
    ctx.save()
    ctx.translate(20, 12)
    ctx.rotate(-0.015)
    newspaper(ctx, w - 40, h - 24, "RAILROAD COMING!", "Station to be built on Main Street", picture)
    ctx.restore()


def p_deed(ctx, w, h):
    room(ctx, w, h, int(h * 0.55), design=6, seed=20, windows=(w * 0.05, w * 0.8))
    person(ctx, w * 0.62, h * 1.0, 1.15, "vane", arms_up=(1.0, 0.0))
    paper(ctx, w * 0.68, h * 0.22, 80, 64, "DEED", lines=3, seed=11, angle=0.1)
    person(ctx, w * 0.3, h * 1.0, 1.15, "dolly")
    person(ctx, w * 0.12, h * 1.04, 1.1, "hank")
    person(ctx, w * 0.9, h * 1.04, 1.1, "pink")
    speech(ctx, w * 0.45, h * 0.15, "Pack your things!", size=15, tail=(60, 20))


def p_inspector_reads(ctx, w, h):
    room(ctx, w, h, int(h * 0.6), design=6, seed=21)
    person(ctx, w * 0.5, h * 1.62, 1.7, "pink", arms_up=(1.0, 1.0))
    paper(ctx, w * 0.3, h * 0.62, 90, 56, "DEED", lines=3, seed=12)


def p_inspector_badge(ctx, w, h):
    room(ctx, w, h, int(h * 0.6), design=6, seed=22)
    person(ctx, w * 0.5, h * 1.62, 1.7, "pink", arms_up=(0.0, 1.0))
    art.star_path(ctx, w * 0.72, h * 0.45, 16, 7, points=6)
    art.fill_stroke(ctx, BRASS)
    speech(ctx, w * 0.2, h * 0.5, "Inspector!", size=12, tail=(30, 16))


def p_vane_pale(ctx, w, h):
    room(ctx, w, h, int(h * 0.6), design=6, seed=23)
    person(ctx, w * 0.5, h * 1.8, 1.6, "vane")
    for dx in (-22, 26):
        ctx.arc(w * 0.5 + dx, h * 0.42, 3, 0, 2 * math.pi)
        ctx.set_source_rgb(0.6, 0.8, 1)
        ctx.fill()


def p_showdown(ctx, w, h):
    outdoors(ctx, w, h, "day", int(h * 0.45), seed=13)
    facade(ctx, w * 0.02, h * 0.8, w * 0.4, h * 0.65, design=7)
    person(ctx, w * 0.2, h * 0.84, 0.8, "dolly")
    person(ctx, w * 0.33, h * 0.84, 0.8, "sheriff")
    guard(ctx, w * 0.08, h * 0.84, 0.7)
    for i, who in enumerate(("vane", "jeb", "thief", "cowboy2")):
        person(ctx, w * (0.6 + 0.1 * i), h * (0.92 + 0.02 * (i % 2)), 0.95, who, flip=True)
    caption_box(ctx, w - 120, 6, "High noon")


def p_sneak(ctx, w, h):
    room(ctx, w, h, int(h * 0.55), design=7, seed=24, dark=0.3)
    counter(ctx, w * 0.05, h * 0.66, w * 0.5, h * 0.4)
    till(ctx, w * 0.3, h * 0.66, 0.9)
    person(ctx, w * 0.66, h * 1.15, 1.0, "thief", arms_up=(1.0, 0.0))
    coins(ctx, w * 0.45, h * 0.66, 8)


def p_foreman_poster(ctx, w, h):
    room(ctx, w, h, int(h * 0.85), design=7, seed=25, lamps=False)
    shellart.wanted_poster(ctx, w * 0.3, h * 0.05, 100, 136, 13, "Lanky Jeb", angle=0.04)


def p_grand_opening(ctx, w, h):
    outdoors(ctx, w, h, "dusk", int(h * 0.5), seed=14)
    facade(ctx, w * 0.45, h * 0.78, w * 0.53, h * 0.62, sign="LAST CHANCE STATION", design=7,
           night=True, colour=rgb("a0602a"))
    rails(ctx, 0, w * 0.5, h * 0.74)
    train(ctx, w * 0.05, h * 0.74, 0.95)
    for i, x in enumerate(range(10, int(w), 36)):
        ctx.move_to(x, 10)
        ctx.line_to(x + 18, 28)
        ctx.line_to(x + 36, 10)
        ctx.set_source_rgb(*(SUNSET_RED if i % 2 else CREAM))
        ctx.set_line_width(3)
        ctx.stroke()
    crowd = ("cowboy", "miner", "hank", "pink", "pianist", "cowboy2", "undertaker", "sheriff")
    for i, who in enumerate(crowd):
        person(ctx, w * (0.06 + 0.12 * i), h * 1.0 + (i % 2) * 10, 0.95, who,
               arms_up=(1.0, 0.0) if i % 3 == 0 else (0.0, 1.0))
    person(ctx, w * 0.71, h * 0.84, 1.1, "dolly_best", arms_up=(1.0, 1.0))
    guard(ctx, w * 0.92, h * 0.8, 0.8)
    dog(ctx, w * 0.55, h * 0.98, 0.8)


def p_arrest(ctx, w, h):
    outdoors(ctx, w, h, "day", int(h * 0.5), seed=15)
    rails(ctx, 0, w, h * 0.62)
    ctx.rectangle(0, h * 0.2, w, h * 0.42)
    ctx.save()
    ctx.clip()
    train(ctx, -40, h * 0.62, 1.2, smoke_on=False)
    ctx.restore()
    person(ctx, w * 0.35, h * 0.98, 1.1, "vane")
    person(ctx, w * 0.5, h * 0.98, 1.1, "jeb")
    person(ctx, w * 0.67, h * 0.98, 1.1, "sheriff", arms_up=(1.0, 0.0))
    for x in (w * 0.35, w * 0.5):
        ctx.arc(x, h * 0.73, 6, 0, 2 * math.pi)
        ctx.set_source_rgb(*GREY)
        ctx.set_line_width(3)
        ctx.stroke()
    person(ctx, w * 0.88, h * 1.0, 1.0, "dolly_best", arms_up=(0.0, 1.0))
    person(ctx, w * 0.14, h * 1.02, 1.0, "pink")
    speech(ctx, w * 0.82, h * 0.22, "Drinks on|the house!", size=16, tail=(10, 30))


def p_lost(ctx, w, h):
    outdoors(ctx, w, h, "dusk", int(h * 0.55), seed=16)
    facade(ctx, w * 0.5, h * 0.8, w * 0.45, h * 0.6, sign="VANE & CO.", night=True)
    ctx.move_to(0, h)
    ctx.curve_to(w * 0.2, h * 0.75, w * 0.3, h * 0.62, w * 0.05, h * 0.55)
    ctx.set_source_rgba(*rgb("e8c090"), 0.5)
    ctx.set_line_width(40)
    ctx.stroke()
    person(ctx, w * 0.2, h * 0.82, 0.9, "dolly")
    valise(ctx, w * 0.2 + 28, h * 0.82, 0.9)
    vignette(ctx, w, h, 0.5)


PAGES = {
    "h1_1": (370, 280, p_arrival), "h1_2": (385, 270, p_letter), "h1_3": (400, 255, p_sweep),
    "h1_4": (780, 200, p_vane_arrives), "h1_5": (320, 330, p_vane_papers),
    "h1_6": (350, 260, p_first_customer), "h1_7": (576, 480, p_open_for_business),
    "h2_1": (780, 200, p_pay_vane), "h2_2": (320, 330, p_thief), "h2_3": (350, 260, p_poster),
    "h3_1": (520, 200, p_lantern), "h3_2": (440, 330, p_counting),
    "h3_3_1": (430, 400, p_smoke), "h3_3_2": (430, 400, p_blaze),
    "h3_3_5": (260, 260, lambda c, w, h: p_bucket(c, w, h, "hank", 17)),
    "h3_3_3": (260, 260, lambda c, w, h: p_bucket(c, w, h, "sheriff", 18, mirrored=True)),
    "h3_3_4": (340, 225, p_ashes),
    "h4_1": (500, 440, p_new_saloon), "h4_2": (500, 440, p_biscuit),
    "h5_1": (420, 230, p_guard), "h5_2": (260, 380, p_undertaker), "h5_3": (450, 330, p_whisper),
    "h6_1": (440, 300, p_crystal), "h6_2": (500, 400, p_flying_mugs),
    "h7_1": (480, 300, p_piano_arrives), "h7_2": (360, 270, p_piano_plays),
    "h8_1": (682, 500, p_news_railroad), "h8_2": (704, 340, p_deed),
    "h8_3": (228, 175, p_inspector_reads), "h8_4": (228, 175, p_inspector_badge),
    "h8_5": (228, 175, p_vane_pale),
    "h9_1": (598, 330, p_showdown), "h9_2": (250, 160, p_sneak), "h9_3": (250, 160, p_foreman_poster),
    "h10_a": (750, 540, p_grand_opening), "h10_2b": (560, 540, p_arrest), "h10_b": (750, 540, p_lost),
}
