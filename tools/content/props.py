"""Props and effects of the saloon: the mug and its HUD pictures, speech balloons, the ask
marker, the thrown bottle, the shoot hint, the fading texts (pay, rewards, robbery), the flying
bucks, the cash digits and the wanted poster's frame."""

import math
import os

import cairo

import figure as F
from art import (BRASS, CREAM, OUTLINE, PARCHMENT, PARCHMENT_DARK, SUNSET_RED, FELT_GREEN,
                 rgb, rounded_rect, fill_stroke, text_outlined)
from art import save_anchored
from critters import Script

FILL = {0: "e", 1: "l", 2: "h", 3: "f"}
# The foot of the hand's mug on its 48 x 48 drawing: the middle of the glass's bottom edge (the
# glass is 26 wide about x 22, from y 8 to 42), a little up into the glass so that it stands in
# the dish rather than on its rim.
MUG_UI_FOOT = (24, 40)


def pic(w, h):
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    ctx = cairo.Context(s)
    ctx.set_antialias(cairo.ANTIALIAS_GOOD)
    return s, ctx


def save(s, out_dir, name):
    s.write_to_png(os.path.join(out_dir, name + ".png"))


def mug(out_dir):
    sc = Script(out_dir, "mug")
    for n in range(4):
        s, ctx = pic(24, 24)
        F.draw_mug(ctx, 11, 13, FILL[n], 1.2)
        sc.seq(str(n), [(s, 11, 20)], 4, loop=True,
               props=lambda i, n=n: {"suffix": "_%d" % n, "uiimage": "mug_ui_%d" % n})
        # What the heroine holds, shown on the dish of its hand on the counter ledge at the foot
        # of the screen: the mug stands on the insertion point, its foot's middle.
        s, ctx = pic(48, 48)
        F.draw_mug(ctx, 22, 25, FILL[n], 2.4)
        save_anchored(s, out_dir, "mug_ui_%d" % n, MUG_UI_FOOT)
    sc.write("mug.anim")


def balloon(w, h, tail_x, tail_tip, icon=None):
    """A speech balloon: a rounded body of w x h from the top left of a picture of w x (h + the
    tail), its tail leaving the bottom edge about tail_x and ending at tail_tip (x, y), towards
    the speaker's head."""
    s, ctx = pic(w, tail_tip[1] + 3)
    tip_x, tip_y = tail_tip
    lean = 1 if tip_x > tail_x else -1
    ctx.move_to(tail_x - 7, h - 3)
    ctx.line_to(tip_x, tip_y)
    ctx.line_to(tail_x + 7, h - 3)
    fill_stroke(ctx, CREAM)
    rounded_rect(ctx, 1.5, 1.5, w - 3, h - 3, min(10, h / 3.0))
    fill_stroke(ctx, CREAM)
    # The tail's root is painted over the body's outline, so tail and body are one shape.
    ctx.move_to(tail_x - 5.5 + lean, h - 3.5)
    ctx.line_to(tail_x + 5.5 + lean, h - 3.5)
    ctx.line_to(tail_x + lean * 2, h)
    ctx.close_path()
    ctx.set_source_rgb(*CREAM)
    ctx.fill()
    if icon:
        icon(ctx, w / 2.0, h / 2.0 + 1)
    return s


def icon_mug(ctx, x, y):
    F.draw_mug(ctx, x - 2, y, "f", 1.4)


# The waiting customer's "!" at his first, second and third ask.
MARK_COLOURS = (BRASS, rgb("d9822b"), SUNSET_RED)


def icon_again(colour):
    """A customer asking again wants one mug still: the mug, and a "!" of the colour the mark over
    his head has by then."""
    def icon(ctx, x, y):
        F.draw_mug(ctx, x - 10, y, "f", 1.2)
        text_outlined(ctx, "!", x + 14, y + 9, 24, fill=colour, line=1.5)
    return icon


# Where the game shows a customer's balloon: beside him, 35 pixels towards his table, level with
# the top of his head (asking, seated) or above it (insulting, standing). The pictures' insertion
# points put the balloon where it belongs from there.
ASK_W, ASK_H = 70, 48
# An order hangs over the asker's head, leaning away from his table, so that the two customers
# of a table keep their orders apart: for a customer on a left chair the body spans 75 to 5
# pixels left of the insertion point and ends 13 pixels above it; the tail points down at his
# head, 30 pixels left of it.
ASK_INS = (75, 60)
ASK_TIP = (45, 57)
# An insult is written into the balloon from (8, 4) of its picture, 138 pixels wide, in up to
# three lines: the body holds them with a margin and stands in the middle over the quarrelling
# pair, its foot 8 pixels above the insertion point; the tail points down at the speaker, 30
# pixels to his side.
INSULT_W, INSULT_H = 154, 52
INSULT_INS = (77, 60)
INSULT_TIP = (47, 62)


def mirrored_x(w, x):
    return w - x


def balloons(out_dir):
    sc = Script(out_dir, "bal")
    # The first ask, the second and the third: the "!" grows orange, then red, as over his head.
    for k, icon in enumerate((icon_mug, icon_again(MARK_COLOURS[1]), icon_again(MARK_COLOURS[2]))):
        for side in ("r", "l"):
            tip_x = ASK_TIP[0] if side == "l" else mirrored_x(ASK_W, ASK_TIP[0])
            ins_x = ASK_INS[0] if side == "l" else mirrored_x(ASK_W, ASK_INS[0])
            tail_x = tip_x + (8 if side == "l" else -8)
            s = balloon(ASK_W, ASK_H, tail_x, (tip_x, ASK_TIP[1]), icon)
            sc.seq("ask_%d_%s" % (k, side), [(s, ins_x, ASK_INS[1])], 4, loop=True)
    for k in range(6):
        for side in ("r", "l"):
            tip_x = INSULT_TIP[0] if side == "l" else mirrored_x(INSULT_W, INSULT_TIP[0])
            tail_x = INSULT_W // 2 + (-12 if side == "l" else 12)
            s = balloon(INSULT_W, INSULT_H, tail_x, (tip_x, INSULT_TIP[1]))
            sc.seq("insult_%d_%s" % (k, side), [(s, INSULT_INS[0], INSULT_INS[1])], 4, loop=True)
    sc.write("balloons.anim")


# A waiting customer's "!" stands just over his head. The game puts the mark at the foot of his
# legs' picture when it appears and again on each of its new frames (moved there by "ydelta"),
# and at his position on the floor (15 pixels higher for a seated customer) whenever his body is
# placed anew; it places it the same way on every chair of every table, front or back. A seated
# customer's bare head tops out 126 to 133 pixels above the legs' foot (a bald one lowest, hair
# up to 7 pixels higher), a hat up to 13 pixels higher (the strange guest's feelers, bent out
# to his sides, no higher than a hat: the "!" stands over them), the undertaker's top hat about
# 23. So the lift is the picture's own: its insertion point lies MARK_LIFT pixels under the
# middle of the picture's foot, the "!" ends 6 pixels above that foot, and on every frame (the
# middle ones 2 pixels higher) the mark's foot stands at most 12 pixels over a bare head, and on
# the crown of a hat (at most a third down the head), from its first frame on.
MARK_LIFT = 129
MARK_YDELTA = 0


def exclamation(out_dir):
    sc = Script(out_dir, "excl")
    colours = MARK_COLOURS
    for k in range(3):
        frames = []
        for i in range(4):
            s, ctx = pic(30, 44)
            text_outlined(ctx, "!", 15, 36 - (2 if i in (1, 2) else 0), 34, fill=colours[k], line=2)
            frames.append((s, 15, 44 + MARK_LIFT))
        sc.seq("excl_%d" % k, frames, 6 + 2 * k, loop=True, props=lambda i: {"ydelta": str(MARK_YDELTA)})
    sc.write("exclamation.anim")


def botella_trash(out_dir):
    sc = Script(out_dir, "bt")
    for side, sgn in (("r", -1), ("l", 1)):
        frames = []
        for i in range(8):
            s, ctx = pic(32, 32)
            ctx.translate(16, 16)
            ctx.rotate(sgn * i * math.pi / 4)
            F.draw_mug(ctx, 0, 0, "e", 1.1)
            frames.append((s, 16, 16))
        sc.seq("throw_%s" % side, frames, 16, loop=True,
               props=lambda i: {"playsound": ""} if i == 0 else {})
        frames = []
        for i in range(6):
            s, ctx = pic(40, 20)
            ctx.push_group()
            for k, (dx, dy) in enumerate(((-12, 4), (-4, -2), (6, 3), (13, -1), (1, 6))):
                F.poly(ctx, [(20 + dx * sgn, 12 + dy), (24 + dx * sgn, 10 + dy), (22 + dx * sgn, 15 + dy)],
                       F.MUG_GLASS, line=1.0)
            ctx.pop_group_to_source()
            ctx.paint_with_alpha(1.0 - i / 6.0)
            frames.append((s, 20, 16))
        sc.seq("fade_%s" % side, frames, 6)
    sc.write("botella_trash.anim")


def shoothim(out_dir):
    sc = Script(out_dir, "sh")
    frames = []
    for i in range(4):
        s, ctx = pic(48, 48)
        r = 14 + 3 * math.sin(i * math.pi / 2)
        ctx.arc(24, 24, r, 0, 2 * math.pi)
        ctx.set_source_rgb(*SUNSET_RED)
        ctx.set_line_width(3)
        ctx.stroke()
        for a in range(4):
            ctx.move_to(24 + math.cos(a * math.pi / 2) * (r - 6), 24 + math.sin(a * math.pi / 2) * (r - 6))
            ctx.line_to(24 + math.cos(a * math.pi / 2) * (r + 6), 24 + math.sin(a * math.pi / 2) * (r + 6))
        ctx.stroke()
        frames.append((s, 24, 150))
    sc.seq("hint", frames, 6, loop=True)
    sc.write("shoothim.anim", ["default hint"])


def text_pic(out_dir, name, text, colour, size=26, drop=0):
    """A rising text: its picture is placed by its centre. With drop, the text stands that many
    pixels below the centre (over a transparent band as high as twice the drop)."""
    s, ctx = pic(10, 10)
    ctx.select_font_face("DejaVu Serif Condensed", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(size)
    ext = ctx.text_extents(text)
    w, h = int(ext.x_advance + 16), int(size * 1.5)
    s, ctx = pic(w, h + 2 * drop)
    text_outlined(ctx, text, w / 2.0, size * 1.1 + 2 * drop, size, fill=colour, line=2.5)
    save(s, out_dir, name)


def texts(out_dir):
    green, gold, red = rgb("8fd46a"), rgb("f6dc8a"), rgb("f07060")
    # Pay, and the thief's money given back: in portions of 90 or 100, the last portion of 200s
    # stolen in portions of 90 is 10 to 80.
    for amount in (10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120):
        text_pic(out_dir, "text_pay_%d" % amount, "$%d" % amount, green)
    # A reward rises in two lines, the word and under it the amount, over the fighter stopped,
    # the wanted man caught or the cow sent out: narrow enough to stay on the screen over a man
    # by either wall. The amount's picture is placed 35 pixels over the word's (150 and 185
    # over a customer's feet); its text stands 68 pixels under its centre, so that it reads
    # under the word, and the pair rises from the wall rather than from under the clock over a
    # back table.
    text_pic(out_dir, "text_pay_r", "Reward!", gold, 20)
    for amount in (50, 75, 100, 250):
        text_pic(out_dir, "text_pay_r%d" % amount, "+$%d" % amount, gold, 22, drop=68)
    text_pic(out_dir, "text_rob_robbery", "Robbery!", red, 30)
    for amount in (100, 200):
        text_pic(out_dir, "text_rob_%d" % amount, "-$%d" % amount, red)
    text_pic(out_dir, "bang_0", "BANG!", gold, 30)
    text_pic(out_dir, "bang_1", "BANG!", red, 30)
    text_pic(out_dir, "zzz", "z z Z", CREAM, 22)
    for name, colour in (("text_pay_bucks", FELT_GREEN), ("text_rew_bucks", BRASS)):
        s, ctx = pic(40, 24)
        rounded_rect(ctx, 2, 3, 36, 18, 3)
        fill_stroke(ctx, colour, line=1.5)
        text_outlined(ctx, "$", 20, 19, 16, fill=CREAM, line=1.2)
        save(s, out_dir, name)


def cash_digits(out_dir):
    cell, h = 16, 24
    s, ctx = pic(cell * 10, h)
    for d in range(10):
        text_outlined(ctx, str(d), cell * d + cell / 2.0, 19, 20, fill=rgb("f6dc8a"), line=1.5)
    save(s, out_dir, "cash_digits")


# The wanted poster: narrow enough to hang in the corner right of the upper tables, clear of
# their customers' orders, marks and insults (the scene files hang it there); the game draws the
# wanted man's head in its middle.
POSTER_W, POSTER_H = 64, 88


def poster_frame(out_dir):
    w, h = POSTER_W, POSTER_H
    s, ctx = pic(w, h)
    ctx.rectangle(2.5, 2.5, w - 5, h - 5)
    fill_stroke(ctx, PARCHMENT, line=2)
    ctx.rectangle(6, 20, w - 12, h - 34)
    fill_stroke(ctx, PARCHMENT_DARK, line=1.2)
    text_outlined(ctx, "WANTED", w / 2.0, 16, 12, fill=SUNSET_RED, line=1.1)
    text_outlined(ctx, "$ REWARD $", w / 2.0, h - 6, 8, fill=OUTLINE, line=0.5)
    save(s, out_dir, "wanted_frame")


def generate(out_dir, src_dir, args):
    mug(out_dir)
    balloons(out_dir)
    exclamation(out_dir)
    botella_trash(out_dir)
    shoothim(out_dir)
    texts(out_dir)
    cash_digits(out_dir)
    poster_frame(out_dir)
