"""The pictures of the pre-level dialog: one card per story week (prelevel0 ... prelevel44),
each showing what that week's text tells, and the campaign's card (prelevelcampaign).

A card is a comic panel drawn at 342 x 249 and scaled down to 228 x 166, with the week's number
on a brass plate. The saloon in a card is the one the game shows that day, inside (storysets.room)
or from the street (storysets.facade) in the day's design: the plank shack of the first five
days, the adobe of the next five, the livery stable after the fire, and the rebuilt Last Chance
after it, new, walled in logs, refitted and dressed for the train.
"""

import math
import random

import cairo

import art
from art import BRASS, CREAM, OUTLINE, SUNSET_RED, WOOD, WOOD_DARK, WOOD_LIGHT, mix, rgb
import shellart
from shellart import brass_gradient, western_text
from storyprops import (GREY, barrel, coins, cow, crystal, dog, glow, guard, hands_of, horse, keg,
                        lamp, mug, paper, person, piano, rails, sack, smoke, speech, stagecoach,
                        stars_burst, tape, till, train)
from storysets import counter, facade, outdoors, panel, room, ruins, table

PRE_W, PRE_H = 228, 166
BIG_W, BIG_H = 342, 249


def note(ctx, x, y, text, size=11, angle=0.0, w=None):
    """A paper note pinned to the wall, its text in ink."""
    ctx.save()
    ctx.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(size)
    lines = text.split("|")
    tw = max(ctx.text_extents(l).x_advance for l in lines)
    bw = w or tw + 14
    bh = len(lines) * (size + 3) + 10
    ctx.translate(x, y)
    ctx.rotate(angle)
    ctx.rectangle(-bw / 2.0, 0, bw, bh)
    art.fill_stroke(ctx, rgb("f4ead0"), line=1.4)
    ctx.arc(0, 3, 2, 0, 2 * math.pi)
    ctx.set_source_rgb(*SUNSET_RED)
    ctx.fill()
    ctx.set_source_rgb(*rgb("241a14"))
    for i, l in enumerate(lines):
        ex = ctx.text_extents(l)
        ctx.move_to(-ex.x_advance / 2.0, 5 + (i + 1) * (size + 3) - 2)
        ctx.show_text(l)
    ctx.restore()


def clock(ctx, x, y, r, hour, minute):
    ctx.arc(x, y, r, 0, 2 * math.pi)
    art.fill_stroke(ctx, CREAM, line=1.6)
    ctx.arc(x, y, r + 3, 0, 2 * math.pi)
    ctx.set_source_rgb(*WOOD_DARK)
    ctx.set_line_width(3)
    ctx.stroke()
    for a, length in ((hour / 12.0 + minute / 720.0, 0.5), (minute / 60.0, 0.8)):
        ang = a * 2 * math.pi - math.pi / 2
        ctx.move_to(x, y)
        ctx.line_to(x + math.cos(ang) * r * length, y + math.sin(ang) * r * length)
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(1.6)
    ctx.stroke()


def notes_flying(ctx, x, y, n, size=18, seed=1):
    rng = random.Random(seed)
    for i in range(n):
        western_text(ctx, "\u266a" if i % 2 else "\u266b", x + rng.uniform(-40, 40),
                     y - i * 12 + rng.uniform(-6, 6), size, CREAM, line=0.8, squeeze=1.0)


def dust(ctx, w, h, seed, alpha=0.5):
    rng = random.Random(seed)
    for _ in range(70):
        x, y = rng.uniform(0, w), rng.uniform(0, h)
        ctx.move_to(x, y)
        ctx.line_to(x + rng.uniform(20, 60), y + rng.uniform(-3, 3))
        ctx.set_source_rgba(0.85, 0.7, 0.5, alpha)
        ctx.set_line_width(1.5)
        ctx.stroke()


def big_moon(ctx, x, y, r):
    glow(ctx, x, y, r * 2.2, (1, 0.95, 0.8), 0.35)
    ctx.arc(x, y, r, 0, 2 * math.pi)
    art.fill_stroke(ctx, rgb("f6f0d0"), line=1.2)
    for dx, dy, rr in ((-0.3, -0.2, 0.18), (0.25, 0.15, 0.12), (0.05, 0.4, 0.1)):
        ctx.arc(x + dx * r, y + dy * r, rr * r, 0, 2 * math.pi)
        ctx.set_source_rgba(0.8, 0.75, 0.6, 0.5)
        ctx.fill()


def plank_stack(ctx, x, y, n=6):
    for i in range(n):
        ctx.rectangle(x - 50 + (i % 2) * 6, y - (i + 1) * 7, 100, 7)
        art.fill_stroke(ctx, mix(WOOD_LIGHT, WOOD, (i % 3) / 3.0), line=1.2)


def timber_frame(ctx, x, y, w, h):
    """A new building's frame of fresh timber: posts, plates and braces."""
    light = rgb("d8b078")
    for px in range(int(x), int(x + w) + 1, int(w / 4)):
        ctx.rectangle(px - 3, y - h, 6, h)
        art.fill_stroke(ctx, light, line=1.2)
    for py in (y - h, y - h * 0.5):
        ctx.rectangle(x - 4, py - 3, w + 8, 6)
        art.fill_stroke(ctx, light, line=1.2)
    ctx.move_to(x, y - h)
    ctx.line_to(x + w / 2.0, y - h - h * 0.35)
    ctx.line_to(x + w, y - h)
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(5)
    ctx.stroke_preserve()
    ctx.set_source_rgb(*light)
    ctx.set_line_width(3)
    ctx.stroke()
    for bx in range(int(x), int(x + w), int(w / 4)):
        ctx.move_to(bx, y - h * 0.5)
        ctx.line_to(bx + w / 4.0, y - h)
    ctx.set_source_rgb(*mix(light, OUTLINE, 0.3))
    ctx.set_line_width(2)
    ctx.stroke()


def ladder(ctx, x0, y0, x1, y1):
    for dx in (-8, 8):
        ctx.move_to(x0 + dx, y0)
        ctx.line_to(x1 + dx, y1)
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(3.5)
    ctx.stroke()
    for i in range(1, 8):
        t = i / 8.0
        ctx.move_to(x0 - 8 + (x1 - x0) * t, y0 + (y1 - y0) * t)
        ctx.line_to(x0 + 8 + (x1 - x0) * t, y0 + (y1 - y0) * t)
    ctx.set_line_width(2)
    ctx.stroke()


def stall(ctx, x, y, w, h, horse_colour):
    """A stable's stall with a horse looking over the half door."""
    ctx.rectangle(x, y - h, w, h)
    art.fill_stroke(ctx, rgb("3a2414"), line=1.5)
    ctx.save()
    ctx.rectangle(x, y - h, w, h)
    ctx.clip()
    horse(ctx, x + w * 0.5 + 40, y - h * 0.45 + 62, 0.62, colour=horse_colour, harness=False)
    ctx.restore()
    ctx.rectangle(x, y - h * 0.45, w, h * 0.45)
    art.fill_stroke(ctx, WOOD, line=1.5)
    ctx.move_to(x, y - h * 0.45)
    ctx.line_to(x + w, y)
    ctx.move_to(x + w, y - h * 0.45)
    ctx.line_to(x, y)
    ctx.set_source_rgba(*OUTLINE, 0.6)
    ctx.set_line_width(1.5)
    ctx.stroke()


def newspaper_held(ctx, x, y, w, h, headline):
    ctx.rectangle(x, y, w, h)
    art.fill_stroke(ctx, rgb("efe6cc"), line=1.4)
    western_text(ctx, headline, x + w / 2.0, y + h * 0.3, h * 0.2, SUNSET_RED, line=0.3,
                 outline=OUTLINE)
    for i in range(5):
        ctx.move_to(x + 5, y + h * 0.45 + i * h * 0.1)
        ctx.line_to(x + w - 5, y + h * 0.45 + i * h * 0.1)
    ctx.set_source_rgba(*OUTLINE, 0.5)
    ctx.set_line_width(1)
    ctx.stroke()


def lemonade(ctx, x, y, s=1.0):
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(s, s)
    ctx.move_to(-7, -24)
    ctx.line_to(7, -24)
    ctx.line_to(5, 0)
    ctx.line_to(-5, 0)
    ctx.close_path()
    art.fill_stroke(ctx, rgb("f6ec90"), line=1.4)
    ctx.arc(6, -24, 5, 0, 2 * math.pi)
    art.fill_stroke(ctx, rgb("f0e040"), line=1.2)
    ctx.move_to(-2, -24)
    ctx.line_to(2, -34)
    ctx.set_source_rgb(*SUNSET_RED)
    ctx.set_line_width(1.5)
    ctx.stroke()
    ctx.restore()


def sign_post(ctx, x, y, text, size=10):
    ctx.rectangle(x - 2, y - 44, 4, 44)
    art.fill_stroke(ctx, WOOD_DARK, line=1)
    ctx.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(size)
    tw = ctx.text_extents(text).x_advance
    ctx.rectangle(x - tw / 2.0 - 5, y - 48, tw + 10, size + 8)
    art.fill_stroke(ctx, CREAM, line=1.2)
    ctx.move_to(x - tw / 2.0, y - 48 + size + 3)
    ctx.set_source_rgb(*SUNSET_RED)
    ctx.show_text(text)


def bunting(ctx, w, y, colours=(SUNSET_RED, CREAM, rgb("3f6ab0"))):
    for i, x in enumerate(range(0, int(w) + 30, 30)):
        ctx.move_to(x, y)
        ctx.line_to(x + 15, y + 14)
        ctx.line_to(x + 30, y)
        ctx.close_path()
        art.fill_stroke(ctx, colours[i % len(colours)], line=1)
    ctx.move_to(0, y)
    ctx.line_to(w, y)
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(1)
    ctx.stroke()


def theodolite(ctx, x, y, s=1.0):
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(s, s)
    for dx in (-16, 0, 16):
        ctx.move_to(0, -60)
        ctx.line_to(dx, 0)
    ctx.set_source_rgb(*WOOD_DARK)
    ctx.set_line_width(3)
    ctx.stroke()
    ctx.rectangle(-14, -72, 28, 10)
    art.fill_stroke(ctx, BRASS, line=1.4)
    ctx.rectangle(-4, -80, 8, 8)
    art.fill_stroke(ctx, BRASS, line=1.2)
    ctx.restore()


def slate(ctx, x, y, w, h, lines):
    ctx.rectangle(x, y, w, h)
    art.fill_stroke(ctx, rgb("2a2a2e"), line=2)
    ctx.rectangle(x - 2, y - 2, w + 4, h + 4)
    ctx.set_source_rgb(*WOOD)
    ctx.set_line_width(3)
    ctx.stroke()
    ctx.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(10)
    ctx.set_source_rgb(*CREAM)
    for i, text in enumerate(lines):
        ctx.move_to(x + 5, y + 13 + i * 12)
        ctx.show_text(text)


# ---- the cards -----------------------------------------------------------------------------
# Each takes the context and the panel's inner size; its week's text is in the comment.

def c00(ctx, w, h):
    # Dolly's first evening behind the bar: three old tables, one thirsty cowhand, the tap.
    room(ctx, w, h, int(h * 0.45), design=1, seed=100, windows=(w * 0.68,), door=w * 0.35)
    table(ctx, w * 0.14, h * 0.7, 0.8, design=1, chairs=True)
    table(ctx, w * 0.5, h * 0.66, 0.8, design=1, chairs=True)
    table(ctx, w * 0.86, h * 0.7, 0.8, design=1, chairs=True)
    person(ctx, w * 0.62, h * 0.8, 0.7, "cowboy2", arms_up=(0.0, 1.0))
    counter(ctx, -10, h * 0.78, w * 0.5, h * 0.3)
    keg(ctx, w * 0.1, h * 0.76, 0.9)
    person(ctx, w * 0.3, h * 1.02, 0.85, "dolly", arms_up=(1.0, 0.0), hold={0: "f"})


def c01(ctx, w, h):
    # Word is out: four tables, a swept plank floor, and the banker wants his loan back.
    room(ctx, w, h, int(h * 0.5), design=1, seed=101, door=w * 0.75)
    note(ctx, w * 0.3, h * 0.1, "LOAN DUE|IN FIVE DAYS|- C. VANE", size=10, angle=-0.05)
    for x, y in ((0.12, 0.7), (0.46, 0.66), (0.6, 0.88), (0.2, 0.92)):
        table(ctx, w * x, h * y, 0.75, design=1, chairs=True)
    person(ctx, w * 0.75, h * 0.72, 0.6, "miner")
    person(ctx, w * 0.9, h * 0.98, 0.85, "dolly", arms_up=(1.0, 1.0), hold={0: "f", 1: "f"})


def c02(ctx, w, h):
    # Dustbowl men argue harder: two customers start swinging; click to break it up.
    room(ctx, w, h, int(h * 0.55), design=1, seed=102, windows=(w * 0.1,))
    table(ctx, w * 0.5, h * 0.9, 1.0, design=1, chairs=True)
    person(ctx, w * 0.3, h * 1.0, 0.9, "cowboy", arms_up=(1.0, 1.0))
    person(ctx, w * 0.7, h * 1.0, 0.9, "prospector", arms_up=(1.0, 1.0), flip=True)
    stars_burst(ctx, w * 0.5, h * 0.42, 18)
    western_text(ctx, "POW!", w * 0.5, h * 0.2, 30, rgb("f6e070"), line=2, shadow=(2, 3))


def c03(ctx, w, h):
    # Old Hank hasn't missed an evening in twenty years: keep his mug full.
    room(ctx, w, h, int(h * 0.5), design=1, seed=103, windows=(w * 0.62,))
    note(ctx, w * 0.22, h * 0.08, "HANK'S CHAIR|since 1861", size=10, angle=0.04)
    table(ctx, w * 0.35, h * 0.95, 1.2, design=1, chairs=True)
    person(ctx, w * 0.2, h * 1.0, 0.95, "hank", arms_up=(0.0, 1.0), hold={1: "f"})
    person(ctx, w * 0.7, h * 1.0, 0.95, "dolly", arms_up=(1.0, 0.0), hold={0: "f"})
    speech(ctx, w * 0.62, h * 0.14, "Same again,|Hank?", size=12, tail=(10, 18))


def c04(ctx, w, h):
    # The loan falls due at closing: Mr. Vane counts the till himself.
    room(ctx, w, h, int(h * 0.5), design=1, seed=104, windows=(w * 0.7,), lamps=False, dark=0.2)
    clock(ctx, w * 0.25, h * 0.2, 16, 11, 50)
    counter(ctx, -10, h * 0.7, w * 0.7, h * 0.35)
    till(ctx, w * 0.4, h * 0.7, 0.9)
    coins(ctx, w * 0.2, h * 0.7, 12)
    person(ctx, w * 0.62, h * 1.05, 1.0, "vane", arms_up=(1.0, 1.0))
    person(ctx, w * 0.88, h * 1.0, 0.85, "dolly")


def c05(ctx, w, h):
    # Fresh plaster and clay tiles; where there's money, light fingers: chase the thief.
    room(ctx, w, h, int(h * 0.5), design=2, seed=105, windows=(w * 0.05,))
    counter(ctx, w * 0.35, h * 0.74, w * 0.7, h * 0.35)
    till(ctx, w * 0.62, h * 0.74, 0.9)
    person(ctx, w * 0.45, h * 1.02, 0.9, "thief", arms_up=(0.0, 1.0))
    person(ctx, w * 0.15, h * 1.0, 0.9, "dolly", arms_up=(1.0, 0.0))
    western_text(ctx, "HEY!", w * 0.3, h * 0.36, 22, SUNSET_RED, line=1.2)


def c06(ctx, w, h):
    # A stranger asks the stage driver who owns the Last Chance.
    outdoors(ctx, w, h, "day", int(h * 0.55), seed=106)
    facade(ctx, w * 0.62, h * 0.9, w * 0.42, h * 0.8, design=2)
    stagecoach(ctx, w * 0.32, h * 0.88, 0.5, luggage=False)
    person(ctx, w * 0.5, h * 1.0, 0.8, "jeb", arms_up=(0.0, 1.0), flip=True)
    speech(ctx, w * 0.28, h * 0.14, "Who owns|that saloon?", size=11, tail=(40, 20))


def c07(ctx, w, h):
    # Pay day at the Copperline mine: the miners come in thirsty.
    room(ctx, w, h, int(h * 0.5), design=2, seed=107, door=w * 0.5)
    for i, (who, up) in enumerate((("miner", 1.0), ("prospector", 0.0), ("miner", 1.0))):
        person(ctx, w * (0.18 + 0.32 * i), h * 1.02, 0.85, who, arms_up=(up, 0.0))
    sack(ctx, w * 0.32, h * 1.0, 0.8)
    coins(ctx, w * 0.66, h * 0.98, 8)
    western_text(ctx, "PAY DAY!", w * 0.2, h * 0.36, 22, rgb("f6e070"), line=1.5)


def c08(ctx, w, h):
    # The sheriff pins a wanted poster on the notice board in the corner.
    room(ctx, w, h, int(h * 0.62), design=2, seed=108, door=w * 0.22, lamps=False)
    bx, by, bw, bh = w * 0.56, h * 0.04, w * 0.4, h * 0.5
    ctx.rectangle(bx, by, bw, bh)
    art.fill_stroke(ctx, rgb("8a6a44"), line=1.6)
    ctx.rectangle(bx + 5, by + 5, bw - 10, bh - 10)
    art.fill_stroke(ctx, rgb("b08a5a"), line=1.2)
    note(ctx, bx + bw * 0.8, by + 12, "ROOM|TO LET", size=8, angle=0.08)
    note(ctx, bx + bw * 0.78, by + bh * 0.55, "NO|SPURS", size=8, angle=-0.06)
    shellart.wanted_poster(ctx, bx + 10, by + 9, 62, 80, 21, "Curly Hodge", angle=0.03)
    person(ctx, w * 0.66, h * 1.02, 0.9, "sheriff", arms_up=(1.0, 0.0))
    ctx.move_to(w * 0.66 - 12, h * 1.02 - 77)
    ctx.line_to(w * 0.66 - 5, h * 1.02 - 101)
    ctx.set_source_rgb(*GREY)
    ctx.set_line_width(4)
    ctx.stroke()


def c09(ctx, w, h):
    # A dust storm rolls in off the flats; nobody goes anywhere but to the bar.
    outdoors(ctx, w, h, "storm", int(h * 0.6), seed=109)
    facade(ctx, w * 0.25, h * 0.92, w * 0.55, h * 0.75, design=2, night=True)
    person(ctx, w * 0.12, h * 1.0, 0.75, "cowboy", arms_up=(1.0, 0.0))
    dust(ctx, w, h, 4)


def c10(ctx, w, h):
    # The Last Chance is ashes; Dolly pours in the old livery stable.
    room(ctx, w, h, int(h * 0.58), stable=True, seed=110)
    stall(ctx, w * 0.62, h * 0.58, w * 0.3, h * 0.3, rgb("7a4a2a"))
    barrel(ctx, w * 0.1, h * 0.8, 0.7)
    barrel(ctx, w * 0.45, h * 0.8, 0.7)
    ctx.rectangle(w * 0.02, h * 0.8 - 46, w * 0.52, 8)
    art.fill_stroke(ctx, WOOD_LIGHT, line=1.5)
    person(ctx, w * 0.28, h * 0.9, 0.75, "dolly", arms_up=(1.0, 0.0), hold={0: "f"})
    person(ctx, w * 0.8, h * 1.02, 0.8, "hank", arms_up=(0.0, 1.0), hold={1: "f"})


def c11(ctx, w, h):
    # A man with a lantern was seen running from the fire; the sheriff has his suspicions.
    outdoors(ctx, w, h, "dawn", int(h * 0.5), seed=111)
    ruins(ctx, w * 0.42, h * 0.8, w * 0.6, h * 0.5)
    person(ctx, w * 0.26, h * 1.0, 0.95, "sheriff", arms_up=(1.0, 0.0))
    lamp(ctx, w * 0.26 - 12, h * 0.52, 0.8, lit=False)
    speech(ctx, w * 0.22, h * 0.16, "Lamp oil...", size=12, tail=(0, 18))


def c12(ctx, w, h):
    # Every dollar tonight buys a plank for the new saloon.
    room(ctx, w, h, int(h * 0.58), stable=True, seed=112, dark=0.35, lamps=False)
    glow(ctx, w * 0.4, h * 0.45, w * 0.45, (1.0, 0.8, 0.4), 0.45)
    lamp(ctx, w * 0.4, h * 0.05, 1.0)
    plank_stack(ctx, w * 0.7, h * 0.9, 7)
    note(ctx, w * 0.7, h * 0.2, "1 PLANK|= $1", size=11)
    ctx.rectangle(w * 0.22, h * 0.72, 34, 30)
    art.fill_stroke(ctx, rgb("c8dce0"), line=1.4)
    coins(ctx, w * 0.22 + 17, h * 0.72 + 26, 10)
    person(ctx, w * 0.4, h * 1.0, 0.9, "dolly", arms_up=(1.0, 1.0), hold={0: "f", 1: "f"})


def c13(ctx, w, h):
    # A new face on the poster: a fire-raiser called Lanky Jeb.
    room(ctx, w, h, int(h * 0.65), stable=True, seed=113)
    shellart.wanted_poster(ctx, w * 0.08, h * 0.08, 74, 96, 31, "Lanky Jeb", angle=-0.04)
    person(ctx, w * 0.62, h * 1.02, 0.95, "dolly", arms_up=(0.0, 0.0))
    person(ctx, w * 0.85, h * 1.02, 0.95, "sheriff", arms_up=(1.0, 0.0), flip=True)
    speech(ctx, w * 0.72, h * 0.14, "Know this face?|Smells of oil.", size=11, tail=(10, 18))


def c14(ctx, w, h):
    # Hammers ring next door all day: the new Last Chance gets its roof.
    outdoors(ctx, w, h, "day", int(h * 0.55), seed=114)
    timber_frame(ctx, w * 0.3, h * 0.85, w * 0.6, h * 0.45)
    ladder(ctx, w * 0.25, h * 0.9, w * 0.4, h * 0.4)
    plank_stack(ctx, w * 0.15, h * 0.98, 5)
    person(ctx, w * 0.66, h * 1.02, 0.8, "crewman", arms_up=(1.0, 0.0))
    western_text(ctx, "BANG! BANG!", w * 0.62, h * 0.18, 18, rgb("f6e070"), line=1.2)


def c15(ctx, w, h):
    # The new Last Chance swings its doors open, and Biscuit the hound keeps watch.
    room(ctx, w, h, int(h * 0.7), design=4, seed=115, door=w * 0.5, shut=False)
    dog(ctx, w * 0.3, h * 1.0, 0.9)
    person(ctx, w * 0.78, h * 1.02, 0.9, "sheriff")
    bunting(ctx, w, 4)


def c16(ctx, w, h):
    # Biscuit has eaten a boot, two napkins and a thief's hat.
    room(ctx, w, h, int(h * 0.55), design=4, seed=116, windows=(w * 0.6,))
    dog(ctx, w * 0.35, h * 1.0, 1.0)
    ctx.save()
    ctx.translate(w * 0.24, h * 0.9)
    ctx.rotate(-0.3)
    ctx.scale(1.3, 0.6)
    ctx.arc(0, 0, 12, 0, 2 * math.pi)
    ctx.restore()
    art.fill_stroke(ctx, rgb("2a2a2a"), line=1.5)
    person(ctx, w * 0.82, h * 1.02, 0.85, "thief", arms_up=(1.0, 1.0), flip=True)
    speech(ctx, w * 0.68, h * 0.16, "My hat!", size=12, tail=(20, 18))


def c17(ctx, w, h):
    # A cattle drive passes through: loud, dusty, very thirsty cowboys.
    outdoors(ctx, w, h, "day", int(h * 0.45), seed=117)
    facade(ctx, w * 0.55, h * 0.66, w * 0.45, h * 0.46, design=4)
    cow(ctx, w * 0.32, h * 0.82, 0.6)
    cow(ctx, w * 0.7, h * 0.86, 0.62, flip=True)
    person(ctx, w * 0.1, h * 1.04, 0.85, "cowboy", arms_up=(1.0, 0.0))
    person(ctx, w * 0.5, h * 1.06, 0.85, "cowboy2", arms_up=(0.0, 1.0))
    person(ctx, w * 0.9, h * 1.04, 0.85, "cowboy", arms_up=(1.0, 1.0))
    dust(ctx, w, h * 0.8, 17, 0.3)


def c18(ctx, w, h):
    # Mr. Vane buys up the dry land along the creek.
    outdoors(ctx, w, h, "day", int(h * 0.45), seed=118)
    ctx.move_to(0, h * 0.7)
    ctx.curve_to(w * 0.3, h * 0.6, w * 0.6, h * 0.85, w, h * 0.72)
    ctx.set_source_rgba(*rgb("b08050"), 1)
    ctx.set_line_width(16)
    ctx.stroke()
    for x in (0.15, 0.5, 0.82):
        sign_post(ctx, w * x, h * 0.66, "SOLD - VANE", size=9)
    person(ctx, w * 0.34, h * 1.02, 0.95, "vane", arms_up=(1.0, 0.0))
    paper(ctx, w * 0.4, h * 0.58, 44, 32, "", lines=3, seed=18)


def c19(ctx, w, h):
    # Biscuit goes home tomorrow: give him a night to remember.
    room(ctx, w, h, int(h * 0.55), design=4, seed=119, windows=(w * 0.08, w * 0.7))
    bunting(ctx, w, 6)
    dog(ctx, w * 0.5, h * 1.0, 1.0)
    ctx.save()
    ctx.translate(w * 0.6, h * 0.93)
    for bx in (-12, 12):
        ctx.arc(bx, 0, 5, 0, 2 * math.pi)
        art.fill_stroke(ctx, CREAM, line=1.2)
    ctx.rectangle(-12, -3, 24, 6)
    art.fill_stroke(ctx, CREAM, line=1.2)
    ctx.restore()
    person(ctx, w * 0.15, h * 1.02, 0.85, "hank", arms_up=(0.0, 1.0), hold={1: "f"})
    person(ctx, w * 0.86, h * 1.02, 0.85, "cowboy2", arms_up=(1.0, 0.0), hold={0: "f"})
    western_text(ctx, "GOOD DOG!", w * 0.5, h * 0.28, 20, rgb("f6e070"), line=1.2)


def c20(ctx, w, h):
    # Esteban takes the barrel in the corner by the old piano. Thieves beware - if he's awake.
    room(ctx, w, h, int(h * 0.7), design=5, seed=120, door=w * 0.35)
    piano(ctx, w * 0.7, h * 0.92, 0.7)
    guard(ctx, w * 0.62, h * 0.98, 0.75, doze=0.0)


def c21(ctx, w, h):
    # Esteban plays the same three songs; everybody sings along.
    room(ctx, w, h, int(h * 0.6), design=5, seed=121, windows=(w * 0.5,))
    guard(ctx, w * 0.22, h * 1.0, 0.9, doze=0.0)
    for i, who in enumerate(("hank", "miner", "cowboy")):
        person(ctx, w * (0.52 + 0.17 * i), h * 1.02, 0.8, who, arms_up=(1.0, 1.0) if i % 2 else
               (0.0, 1.0), hold={1: "f"})
    notes_flying(ctx, w * 0.5, h * 0.34, 6, size=24, seed=21)


def c22(ctx, w, h):
    # An assay office opens across the street: prospectors with dusty pockets.
    outdoors(ctx, w, h, "day", int(h * 0.5), seed=122)
    facade(ctx, w * 0.45, h * 0.8, w * 0.52, h * 0.6, sign="ASSAY OFFICE", colour=rgb("a09070"))
    person(ctx, w * 0.2, h * 1.02, 0.95, "prospector", arms_up=(1.0, 0.0))
    ctx.save()
    ctx.translate(w * 0.2 - 14, h * 1.02 - 84)
    ctx.scale(1.0, 0.4)
    ctx.arc(0, 0, 16, 0, 2 * math.pi)
    ctx.restore()
    art.fill_stroke(ctx, GREY, line=1.5)
    for dx in (-4, 3, 8):
        ctx.arc(w * 0.2 - 14 + dx, h * 1.02 - 86, 2.2, 0, 2 * math.pi)
        art.fill_stroke(ctx, rgb("f6d040"), line=0.8)
    sack(ctx, w * 0.36, h * 1.0, 0.7, mark="")


def c23(ctx, w, h):
    # Mr. Crane, the undertaker, measures anyone who fights: keep the brawls short.
    room(ctx, w, h, int(h * 0.55), design=5, seed=123, windows=(w * 0.05,))
    person(ctx, w * 0.25, h * 1.0, 0.85, "thug", arms_up=(1.0, 0.6))
    person(ctx, w * 0.45, h * 1.0, 0.85, "cowboy", arms_up=(0.6, 1.0), flip=True)
    person(ctx, w * 0.8, h * 1.02, 1.0, "undertaker", arms_up=(1.0, 1.0), flip=True)
    hands = hands_of(w * 0.8, h * 1.02, 1.0, up=(1.0, 1.0), flip=True)
    tape(ctx, hands[0][0], hands[0][1], hands[1][0], hands[1][1], sag=14)
    speech(ctx, w * 0.34, h * 0.16, "...er, truce?", size=11, tail=(0, 18))


def c24(ctx, w, h):
    # Pay day and a full moon: a long, loud night.
    outdoors(ctx, w, h, "night", int(h * 0.6), seed=124)
    big_moon(ctx, w * 0.8, h * 0.15, 26)     # over the night sky's own moon
    facade(ctx, w * 0.05, h * 0.92, w * 0.6, h * 0.7, design=5, night=True)
    ctx.move_to(w * 0.72, h * 0.6)
    ctx.line_to(w * 0.76, h * 0.5)
    ctx.line_to(w * 0.8, h * 0.53)
    ctx.line_to(w * 0.84, h * 0.46)
    ctx.line_to(w * 0.86, h * 0.6)
    ctx.close_path()
    ctx.set_source_rgb(*rgb("141020"))
    ctx.fill()
    western_text(ctx, "YEE-HAW!", w * 0.35, h * 0.14, 20, rgb("f6e070"), line=1.2)


def c25(ctx, w, h):
    # The fortune teller's crystal ball: mugs move when Dolly stares at them.
    room(ctx, w, h, int(h * 0.55), design=5, seed=125, dark=0.3)
    counter(ctx, -10, h * 0.72, w * 0.45, h * 0.35)
    crystal(ctx, w * 0.15, h * 0.62, 14)
    person(ctx, w * 0.32, h * 1.04, 1.0, "dolly", arms_up=(1.0, 1.0))
    glow(ctx, w * 0.62, h * 0.42, 26)
    mug(ctx, w * 0.62, h * 0.46, 1.2)
    for i in range(4):
        ctx.move_to(w * (0.42 + i * 0.04), h * (0.42 + (i % 2) * 0.03))
        ctx.line_to(w * (0.44 + i * 0.04), h * (0.42 + (i % 2) * 0.03))
    ctx.set_source_rgba(1, 1, 1, 0.8)
    ctx.set_line_width(2)
    ctx.stroke()
    person(ctx, w * 0.85, h * 1.02, 0.9, "miner", arms_up=(1.0, 0.0))


def c26(ctx, w, h):
    # Dolly practises: ten throws to a charge.
    room(ctx, w, h, int(h * 0.5), design=5, seed=126, windows=(w * 0.65,))
    slate(ctx, w * 0.06, h * 0.08, w * 0.3, h * 0.22, ["THROWS:", "|||| |||| "])
    counter(ctx, -10, h * 0.66, w * 1.1, h * 0.4)
    for i in range(10):
        mug(ctx, w * (0.08 + 0.06 * i), h * 0.655, 0.8)
    person(ctx, w * 0.8, h * 1.02, 0.9, "dolly", arms_up=(1.0, 1.0))
    glow(ctx, w * 0.5, h * 0.3, 22)
    mug(ctx, w * 0.5, h * 0.34, 1.0)


def c27(ctx, w, h):
    # A lady dressed all in pink orders a lemonade.
    room(ctx, w, h, int(h * 0.5), design=5, seed=127, shelves=True)
    counter(ctx, -10, h * 0.7, w * 1.1, h * 0.4)
    lemonade(ctx, w * 0.5, h * 0.69, 1.0)
    person(ctx, w * 0.28, h * 0.72, 0.8, "dolly", arms_up=(1.0, 0.0))
    person(ctx, w * 0.72, h * 1.1, 1.0, "pink", arms_up=(0.0, 1.0))
    speech(ctx, w * 0.78, h * 0.18, "A lemonade,|please.", size=11, tail=(-10, 18))


def c28(ctx, w, h):
    # The lady in pink asks a lot of questions about Mr. Vane. Who is she?
    room(ctx, w, h, int(h * 0.55), design=5, seed=128, windows=(w * 0.35,))
    table(ctx, w * 0.5, h * 0.95, 1.1, design=5, chairs=True)
    person(ctx, w * 0.22, h * 1.02, 0.9, "pink", arms_up=(1.0, 0.0))
    paper(ctx, w * 0.32, h * 0.62, 30, 24, "", lines=3, seed=28, angle=0.1)
    person(ctx, w * 0.78, h * 1.02, 0.9, "hank", arms_up=(1.0, 0.0))
    speech(ctx, w * 0.26, h * 0.14, "And Mr. Vane?", size=11, tail=(0, 18))
    western_text(ctx, "?", w * 0.62, h * 0.3, 30, CREAM, line=1.2)


def c29(ctx, w, h):
    # Esteban leaves for his cousin's wedding tomorrow: his last evening on his barrel by the old
    # piano, his bag packed beside him and a present for the couple.
    room(ctx, w, h, int(h * 0.55), design=5, seed=129, dark=0.3, windows=(w * 0.66,))
    piano(ctx, w * 0.2, h * 0.9, 0.85)
    guard(ctx, w * 0.3, h * 1.0, 0.95, doze=0.0)
    from storyprops import valise
    valise(ctx, w * 0.64, h * 0.98, 1.1)
    px, py = w * 0.64 + 24, h * 0.98
    ctx.rectangle(px, py - 20, 26, 20)
    art.fill_stroke(ctx, rgb("3f6ab0"), line=1.4)
    ctx.rectangle(px + 11, py - 20, 4, 20)
    ctx.rectangle(px, py - 12, 26, 4)
    ctx.set_source_rgb(*BRASS)
    ctx.fill()
    for side in (-1, 1):
        ctx.move_to(px + 13, py - 20)
        ctx.curve_to(px + 13 + side * 4, py - 30, px + 13 + side * 10, py - 26, px + 13, py - 20)
        art.fill_stroke(ctx, BRASS, line=1.2)
    speech(ctx, w * 0.72, h * 0.16, "I'll be back|for the party!", size=12, tail=(-24, 18))


def c30(ctx, w, h):
    # The Professor blows the dust off the old piano; it plays again.
    room(ctx, w, h, int(h * 0.55), design=6, seed=130, windows=(w * 0.7,))
    piano(ctx, w * 0.35, h * 0.95, 1.0)
    for i in range(3):
        smoke(ctx, w * (0.28 + 0.08 * i), h * 0.55, 14, 13 + i, 0.6, colour=(0.85, 0.78, 0.66))
    person(ctx, w * 0.7, h * 1.02, 0.95, "pianist", arms_up=(1.0, 1.0))
    speech(ctx, w * 0.76, h * 0.14, "Splendid!", size=12, tail=(-10, 18))


def c31(ctx, w, h):
    # Four hundred songs, most of them at once: the customers love it.
    room(ctx, w, h, int(h * 0.55), design=6, seed=131)
    piano(ctx, w * 0.25, h * 0.9, 0.9)
    person(ctx, w * 0.25, h * 1.1, 0.8, "pianist", arms_up=(1.0, 1.0))
    notes_flying(ctx, w * 0.3, h * 0.4, 8, size=16, seed=31)
    person(ctx, w * 0.62, h * 1.02, 0.85, "cowboy2", arms_up=(1.0, 1.0))
    person(ctx, w * 0.84, h * 1.02, 0.85, "miner", arms_up=(1.0, 0.0), hold={0: "f"})


def c32(ctx, w, h):
    # Surveyors with measuring chains pace up and down Main Street.
    outdoors(ctx, w, h, "day", int(h * 0.5), seed=132)
    facade(ctx, w * 0.6, h * 0.78, w * 0.4, h * 0.55, design=6)
    theodolite(ctx, w * 0.18, h * 0.98, 1.0)
    person(ctx, w * 0.32, h * 1.02, 0.85, "surveyor", arms_up=(1.0, 0.0))
    person(ctx, w * 0.8, h * 1.02, 0.85, "surveyor", arms_up=(1.0, 0.0), flip=True)
    ctx.move_to(w * 0.32 + 12, h * 0.72)
    ctx.curve_to(w * 0.45, h * 0.82, w * 0.65, h * 0.82, w * 0.8 - 12, h * 0.72)
    ctx.set_source_rgb(*GREY)
    ctx.set_dash([4, 2])
    ctx.set_line_width(2.5)
    ctx.stroke()
    ctx.set_dash([])
    for x in (0.48, 0.64):
        ctx.move_to(w * x, h * 0.98)
        ctx.line_to(w * x, h * 0.86)
        ctx.set_source_rgb(*WOOD_DARK)
        ctx.set_line_width(2.5)
        ctx.stroke()
        ctx.rectangle(w * x, h * 0.86, 10, 6)
        art.fill_stroke(ctx, SUNSET_RED, line=1)


def c33(ctx, w, h):
    # Strange folk: anything can walk through those doors. Anything.
    room(ctx, w, h, int(h * 0.62), design=6, seed=133, door=w * 0.42, shut=False)
    cow(ctx, w * 0.45, h * 1.0, 0.75)
    person(ctx, w * 0.84, h * 1.02, 0.85, "cowboy", arms_up=(1.0, 1.0))
    speech(ctx, w * 0.16, h * 0.2, "Moo?", size=13, tail=(20, 18))


def c34(ctx, w, h):
    # The Epitaph prints a rumour: the railroad will stop here. Land prices climb.
    room(ctx, w, h, int(h * 0.55), design=6, seed=134, windows=(w * 0.62,))
    person(ctx, w * 0.3, h * 1.1, 1.05, "cowboy2", arms_up=(1.0, 1.0))
    newspaper_held(ctx, w * 0.13, h * 0.42, w * 0.34, h * 0.3, "RAILROAD?")
    note(ctx, w * 0.78, h * 0.12, "LOTS FOR SALE|$10 $20 $50", size=10)
    ctx.move_to(w * 0.68, h * 0.5)
    ctx.line_to(w * 0.9, h * 0.32)
    ctx.set_source_rgb(*SUNSET_RED)
    ctx.set_line_width(4)
    ctx.stroke()
    ctx.move_to(w * 0.9, h * 0.32)
    ctx.line_to(w * 0.86, h * 0.42)
    ctx.line_to(w * 0.82, h * 0.34)
    ctx.close_path()
    art.fill_stroke(ctx, SUNSET_RED, line=1)


def c35(ctx, w, h):
    # The station will stand where the Last Chance stands, and Mr. Vane says he holds the deed.
    room(ctx, w, h, int(h * 0.62), design=6, seed=135, door=w * 0.3)
    note(ctx, w * 0.56, h * 0.14, "THIS LOT|BELONGS TO|C. VANE", size=10, angle=0.06)
    person(ctx, w * 0.5, h * 1.02, 0.95, "vane", arms_up=(1.0, 0.0))
    person(ctx, w * 0.85, h * 1.02, 0.95, "dolly", arms_up=(0.4, 0.4))
    speech(ctx, w * 0.84, h * 0.22, "We'll see.", size=12, tail=(0, 18))


def c36(ctx, w, h):
    # Vane offers a handful of coins; Dolly offers him a drink - on his own tab.
    room(ctx, w, h, int(h * 0.5), design=6, seed=136, windows=(w * 0.72,))
    slate(ctx, w * 0.36, h * 0.08, w * 0.28, h * 0.2, ["VANE'S TAB", "1 BEER"])
    counter(ctx, -10, h * 0.72, w * 1.1, h * 0.4)
    coins(ctx, w * 0.45, h * 0.71, 4)
    person(ctx, w * 0.2, h * 0.74, 0.8, "dolly", arms_up=(1.0, 0.0), hold={0: "f"})
    person(ctx, w * 0.72, h * 1.12, 1.0, "vane", arms_up=(0.0, 1.0))


def c37(ctx, w, h):
    # The inspector goes through Vane's papers line by line; Vane is sweating.
    room(ctx, w, h, int(h * 0.55), design=6, seed=137, windows=(w * 0.4,))
    table(ctx, w * 0.35, h * 0.95, 1.3, design=6, chairs=True)
    for i in range(4):
        paper(ctx, w * (0.2 + 0.07 * i), h * (0.55 - 0.02 * i), 40, 28, "", lines=2,
              seed=37 + i, angle=(i - 1.5) * 0.08)
    person(ctx, w * 0.15, h * 1.04, 0.85, "pink", arms_up=(1.0, 1.0))
    person(ctx, w * 0.78, h * 1.04, 0.95, "vane")
    for dx, dy in ((-18, -120), (20, -116), (24, -100)):
        ctx.arc(w * 0.78 + dx, h * 1.04 + dy, 3, 0, 2 * math.pi)
        ctx.set_source_rgb(0.6, 0.8, 1)
        ctx.fill()


def c38(ctx, w, h):
    # The track crew arrives: forty hungry, thirsty men.
    outdoors(ctx, w, h, "day", int(h * 0.5), seed=138)
    rails(ctx, 0, w, h * 0.66)
    for i in range(3):
        person(ctx, w * (0.15 + 0.32 * i), h * 1.02, 0.85, "crewman",
               arms_up=(1.0, 1.0) if i != 1 else (1.0, 0.0), flip=i == 2)
    for i in range(3):
        hx = w * (0.15 + 0.32 * i)
        ctx.move_to(hx - 8, h * 1.02 - 90)
        ctx.line_to(hx + 20, h * 1.02 - 122)
        ctx.set_source_rgb(*WOOD_DARK)
        ctx.set_line_width(3)
        ctx.stroke()
        ctx.rectangle(hx + 14, h * 1.02 - 130, 14, 9)
        art.fill_stroke(ctx, GREY, line=1.2)


def c39(ctx, w, h):
    # Vane's hired men start fights on purpose.
    room(ctx, w, h, int(h * 0.62), design=6, seed=139, door=w * 0.2, shut=False, dark=0.2)
    person(ctx, w * 0.2, h * 0.66, 0.5, "vane", arms_up=(0.0, 1.0))
    coins(ctx, w * 0.26, h * 0.5, 3)
    person(ctx, w * 0.55, h * 1.04, 1.0, "thug", arms_up=(1.0, 1.0))
    person(ctx, w * 0.82, h * 1.04, 1.0, "miner", arms_up=(1.0, 1.0), flip=True)
    stars_burst(ctx, w * 0.68, h * 0.38, 16)
    western_text(ctx, "CRASH!", w * 0.7, h * 0.18, 22, rgb("f6e070"), line=1.4)


def c40(ctx, w, h):
    # The showdown is near: every bad apple in the territory rides in. Stand your ground.
    room(ctx, w, h, int(h * 0.55), design=7, seed=140, windows=(w * 0.05, w * 0.62), dark=0.2)
    for k, x in enumerate((w * 0.08, w * 0.13, w * 0.66, w * 0.71)):
        ctx.save()
        ctx.translate(x + 12, h * 0.44)
        ctx.scale(0.3, 0.3)
        person(ctx, 0, 0, 1.0, "thug" if k % 2 else "jeb")
        ctx.restore()
    counter(ctx, -10, h * 0.74, w * 1.1, h * 0.4)
    person(ctx, w * 0.35, h * 0.76, 0.85, "dolly", arms_up=(0.6, 0.6))
    person(ctx, w * 0.6, h * 0.76, 0.85, "sheriff", arms_up=(1.0, 0.0))


def c41(ctx, w, h):
    # The inspector found the forgery; the sheriff needs one more witness.
    room(ctx, w, h, int(h * 0.55), design=7, seed=141)
    paper(ctx, w * 0.36, h * 0.25, 90, 70, "DEED", lines=3, seed=41, angle=-0.05)
    ctx.arc(w * 0.52, h * 0.48, 20, 0, 2 * math.pi)
    ctx.set_source_rgba(0.8, 0.9, 1.0, 0.35)
    ctx.fill_preserve()
    ctx.set_source_rgb(*BRASS)
    ctx.set_line_width(4)
    ctx.stroke()
    ctx.move_to(w * 0.52 + 14, h * 0.48 + 14)
    ctx.line_to(w * 0.52 + 34, h * 0.48 + 36)
    ctx.set_source_rgb(*WOOD_DARK)
    ctx.set_line_width(5)
    ctx.stroke()
    person(ctx, w * 0.15, h * 1.02, 0.9, "pink", arms_up=(1.0, 0.0))
    person(ctx, w * 0.85, h * 1.02, 0.9, "sheriff", arms_up=(1.0, 0.0), flip=True)
    speech(ctx, w * 0.72, h * 0.12, "One more|witness.", size=11, tail=(10, 18))


def c42(ctx, w, h):
    # The poster shows a familiar face: Vane's own foreman.
    room(ctx, w, h, int(h * 0.6), design=7, seed=142, windows=(w * 0.72,))
    shellart.wanted_poster(ctx, w * 0.06, h * 0.06, 70, 92, 42, "The Foreman", angle=0.03)
    table(ctx, w * 0.68, h * 0.95, 1.0, design=7, chairs=True)
    person(ctx, w * 0.82, h * 1.02, 0.9, "jeb", flip=True)
    newspaper_held(ctx, w * 0.72, h * 0.5, w * 0.2, h * 0.2, "NEWS")
    person(ctx, w * 0.4, h * 1.02, 0.9, "dolly", arms_up=(1.0, 0.0))
    western_text(ctx, "!", w * 0.4, h * 0.28, 28, SUNSET_RED, line=1.2)


def c43(ctx, w, h):
    # The first train whistles far off across the flats.
    outdoors(ctx, w, h, "dawn", int(h * 0.55), seed=143)
    rails(ctx, w * 0.3, w, h * 0.56)
    train(ctx, w * 0.72, h * 0.56, 0.25)
    smoke(ctx, w * 0.74, h * 0.4, 10, 43, 0.4)
    ctx.rectangle(-5, h * 0.86, w * 0.6, 10)
    art.fill_stroke(ctx, WOOD_LIGHT, line=1.5)
    person(ctx, w * 0.16, h * 1.04, 0.85, "dolly", arms_up=(0.0, 1.0))
    person(ctx, w * 0.36, h * 1.04, 0.85, "hank", arms_up=(1.0, 0.0))
    western_text(ctx, "WHOO-WHOO!", w * 0.7, h * 0.2, 18, CREAM, line=1.0)


def c44(ctx, w, h):
    # The station opens tonight: the busiest night the Last Chance has ever seen.
    room(ctx, w, h, int(h * 0.55), design=7, seed=144, windows=(w * 0.05, w * 0.62))
    bunting(ctx, w, 4, colours=(SUNSET_RED, BRASS, CREAM))
    for i, who in enumerate(("cowboy", "crewman", "miner", "pink", "prospector", "cowboy2")):
        person(ctx, w * (0.08 + 0.17 * i), h * (0.9 + 0.12 * (i % 2)), 0.72, who,
               arms_up=(1.0, 0.0) if i % 2 else (0.0, 1.0), hold={0: "f"} if i % 2 else {1: "f"})
    person(ctx, w * 0.5, h * 0.72, 0.6, "dolly", arms_up=(1.0, 1.0), hold={0: "f", 1: "f"})


def c_campaign(ctx, w, h):
    shellart.parchment(ctx, 0, 0, w, h, 33, colour=rgb("ecd9a8"), stains=5, torn=False)
    rng = random.Random(5)
    for i in range(12):
        x, y = rng.uniform(w * 0.1, w * 0.9), rng.uniform(h * 0.15, h * 0.85)
        if i % 3 == 0:
            art.star_path(ctx, x, y, 11, 5)
            art.fill_stroke(ctx, SUNSET_RED if i % 2 else rgb("3f6ab0"), line=1.2)
        else:
            ctx.arc(x, y, 5, 0, 2 * math.pi)
            art.fill_stroke(ctx, WOOD_DARK, line=1)
    ctx.move_to(w * 0.05, h * 0.6)
    ctx.curve_to(w * 0.3, h * 0.4, w * 0.6, h * 0.8, w * 0.95, h * 0.5)
    ctx.set_source_rgba(0.3, 0.5, 0.8, 0.7)
    ctx.set_line_width(4)
    ctx.stroke()
    western_text(ctx, "THE TERRITORY", w / 2, h * 0.12, 22, WOOD_DARK, line=0.5)


WEEK_CARDS = [c00, c01, c02, c03, c04, c05, c06, c07, c08, c09, c10, c11, c12, c13, c14, c15,
              c16, c17, c18, c19, c20, c21, c22, c23, c24, c25, c26, c27, c28, c29, c30, c31,
              c32, c33, c34, c35, c36, c37, c38, c39, c40, c41, c42, c43, c44]


def week_picture(draw, week):
    """A week's card: the scene drawn at panel size and scaled down, with the week's number on
    a brass plate (none for the campaign's card)."""
    big = panel(BIG_W, BIG_H, draw)
    s, ctx = art.surface(PRE_W, PRE_H)
    ctx.scale(PRE_W / float(BIG_W), PRE_H / float(BIG_H))
    ctx.set_source_surface(big, 0, 0)
    ctx.get_source().set_filter(cairo.FILTER_GOOD)
    ctx.paint()
    if week is not None:
        ctx.identity_matrix()
        art.rounded_rect(ctx, PRE_W - 44, PRE_H - 28, 38, 22, 5)
        art.fill_stroke(ctx, brass_gradient(PRE_H - 28, PRE_H - 6), line=1.5)
        western_text(ctx, str(week + 1), PRE_W - 25, PRE_H - 11, 16, WOOD_DARK, line=0.4,
                     squeeze=1.0)
    return s


def generate_cards(save, out_dir, pages=()):
    """Writes every card; a card that would repeat a chapter page's or another card's drawing
    stops the build."""
    drawings = list(WEEK_CARDS) + [c_campaign]
    if len(set(drawings)) != len(drawings) or set(drawings) & set(pages):
        raise SystemExit("storycards: a week card repeats another picture's drawing")
    for week, draw in enumerate(WEEK_CARDS):
        save(week_picture(draw, week), out_dir, "prelevel%d" % week)
    save(week_picture(c_campaign, None), out_dir, "prelevelcampaign")
