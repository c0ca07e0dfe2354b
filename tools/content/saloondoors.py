"""The front wall's openings of the saloons (saloons.py draws the rest): the windows, the door
frames with the saloon's sign and the door animations.

The scene files cut the door hole 112 wide and 150 high (its floor line at y 190) and place the
door animation's insertion point 14 px above the floor line, in the middle of the hole; the
frame's posts cover the hole's outer 2 px, so the leaves hang on hinges 108 px apart. The first
three saloons (the Last Chance as a plank shack and done up in adobe, the livery stable Dolly
pours in after the fire) have full-height double doors, the stable's the red barn doors under its
own sign; from the fourth on, the rebuilt Last Chance has half doors, each design its own:
batwings, and the gate of pointed poles with a brace on each leaf in its log walls (the day card
of that saloon draws the same gate). The leaves swing into the room, towards the viewer: "open" turns them from shut to nearly square to
the wall in six frames, with the free edge growing as it comes closer, "close" turns them back.

A window picture fills the whole hole the wall leaves for it: everything in it is opaque but the
glass, through which the street shows.
"""

import math
import random

import cairo

from art import (BRASS, BRASS_DARK, BRASS_LIGHT, CREAM, GREY_DARK, GREY_LIGHT, OUTLINE,
                 PARCHMENT, SUNSET_RED, WOOD_DARK, WOOD_LIGHT, fill_stroke, mix, rgb, rounded_rect,
                 star_path, wood_grain)
from saloonkit import hgrad, light, pic, rect, shade, vgrad

DOOR_W, DOOR_H = 112, 150      # the door hole of every scene file
HINGE_GAP = 108                # between the inner faces of the frame's posts
LEAF_W = HINGE_GAP // 2
ANCHOR_ABOVE_FLOOR = 14        # the scene files' dooropendy
FRAMES = 6
OPEN_ANGLE = math.radians(78)
FULL_TOP = 41                  # a full-height door's top edge, in screen y (the hole starts at 40)
FLOOR_Y = 190


# ---------------------------------------------------------------- the leaves, drawn flat

# Per saloon design: the door's kind and look. "full" doors reach from the hole's top to the
# floor; batwings hang at chest to knee height.
DOORS = {
    1: dict(kind="full", style="planks", colour=rgb("8a7a64")),
    2: dict(kind="full", style="carved", colour=rgb("3f8a88")),
    3: dict(kind="full", style="barn", colour=rgb("8e3a24")),
    4: dict(kind="batwing", style="louvre", colour=rgb("9a2a22"), top="scallop"),
    5: dict(kind="batwing", style="poles", colour=rgb("7a5430"), top="points"),
    6: dict(kind="batwing", style="spindles", colour=rgb("ece2c8"), top="crest"),
    7: dict(kind="batwing", style="tufted", colour=rgb("6a1a2c"), top="rise"),
}
BATWING_TOP, BATWING_BOTTOM = 84, 170     # screen y of a batwing's highest point and its foot
POLE_W, POLE_POINT = 9, 8                  # a gate pole's width and the height of its point


def leaf_height(door):
    if door["kind"] == "full":
        return FLOOR_Y - FULL_TOP
    return BATWING_BOTTOM - BATWING_TOP


def leaf_outline(ctx, door, w, h):
    """The leaf's outline for the left leaf (hinge at x 0, free edge at x w)."""
    top = door.get("top")
    if door["kind"] == "full":
        ctx.rectangle(0, 0, w, h)
        return
    if top == "scallop":           # low at the hinge, a round shoulder to the free edge
        ctx.move_to(0, 14)
        ctx.curve_to(w * 0.35, 14, w * 0.55, 0, w * 0.8, 2)
        ctx.curve_to(w * 0.92, 3, w, 6, w, 10)
    elif top == "points":          # a gate of poles, each one's top cut to a point
        ctx.move_to(0, POLE_POINT)
        for x in range(0, w, POLE_W):
            right = min(x + POLE_W, w)
            ctx.line_to((x + right) / 2.0, 0)
            ctx.line_to(right, POLE_POINT)
    elif top == "crest":           # a carved crest rising at the free edge
        ctx.move_to(0, 16)
        ctx.curve_to(w * 0.3, 16, w * 0.5, 12, w * 0.62, 6)
        ctx.curve_to(w * 0.7, 0, w * 0.9, 0, w, 4)
    else:                          # "rise": high at the hinge, sweeping down to the free edge
        ctx.move_to(0, 0)
        ctx.curve_to(w * 0.4, 0, w * 0.7, 8, w, 18)
    ctx.line_to(w, h)
    ctx.line_to(0, h)
    ctx.close_path()


def boards(ctx, w, h, board_w, tints, seed, strength, joint_alpha, joint_w):
    """Vertical boards across a leaf w x h, board_w wide, in the two tints by turns, each with
    its grain and a dark joint on its left edge."""
    for k, x in enumerate(range(0, w, board_w)):
        wood_grain(ctx, x, 0, board_w, h, tints[k % 2], seed=seed + k, along_x=False, period=h,
                   strength=strength)
        ctx.move_to(x + 0.5, 0)
        ctx.line_to(x + 0.5, h)
        ctx.set_source_rgba(*OUTLINE, joint_alpha)
        ctx.set_line_width(joint_w)
        ctx.stroke()


def draw_leaf(door, w, h):
    """The left leaf seen straight on: the hinge side at x 0, the free edge at x w."""
    s, ctx = pic(w, h)
    c = door["colour"]
    style = door["style"]
    leaf_outline(ctx, door, w, h)
    path = ctx.copy_path()
    ctx.save()
    ctx.clip()
    if style == "planks":
        # Weathered vertical boards with a Z brace and two iron strap hinges.
        boards(ctx, w, h, 13, (mix(c, GREY_LIGHT, 0.15), mix(c, GREY_DARK, 0.15)), 31, 0.3,
               0.7, 1.2)
        for y0 in (16, h - 30):
            rect(ctx, -2, y0, w + 4, 12, mix(c, WOOD_DARK, 0.25), line=1.4)
        ctx.move_to(4, h - 26)
        ctx.line_to(w - 4, 30)
        ctx.line_to(w - 4, 40)
        ctx.line_to(4, h - 16)
        ctx.close_path()
        fill_stroke(ctx, mix(c, WOOD_DARK, 0.2), line=1.4)
        for y0 in (22, h - 24):
            ctx.move_to(-2, y0 - 3)
            ctx.line_to(w * 0.62, y0 - 2)
            ctx.line_to(w * 0.7, y0)
            ctx.line_to(w * 0.62, y0 + 2)
            ctx.line_to(-2, y0 + 3)
            ctx.close_path()
            fill_stroke(ctx, GREY_DARK, line=1.0)
            for nx in (6, 18, 30):
                ctx.arc(nx, y0, 1.2, 0, 2 * math.pi)
                ctx.set_source_rgb(*GREY_LIGHT)
                ctx.fill()
        rect(ctx, w - 12, h * 0.5 - 3, 12, 6, GREY_DARK, line=1.0)     # the latch bar
    elif style == "barn":
        # A red barn door: boards in a white frame with a white cross brace.
        boards(ctx, w, h, 11, (mix(c, light(c, 0.3), 0.15), mix(c, WOOD_DARK, 0.15)), 41, 0.25,
               0.6, 1.0)
        # the frame and the cross, painted white, outlined
        m = 6
        for a, b in (((m, m), (w - m, h - m)), ((w - m, m), (m, h - m))):
            ctx.move_to(*a)
            ctx.line_to(*b)
        ctx.rectangle(m / 2.0, m / 2.0, w - m, h - m)
        ctx.set_source_rgb(*OUTLINE)
        ctx.set_line_width(8)
        ctx.stroke_preserve()
        ctx.set_source_rgb(*rgb("ece4d2"))
        ctx.set_line_width(5)
        ctx.stroke()
        rect(ctx, w - 12, h * 0.5 - 3, 12, 6, GREY_DARK, line=1.0)     # the latch bar
    elif style == "carved":
        # A painted cantina door: rails and stiles, two carved panels with a diamond, studs.
        ctx.set_source(hgrad(0, w, light(c, 0.15), shade(c, 0.85)))
        ctx.paint()
        panels = ((7, 10, w - 14, h * 0.42), (7, h * 0.5 + 4, w - 14, h * 0.42))
        for px, py, pw, ph in panels:
            ctx.rectangle(px, py, pw, ph)
            fill_stroke(ctx, shade(c, 0.8), line=1.5)
            ctx.rectangle(px + 4, py + 4, pw - 8, ph - 8)
            fill_stroke(ctx, light(c, 0.1), line=1.2)
            cx, cy = px + pw / 2.0, py + ph / 2.0
            ctx.move_to(cx, cy - ph * 0.3)
            ctx.line_to(cx + pw * 0.3, cy)
            ctx.line_to(cx, cy + ph * 0.3)
            ctx.line_to(cx - pw * 0.3, cy)
            ctx.close_path()
            fill_stroke(ctx, rgb("d8a24a"), line=1.3)
            ctx.arc(cx, cy, 2.5, 0, 2 * math.pi)
            fill_stroke(ctx, SUNSET_RED, line=1.0)
        for y in (4, h * 0.5 - 1, h - 4):
            for x in (4, w - 4):
                ctx.arc(x, y, 1.8, 0, 2 * math.pi)
                ctx.set_source_rgb(*GREY_DARK)
                ctx.fill()
    elif style == "glazed":
        # A half-glazed door: six panes over a raised panel, a brass kick plate.
        ctx.set_source(hgrad(0, w, light(c, 0.2), shade(c, 0.8)))
        ctx.paint()
        gx, gy, gw, gh = 8, 8, w - 16, h * 0.48
        ctx.rectangle(gx, gy, gw, gh)
        ctx.set_source_rgba(0, 0, 0, 0)
        ctx.set_operator(cairo.OPERATOR_CLEAR)
        ctx.fill()
        ctx.set_operator(cairo.OPERATOR_OVER)
        ctx.rectangle(gx, gy, gw, gh)
        ctx.set_source_rgba(0.75, 0.88, 1.0, 0.28)
        ctx.fill()
        glass_sheen(ctx, gx, gy, gw, gh)
        for k in (1, 2):
            ctx.rectangle(gx, gy + gh * k / 3.0 - 1.5, gw, 3)
        ctx.rectangle(gx + gw / 2.0 - 1.5, gy, 3, gh)
        ctx.set_source_rgb(*light(c, 0.1))
        ctx.fill()
        ctx.rectangle(gx, gy, gw, gh)
        ctx.set_source_rgb(*OUTLINE)
        ctx.set_line_width(1.4)
        ctx.stroke()
        py = gy + gh + 8
        ctx.rectangle(8, py, w - 16, h - py - 22)
        fill_stroke(ctx, shade(c, 0.85), line=1.4)
        ctx.rectangle(13, py + 5, w - 26, h - py - 32)
        fill_stroke(ctx, light(c, 0.1), line=1.2)
        rect(ctx, 0, h - 14, w, 12, hgrad(0, w, BRASS_LIGHT, BRASS_DARK), line=1.2)
        ctx.arc(w - 8, h * 0.55, 3, 0, 2 * math.pi)
        fill_stroke(ctx, BRASS, line=1.0)
    elif style == "louvre":
        # Red lacquer, a gilt edge, slanted louvres between two rails.
        ctx.set_source(hgrad(0, w, light(c, 0.2), shade(c, 0.75)))
        ctx.paint()
        lx, ly, lw, lh = 7, 20, w - 14, h - 34
        ctx.rectangle(lx, ly, lw, lh)
        ctx.set_source_rgb(*shade(c, 0.5))
        ctx.fill()
        for y in range(int(ly), int(ly + lh) - 2, 6):
            ctx.move_to(lx, y + 5)
            ctx.line_to(lx + lw, y + 1)
            ctx.line_to(lx + lw, y + 4)
            ctx.line_to(lx, y + 8)
            ctx.close_path()
            ctx.set_source(vgrad(y, y + 8, light(c, 0.3), c))
            ctx.fill()
        ctx.rectangle(lx, ly, lw, lh)
        ctx.set_source_rgb(*OUTLINE)
        ctx.set_line_width(1.3)
        ctx.stroke()
        rect(ctx, lx, h - 12, lw, 6, BRASS, line=1.0)
    elif style == "poles":
        # Split poles side by side, bound with two iron straps and a brace that climbs from the
        # lower strap at the hinge to the upper one at the free edge.
        for k, x in enumerate(range(0, w, POLE_W)):
            pole = mix(c, WOOD_LIGHT if k % 2 else WOOD_DARK, 0.2)
            ctx.rectangle(x, 0, POLE_W, h)
            ctx.set_source(hgrad(x, x + POLE_W, light(pole, 0.3), shade(pole, 0.75)))
            ctx.fill_preserve()
            ctx.set_source_rgb(*OUTLINE)
            ctx.set_line_width(1.0)
            ctx.stroke()
            ctx.arc(x + 4.5, h * 0.3 + (k % 3) * 9, 1.4, 0, 2 * math.pi)
            ctx.set_source_rgba(*shade(pole, 0.5), 0.8)
            ctx.fill()
        ctx.move_to(2, h - 22)
        ctx.line_to(w - 2, 22)
        ctx.set_source_rgb(*OUTLINE)
        ctx.set_line_width(8)
        ctx.stroke_preserve()
        ctx.set_source(hgrad(0, w, light(c, 0.15), shade(c, 0.8)))
        ctx.set_line_width(5.5)
        ctx.stroke()
        for y0 in (20, h - 20):
            rect(ctx, -2, y0 - 4, w + 4, 8, GREY_DARK, line=1.2)
            for x in range(5, w, 12):
                ctx.arc(x, y0, 1.3, 0, 2 * math.pi)
                ctx.set_source_rgb(*GREY_LIGHT)
                ctx.fill()
    elif style == "spindles":
        # White paint and gilt: a row of turned spindles over a carved panel.
        ctx.set_source(hgrad(0, w, light(c, 0.3), shade(c, 0.82)))
        ctx.paint()
        sx, sy, sw, sh = 7, 22, w - 14, h * 0.36
        ctx.rectangle(sx, sy, sw, sh)
        ctx.set_operator(cairo.OPERATOR_CLEAR)
        ctx.fill()
        ctx.set_operator(cairo.OPERATOR_OVER)
        for k in range(5):
            x = sx + 3 + k * (sw - 6) / 4.0
            ctx.move_to(x - 1.5, sy)
            ctx.curve_to(x - 4, sy + sh * 0.3, x - 4, sy + sh * 0.7, x - 1.5, sy + sh)
            ctx.line_to(x + 1.5, sy + sh)
            ctx.curve_to(x + 4, sy + sh * 0.7, x + 4, sy + sh * 0.3, x + 1.5, sy)
            ctx.close_path()
            fill_stroke(ctx, hgrad(x - 4, x + 4, CREAM, shade(c, 0.8)), line=1.0)
        rect(ctx, sx - 1, sy - 3, sw + 2, 4, BRASS, line=1.0)
        rect(ctx, sx - 1, sy + sh - 1, sw + 2, 4, BRASS, line=1.0)
        py = sy + sh + 8
        rounded_rect(ctx, 8, py, w - 16, h - py - 8, 4)
        fill_stroke(ctx, light(c, 0.2), line=1.3)
        rounded_rect(ctx, 12, py + 4, w - 24, h - py - 16, 3)
        ctx.set_source_rgb(*BRASS)
        ctx.set_line_width(1.5)
        ctx.stroke()
        ctx.arc(w / 2.0, py + (h - py - 8) / 2.0, 5, 0, 2 * math.pi)
        fill_stroke(ctx, BRASS_LIGHT, line=1.0)
    else:   # "tufted": dark wood round a velvet panel with brass studs and a star
        ctx.set_source(hgrad(0, w, rgb("5a3418"), rgb("2a1408")))
        ctx.paint()
        px, py, pw, ph = 6, 24, w - 12, h - 34
        rounded_rect(ctx, px, py, pw, ph, 5)
        ctx.set_source(vgrad(py, py + ph, light(c, 0.2), shade(c, 0.7)))
        ctx.fill_preserve()
        ctx.set_source_rgb(*OUTLINE)
        ctx.set_line_width(1.3)
        ctx.stroke()
        for row in range(4):
            for col in range(3):
                x = px + 7 + col * (pw - 14) / 2.0 + (0 if row % 2 == 0 else (pw - 14) / 4.0)
                y = py + 8 + row * (ph - 16) / 3.0
                if x > px + pw - 5:
                    continue
                ctx.arc(x, y, 1.8, 0, 2 * math.pi)
                ctx.set_source_rgb(*BRASS_LIGHT)
                ctx.fill()
        star_path(ctx, px + pw / 2.0, py + ph / 2.0, 8, 3.4)
        fill_stroke(ctx, BRASS, line=1.0)
    ctx.restore()
    ctx.append_path(path)
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(2)
    ctx.stroke()
    return s


def glass_sheen(ctx, x, y, w, h):
    """A soft reflection over a pane: light in its upper corner fading out towards the middle."""
    g = cairo.LinearGradient(x, y, x + w * 0.7, y + h * 0.7)
    g.add_color_stop_rgba(0, 1, 1, 1, 0.32)
    g.add_color_stop_rgba(0.45, 1, 1, 1, 0.08)
    g.add_color_stop_rgba(1, 1, 1, 1, 0.0)
    ctx.rectangle(x, y, w, h)
    ctx.set_source(g)
    ctx.fill()


# ---------------------------------------------------------------- the swing

def swing_frame(door, leaf, t):
    """One frame of the pair of doors opened by t (0 shut, 1 open), 112 wide; the picture's
    top is the leaves' top edge when shut."""
    lh = leaf_height(door)
    angle = t * OPEN_ANGLE
    # Perspective: the free edge comes towards the viewer and grows about the leaf's middle.
    grow = 1.0 + 0.22 * math.sin(angle)
    pad = int(math.ceil(lh * 0.22 / 2.0)) + 2
    w, h = DOOR_W, lh + 2 * pad
    s, ctx = pic(w, h)
    mid = pad + lh / 2.0
    width = LEAF_W * math.cos(angle)
    thickness = 4.0 * math.sin(angle)
    hinge_left = (DOOR_W - HINGE_GAP) / 2.0
    for side in (0, 1):
        # The left leaf is drawn as it is; the right one is its mirror image.
        ctx.save()
        if side == 1:
            ctx.translate(DOOR_W, 0)
            ctx.scale(-1, 1)
        columns = max(1, int(math.ceil(width)))
        for col in range(columns):
            x0 = hinge_left + col
            x1 = min(hinge_left + width, x0 + 1.0)
            if x1 <= x0:
                break
            u = (col + 0.5) / max(width, 1e-3)            # 0 at the hinge, 1 at the free edge
            k = 1.0 + (grow - 1.0) * u
            src_u = u * LEAF_W
            ctx.save()
            ctx.rectangle(x0, 0, x1 - x0, h)
            ctx.clip()
            ctx.translate(x0, mid)
            ctx.scale(1.0, k)
            ctx.translate(-src_u, -lh / 2.0)
            ctx.set_source_surface(leaf, 0, 0)
            ctx.get_source().set_filter(cairo.FILTER_BILINEAR)
            ctx.paint()
            ctx.restore()
        # Turning away from the light, the face darkens a little.
        if t > 0:
            ctx.save()
            ctx.rectangle(hinge_left, 0, width, h)
            ctx.clip()
            ctx.set_operator(cairo.OPERATOR_ATOP)
            ctx.set_source_rgba(0, 0, 0, 0.3 * t)
            ctx.paint()
            ctx.restore()
        # The free edge's thickness, seen as the leaf turns.
        if thickness > 0.5:
            fx = hinge_left + width
            top = mid - lh / 2.0 * grow
            ctx.rectangle(fx - 0.5, top + (lh * grow) * (0.12 if door["kind"] != "full" else 0),
                          thickness, lh * grow * (0.88 if door["kind"] != "full" else 1.0))
            fill_stroke(ctx, shade(door["colour"], 0.6), line=1.0)
        ctx.restore()
    return s, pad


def swing_doors(out, n, anim_name):
    """The door animation of saloon design n: its frames and its script."""
    door = DOORS[n]
    lh = leaf_height(door)
    leaf = draw_leaf(door, LEAF_W, lh)
    names = []
    anchor_y = FLOOR_Y - ANCHOR_ABOVE_FLOOR
    top = FULL_TOP if door["kind"] == "full" else BATWING_TOP
    pad = 0
    for f in range(FRAMES):
        t = f / float(FRAMES - 1)
        s, pad = swing_frame(door, leaf, t)
        name = "%s_%d" % (anim_name, f)
        out.save(s, name)
        names.append(name)
    # The insertion point: the hole's middle, 14 px above the floor line, in picture pixels.
    ins_x = DOOR_W // 2
    ins_y = anchor_y - top + pad
    lines = ["# generated by tools/content/saloondoors.py"]
    lines += ["load %s" % nm for nm in names]
    lines += ["inspos %d %d %s" % (ins_x, ins_y, nm) for nm in names]
    lines.append("seq close fps 14")
    lines += ["add %s" % nm for nm in reversed(names)]
    lines.append("seq open fps 14")
    lines += ["add %s" % nm for nm in names]
    lines.append("default close")
    out.text(anim_name + ".anim", "\n".join(lines) + "\n")


# ---------------------------------------------------------------- the door frame

SIGN_STYLE = {1: "painted", 2: "painted", 3: "livery", 4: "gilt", 5: "burnt", 6: "gilt",
              7: "lamps"}


def door_frame(out, n, d):
    """The frame round the door hole: posts and a lintel with the saloon's sign board."""
    trim = d["trim"]
    w, h = DOOR_W + 36, DOOR_H + 30
    s, ctx = pic(w, h)
    post = light(trim, 0.2)
    for x0 in (2, w - 20):
        ctx.rectangle(x0, 26, 18, h - 28)
        fill_stroke(ctx, hgrad(x0, x0 + 18, light(post, 0.3), shade(post, 0.75)))
    ctx.rectangle(2, 14, w - 4, 16)
    fill_stroke(ctx, vgrad(14, 30, light(post, 0.3), shade(post, 0.7)))
    style = SIGN_STYLE[n]
    board = {"painted": PARCHMENT, "gilt": BRASS, "burnt": rgb("c89a62"),
             "lamps": rgb("2a1208"), "livery": rgb("b8a07a")}[style]
    ink = {"painted": SUNSET_RED, "gilt": OUTLINE, "burnt": rgb("3a1e0c"),
           "lamps": BRASS_LIGHT, "livery": rgb("3a2414")}[style]
    rounded_rect(ctx, 20, 0, w - 40, 18, 4)
    fill_stroke(ctx, board, line=1.6)
    if style == "lamps":
        for k in range(9):
            ctx.arc(26 + k * (w - 52) / 8.0, 3.5, 1.3, 0, 2 * math.pi)
            ctx.set_source_rgb(*rgb("fff0a0"))
            ctx.fill()
    # The stable keeps its own old sign: the Last Chance only pours there until it is rebuilt.
    name = "LIVERY STABLE" if style == "livery" else "LAST CHANCE"
    ctx.select_font_face("DejaVu Serif Condensed", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(11)
    ext = ctx.text_extents(name)
    ctx.move_to(w / 2.0 - ext.x_advance / 2.0, 13.5 if style == "lamps" else 13)
    ctx.set_source_rgb(*ink)
    ctx.show_text(name)
    out.save(s, "puerta_%d" % n)


# ---------------------------------------------------------------- windows

WIN_W, WIN_H = 112, 92


def hatch(out, n, d):
    """The stable's window: an open hatch in the boards, no glass, a rough casing and sill with
    straw on it, and its two board shutters swung in towards the room."""
    trim, straw = d["trim"], d["floor_c"]
    s, ctx = pic(WIN_W, WIN_H)
    sill_y = WIN_H - 14
    casing = mix(trim, WOOD_LIGHT, 0.2)
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    ctx.rectangle(0, 0, WIN_W, sill_y + 2)
    ctx.rectangle(18, 10, WIN_W - 36, sill_y - 10)
    ctx.set_source_rgb(*casing)
    ctx.fill_preserve()
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(2)
    ctx.stroke()
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    for x0 in (1, WIN_W - 18):
        wood_grain(ctx, x0 + 1, 1, 15, sill_y, casing, seed=57 + x0, along_x=False,
                   period=sill_y, strength=0.25)
    # the shutters, swung in: boards seen edge-on at the hatch's sides, a Z brace on each
    for side in (0, 1):
        x_out = 2 if side == 0 else WIN_W - 2
        x_in = 18 if side == 0 else WIN_W - 18
        ctx.move_to(x_out, 0)
        ctx.line_to(x_in, 8)
        ctx.line_to(x_in, sill_y - 4)
        ctx.line_to(x_out, sill_y + 2)
        ctx.close_path()
        fill_stroke(ctx, hgrad(min(x_out, x_in), max(x_out, x_in), light(trim, 0.25),
                               shade(trim, 0.8)), line=1.6)
        ctx.move_to(x_out, 22)
        ctx.line_to(x_in, sill_y - 22)
        ctx.set_source_rgba(*OUTLINE, 0.7)
        ctx.set_line_width(2)
        ctx.stroke()
    rect(ctx, 1, sill_y, WIN_W - 2, WIN_H - sill_y - 1, vgrad(sill_y, WIN_H, light(trim, 0.35),
                                                              shade(trim, 0.8)))
    rng = random.Random(n)
    for _ in range(18):
        x = rng.uniform(22, WIN_W - 22)
        ctx.move_to(x, sill_y + 1)
        ctx.line_to(x + rng.uniform(-7, 7), sill_y + 1 - rng.uniform(0, 4))
    ctx.set_source_rgb(*straw)
    ctx.set_line_width(1.3)
    ctx.stroke()
    out.save(s, "ventana_%d" % n)


def window(out, n, d):
    """A window filling its 112 x 92 hole in the wall: the casing, clear panes with a soft
    reflection, and the sill; curtains, shutters or stained glass by design; the stable's open
    hatch."""
    style, trim = d["window"], d["trim"]
    if style == "hatch":
        hatch(out, n, d)
        return
    s, ctx = pic(WIN_W, WIN_H)
    frame = light(trim, 0.15)
    sill_y = WIN_H - 14
    # The casing fills the whole hole above the sill; the panes are cut out of it.
    if style == "arched":
        # The plastered wall round a round-headed window, and its deep reveal following the arch.
        ctx.rectangle(0, 0, WIN_W, sill_y + 2)
        ctx.set_source_rgb(*d["wall_c"])
        ctx.fill()
        r = WIN_W / 2.0 - 8
        ctx.move_to(3, sill_y + 2)
        ctx.line_to(3, 8 + r)
        ctx.arc(WIN_W / 2.0, 8 + r, r + 5, math.pi, 2 * math.pi)
        ctx.line_to(WIN_W - 3, sill_y + 2)
        ctx.close_path()
        ctx.set_source(vgrad(0, sill_y, shade(d["wall_c"], 0.72), shade(d["wall_c"], 0.9)))
        ctx.fill()
        # the street shows through the glass
        ctx.save()
        ctx.set_operator(cairo.OPERATOR_CLEAR)
        ctx.move_to(16, sill_y - 6)
        ctx.line_to(16, 8 + r)
        ctx.arc(WIN_W / 2.0, 8 + r, r - 8, math.pi, 2 * math.pi)
        ctx.line_to(WIN_W - 16, sill_y - 6)
        ctx.close_path()
        ctx.fill()
        ctx.restore()
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    if style == "arched":
        r = WIN_W / 2.0 - 8
        ctx.move_to(8, sill_y)
        ctx.line_to(8, 8 + r)
        ctx.arc(WIN_W / 2.0, 8 + r, r, math.pi, 2 * math.pi)
        ctx.line_to(WIN_W - 8, sill_y)
        ctx.close_path()
        panes = (16, 16 + r * 0.15, WIN_W - 32, sill_y - 22 - r * 0.15)
        ctx.move_to(16, sill_y - 6)
        ctx.line_to(16, 8 + r)
        ctx.arc(WIN_W / 2.0, 8 + r, r - 8, math.pi, 2 * math.pi)
        ctx.line_to(WIN_W - 16, sill_y - 6)
        ctx.close_path()
    else:
        ctx.rectangle(0, 0, WIN_W, sill_y + 2)
        panes = (12, 10, WIN_W - 24, sill_y - 18)
        ctx.rectangle(*panes)
    fill_stroke(ctx, frame)
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    px, py, pw, ph = panes
    # The glass: clear, or coloured leaded panes.
    ctx.save()
    if style == "arched":
        ctx.move_to(16, sill_y - 6)
        ctx.line_to(16, 8 + r)
        ctx.arc(WIN_W / 2.0, 8 + r, r - 8, math.pi, 2 * math.pi)
        ctx.line_to(WIN_W - 16, sill_y - 6)
        ctx.close_path()
        py, ph = 8, sill_y - 14
    else:
        ctx.rectangle(px, py, pw, ph)
    ctx.clip()
    if style == "stained":
        colours = [rgb("b8372a"), rgb("d4a437"), rgb("2f6b9a"), rgb("2f6b3a")]
        for i in range(4):
            for j in range(3):
                ctx.rectangle(px + i * pw / 4.0, py + j * ph / 3.0, pw / 4.0, ph / 3.0)
                ctx.set_source_rgba(*colours[(i + j) % 4], 0.45)
                ctx.fill()
    else:
        ctx.rectangle(px, py, pw, ph)
        ctx.set_source_rgba(0.8, 0.9, 1.0, 0.16)
        ctx.fill()
    # Each of the four panes catches the light in its upper corner.
    half_w, half_h = pw / 2.0, ph / 2.0
    for i in range(2):
        for j in range(2):
            glass_sheen(ctx, px + i * half_w, py + j * half_h, half_w, half_h)
    ctx.restore()
    # The mullion and the transom.
    ctx.rectangle(WIN_W / 2.0 - 2, py, 4, ph)
    ctx.rectangle(px, py + ph / 2.0 - 2, pw, 4)
    ctx.set_source_rgb(*frame)
    ctx.fill_preserve()
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(1.2)
    ctx.stroke()
    if style == "stained":
        ctx.set_source_rgba(*OUTLINE, 0.8)
        ctx.set_line_width(1.0)
        for i in (1, 3):
            ctx.move_to(px + i * pw / 4.0, py)
            ctx.line_to(px + i * pw / 4.0, py + ph)
        for j in (1, 2):
            ctx.move_to(px, py + j * ph / 3.0)
            ctx.line_to(px + pw, py + j * ph / 3.0)
        ctx.stroke()
    # The sill, as wide as the hole.
    rect(ctx, 1, sill_y, WIN_W - 2, WIN_H - sill_y - 1, vgrad(sill_y, WIN_H, light(trim, 0.35),
                                                              shade(trim, 0.8)))
    if style == "curtain":
        c = d["curtain"]
        for side in (0, 1):
            x0 = 2 if side == 0 else WIN_W - 24
            ctx.move_to(x0, 2)
            ctx.line_to(x0 + 22, 2)
            ctx.curve_to(x0 + (8 if side == 0 else 14), 40, x0 + 18, 60,
                         x0 + (14 if side == 0 else 6), sill_y)
            ctx.line_to(x0 + (2 if side == 0 else 20), sill_y)
            ctx.close_path()
            fill_stroke(ctx, hgrad(x0, x0 + 22, light(c, 0.2), shade(c, 0.7)), line=1.6)
        rect(ctx, 0, 0, WIN_W, 6, BRASS, line=1.5)
    elif style == "shutters":
        c = d["shutter"]
        for x0 in (0, WIN_W - 11):
            rect(ctx, x0 + 1, 1, 10, sill_y - 1, c, line=1.5)
            for y in range(8, sill_y - 4, 7):
                ctx.move_to(x0 + 3, y)
                ctx.line_to(x0 + 9, y + 2)
            ctx.set_source_rgba(*OUTLINE, 0.6)
            ctx.set_line_width(1)
            ctx.stroke()
    out.save(s, "ventana_%d" % n)


def generate_openings(out, n, d):
    """Everything of design n's front wall openings."""
    window(out, n, d)
    door_frame(out, n, d)
    swing_doors(out, n, "puertas_%d" % n)
