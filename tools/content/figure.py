"""The parametric figure: one skeleton of joint positions per pose and frame, drawn as the separate
body layers the game stacks (legs, boots, torso, vest, belt, collar, arms, sleeves, hands, head,
hat, shadow), in the four facings.

Coordinates are screen pixels relative to the figure's anchor, the point on the floor under the
figure (y grows downwards, so the body has negative y). Every layer of every frame is drawn on a
canvas of the same size with the anchor at the same place, so the layers line up when the game
places all of a character's sprites at one point. The canvas insertion point is the anchor, moved
down by the facing's extra body offset, which the game adds when it places the sprites.

Side views are drawn facing right and mirrored for the left facing. Up and down facings are drawn
from behind and from the front.

The look: chunky comic shapes with a dark outline, one soft shade along the back of each shape
and one highlight along its front; limbs taper from the body out, hands are mittens with a thumb,
boots have a heel and a toe.
"""

import math

import cairo

from art import OUTLINE, mix

CANVAS_W = 120
CANVAS_H = 190
ANCHOR_X = 60
ANCHOR_Y = 178

HIP_H = 62        # hip height standing
THIGH = 30
SHIN = 33
TORSO = 46        # hip to neck
SHOULDER_DROP = 6
UPPER_ARM = 25
FOREARM = 23
SEAT_H = 38       # chair seat height: the hip of a seated figure
SIT_HIP_X = -6    # the seated hip lies a little behind the anchor (over the chair)

LINE = 2.0
BOOT_TOE = 10.5   # the toe's tip in front of the foot's point
BOOT_HEEL = 6.5   # the heel's back behind it
ANKLE_H = 7       # the ankle above the sole


def shade(c, k=0.72):
    return mix((0, 0, 0), c, k)


def light(c, k=0.35):
    return mix(c, (1, 1, 1), k)


# ---------------------------------------------------------------- skeleton

def ik(hip, foot, l1=THIGH, l2=SHIN, knee_forward=True):
    """The knee of a two-link leg from hip to foot (the knee bends forward)."""
    dx, dy = foot[0] - hip[0], foot[1] - hip[1]
    d = math.hypot(dx, dy)
    d = min(d, l1 + l2 - 0.01)
    if d < 1e-6:
        return hip
    a = (l1 * l1 - l2 * l2 + d * d) / (2 * d)
    h = math.sqrt(max(0.0, l1 * l1 - a * a))
    mx, my = hip[0] + a * dx / d, hip[1] + a * dy / d
    # the perpendicular that points forward (+x) for a leg hanging down
    px, py = -dy / d, dx / d
    if px < 0 or (px == 0 and not knee_forward):
        px, py = -px, -py
    if not knee_forward:
        px, py = -px, -py
    return (mx + h * px, my + h * py)


def limb(start, angle, length):
    """The end of a limb hanging at `angle` degrees from straight down, forward positive."""
    r = math.radians(angle)
    return (start[0] + length * math.sin(r), start[1] + length * math.cos(r))


class Pose:
    """Joint positions of one frame (side view, facing right)."""

    def __init__(self, hip=(0.0, -HIP_H), lean=0.0, feet=None, arms=None, hold=None,
                 knee_back=False):
        self.hip = hip
        self.lean = lean
        self.feet = feet or {"near": (3.0, 0.0), "far": (-3.0, 0.0)}
        # arm: (shoulder angle, elbow bend) in degrees
        self.arms = arms or {"near": (4.0, 10.0), "far": (-4.0, 10.0)}
        self.hold = hold or {}  # arm -> mug look ("f", "h", "e") held in that hand
        self.knee_back = knee_back
        self.toe = {}           # foot -> toe lift in degrees (a walking foot rolls off its toe)

    def neck(self):
        r = math.radians(self.lean)
        return (self.hip[0] + TORSO * math.sin(r), self.hip[1] - TORSO * math.cos(r))

    def shoulder(self):
        n = self.neck()
        r = math.radians(self.lean)
        return (n[0] - SHOULDER_DROP * math.sin(r) * 0.5 - 1.0, n[1] + SHOULDER_DROP)

    def ankle(self, which):
        """The ankle over the foot; a foot rolling off its toe raises it, one landing on its heel
        tips it back."""
        x, y = self.feet[which]
        t = math.radians(self.toe.get(which, 0.0))
        px, py = (x + BOOT_TOE, y) if t < 0 else (x - BOOT_HEEL, y)
        ax, ay = x - px, y - ANKLE_H - py
        return (px + ax * math.cos(t) + ay * math.sin(t), py - ax * math.sin(t) + ay * math.cos(t))

    def leg(self, which):
        foot = self.feet[which]
        hip = (self.hip[0] + (1.5 if which == "near" else -1.5), self.hip[1])
        knee = ik(hip, self.ankle(which), THIGH, SHIN - ANKLE_H)
        return hip, knee, foot

    def arm(self, which):
        s = self.shoulder()
        a, e = self.arms[which]
        elbow = limb(s, a, UPPER_ARM)
        hand = limb(elbow, a + e, FOREARM)
        return s, elbow, hand

    def forearm_angle(self, which):
        a, e = self.arms[which]
        return a + e


def standing_neck():
    return Pose().neck()


# ---------------------------------------------------------------- drawing helpers

def stroke_path(ctx, pts, width, colour, outline=True, cap=cairo.LINE_CAP_ROUND):
    """A thick limb along the points, with a dark outline, a soft shade and a highlight."""
    ctx.save()
    ctx.set_line_cap(cap)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)

    def path():
        ctx.new_path()
        ctx.move_to(*pts[0])
        for p in pts[1:]:
            ctx.line_to(*p)

    if outline:
        path()
        ctx.set_source_rgb(*OUTLINE)
        ctx.set_line_width(width + 2 * LINE)
        ctx.stroke()
    path()
    ctx.set_source_rgb(*colour)
    ctx.set_line_width(width)
    ctx.stroke()
    # shade along the back edge, highlight along the front
    ctx.translate(-width * 0.22, 0)
    path()
    ctx.set_source_rgba(*shade(colour), 0.45)
    ctx.set_line_width(width * 0.35)
    ctx.stroke()
    ctx.translate(width * 0.5, -0.5)
    path()
    ctx.set_source_rgba(*light(colour), 0.55)
    ctx.set_line_width(max(1.0, width * 0.18))
    ctx.stroke()
    ctx.restore()


def _capsule(ctx, a, b, wa, wb):
    """The path of a tapered limb segment from a (width wa) to b (width wb), round at both ends."""
    dx, dy = b[0] - a[0], b[1] - a[1]
    d = math.hypot(dx, dy) or 1e-6
    nx, ny = -dy / d, dx / d
    ang = math.atan2(dy, dx)
    ctx.new_sub_path()
    ctx.arc(b[0], b[1], wb / 2.0, ang - math.pi / 2, ang + math.pi / 2)
    ctx.line_to(a[0] + nx * wa / 2.0, a[1] + ny * wa / 2.0)
    ctx.arc(a[0], a[1], wa / 2.0, ang + math.pi / 2, ang + 3 * math.pi / 2)
    ctx.close_path()


def tapered(ctx, pts, widths, colour, outline=True):
    """A limb through the points, each segment a capsule tapering from one width to the next,
    outlined as one shape, shaded along its lower right side and lit along its upper left."""
    segs = list(zip(pts[:-1], pts[1:], widths[:-1], widths[1:]))

    def shape(grow):
        ctx.new_path()
        for a, b, wa, wb in segs:
            _capsule(ctx, a, b, wa + grow, wb + grow)

    if outline:
        shape(2 * LINE)
        ctx.set_source_rgb(*OUTLINE)
        ctx.fill()
    shape(0)
    ctx.set_source_rgb(*colour)
    ctx.save()
    ctx.fill_preserve()
    ctx.clip()
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    for off, col, alpha, frac in ((0.42, shade(colour), 0.45, 0.45), (-0.3, light(colour), 0.5, 0.2)):
        ctx.new_path()
        for i, (a, b, wa, wb) in enumerate(segs):
            dx, dy = b[0] - a[0], b[1] - a[1]
            d = math.hypot(dx, dy) or 1e-6
            nx, ny = -dy / d, dx / d
            if nx + 0.3 * ny < 0:   # the normal towards the lower right
                nx, ny = -nx, -ny
            oa = (a[0] + nx * off * wa, a[1] + ny * off * wa)
            ob = (b[0] + nx * off * wb, b[1] + ny * off * wb)
            if i == 0:
                ctx.move_to(*oa)
            else:
                ctx.line_to(*oa)
            ctx.line_to(*ob)
        ctx.set_source_rgba(*col, alpha)
        ctx.set_line_width(max(1.0, min(widths) * frac))
        ctx.stroke()
    ctx.restore()


def poly(ctx, pts, colour, line=LINE, close=True, grad=None):
    ctx.new_path()
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    if close:
        ctx.close_path()
    if grad is not None:
        ctx.set_source(grad)
    else:
        ctx.set_source_rgb(*colour)
    ctx.fill_preserve()
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(line)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke()


def smooth(ctx, pts, colour, line=LINE, grad=None, tension=0.5):
    """A closed shape through the points with rounded (Catmull-Rom) edges."""
    n = len(pts)
    ctx.new_path()
    ctx.move_to(*pts[0])
    for i in range(n):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 3, p1[1] + (p2[1] - p0[1]) * tension / 3)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 3, p2[1] - (p3[1] - p1[1]) * tension / 3)
        ctx.curve_to(c1[0], c1[1], c2[0], c2[1], p2[0], p2[1])
    ctx.close_path()
    if grad is not None:
        ctx.set_source(grad)
    else:
        ctx.set_source_rgb(*colour)
    if line:
        ctx.fill_preserve()
        ctx.set_source_rgb(*OUTLINE)
        ctx.set_line_width(line)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.stroke()
    else:
        ctx.fill()


def line(ctx, pts, width=1.2, colour=OUTLINE, alpha=1.0):
    ctx.new_path()
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    ctx.set_source_rgba(*colour, alpha)
    ctx.set_line_width(width)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke()


def side_grad(x0, x1, colour):
    g = cairo.LinearGradient(x0, 0, x1, 0)
    g.add_color_stop_rgb(0, *shade(colour, 0.78))
    g.add_color_stop_rgb(0.55, *colour)
    g.add_color_stop_rgb(1, *light(colour, 0.25))
    return g


def ellipse(ctx, cx, cy, rx, ry, colour, line=LINE, grad=None):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(rx, ry)
    ctx.new_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    if grad is not None:
        ctx.set_source(grad)
    else:
        ctx.set_source_rgb(*colour)
    ctx.fill_preserve()
    if line:
        ctx.set_source_rgb(*OUTLINE)
        ctx.set_line_width(line)
        ctx.stroke()
    else:
        ctx.new_path()


def radial(cx, cy, r, colour):
    g = cairo.RadialGradient(cx - r * 0.35, cy - r * 0.4, r * 0.1, cx, cy, r * 1.1)
    g.add_color_stop_rgb(0, *light(colour, 0.3))
    g.add_color_stop_rgb(0.6, *colour)
    g.add_color_stop_rgb(1, *shade(colour, 0.8))
    return g


def mitten(ctx, x, y, angle, colour, size=1.0, thumb_side=1):
    """A hand at (x, y), the fingers pointing along `angle` degrees from straight down: a
    rounded mitten with a thumb."""
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(-math.radians(angle))
    ctx.scale(size, size)
    smooth(ctx, [(-4.2, -3.5), (4.2, -3.5), (4.8, 2.5), (2.5, 6.5), (-2.5, 6.5), (-4.8, 2.5)],
           colour, line=1.5)
    ellipse(ctx, 4.5 * thumb_side, -0.5, 2.2, 3.2, colour, line=1.3)
    line(ctx, [(-2.0, 3.5), (2.0, 3.5)], 0.9, shade(colour, 0.6), 0.8)
    ctx.restore()


# ---------------------------------------------------------------- mugs in hand

MUG_GLASS = (0.80, 0.88, 0.86)
BEER = (0.93, 0.66, 0.16)
FOAM = (1.0, 0.98, 0.9)


def draw_mug(ctx, x, y, fill, scale=1.0):
    """A glass beer mug centred at (x, y); fill "f" full, "h" half, "e" empty."""
    w, h = 11 * scale, 14 * scale
    ctx.save()
    x0, y0 = x - w / 2, y - h / 2
    # handle
    ctx.new_path()
    ctx.arc(x0 + w, y0 + h / 2, h * 0.3, -math.pi / 2, math.pi / 2)
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(4 * scale)
    ctx.stroke()
    ctx.new_path()
    ctx.arc(x0 + w, y0 + h / 2, h * 0.3, -math.pi / 2, math.pi / 2)
    ctx.set_source_rgb(*MUG_GLASS)
    ctx.set_line_width(1.8 * scale)
    ctx.stroke()
    ctx.rectangle(x0, y0, w, h)
    ctx.set_source_rgb(*MUG_GLASS)
    ctx.fill()
    level = {"f": 0.15, "h": 0.55, "l": 0.78, "e": 1.0}.get(fill, 1.0)
    if level < 1.0:
        ctx.rectangle(x0 + 1, y0 + h * level, w - 2, h * (1 - level) - 1)
        ctx.set_source_rgb(*BEER)
        ctx.fill()
        if fill == "f":
            ellipse(ctx, x, y0 + 1, w * 0.6, 3 * scale, FOAM, line=1.0)
    ctx.rectangle(x0 + 2, y0 + 2, 2, h - 4)
    ctx.set_source_rgba(1, 1, 1, 0.6)
    ctx.fill()
    ctx.rectangle(x0, y0, w, h)
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(LINE * scale)
    ctx.stroke()
    ctx.restore()


# ---------------------------------------------------------------- canvas

def canvas():
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, CANVAS_W, CANVAS_H)
    ctx = cairo.Context(s)
    ctx.set_antialias(cairo.ANTIALIAS_GOOD)
    ctx.translate(ANCHOR_X, ANCHOR_Y)
    return s, ctx


def mirrored(surface):
    """The picture mirrored left to right (the left facing of a right-facing frame)."""
    w, h = surface.get_width(), surface.get_height()
    out = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    ctx = cairo.Context(out)
    ctx.translate(w, 0)
    ctx.scale(-1, 1)
    ctx.set_source_surface(surface, 0, 0)
    ctx.paint()
    return out


def is_blank(surface):
    surface.flush()
    data = surface.get_data()
    return not any(bytes(data))


# ---------------------------------------------------------------- body layers (side view)

def draw_legs(ctx, pose, colour, bare=False):
    """Trousers (or bare legs): each leg tapers from the hip to the ankle, the far one darker."""
    for which in ("far", "near"):
        hip, knee, foot = pose.leg(which)
        c = shade(colour, 0.8) if which == "far" else colour
        ankle = pose.ankle(which)
        if bare:
            tapered(ctx, [hip, knee, ankle], [10, 8, 6], c)
        else:
            tapered(ctx, [hip, knee, ankle], [16, 13, 12], c)
            # a crease at the knee
            line(ctx, [(knee[0] - 2, knee[1] - 1), (knee[0] + 3, knee[1] + 2)], 1.0,
                 shade(c, 0.6), 0.7)


def _boot(ctx, foot, toe_lift, colour, top, ankle):
    """A boot standing at foot (under the ankle), its shaft from top down to the ankle. toe_lift
    in degrees: a positive angle lifts the toe (the heel on the floor), a negative one the heel
    (rolling off the toe)."""
    x, y = foot
    ctx.save()
    pivot = (x + BOOT_TOE, y) if toe_lift < 0 else (x - BOOT_HEEL, y)
    ctx.translate(*pivot)
    ctx.rotate(-math.radians(toe_lift))
    ctx.translate(-pivot[0], -pivot[1])
    if top is None:   # a low boot: the shaft is its own, around the ankle
        tapered(ctx, [(x - 0.5, y - ANKLE_H - 4), (x - 0.5, y - ANKLE_H)], [12, 12], colour)
    # the foot: heel at the back, a rounded toe in front
    smooth(ctx, [(x - BOOT_HEEL, y - 10), (x + 2, y - 10), (x + 6, y - 7), (x + BOOT_TOE, y - 3.5),
                 (x + BOOT_TOE + 0.5, y), (x - BOOT_HEEL, y)], colour,
           line=LINE, grad=side_grad(x - 7, x + 11, colour), tension=0.35)
    ctx.rectangle(x - BOOT_HEEL, y - 2.4, 5.5, 2.4)             # the heel
    ctx.set_source_rgb(*shade(colour, 0.45))
    ctx.fill()
    line(ctx, [(x - BOOT_HEEL, y), (x + BOOT_TOE + 0.5, y)], 1.6)   # the sole
    ctx.restore()
    if top is not None:
        tapered(ctx, [top, ankle], [13, 12], colour)
        # the shaft's top edge
        line(ctx, [(top[0] - 6, top[1] + 1), (top[0] + 6, top[1] - 1)], 1.6)


def draw_boots(ctx, pose, colour, tall=True):
    for which in ("far", "near"):
        hip, knee, foot = pose.leg(which)
        ankle = pose.ankle(which)
        c = shade(colour, 0.8) if which == "far" else colour
        top = (knee[0] * 0.5 + ankle[0] * 0.5, knee[1] * 0.5 + ankle[1] * 0.5) if tall else None
        _boot(ctx, foot, pose.toe.get(which, 0.0), c, top, ankle)


def torso_outline(pose, width_hip=11, width_chest=13, belly=0):
    hip, neck = pose.hip, pose.neck()
    r = math.radians(pose.lean)
    ux, uy = math.sin(r), -math.cos(r)     # up along the torso
    fx, fy = -uy, ux                       # forward

    def at(t, f):
        return (hip[0] + ux * TORSO * t + fx * f, hip[1] + uy * TORSO * t + fy * f)
    return [at(-0.04, -width_hip), at(-0.04, width_hip + 1 + belly * 0.5),
            at(0.4, width_chest + 1 + belly), at(0.78, width_chest + 2), at(0.95, 7),
            at(1.02, 2), at(1.02, -6), at(0.9, -width_chest), at(0.5, -width_chest - 1)]


def draw_torso(ctx, pose, colour, belly=0, coat=False):
    pts = torso_outline(pose, belly=belly)
    if coat:  # a long coat reaches to the knees, its tails flaring behind
        hip = pose.hip
        k1 = pose.leg("near")[1]
        k2 = pose.leg("far")[1]
        low = max(k1[1], k2[1]) + 6
        pts = [(min(k1[0], k2[0], hip[0]) - 15, low), (max(k1[0], k2[0]) + 9, low - 2)] + pts[2:]
    xs = [p[0] for p in pts]
    smooth(ctx, pts, colour, grad=side_grad(min(xs), max(xs), colour), tension=0.35)
    hip, neck = pose.hip, pose.neck()
    r = math.radians(pose.lean)
    ux, uy = math.sin(r), -math.cos(r)
    fx, fy = -uy, ux

    def at(t, f):
        return (hip[0] + ux * TORSO * t + fx * f, hip[1] + uy * TORSO * t + fy * f)
    # the placket and its buttons down the front
    front = [at(t, 10 + belly * (0.9 if t < 0.6 else 0.3)) for t in (0.1, 0.4, 0.7, 0.88)]
    line(ctx, front, 1.0, shade(colour, 0.6), 0.8)
    for p in front[1:]:
        ctx.arc(p[0] + fx * 1.5, p[1] + fy * 1.5, 1.3, 0, 2 * math.pi)
        ctx.set_source_rgb(*OUTLINE)
        ctx.fill()
    # a fold at the waist and the shoulder seam
    line(ctx, [at(0.18, -8), at(0.22, 2)], 1.0, shade(colour, 0.65), 0.6)
    line(ctx, [at(0.86, -9), at(0.95, 1)], 1.0, shade(colour, 0.65), 0.7)


def draw_vest(ctx, pose, colour):
    hip, neck = pose.hip, pose.neck()

    def p(t, f):
        return (hip[0] + (neck[0] - hip[0]) * t + f, hip[1] + (neck[1] - hip[1]) * t)
    pts = [p(0.02, -12), p(-0.04, 11), p(0.45, 14), p(0.82, 8), p(0.97, -1), p(0.92, -13),
           p(0.5, -13)]
    poly(ctx, pts, colour, grad=side_grad(hip[0] - 13, hip[0] + 13, colour))
    # the pocket and the armhole's edge
    line(ctx, [p(0.3, 4), p(0.3, 10)], 1.4)
    line(ctx, [p(0.78, -8), p(0.62, -3), p(0.78, 3)], 1.2, shade(colour, 0.55), 0.9)


def draw_belt(ctx, pose, colour, buckle=(0.83, 0.64, 0.22)):
    hip = pose.hip
    y = hip[1] - 4
    poly(ctx, [(hip[0] - 12, y - 3), (hip[0] + 12, y - 3), (hip[0] + 12, y + 3), (hip[0] - 12, y + 3)],
         colour, line=1.5)
    ctx.rectangle(hip[0] + 7, y - 3.5, 6, 7)
    ctx.set_source_rgb(*buckle)
    ctx.fill_preserve()
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(1.2)
    ctx.stroke()


def draw_collar(ctx, pose, colour, tie=None):
    n = pose.neck()
    # a neckerchief knotted at the front, its point hanging over the chest
    poly(ctx, [(n[0] - 7, n[1] + 1), (n[0] + 7, n[1] + 1), (n[0] + 9, n[1] + 7), (n[0] + 2, n[1] + 5),
               (n[0] - 8, n[1] + 6)], colour, line=1.5)
    if tie:
        poly(ctx, [(n[0] + 5, n[1] + 4), (n[0] + 10, n[1] + 3), (n[0] + 9, n[1] + 16), (n[0] + 6, n[1] + 16)],
             tie, line=1.2)
    else:
        poly(ctx, [(n[0] + 5, n[1] + 4), (n[0] + 9, n[1] + 4.5), (n[0] + 7, n[1] + 9)], colour,
             line=1.2)


def draw_arm(ctx, pose, which, skin, sleeve=None, hand=True, bare_len=0.0, glove=None):
    s, e, h = pose.arm(which)
    dim = 0.8 if which == "far" else 1.0
    if skin is not None:
        tapered(ctx, [s, e, h], [10, 8, 7], shade(skin, dim))
    if sleeve is not None:
        # the sleeve covers the arm down to the wrist (or to bare_len along the forearm), ending
        # in a cuff short of the hand, so that the hand shows
        t = 1.0 - bare_len
        w = (e[0] + (h[0] - e[0]) * (t - 0.4), e[1] + (h[1] - e[1]) * (t - 0.4))
        tapered(ctx, [s, e, w], [13, 11, 10], shade(sleeve, dim))
        # the cuff
        dx, dy = w[0] - e[0], w[1] - e[1]
        d = math.hypot(dx, dy) or 1
        nx, ny = -dy / d * 5.5, dx / d * 5.5
        bx, by = w[0] - dx / d * 3, w[1] - dy / d * 3
        line(ctx, [(bx + nx, by + ny), (bx - nx, by - ny)], 1.2, shade(sleeve, 0.5 * dim), 0.9)
    if hand:
        c = glove if glove is not None else skin
        if c is not None:
            mitten(ctx, h[0], h[1], pose.forearm_angle(which), shade(c, dim))


def draw_held_mug(ctx, pose, which, fill):
    s, e, h = pose.arm(which)
    draw_mug(ctx, h[0] + 3, h[1] - 4, fill, 0.9)


def draw_shadow(ctx, pose, sitting=False):
    cx = pose.hip[0] + (8 if sitting else 0)
    ellipse(ctx, cx, -1, 24 if not sitting else 28, 6, (0, 0, 0), line=0,
            grad=_shadow_grad(cx))


def _shadow_grad(cx):
    g = cairo.RadialGradient(cx, -1, 1, cx, -1, 24)
    g.add_color_stop_rgba(0, 0, 0, 0, 0.45)
    g.add_color_stop_rgba(1, 0, 0, 0, 0.0)
    return g


# ---------------------------------------------------------------- front and back views

class FrontPose:
    """A frame seen from the front (down) or the back (up): the feet lift by turns while walking
    (the knee bending), the arms swing, the body bobs and sways over the standing leg."""

    def __init__(self, lift=(0.0, 0.0), swing=(0.0, 0.0), bob=0.0, arms_up=(0.0, 0.0),
                 hold=None, sway=0.0, arms_out=(0.0, 0.0)):
        self.lift = lift      # (viewer-left leg, viewer-right leg) lift in px
        self.swing = swing    # arm swing in px (forward = down the screen for the front view)
        self.bob = bob
        self.arms_up = arms_up  # 0..1: forearm raised (carrying, taking)
        self.arms_out = arms_out  # 0..1: the hand held out to the side (carrying seen from behind)
        self.hold = hold or {}
        self.sway = sway      # the hips' shift sideways, px
        self.hip = (sway, -HIP_H + bob)

    def neck(self):
        return (self.sway * 0.4, self.hip[1] - TORSO)


def front_legs(ctx, fp, colour, bare=False, back=False):
    """Both legs seen from the front or the back. A lifted foot bends its knee: from the front
    the shin comes towards the viewer (shorter), from behind the sole turns up."""
    for i, x in enumerate((-6.5, 6.5)):
        lift = fp.lift[i]
        hip = (x + fp.sway, fp.hip[1])
        foot = (x + fp.sway * 0.3, -lift)
        knee = (x + fp.sway * 0.6 + (1.5 if x > 0 else -1.5) * (1 + lift / 5),
                (hip[1] + foot[1]) / 2 + lift * 0.35)
        c = colour if lift < 0.5 else shade(colour, 0.9)
        if bare:
            tapered(ctx, [hip, knee, (foot[0], foot[1] - 5)], [10, 8, 6], c)
        else:
            tapered(ctx, [hip, knee, (foot[0], foot[1] - 5)], [15, 13, 12], c)
            line(ctx, [(knee[0] - 3, knee[1]), (knee[0] + 3, knee[1] + 1)], 1.0, shade(c, 0.6),
                 0.6)


def front_boots(ctx, fp, colour, tall=True, back=False):
    for i, x in enumerate((-6.5, 6.5)):
        lift = fp.lift[i]
        fx = x + fp.sway * 0.3
        fy = -lift
        c = colour if lift < 0.5 else shade(colour, 0.9)
        if tall:
            tapered(ctx, [(fx, fy - 24), (fx, fy - 6)], [13, 12], c)
            line(ctx, [(fx - 6, fy - 24), (fx + 6, fy - 24)], 1.6)
        else:
            tapered(ctx, [(fx, fy - 9), (fx, fy - 5)], [12, 12], c)
        if back:
            # seen from behind: the heel; as the foot lifts, the sole turns up under it
            smooth(ctx, [(fx - 6, fy - 8), (fx + 6, fy - 8), (fx + 6.5, fy), (fx - 6.5, fy)], c,
                   line=LINE, tension=0.3)
            if lift > 1.0:
                h = min(4.0, lift * 0.4)
                poly(ctx, [(fx - 6, fy - 1), (fx + 6, fy - 1), (fx + 5, fy + h), (fx - 5, fy + h)],
                     shade(c, 0.6), line=1.2)
        else:
            # seen from the front: the toe comes towards the viewer
            ellipse(ctx, fx, fy - 3.5, 7.5, 4.5 + min(2.0, lift * 0.25), c, line=LINE,
                    grad=radial(fx, fy - 3.5, 7, c))


def front_torso(ctx, fp, colour, belly=0, coat=False, back=False):
    hy, ny = fp.hip[1], fp.neck()[1]
    nx = fp.neck()[0]
    sx = fp.sway
    w = 15 + belly * 0.5
    bottom = hy + (30 if coat else 2)
    hem = 17 if coat else 13
    pts = [(sx - hem, bottom), (sx + hem, bottom), (sx + w, hy - 14), (nx + 17.5, ny + 9),
           (nx + 14, ny + 2), (nx + 6, ny), (nx - 6, ny), (nx - 14, ny + 2), (nx - 17.5, ny + 9),
           (sx - w, hy - 14)]
    smooth(ctx, pts, colour, grad=side_grad(sx - 17, sx + 17, colour), tension=0.3)
    if back:
        # the yoke's seam across the shoulders and a fold down the back
        line(ctx, [(nx - 13, ny + 8), (nx, ny + 11), (nx + 13, ny + 8)], 1.0, shade(colour, 0.6),
             0.8)
        line(ctx, [(nx + 1, ny + 14), (sx + 2, hy - 6)], 1.0, shade(colour, 0.7), 0.5)
        if coat:
            line(ctx, [(sx, hy), (sx, bottom)], 1.4, shade(colour, 0.5), 0.9)
    else:
        line(ctx, [(nx, ny + 6), (sx, hy + (bottom - hy) * 0.9)], 1.0, shade(colour, 0.6), 0.8)
        for t in (0.3, 0.55, 0.8):
            ctx.arc(sx + (nx - sx) * t + 1.5, hy + (ny - hy) * t, 1.3, 0, 2 * math.pi)
            ctx.set_source_rgb(*OUTLINE)
            ctx.fill()
        # breast pockets
        for s in (-1, 1):
            line(ctx, [(nx + s * 5, ny + 16), (nx + s * 11, ny + 16)], 1.2, shade(colour, 0.55),
                 0.9)


def front_vest(ctx, fp, colour, back=False):
    hy, ny = fp.hip[1], fp.neck()[1]
    nx, sx = fp.neck()[0], fp.sway
    if back:
        smooth(ctx, [(sx - 13.5, hy + 1), (sx + 13.5, hy + 1), (sx + 15, hy - 14), (nx + 11, ny + 15),
                     (nx + 9, ny + 5), (nx - 9, ny + 5), (nx - 11, ny + 15), (sx - 15, hy - 14)],
               colour, grad=side_grad(sx - 15, sx + 15, colour), tension=0.25)
        # the cinch across the small of the back
        poly(ctx, [(sx - 6, hy - 9), (sx + 6, hy - 9), (sx + 6, hy - 6), (sx - 6, hy - 6)],
             shade(colour, 0.75), line=1.1)
        return
    for s in (-1, 1):
        poly(ctx, [(sx + s * 3, hy + 2), (sx + s * 14, hy + 1), (nx + s * 15, ny + 6),
                   (nx + s * 8, ny + 1), (nx + s * 3, hy - 18)], colour)
        line(ctx, [(sx + s * 7, hy - 9), (sx + s * 12, hy - 9)], 1.3)


def front_belt(ctx, fp, colour, back=False, buckle=(0.83, 0.64, 0.22)):
    y = fp.hip[1] - 4
    sx = fp.sway
    poly(ctx, [(sx - 14.5, y - 3), (sx + 14.5, y - 3), (sx + 14.5, y + 3), (sx - 14.5, y + 3)],
         colour, line=1.5)
    if not back:
        ctx.rectangle(sx - 4, y - 4, 8, 8)
        ctx.set_source_rgb(*buckle)
        ctx.fill_preserve()
        ctx.set_source_rgb(*OUTLINE)
        ctx.set_line_width(1.2)
        ctx.stroke()


def front_collar(ctx, fp, colour, back=False, tie=None):
    nx, ny = fp.neck()
    poly(ctx, [(nx - 8, ny), (nx + 8, ny), (nx + 9, ny + 6), (nx, ny + 4), (nx - 9, ny + 6)], colour,
         line=1.5)
    if back:
        return
    if tie:
        poly(ctx, [(nx - 2, ny + 4), (nx + 2, ny + 4), (nx + 3, ny + 16), (nx - 3, ny + 16)], tie,
             line=1.2)
    else:
        poly(ctx, [(nx - 4, ny + 4), (nx + 4, ny + 4), (nx, ny + 12)], colour, line=1.3)


def _front_hand(fp, side):
    i = 0 if side < 0 else 1
    nx, ny = fp.neck()
    up = fp.arms_up[i]
    out = fp.arms_out[i]
    sw = fp.swing[i]
    return (nx + side * (20 - 6 * up + 4 * out), ny + 51 + sw - 26 * up - 8 * out)


def front_arm(ctx, fp, side, skin, sleeve=None, glove=None, hand=True):
    """side -1 viewer-left arm, +1 viewer-right arm."""
    i = 0 if side < 0 else 1
    nx, ny = fp.neck()
    s = (nx + side * 14, ny + 10)
    sw = fp.swing[i]
    up = fp.arms_up[i]
    out = fp.arms_out[i]
    e = (nx + side * (20 + 4 * out), ny + 27 + sw * 0.3 - 2 * up)
    h = _front_hand(fp, side)
    if skin is not None:
        tapered(ctx, [s, e, h], [10, 8, 7], skin)
    if sleeve is not None:
        w = (e[0] + (h[0] - e[0]) * 0.55, e[1] + (h[1] - e[1]) * 0.55)
        tapered(ctx, [s, e, w], [13, 11, 10], sleeve)
    if hand:
        c = glove if glove is not None else skin
        if c is not None:
            ang = math.degrees(math.atan2(h[0] - e[0], h[1] - e[1]))
            mitten(ctx, h[0], h[1], ang, c, thumb_side=-side)
    return h


def front_held_mug(ctx, fp, side, fill):
    h = _front_hand(fp, side)
    draw_mug(ctx, h[0], h[1] - 4, fill, 0.9)


def front_shadow(ctx, fp):
    ellipse(ctx, 0, -1, 22, 6, (0, 0, 0), line=0, grad=_shadow_grad(0))


# ---------------------------------------------------------------- skirts

def skirt_side(ctx, pose, colour, below_knee=22, flare=14):
    """A skirt from the waist to below_knee pixels under the lower knee, seen from the side:
    it flares behind and over the forward knee, its hem curving with the stride, with a few
    folds down from the waist. Returns the hem's (back, front, low) for layers drawn over it."""
    hip = pose.hip
    knee_n = pose.leg("near")[1]
    knee_f = pose.leg("far")[1]
    low = max(knee_n[1], knee_f[1]) + below_knee
    low = min(low, -2.0)
    front = max(knee_n[0], knee_f[0], hip[0] + 8) + flare * 0.65
    back = min(knee_n[0], knee_f[0], hip[0]) - flare
    waist = hip[1] - 6
    knee = knee_n if knee_n[0] > knee_f[0] else knee_f
    if knee[1] < hip[1] + 12:
        # seated: the skirt lies over the thighs and falls from the knees
        low = min(-8.0, knee[1] + below_knee + 8)
        front = knee[0] + 7
        back = hip[0] - 13
        pts = [(hip[0] - 11, waist), (hip[0] + 10, waist), (knee[0] + 2, knee[1] - 8),
               (knee[0] + 8, knee[1] - 2), (front + 2, low - 1), (knee[0] - 4, low + 1.5),
               (hip[0] - 4, hip[1] + 8), (back, hip[1] + 5)]
    else:
        pts = [(hip[0] - 11, waist), (hip[0] + 12, waist), (hip[0] + 13, waist + 8),
               (front, low - 2), ((front + back) / 2, low + 1.5), (back, low - 1),
               (hip[0] - 13, waist + 9)]
    smooth(ctx, pts, colour, grad=side_grad(back, front, colour), tension=0.3)
    for k in (0.3, 0.6):
        x = back + (front - back) * k
        line(ctx, [(hip[0] - 8 + 16 * k, waist + 6), (x, low - 1)], 1.0, shade(colour, 0.6), 0.6)
    line(ctx, [(back + 3, low - 4), ((front + back) / 2, low - 1.5), (front - 3, low - 5)], 1.4,
         light(colour, 0.5), 0.7)
    return back, front, low


def skirt_front(ctx, fp, colour, length=52, back=False, flare=22):
    """A skirt seen from the front or the back, swinging with the step."""
    hy = fp.hip[1]
    sx = fp.sway
    low = min(hy + length, -2.0)
    swing = (fp.lift[1] - fp.lift[0]) * 0.3
    pts = [(sx - 13, hy - 6), (sx + 13, hy - 6), (sx + flare * 0.75 + swing, hy + length * 0.55),
           (sx + flare + swing, low - 1), (sx + swing * 0.5, low + 2), (sx - flare + swing, low - 1),
           (sx - flare * 0.75 + swing, hy + length * 0.55)]
    smooth(ctx, pts, colour, grad=side_grad(sx - flare, sx + flare, colour), tension=0.3)
    for k in (-0.55, -0.2, 0.2, 0.55):
        line(ctx, [(sx + k * 18, hy), (sx + k * (flare + 4) + swing, low - 1)], 1.0,
             shade(colour, 0.6), 0.55)
    return low
