"""The story pictures' cast and props: the game's characters drawn from the cast generators'
front views (figure.py, cast.py, dolly.py, critters.py), and the things they handle and stand
among (mugs, bottles, lamps, coins, papers, a piano, a train, a stagecoach, a cow, fire, smoke
and speech balloons). Everything takes a cairo context and a place on it; nothing is saved.
"""

import math
import random

import cairo

import art
from art import BRASS, CREAM, OUTLINE, PARCHMENT, SUNSET_RED, WOOD_DARK, mix, rgb
import shellart
from shellart import brass_gradient, western_text

INK = rgb("241a14")


# ---- the cast ---------------------------------------------------------------------------------

def _man(shirt, htype, hair, whisk, hat, pants="1", vest=None, coat=False, star=False,
         stripes=False, tie=None, collar=None, belly=0, mask=False):
    """A man of the story: his hands in the skin of his head type."""
    import cast
    skin = cast.HEAD_SKIN[htype]
    layers = [cast.pant_layer(cast.PANTS.get(pants, pants) if isinstance(pants, str) else pants),
              cast.boots_layer(cast.BOOTS["1"]),
              cast.torso_layer(shirt, stripes=stripes, coat=coat, belly=belly, star=star)]
    if vest:
        layers.append(cast.vest_layer(vest))
    # The held mug: a picture's person(..., hold={arm: look}) puts a mug in that hand.
    layers += [cast.collar_layer(collar or cast.NECKERCHIEF["1"], tie=tie),
               cast.skin_arm_layer(cast.SKINS[skin]), cast.sleeve_layer(shirt),
               cast.bottle_layer()]
    extra = (lambda c: cast._mask(c, "d")) if mask else None
    return layers, shellart.customer_head(htype, hair, whisk, hat, extra=extra)


def cast_of(who):
    import cast
    import dolly
    if who in ("dolly", "dolly_best"):
        # Her outfit of the first days or her best; her eyes those of her portrait, which keep
        # their shape at the sizes the story draws her (the game's lashes part into a star).
        n = 1 if who == "dolly" else 4
        return [dolly.legs_layer(dolly.SKIRTS[n], False), dolly.boots_layer(dolly.BOOTS[n]),
                dolly.torso_layer(dolly.BLOUSES[n], dolly.RIBBONS[n], portrait=True),
                dolly.arms_layer(), dolly.sleeves_layer(dolly.BLOUSES[n]),
                dolly.hand_layer(dolly.SKIN, dolly.BLOUSES[n])], None
    S = cast.SHIRTS
    table = {
        "hank": lambda: _man(S["1"], 8, 1, 1, "a", vest=cast.VESTS["1"], belly=4),
        "thief": lambda: _man(S["hl"], 1, 1, 0, "d", pants="4", stripes=True,
                              collar=S["hl"], mask=True),
        "sheriff": lambda: _man(S["hs"], "sheriff", 1, 1, "i", star=True, belly=3,
                                collar=cast.NECKERCHIEF["hs"]),
        "undertaker": lambda: _man(S["f"], "undertaker", 1, 0, "stovepipe", pants="f", coat=True,
                                   collar=cast.NECKERCHIEF["f"], tie=S["f"]),
        "vane": lambda: _man(rgb("4a4a58"), 5, 0, 2, "f", pants="4", coat=True,
                             collar=rgb("f4f0e8"), tie=SUNSET_RED, belly=6),
        "pianist": lambda: _man(rgb("3a3a58"), 5, 1, 1, "d", pants="4",
                                collar=rgb("f4f0e8"), tie=rgb("8a2a3a")),
        "miner": lambda: _man(S["2"], 7, 1, 1, "h", pants="2", vest=cast.VESTS["2"]),
        "cowboy": lambda: _man(rgb("c8a040"), 2, 2, 0, "c", pants="2",
                               collar=cast.NECKERCHIEF["2"]),
        "cowboy2": lambda: _man(rgb("7a4a8a"), 10, 1, 1, "b", pants="1"),
        "jeb": lambda: _man(rgb("6a6a40"), 4, 2, 2, "e", pants="4", belly=0),
        "driver": lambda: _man(rgb("9a7a50"), 6, 1, 2, "c", pants="2", coat=True,
                               collar=cast.NECKERCHIEF["hl"]),
        "surveyor": lambda: _man(rgb("e8e0c8"), 11, 1, 1, "e", pants="4", vest=rgb("5a5040"),
                                 collar=rgb("f4f0e8"), tie=rgb("3a3428")),
        "crewman": lambda: _man(rgb("4a6a9a"), 10, 1, 1, "h", pants="2", stripes=True,
                                belly=2),
        "prospector": lambda: _man(rgb("a08a60"), 7, 2, 2, "b", pants="1", vest=cast.VESTS["1"]),
        "thug": lambda: _man(rgb("3a3a30"), 9, 1, 2, "b", pants="4", vest=rgb("2a2a24"), belly=5),
        "pink": None,
    }
    if who == "pink":
        pink = rgb("e070a0")
        return [cast.pant_layer(pink), cast.boots_layer(cast.BOOTS["2"]), cast.torso_layer(pink),
                cast.collar_layer(rgb("f8d0e0")), cast.skin_arm_layer(cast.SKINS["5"]),
                cast.sleeve_layer(pink)], shellart.lady_head
    return table[who]()


def person(ctx, x, y, s, who, arms_up=(0.0, 0.0), hold=None, flip=False, holding=None):
    """A cast member standing with the feet at (x, y), scaled by s; holding(ctx, pose, layers)
    then draws what he holds in the figure's own space."""
    import figure as F
    layers, head = cast_of(who)
    fp = F.FrontPose(arms_up=arms_up, hold=hold)
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(-s if flip else s, s)
    shellart.front_figure(ctx, fp, layers, shadow=True)
    if head:
        head(ctx, fp.neck())
    if holding:
        holding(ctx, fp, layers)
    ctx.restore()


def bucket_bearer(ctx, x, y, s, who, tilt=0.0, flip=False):
    """A cast member standing with the feet at (x, y), scaled by s, a bucket gripped by its rim
    in both hands before his chest, tipped by tilt radians (positive: its mouth towards the
    viewer's right). Returns the point of the rim the water pours from, on the tipped side."""
    import figure as F
    lip = []

    def grip(ctx, fp, layers):
        (lx, ly), (rx, ry) = F._front_hand(fp, -1), F._front_hand(fp, 1)
        k = (rx - lx) / 18.0            # the rim as wide as the hands are apart
        ctx.save()
        ctx.translate((lx + rx) / 2.0, (ly + ry) / 2.0)
        ctx.rotate(tilt)
        # The hands hold the rim a third of the way down the bucket's side.
        bucket(ctx, 0, 10 * k, k, full=True)
        lip.append(ctx.user_to_device(9 * k if tilt >= 0 else -9 * k, -4 * k))
        ctx.restore()
        # The arms again over the bucket: the hands close over its rim.
        shellart.front_figure(ctx, fp, [layer for layer in layers if layer.arm])
    person(ctx, x, y, s, who, arms_up=(1.0, 1.0), flip=flip, holding=grip)
    return ctx.device_to_user(*lip[0])


def guard(ctx, x, y, s, doze=0.0):
    """The guard on his barrel (the game's own layers)."""
    import critters
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(s, s)
    for layer in ("torso", "canana", "lh", "ra", "rh"):
        surf, _, _ = critters.mariachi_layer(layer, doze, 0.0, 0)
        ctx.set_source_surface(surf, -critters.MX, -critters.MY)
        ctx.paint()
    ctx.restore()


def dog(ctx, x, y, s, flip=False):
    import critters
    surf = critters.dog_frame(0.0, 0.0, 0)[0]
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(-s if flip else s, s)
    ctx.set_source_surface(surf, -60, -122)
    ctx.paint()
    ctx.restore()


# ---- props ----------------------------------------------------------------------------------

def bottle(ctx, x, y, s=1.0, colour=rgb("3f7a3a")):
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(s, s)
    ctx.move_to(-5, 0)
    ctx.line_to(-5, -16)
    ctx.curve_to(-5, -20, -2, -21, -2, -25)
    ctx.line_to(-2, -30)
    ctx.line_to(2, -30)
    ctx.line_to(2, -25)
    ctx.curve_to(2, -21, 5, -20, 5, -16)
    ctx.line_to(5, 0)
    ctx.close_path()
    art.fill_stroke(ctx, colour, line=1.2)
    ctx.rectangle(-4, -12, 8, 6)
    ctx.set_source_rgb(*PARCHMENT)
    ctx.fill()
    ctx.restore()


def mug(ctx, x, y, s=1.0):
    import figure as F
    F.draw_mug(ctx, x, y, 1.0, scale=s)


def lamp(ctx, x, y, s=1.0, lit=True):
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(s, s)
    if lit:
        g = cairo.RadialGradient(0, 10, 2, 0, 10, 60)
        g.add_color_stop_rgba(0, 1, 0.85, 0.5, 0.55)
        g.add_color_stop_rgba(1, 1, 0.85, 0.5, 0.0)
        ctx.set_source(g)
        ctx.arc(0, 10, 60, 0, 2 * math.pi)
        ctx.fill()
    ctx.move_to(0, -20)
    ctx.line_to(0, 0)
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(1.5)
    ctx.stroke()
    ctx.move_to(-8, 0)
    ctx.line_to(8, 0)
    ctx.line_to(6, 18)
    ctx.line_to(-6, 18)
    ctx.close_path()
    art.fill_stroke(ctx, mix(CREAM, rgb("ffd070"), 0.5) if lit else GREY, line=1.5)
    ctx.rectangle(-9, 17, 18, 5)
    art.fill_stroke(ctx, BRASS, line=1.2)
    ctx.restore()


GREY = art.GREY


def flames(ctx, x, y, w, h, seed):
    """A wall of fire along the base (x .. x + w, y) reaching h high: rounded tongues in four
    colours, from the dark red outside to the pale yellow core."""
    rng = random.Random(seed)
    n = max(3, int(w / 60))
    peaks = [rng.uniform(0.55, 1.0) for _ in range(n)]
    leans = [rng.uniform(-0.25, 0.25) for _ in range(n)]
    for layer, colour in enumerate((rgb("b8372a"), rgb("e8642a"), rgb("f6b040"), rgb("fff0a0"))):
        k = 1.0 - layer * 0.2
        ctx.move_to(x, y)
        for i in range(n):
            x0 = x + w * i / n
            x1 = x + w * (i + 1) / n
            span = x1 - x0
            top = y - h * k * peaks[i]
            tip = x0 + span * (0.5 + leans[i])
            ctx.curve_to(x0 - span * 0.15, y - h * k * 0.45, tip - span * 0.35, top + h * k * 0.3,
                         tip, top)
            ctx.curve_to(tip + span * 0.35, top + h * k * 0.3, x1 + span * 0.15,
                         y - h * k * 0.45, x1, y)
        ctx.close_path()
        if layer == 0:
            art.fill_stroke(ctx, colour, line=2)
        else:
            ctx.set_source_rgb(*colour)
            ctx.fill()


def smoke(ctx, x, y, r, seed, alpha=0.6, colour=(0.25, 0.22, 0.22)):
    """A rising plume of smoke (or, in a light colour, dust) from (x, y)."""
    rng = random.Random(seed)
    for i in range(9):
        cx, cy = x + rng.uniform(-r, r), y - i * r * 0.35 + rng.uniform(-5, 5)
        rr = r * rng.uniform(0.4, 0.8)
        ctx.arc(cx, cy, rr, 0, 2 * math.pi)
        ctx.set_source_rgba(colour[0], colour[1], colour[2], alpha * (1 - i / 12.0))
        ctx.fill()


def _hoops_and_mouth(ctx, hoops, hoop_colour, hoop_width, top, rx, ry, fill, line):
    """The hoops across a round vessel standing on the origin ((y, half width) each, in the
    colour rgba) and the ellipse of its mouth at y top, filled."""
    for hy, hw in hoops:
        ctx.move_to(-hw, hy)
        ctx.line_to(hw, hy)
    ctx.set_source_rgba(*hoop_colour)
    ctx.set_line_width(hoop_width)
    ctx.stroke()
    ctx.save()
    ctx.translate(0, top)
    ctx.scale(rx, ry)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    art.fill_stroke(ctx, fill, line=line)


def bucket(ctx, x, y, s=1.0, full=False):
    """A pail standing on (x, y), 18 wide at the rim and 14 high at s 1, two iron hoops round
    it. Empty, its bail stands up over it; full (carried by the rim), the water shows in its
    mouth and the bail hangs down its front."""
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(s, s)
    ctx.move_to(-9, -14)
    ctx.line_to(9, -14)
    ctx.line_to(7, 0)
    ctx.line_to(-7, 0)
    ctx.close_path()
    art.fill_stroke(ctx, art.vertical_gradient(-14, 0, [(0, rgb("a8a096")), (1, rgb("7a746c"))]),
                    line=1.5)
    _hoops_and_mouth(ctx, ((-11, 8.6), (-3, 7.4)), (*OUTLINE, 0.6), 1.0, -14, 9, 2.2,
                     rgb("6aa8dc") if full else rgb("4a4640"), 1.2)
    if full:
        ctx.move_to(-8.5, -13)
        ctx.curve_to(-7, -5, 7, -5, 8.5, -13)
    else:
        ctx.arc(0, -14, 9, math.pi, 2 * math.pi)
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(1.2)
    ctx.stroke()
    ctx.restore()


def water(ctx, x0, y0, x1, y1):
    """Water thrown from (x0, y0) in an arc onto (x1, y1): a sheet that spreads as it flies,
    breaking into drops at its end."""
    cx0, cy0, cx1, cy1 = (x0 + x1) / 2, y0 - 40, x1 - 10, y1 - 20

    def at(t):
        u = 1 - t
        return (u ** 3 * x0 + 3 * u * u * t * cx0 + 3 * u * t * t * cx1 + t ** 3 * x1,
                u ** 3 * y0 + 3 * u * u * t * cy0 + 3 * u * t * t * cy1 + t ** 3 * y1)
    for width, alpha in ((14, 0.35), (7, 0.85)):
        steps = 12
        for i in range(steps):
            a, b = at(i / float(steps)), at((i + 1) / float(steps))
            ctx.move_to(*a)
            ctx.line_to(*b)
            ctx.set_source_rgba(0.55, 0.75, 0.95, alpha)
            ctx.set_line_width(width * (0.45 + 0.55 * i / steps))
            ctx.set_line_cap(cairo.LINE_CAP_ROUND)
            ctx.stroke()
    rng = random.Random(int(x0 * 7 + y1))
    for _ in range(9):
        t = rng.uniform(0.55, 1.0)
        px, py = at(t)
        ctx.arc(px + rng.uniform(-9, 9), py + rng.uniform(-8, 6), rng.uniform(1.0, 2.2), 0,
                2 * math.pi)
        ctx.set_source_rgba(0.7, 0.85, 1.0, 0.9)
        ctx.fill()
    ctx.set_line_cap(cairo.LINE_CAP_BUTT)


def crystal(ctx, x, y, r, glow=True):
    if glow:
        g = cairo.RadialGradient(x, y, r * 0.5, x, y, r * 2.6)
        g.add_color_stop_rgba(0, 0.8, 0.6, 1.0, 0.7)
        g.add_color_stop_rgba(1, 0.8, 0.6, 1.0, 0.0)
        ctx.set_source(g)
        ctx.arc(x, y, r * 2.6, 0, 2 * math.pi)
        ctx.fill()
    ctx.move_to(x - r * 0.9, y + r * 1.25)
    ctx.line_to(x + r * 0.9, y + r * 1.25)
    ctx.line_to(x + r * 0.6, y + r * 0.8)
    ctx.line_to(x - r * 0.6, y + r * 0.8)
    ctx.close_path()
    art.fill_stroke(ctx, brass_gradient(y + r * 0.8, y + r * 1.25))
    ctx.arc(x, y, r, 0, 2 * math.pi)
    g = cairo.RadialGradient(x - r * 0.35, y - r * 0.4, 1, x, y, r)
    g.add_color_stop_rgb(0, 0.95, 0.9, 1.0)
    g.add_color_stop_rgb(0.5, 0.6, 0.4, 0.9)
    g.add_color_stop_rgb(1, 0.3, 0.15, 0.5)
    art.fill_stroke(ctx, g)


def piano(ctx, x, y, s=1.0):
    """An upright piano, its keyboard facing the viewer; (x, y) the floor under its middle."""
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(s, s)
    ctx.rectangle(-60, -110, 120, 110)
    art.fill_stroke(ctx, rgb("3a2010"))
    art.wood_grain(ctx, -58, -108, 116, 50, rgb("4a2a14"), 77, period=58)
    ctx.rectangle(-60, -110, 120, 110)
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(2)
    ctx.stroke()
    ctx.rectangle(-64, -56, 128, 12)
    art.fill_stroke(ctx, rgb("f4f0e4"), line=1.5)
    for i in range(1, 16):
        kx = -64 + 8 * i
        ctx.move_to(kx, -56)
        ctx.line_to(kx, -44)
        ctx.set_source_rgb(*OUTLINE)
        ctx.set_line_width(0.8)
        ctx.stroke()
        if i % 7 not in (3, 0):
            ctx.rectangle(kx - 2, -56, 4, 7)
            ctx.fill()
    for cx in (-40, 40):
        lamp(ctx, cx, -132, 0.6, lit=True)
    ctx.restore()


def train(ctx, x, y, s=1.0, smoke_on=True):
    """A locomotive facing left with its tender; (x, y) the rail under the front wheel."""
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(s, s)
    black = rgb("22201e")
    red = SUNSET_RED
    if smoke_on:
        smoke(ctx, 40, -120, 26, 9, 0.5)
    # Cow catcher.
    ctx.move_to(-20, 0)
    ctx.line_to(0, -26)
    ctx.line_to(0, 0)
    ctx.close_path()
    art.fill_stroke(ctx, red)
    # Boiler, cab, tender.
    art.rounded_rect(ctx, 0, -70, 120, 44, 18)
    art.fill_stroke(ctx, art.vertical_gradient(-70, -26, [(0, rgb("4a4a50")), (1, black)]))
    ctx.rectangle(30, -110, 20, 42)
    art.fill_stroke(ctx, black)
    ctx.move_to(22, -118)
    ctx.line_to(58, -118)
    ctx.line_to(50, -108)
    ctx.line_to(30, -108)
    ctx.close_path()
    art.fill_stroke(ctx, black)
    ctx.arc(86, -74, 9, math.pi, 2 * math.pi)
    art.fill_stroke(ctx, BRASS)
    ctx.rectangle(112, -104, 52, 78)
    art.fill_stroke(ctx, red)
    ctx.rectangle(122, -96, 30, 24)
    art.fill_stroke(ctx, rgb("f6d080"))
    ctx.move_to(106, -108)
    ctx.line_to(170, -108)
    ctx.line_to(166, -100)
    ctx.line_to(110, -100)
    ctx.close_path()
    art.fill_stroke(ctx, black)
    ctx.rectangle(168, -66, 80, 40)
    art.fill_stroke(ctx, rgb("3a3430"))
    ctx.rectangle(-6, -66, 10, 16)
    art.fill_stroke(ctx, rgb("f6e090"))
    for wx, r in ((22, 13), (56, 20), (100, 20), (138, 13), (190, 11), (226, 11)):
        ctx.arc(wx, -r, r, 0, 2 * math.pi)
        art.fill_stroke(ctx, red)
        ctx.arc(wx, -r, r * 0.3, 0, 2 * math.pi)
        art.fill_stroke(ctx, black, line=1)
    ctx.move_to(56, -20)
    ctx.line_to(100, -20)
    ctx.set_line_width(4)
    ctx.set_source_rgb(*rgb("9a9a9a"))
    ctx.stroke()
    ctx.restore()


def rails(ctx, x0, x1, y):
    for x in range(int(x0), int(x1), 18):
        ctx.rectangle(x, y - 3, 10, 8)
        ctx.set_source_rgb(*WOOD_DARK)
        ctx.fill()
    ctx.rectangle(x0, y - 2, x1 - x0, 3)
    ctx.set_source_rgb(*rgb("6a6a70"))
    ctx.fill()


def paper(ctx, x, y, w, h, title, lines=4, seed=1, angle=0.0, colour=PARCHMENT):
    ctx.save()
    ctx.translate(x + w / 2.0, y + h / 2.0)
    ctx.rotate(angle)
    ctx.translate(-w / 2.0, -h / 2.0)
    shellart.parchment(ctx, 0, 0, w, h, seed, colour=colour, stains=3)
    if title:
        western_text(ctx, title, w / 2.0, h * 0.2 + 6, min(22, h * 0.16), INK, line=0.3,
                     outline=INK)
    rng = random.Random(seed)
    for i in range(lines):
        ly = h * 0.32 + i * (h * 0.55 / max(1, lines))
        ctx.move_to(w * 0.12, ly)
        ctx.line_to(w * rng.uniform(0.6, 0.88), ly)
        ctx.set_source_rgba(*INK, 0.6)
        ctx.set_line_width(1.3)
        ctx.stroke()
    ctx.restore()


def coins(ctx, x, y, n, seed=3):
    rng = random.Random(seed)
    for i in range(n):
        cx = x + rng.uniform(-18, 18)
        cy = y - (i % 6) * 3 - rng.uniform(0, 2)
        ctx.save()
        ctx.translate(cx, cy)
        ctx.scale(1.0, 0.5)
        ctx.arc(0, 0, 7, 0, 2 * math.pi)
        ctx.restore()
        art.fill_stroke(ctx, brass_gradient(cy - 4, cy + 4), line=1)


def speech(ctx, x, y, text, size=15, tail=(0, 20)):
    """A speech balloon centred on (x, y) with its tail pointing by tail."""
    ctx.save()
    ctx.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(size)
    lines = text.split("|")
    widths = [ctx.text_extents(l).x_advance for l in lines]
    w = max(widths) + 22
    h = len(lines) * (size + 4) + 14
    ctx.move_to(x - 8, y + h / 2 - 2)
    ctx.line_to(x + tail[0], y + h / 2 + tail[1])
    ctx.line_to(x + 8, y + h / 2 - 2)
    art.rounded_rect(ctx, x - w / 2, y - h / 2, w, h, 12)
    ctx.set_source_rgb(1, 0.98, 0.92)
    ctx.fill_preserve()
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(2)
    ctx.stroke()
    ctx.move_to(x - 8, y + h / 2 - 2)
    ctx.line_to(x + tail[0], y + h / 2 + tail[1])
    ctx.line_to(x + 8, y + h / 2 - 2)
    ctx.close_path()
    ctx.set_source_rgb(1, 0.98, 0.92)
    ctx.fill_preserve()
    ctx.set_source_rgb(*OUTLINE)
    ctx.stroke()
    ctx.rectangle(x - 7, y + h / 2 - 4, 14, 4)
    ctx.set_source_rgb(1, 0.98, 0.92)
    ctx.fill()
    ctx.set_source_rgb(*INK)
    for i, l in enumerate(lines):
        ctx.move_to(x - widths[i] / 2, y - h / 2 + 7 + size + i * (size + 4) - 2)
        ctx.show_text(l)
    ctx.restore()



def stars_burst(ctx, x, y, r):
    art.star_path(ctx, x, y, r, r * 0.45, points=8)
    art.fill_stroke(ctx, rgb("f6e070"), line=1.5)


def cow(ctx, x, y, s=1.0, flip=False, sitting=False):
    """A cow side on, facing left; (x, y) the ground under its middle. Sitting, she lies on the
    ground with her legs folded under her, as she sits down in a saloon's doorway."""
    white, patch = rgb("f4efe4"), rgb("2a2226")
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(-s if flip else s, s)
    if sitting:
        for lx in (-40, 14):
            art.rounded_rect(ctx, lx, -9, 26, 9, 4)
            art.fill_stroke(ctx, white, line=1.5)
        ctx.translate(0, 28)
    else:
        for lx in (-30, -18, 22, 34):
            ctx.rectangle(lx - 4, -36, 8, 36)
            art.fill_stroke(ctx, white, line=1.5)
    art.rounded_rect(ctx, -44, -78, 92, 46, 20)
    art.fill_stroke(ctx, white)
    ctx.save()
    art.rounded_rect(ctx, -44, -78, 92, 46, 20)
    ctx.clip()
    for px, py, r in ((-10, -70, 14), (28, -50, 12), (-34, -44, 9)):
        ctx.arc(px, py, r, 0, 2 * math.pi)
        ctx.set_source_rgb(*patch)
        ctx.fill()
    ctx.restore()
    ctx.save()
    ctx.translate(-56, -78)
    art.rounded_rect(ctx, -14, -12, 30, 34, 12)
    art.fill_stroke(ctx, white)
    ctx.save()
    ctx.translate(-4, 16)
    ctx.scale(1.2, 0.8)
    ctx.arc(0, 0, 10, 0, 2 * math.pi)
    ctx.restore()
    art.fill_stroke(ctx, rgb("e8a0a0"), line=1.5)
    for hx in (-10, 12):
        ctx.move_to(hx, -10)
        ctx.line_to(hx + (-8 if hx < 0 else 8), -20)
        ctx.set_source_rgb(*rgb("e8dcb8"))
        ctx.set_line_width(4)
        ctx.stroke()
    ctx.arc(-4, -2, 2.2, 0, 2 * math.pi)
    ctx.set_source_rgb(*OUTLINE)
    ctx.fill()
    ctx.restore()
    ctx.move_to(48, -70)
    ctx.curve_to(58, -60, 56, -40, 60, -30)
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(2)
    ctx.stroke()
    ctx.restore()




def wheel(ctx, x, y, r, colour=rgb("d8a84a"), spokes=12):
    """A spoked wagon wheel centred on (x, y)."""
    ctx.arc(x, y, r, 0, 2 * math.pi)
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(max(2.0, r * 0.16))
    ctx.stroke()
    ctx.arc(x, y, r - max(1.0, r * 0.08), 0, 2 * math.pi)
    ctx.set_source_rgb(*colour)
    ctx.set_line_width(max(1.0, r * 0.08))
    ctx.stroke()
    for i in range(spokes):
        a = i * 2 * math.pi / spokes
        ctx.move_to(x + math.cos(a) * r * 0.2, y + math.sin(a) * r * 0.2)
        ctx.line_to(x + math.cos(a) * r * 0.88, y + math.sin(a) * r * 0.88)
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(max(1.6, r * 0.1))
    ctx.stroke_preserve()
    ctx.set_source_rgb(*colour)
    ctx.set_line_width(max(0.8, r * 0.05))
    ctx.stroke()
    ctx.arc(x, y, r * 0.2, 0, 2 * math.pi)
    art.fill_stroke(ctx, mix(colour, OUTLINE, 0.3), line=1.2)


def horse(ctx, x, y, s=1.0, colour=rgb("8a5a34"), flip=False, harness=True):
    """A horse side on, facing left; (x, y) the ground under its middle."""
    dark = mix(colour, OUTLINE, 0.45)
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(-s if flip else s, s)
    # The far legs, darker, then the body, then the near legs.
    for lx, bend in ((-26, 4), (30, -3)):
        ctx.move_to(lx, -52)
        ctx.line_to(lx + bend, -26)
        ctx.line_to(lx, -3)
        ctx.set_source_rgb(*OUTLINE)
        ctx.set_line_width(8)
        ctx.stroke_preserve()
        ctx.set_source_rgb(*dark)
        ctx.set_line_width(5)
        ctx.stroke()
    # Tail.
    ctx.move_to(44, -78)
    ctx.curve_to(62, -74, 62, -48, 56, -34)
    ctx.curve_to(52, -50, 50, -62, 42, -70)
    ctx.close_path()
    art.fill_stroke(ctx, mix(dark, OUTLINE, 0.4), line=1.5)
    # Body and neck.
    art.rounded_rect(ctx, -38, -86, 86, 38, 18)
    art.fill_stroke(ctx, colour)
    ctx.move_to(-26, -80)
    ctx.curve_to(-36, -98, -44, -112, -50, -122)
    ctx.line_to(-34, -128)
    ctx.curve_to(-22, -112, -12, -96, -6, -84)
    ctx.close_path()
    art.fill_stroke(ctx, colour)
    # Head.
    ctx.move_to(-52, -126)
    ctx.curve_to(-60, -122, -72, -104, -74, -98)
    ctx.curve_to(-76, -92, -68, -88, -62, -92)
    ctx.curve_to(-54, -100, -42, -112, -36, -124)
    ctx.curve_to(-40, -130, -48, -130, -52, -126)
    ctx.close_path()
    art.fill_stroke(ctx, colour)
    ctx.move_to(-44, -128)
    ctx.line_to(-40, -138)
    ctx.line_to(-36, -126)
    art.fill_stroke(ctx, colour, line=1.5)
    ctx.arc(-54, -118, 1.8, 0, 2 * math.pi)
    ctx.set_source_rgb(*OUTLINE)
    ctx.fill()
    ctx.arc(-70, -96, 1.4, 0, 2 * math.pi)
    ctx.fill()
    # Mane.
    ctx.move_to(-38, -128)
    ctx.curve_to(-28, -116, -18, -100, -8, -86)
    ctx.set_source_rgb(*mix(dark, OUTLINE, 0.4))
    ctx.set_line_width(5)
    ctx.stroke()
    for lx, bend in ((-30, -4), (36, 4)):
        ctx.move_to(lx, -52)
        ctx.line_to(lx + bend, -26)
        ctx.line_to(lx, -3)
        ctx.set_source_rgb(*OUTLINE)
        ctx.set_line_width(9)
        ctx.stroke_preserve()
        ctx.set_source_rgb(*colour)
        ctx.set_line_width(6)
        ctx.stroke()
        ctx.rectangle(lx - 5, -5, 10, 5)
        art.fill_stroke(ctx, OUTLINE, line=1)
    if harness:
        ctx.move_to(-20, -84)
        ctx.curve_to(-14, -70, -14, -58, -20, -50)
        ctx.move_to(-62, -110)
        ctx.line_to(-48, -112)
        ctx.move_to(-14, -66)
        ctx.line_to(52, -66)
        ctx.set_source_rgb(*rgb("2a1a10"))
        ctx.set_line_width(3)
        ctx.stroke()
    ctx.restore()


def stagecoach(ctx, x, y, s=1.0, horses=2, driver=True, luggage=True, colour=SUNSET_RED):
    """The stagecoach side on, facing left, its team in front; (x, y) the ground under the rear
    wheel's hub line, the coach about 150 px long and 110 px high at s 1."""
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(s, s)
    trim = rgb("e8c050")
    for k in range(horses):
        horse(ctx, -160 + k * 16, 0, 0.82, colour=(rgb("7a4a2a"), rgb("4a3a30"))[k % 2])
    # The pole and the traces to the team.
    ctx.move_to(-118, -52)
    ctx.line_to(-40, -30)
    ctx.set_source_rgb(*WOOD_DARK)
    ctx.set_line_width(3)
    ctx.stroke()
    # Undercarriage.
    ctx.rectangle(-60, -34, 130, 6)
    art.fill_stroke(ctx, WOOD_DARK, line=1.5)
    # The leather thoroughbraces the body hangs on.
    for bx in (-48, 54):
        ctx.move_to(bx, -30)
        ctx.curve_to(bx, -44, bx + (10 if bx < 0 else -10), -48, bx + (14 if bx < 0 else -14), -50)
        ctx.set_source_rgb(*rgb("3a2414"))
        ctx.set_line_width(3)
        ctx.stroke()
    # The body: the rounded Concord shape.
    ctx.move_to(-40, -50)
    ctx.curve_to(-48, -70, -46, -98, -40, -112)
    ctx.line_to(46, -112)
    ctx.curve_to(52, -98, 54, -70, 44, -50)
    ctx.curve_to(20, -40, -16, -40, -40, -50)
    ctx.close_path()
    art.fill_stroke(ctx, art.vertical_gradient(-112, -42, [(0, mix(colour, CREAM, 0.15)),
                                                          (1, mix(colour, OUTLINE, 0.35))]))
    ctx.move_to(-42, -58)
    ctx.curve_to(-16, -50, 20, -50, 46, -58)
    ctx.set_source_rgb(*trim)
    ctx.set_line_width(2.5)
    ctx.stroke()
    # Door with its window and two side windows with rolled curtains.
    art.rounded_rect(ctx, -10, -104, 24, 52, 3)
    art.fill_stroke(ctx, mix(colour, OUTLINE, 0.15), line=1.5)
    for wx, ww in ((-34, 18), (-6, 16), (22, 18)):
        art.rounded_rect(ctx, wx, -104, ww, 22, 3)
        art.fill_stroke(ctx, rgb("2a2030"), line=1.5)
        ctx.rectangle(wx + 1, -104, ww - 2, 5)
        ctx.set_source_rgb(*rgb("d8c890"))
        ctx.fill()
    ctx.arc(10, -74, 1.8, 0, 2 * math.pi)
    art.fill_stroke(ctx, trim, line=1)
    # The roof with its rail and the luggage.
    ctx.rectangle(-46, -118, 96, 7)
    art.fill_stroke(ctx, rgb("2a1a12"), line=1.5)
    if luggage:
        for bx, bw, bh, c in ((-30, 30, 14, rgb("7a4a2a")), (2, 22, 18, rgb("5a6a3a")),
                              (26, 18, 11, rgb("8a6a4a"))):
            ctx.rectangle(bx, -118 - bh, bw, bh)
            art.fill_stroke(ctx, c, line=1.5)
            ctx.move_to(bx + bw / 2.0, -118 - bh)
            ctx.line_to(bx + bw / 2.0, -118)
            ctx.set_source_rgb(*OUTLINE)
            ctx.set_line_width(1)
            ctx.stroke()
    ctx.move_to(-46, -130)
    ctx.line_to(50, -130)
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(1.5)
    ctx.stroke()
    # The leather boot behind, the driver's box and footboard in front.
    ctx.move_to(50, -96)
    ctx.curve_to(70, -94, 74, -70, 66, -56)
    ctx.line_to(48, -56)
    ctx.close_path()
    art.fill_stroke(ctx, rgb("3a2a1a"), line=1.5)
    ctx.move_to(-42, -108)
    ctx.line_to(-62, -108)
    ctx.line_to(-72, -80)
    ctx.line_to(-66, -78)
    ctx.line_to(-56, -98)
    ctx.line_to(-44, -98)
    ctx.close_path()
    art.fill_stroke(ctx, rgb("3a2414"), line=1.5)
    if driver:
        ctx.save()
        ctx.translate(-50, -104)
        ctx.scale(0.55, 0.55)
        layers, head = cast_of("driver")
        import figure as F
        fp = F.FrontPose(arms_up=(1.0, 1.0))
        ctx.translate(0, F.HIP_H)
        shellart.front_figure(ctx, fp, [l for l in layers if l.arm])
        if head:
            head(ctx, fp.neck())
        ctx.restore()
        ctx.move_to(-58, -140)
        ctx.curve_to(-90, -120, -110, -110, -130, -118)
        ctx.set_source_rgb(*OUTLINE)
        ctx.set_line_width(1.2)
        ctx.stroke()
    wheel(ctx, -26, -22, 22)
    wheel(ctx, 44, -28, 28)
    ctx.restore()


def valise(ctx, x, y, s=1.0, colour=rgb("7a3a2a")):
    """A travelling bag standing on the ground at (x, y)."""
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(s, s)
    art.rounded_rect(ctx, -17, -24, 34, 24, 5)
    art.fill_stroke(ctx, art.vertical_gradient(-24, 0, [(0, mix(colour, CREAM, 0.15)),
                                                        (1, mix(colour, OUTLINE, 0.3))]))
    ctx.move_to(-8, -24)
    ctx.curve_to(-8, -34, 8, -34, 8, -24)
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(3)
    ctx.stroke()
    for sx in (-9, 9):
        ctx.rectangle(sx - 2, -24, 4, 24)
        art.fill_stroke(ctx, rgb("3a2010"), line=1)
        ctx.rectangle(sx - 3, -16, 6, 4)
        art.fill_stroke(ctx, BRASS, line=0.8)
    ctx.restore()


def sack(ctx, x, y, s=1.0, colour=rgb("c8a878"), mark="$"):
    """A tied money sack standing at (x, y)."""
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(s, s)
    ctx.move_to(-6, -26)
    ctx.curve_to(-22, -18, -22, 0, -12, 0)
    ctx.line_to(12, 0)
    ctx.curve_to(22, 0, 22, -18, 6, -26)
    ctx.close_path()
    art.fill_stroke(ctx, colour)
    ctx.move_to(-6, -26)
    ctx.line_to(-9, -34)
    ctx.line_to(0, -30)
    ctx.line_to(9, -34)
    ctx.line_to(6, -26)
    ctx.close_path()
    art.fill_stroke(ctx, colour, line=1.5)
    ctx.rectangle(-7, -28, 14, 3)
    art.fill_stroke(ctx, SUNSET_RED, line=1)
    if mark:
        western_text(ctx, mark, 0, -6, 14, rgb("5a3a1a"), line=0.2, squeeze=1.0)
    ctx.restore()


def coffin(ctx, x, y, s=1.0, colour=rgb("5a3a22"), lid=True):
    """A coffin standing on its foot at (x, y), seen from the front."""
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(s, s)
    pts = [(-8, 0), (8, 0), (16, -80), (10, -104), (-10, -104), (-16, -80)]
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    ctx.close_path()
    art.fill_stroke(ctx, art.vertical_gradient(-104, 0, [(0, mix(colour, CREAM, 0.15)),
                                                        (1, mix(colour, OUTLINE, 0.35))]))
    if lid:
        ctx.move_to(-4, -10)
        ctx.line_to(4, -10)
        ctx.line_to(10, -80)
        ctx.line_to(6, -96)
        ctx.line_to(-6, -96)
        ctx.line_to(-10, -80)
        ctx.close_path()
        ctx.set_source_rgba(*CREAM, 0.15)
        ctx.fill()
        ctx.rectangle(-1.5, -86, 3, 18)
        ctx.rectangle(-6, -80, 12, 3)
        ctx.set_source_rgb(*BRASS)
        ctx.fill()
    ctx.restore()


def tape(ctx, x0, y0, x1, y1, sag=10.0):
    """A tailor's measuring tape stretched from (x0, y0) to (x1, y1), sagging a little."""
    mx, my = (x0 + x1) / 2.0, (y0 + y1) / 2.0 + sag
    ctx.move_to(x0, y0)
    ctx.curve_to(mx - (x1 - x0) * 0.2, my, mx + (x1 - x0) * 0.2, my, x1, y1)
    path = ctx.copy_path()
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(6)
    ctx.stroke()
    ctx.append_path(path)
    ctx.set_source_rgb(*rgb("f0d040"))
    ctx.set_line_width(4)
    ctx.stroke()
    ctx.append_path(path)
    ctx.set_dash([1.0, 4.0])
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(3)
    ctx.stroke()
    ctx.set_dash([])


def hands_of(x, y, s, up=(0.0, 0.0), flip=False):
    """Where a standing person() at (x, y), scale s, has his hands: (viewer-left, viewer-right)."""
    import figure as F
    neck = -F.HIP_H - F.TORSO
    out = []
    for side, u in ((-1, up[0]), (1, up[1])):
        hx, hy = side * (19 - 6 * u), neck + 50 - 26 * u
        out.append((x + (-hx if flip else hx) * s, y + hy * s))
    if flip:
        out.reverse()
    return out


def broom(ctx, x0, y0, x1, y1):
    """A broom from its handle's end (x0, y0) to the bristles on the floor at (x1, y1)."""
    ctx.move_to(x0, y0)
    ctx.line_to(x1 - (x1 - x0) * 0.1, y1 - (y1 - y0) * 0.12)
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(5)
    ctx.stroke_preserve()
    ctx.set_source_rgb(*rgb("9a6a3a"))
    ctx.set_line_width(3)
    ctx.stroke()
    bx, by = x1 - (x1 - x0) * 0.1, y1 - (y1 - y0) * 0.12
    ctx.move_to(bx - 6, by)
    ctx.line_to(bx + 8, by - 2)
    ctx.line_to(bx + 16, y1)
    ctx.line_to(bx - 10, y1)
    ctx.close_path()
    art.fill_stroke(ctx, rgb("d8b048"), line=1.6)
    for k in range(5):
        ctx.move_to(bx - 4 + k * 4, by + 2)
        ctx.line_to(bx - 8 + k * 6, y1 - 1)
    ctx.set_source_rgba(*OUTLINE, 0.5)
    ctx.set_line_width(0.8)
    ctx.stroke()


def barrel(ctx, x, y, s=1.0, colour=rgb("8a5a30")):
    """A barrel standing on the floor at (x, y)."""
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(s, s)
    ctx.move_to(-18, 0)
    ctx.curve_to(-24, -16, -24, -40, -18, -56)
    ctx.line_to(18, -56)
    ctx.curve_to(24, -40, 24, -16, 18, 0)
    ctx.close_path()
    art.fill_stroke(ctx, art.vertical_gradient(-56, 0, [(0, mix(colour, CREAM, 0.2)),
                                                       (1, mix(colour, OUTLINE, 0.3))]))
    _hoops_and_mouth(ctx, ((-48, 21), (-10, 21)), (*rgb("4a4a4a"), 1.0), 3, -56, 18, 4,
                     mix(colour, CREAM, 0.3), 1.5)
    ctx.restore()


def keg(ctx, x, y, s=1.0):
    """The first saloon's tap: a keg lying on the counter with its spigot; (x, y) the counter
    top under it."""
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(s, s)
    ctx.save()
    ctx.translate(0, -20)
    ctx.scale(24, 20)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    art.fill_stroke(ctx, art.vertical_gradient(-40, 0, [(0, rgb("b07a45")), (1, rgb("6a4020"))]))
    for hx in (-14, 14):
        ctx.move_to(hx, -38)
        ctx.line_to(hx, -2)
    ctx.set_source_rgb(*rgb("4a4a4a"))
    ctx.set_line_width(2.5)
    ctx.stroke()
    ctx.rectangle(-3, -8, 6, 10)
    art.fill_stroke(ctx, BRASS, line=1.2)
    ctx.restore()


def till(ctx, x, y, s=1.0):
    """A cash register standing on the counter at (x, y)."""
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(s, s)
    ctx.rectangle(-24, -30, 48, 30)
    art.fill_stroke(ctx, art.vertical_gradient(-30, 0, [(0, rgb("f0d070")), (1, rgb("9a7020"))]))
    ctx.rectangle(-16, -46, 32, 16)
    art.fill_stroke(ctx, rgb("9a7020"))
    ctx.rectangle(-11, -43, 22, 9)
    art.fill_stroke(ctx, CREAM, line=1)
    for row in range(2):
        for col in range(5):
            ctx.arc(-16 + col * 8, -22 + row * 8, 2.2, 0, 2 * math.pi)
            art.fill_stroke(ctx, CREAM, line=0.8)
    ctx.restore()


def glow(ctx, x, y, r, colour=(0.8, 0.6, 1.0), alpha=0.6, inner=2.0):
    """A soft round glow of light centred on (x, y), fading out at radius r."""
    g = cairo.RadialGradient(x, y, inner, x, y, r)
    g.add_color_stop_rgba(0, colour[0], colour[1], colour[2], alpha)
    g.add_color_stop_rgba(1, colour[0], colour[1], colour[2], 0)
    ctx.set_source(g)
    ctx.arc(x, y, r, 0, 2 * math.pi)
    ctx.fill()
