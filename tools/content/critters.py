"""The cow, the guards (the mariachi and the dog with the gun) and the pianist.

The cow is drawn as the layers its template composes (near and far legs, head, neck, tail) plus
its torso and shadow, through the cast's writer (dedup, left facing mirrored at load time). The
guards and the pianist sit at fixed places facing the room; each of their layers is one set of
named sequences in one script.
"""

import hashlib
import math
import os

import cairo

import art
import figure as F
from art import rgb
from cast import ALL, CUSTOMER_DY, L, S, SIDE, Writer

COW_WHITE = rgb("f4efe4")
COW_PATCH = rgb("2a2226")
COW_PINK = rgb("e8a0a0")
HORN = rgb("e8dcb8")


# ---------------------------------------------------------------- the cow

class CowPose:
    def __init__(self, step=None, sit=0.0, chew=0.0, front=False):
        self.step = step    # walk phase 0..1; None standing still
        self.sit = sit      # 0 standing .. 1 sitting on its haunches
        self.chew = chew
        self.front = front
        self.hip = (0.0, -60.0)


COW_STEP = 6   # frames of one step of the cow's walk cycle


def cow_walk(d, i, half):
    return CowPose(step=(half * COW_STEP + i) / (2.0 * COW_STEP), front=d not in SIDE)


def cow_sit(d, i, n):
    return CowPose(sit=min(1.0, i / float(n - 1)), front=d not in SIDE)


COW_STRIDE = 18.0   # as the people's: the planted hoof moves 6 px a frame at 12 frames a cycle


def _hoof_x(phase):
    """A hoof's offset and lift at a walk phase 0..1: planted and moving back at an even pace
    for the first half (so that it does not slide on the floor at the walk's speed), lifted
    forward for the second."""
    if phase < 0.5:
        return COW_STRIDE - 4 * COW_STRIDE * phase, 0.0
    t = (phase - 0.5) * 2
    return -COW_STRIDE + 2 * COW_STRIDE * t, 7.0 * math.sin(math.pi * t)


def _leg(ctx, x, top, phase, sit, colour, hind=False):
    dx, lift = _hoof_x(phase) if phase is not None else (0.0, 0.0)
    if sit:
        # folded under the sinking rump
        foot = (x + 10 * sit, -2.0)
        knee = (x + 16 * sit, top + (foot[1] - top) * 0.5)
    else:
        foot = (x + dx, -lift)
        bend = (-4 if hind else 3) - 0.25 * dx
        knee = ((x + foot[0]) * 0.5 + bend, top + (foot[1] - top) * 0.5)
    F.stroke_path(ctx, [(x, top), knee, (foot[0], foot[1] - 4)], 12, colour)
    F.poly(ctx, [(foot[0] - 6, foot[1] - 6), (foot[0] + 6, foot[1] - 6), (foot[0] + 7, foot[1]),
                 (foot[0] - 6, foot[1])], COW_PATCH, line=1.4)


def cow_piece(piece):
    def side(ctx, p, _):
        tilt = p.sit * 22          # the rear sinks while sitting
        body_y = -56 + p.sit * 8
        bx = -6                    # the body's centre
        if piece in ("patai", "patad"):
            far = piece == "patai"
            c = F.shade(COW_WHITE, 0.8) if far else COW_WHITE
            # diagonal pairs move together: near front with far hind, far front with near hind
            walking = p.step is not None
            front_ph = (p.step + (0.5 if far else 0.0)) % 1.0 if walking else None
            hind_ph = (p.step + (0.0 if far else 0.5)) % 1.0 if walking else None
            if p.sit:
                front_ph = hind_ph = None
            _leg(ctx, bx + 28 - (3 if far else 0), body_y + 12, front_ph, 0, c)
            _leg(ctx, bx - 28 - (3 if far else 0), body_y + 12 + tilt * 0.6, hind_ph, p.sit, c,
                 hind=True)
        elif piece == "torso":
            ctx.save()
            ctx.translate(bx, body_y)
            ctx.rotate(-math.radians(tilt * 0.6))
            F.ellipse(ctx, 0, 0, 40, 21, COW_WHITE, grad=F.radial(0, 0, 36, COW_WHITE))
            for (x, y, rx, ry) in ((-16, -7, 12, 9), (15, 3, 9, 8), (-30, 7, 6, 6), (2, -13, 6, 4)):
                F.ellipse(ctx, x, y, rx, ry, COW_PATCH, line=0)
            F.ellipse(ctx, -12, 20, 8, 5, COW_PINK, line=1.2)           # udder
            ctx.restore()
        elif piece == "cuello":
            F.stroke_path(ctx, [(bx + 30, body_y - 4), (bx + 42, body_y - 10)], 22, COW_WHITE)
        elif piece == "head":
            hx, hy = bx + 50, body_y - 12 + 1.5 * math.sin(p.chew * 6)
            for k in (-1, 1):   # horns, curving up
                F.poly(ctx, [(hx - 6 + 3 * k, hy - 8), (hx - 8 + 4 * k, hy - 19),
                             (hx - 2 + 3 * k, hy - 9)], HORN, line=1.3)
            F.ellipse(ctx, hx - 11, hy - 5, 6, 3.5, COW_PATCH, line=1.2)  # ear
            ctx.save()
            ctx.translate(hx, hy)
            ctx.rotate(math.radians(25))
            F.ellipse(ctx, 0, 0, 11, 9, COW_WHITE, grad=F.radial(0, 0, 10, COW_WHITE))
            F.ellipse(ctx, 7, 3, 6, 6, COW_PINK, line=1.5)               # muzzle
            F.ellipse(ctx, 8, 2, 1.2, 1.6, (0.35, 0.15, 0.15), line=0)    # nostril
            ctx.restore()
            F.ellipse(ctx, hx - 1, hy - 4, 1.8, 2.2, (0.1, 0.08, 0.06), line=0)  # eye
            ctx.arc(hx - 6, hy + 11, 3.5, 0, 2 * math.pi)                 # bell
            ctx.set_source_rgb(0.83, 0.64, 0.22)
            ctx.fill_preserve()
            ctx.set_source_rgb(*F.OUTLINE)
            ctx.set_line_width(1.2)
            ctx.stroke()
        elif piece == "cola":
            x0, y0 = bx - 39, body_y - 8 + tilt * 0.3
            sw = 5 * math.sin((p.step or 0.0) * 4 * math.pi + p.chew * 3)
            ctx.move_to(x0, y0)
            ctx.curve_to(x0 - 7, y0 + 8, x0 - 5 + sw, y0 + 22, x0 - 4 + sw, y0 + 32)
            ctx.set_source_rgb(*F.OUTLINE)
            ctx.set_line_width(3)
            ctx.stroke()
            F.ellipse(ctx, x0 - 4 + sw, y0 + 34, 3, 4.5, COW_PATCH, line=1)
        elif piece == "shadow":
            F.ellipse(ctx, bx, -1, 50, 7, (0, 0, 0), line=0, grad=_shadow())

    def front(ctx, p, s, back):
        # seen from the front (down) or from behind (up): a broad body on four short legs, the
        # head low in front of the chest, or the rump with the tail hanging over it
        step = p.step if p.step is not None else 0.0
        wave = math.sin(step * 2 * math.pi) if p.step is not None else 0.0
        body_y = -56 + p.sit * 8 + 1.5 * abs(wave)
        if piece in ("patai", "patad"):
            far = piece == "patai"
            xs = (-11, 11) if far else (-17, 17)
            for k, x in enumerate(xs):
                # the diagonal pairs of hooves lift by turns, one pair each step
                up = 7 * max(0.0, wave if (k == 0) != far else -wave)
                F.stroke_path(ctx, [(x, body_y + 14), (x, -5 - up)], 11,
                              F.shade(COW_WHITE, 0.8) if far else COW_WHITE)
                F.ellipse(ctx, x, -3 - up, 6, 3.5, COW_PATCH, line=1.3)
        elif piece == "torso":
            F.ellipse(ctx, 0, body_y, 27, 24, COW_WHITE, grad=F.radial(0, body_y, 26, COW_WHITE))
            F.ellipse(ctx, 9 if back else -10, body_y - 8, 9, 8, COW_PATCH, line=0)
            F.ellipse(ctx, -12 if back else 12, body_y + 9, 6, 5, COW_PATCH, line=0)
            if back:
                F.ellipse(ctx, 0, body_y + 20, 7, 4, COW_PINK, line=1.2)     # udder
        elif piece == "cuello" and not back:
            F.ellipse(ctx, 0, body_y - 14, 12, 9, COW_WHITE, line=1.5)
        elif piece == "head":
            hy = body_y - 22
            if back:
                # only the horns and the ears show over the back
                for sx in (-1, 1):
                    F.poly(ctx, [(sx * 5, hy - 5), (sx * 13, hy - 14), (sx * 9, hy - 3)], HORN,
                           line=1.3)
                    F.ellipse(ctx, sx * 12, hy - 1, 5, 3, COW_PATCH, line=1.2)
                return
            for sx in (-1, 1):
                F.poly(ctx, [(sx * 5, hy - 8), (sx * 14, hy - 17), (sx * 9, hy - 6)], HORN, line=1.3)
                F.ellipse(ctx, sx * 13, hy - 2, 5, 3, COW_PATCH, line=1.2)
            F.ellipse(ctx, 0, hy, 11, 12, COW_WHITE, grad=F.radial(0, hy, 11, COW_WHITE))
            F.ellipse(ctx, 0, hy + 9, 8, 5.5, COW_PINK, line=1.4)
            for nx in (-3, 3):
                F.ellipse(ctx, nx, hy + 9, 1.2, 1.6, (0.35, 0.15, 0.15), line=0)
            for ex in (-5, 5):
                F.ellipse(ctx, ex, hy - 3, 1.6, 2.2, (0.1, 0.08, 0.06), line=0)
            ctx.arc(0, hy + 19, 3.5, 0, 2 * math.pi)                          # bell
            ctx.set_source_rgb(0.83, 0.64, 0.22)
            ctx.fill_preserve()
            ctx.set_source_rgb(*F.OUTLINE)
            ctx.set_line_width(1.2)
            ctx.stroke()
        elif piece == "cola" and back:
            sw = 3 * math.sin(step * 4 * math.pi)
            # the tail layer lies behind the body: its end hangs below the rump
            F.stroke_path(ctx, [(0, body_y + 10), (sw, body_y + 34)], 3, COW_PATCH)
            F.ellipse(ctx, sw, body_y + 37, 3, 4.5, COW_PATCH, line=1)
        elif piece == "shadow":
            F.ellipse(ctx, 0, -1, 30, 7, (0, 0, 0), line=0, grad=_shadow())
    return side, front


def _shadow():
    g = cairo.RadialGradient(0, -1, 1, 0, -1, 40)
    g.add_color_stop_rgba(0, 0, 0, 0, 0.45)
    g.add_color_stop_rgba(1, 0, 0, 0, 0.0)
    return g


def cow_seqs():
    seqs = []
    for half, sfx in ((0, "_1s"), (1, "_2s")):
        seqs.append(S("walk", ALL, COW_STEP, lambda d, i, h=half: cow_walk(d, i, h), 30, suffix=sfx))
    seqs.append(S("stand", ALL, 1, lambda d, i: CowPose(front=d not in SIDE), 4, loop=True))
    seqs.append(S("sitdown", SIDE, 5, lambda d, i: cow_sit(d, i, 5), 8))
    seqs.append(S("sitting", SIDE, 4, lambda d, i: CowPose(sit=1.0, chew=i / 4.0), 4))
    # "standup" is made from "sitdown" played backwards (the writer's copy)
    return seqs


def cow(out_dir):
    w = Writer(out_dir, CUSTOMER_DY)
    seqs = cow_seqs()
    z = {"patai": -6, "patad": 2, "head": 4, "cuello": 3, "cola": -5, "torso": 0, "shadow": -20}
    for piece in ("patai", "patad", "head", "cuello", "cola"):
        side, front = cow_piece(piece)
        w.write("cow_%s.inc" % piece, "cw%s" % piece, L(piece, side, front, z=z[piece]), seqs)
    side, front = cow_piece("torso")
    w.write("cow_torso.anim", "cwt", L("torso", side, front, z=0), seqs)
    side, front = cow_piece("shadow")
    w.write("cow_shadow.anim", "cws", L("shadow", side, front, z=-20, shadow=True), seqs)


# ---------------------------------------------------------------- fixed figures

class Script:
    """A script of named sequences of fixed pictures, each picture written once."""

    def __init__(self, out_dir, prefix):
        self.out_dir = out_dir
        self.prefix = prefix
        self.loads, self.insp, self.body = [], [], []
        self.names = {}

    def picture(self, surf, ix, iy):
        surf.flush()
        key = (ix, iy, hashlib.md5(bytes(surf.get_data())).digest())
        if key not in self.names:
            name = "%s_%d" % (self.prefix, len(self.names))
            self.names[key] = name
            surf.write_to_png(os.path.join(self.out_dir, name + ".png"))
            self.loads.append("load %s" % name)
            self.insp.append("inspos %d %d %s" % (ix, iy, name))
        return self.names[key]

    def seq(self, name, frames, fps, loop=False, props=None):
        """frames: (surface, ix, iy) per frame; props(i) -> dict of frame properties."""
        self.body.append("seq %s fps %d%s" % (name, fps, " loop" if loop else ""))
        for i, (surf, ix, iy) in enumerate(frames):
            self.body.append("add %s" % self.picture(surf, ix, iy))
            for k, v in sorted((props(i) if props else {}).items()):
                self.body.append("prop %s %s" % (k, v) if v != "" else "prop %s" % k)

    def write(self, file_name, extra=()):
        lines = ["# generated by tools/content/critters.py"] + self.loads + self.insp + \
            self.body + list(extra)
        with open(os.path.join(self.out_dir, file_name), "w") as f:
            f.write("\n".join(lines) + "\n")


def pic(w, h):
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    ctx = cairo.Context(s)
    return s, ctx


GUARD_SEQS = [("idle", 4, 4, True), ("sleep", 5, 6, False), ("sleeping", 4, 3, True),
              ("wakeup", 4, 8, False), ("start", 4, 10, False), ("fire", 6, 14, False),
              ("end", 4, 10, False)]


def guard_state(name, i, n):
    """(doze 0..1, aim 0..1) of a guard's frame."""
    t = i / float(max(1, n - 1))
    return {"idle": (0.0, 0.0), "sleep": (t, 0.0), "sleeping": (1.0, 0.0),
            "wakeup": (1.0 - t, 0.0), "start": (0.0, t), "fire": (0.0, 1.0),
            "end": (0.0, 1.0 - t)}[name]


def fire_props(i):
    return {2: {"playsound": ""}, 3: {"bang": "", "doaction": ""}}.get(i, {})


# The mariachi sits with his feet at the play screen's (50, 575), on his barrel, facing the room,
# his guitar on his lap: his near hand strums it while he is awake, and when a thief robs the till
# it draws the revolver from the holster on his near hip and fires, the muzzle at the inner tip
# of his flash (drawn from (96, 452), the tip halfway down its left end). His layers, from the back: "torso" (the
# barrel, the legs, the body, the head and the sombrero, the holstered revolver), "canana" (the
# cartridge belt across his back, clear of the guitar), "lh" (his far arm and the guitar), "rh"
# (his near hand, with the revolver when drawn) and "ra" (the near arm's sleeve).
MARIACHI_W, MARIACHI_H, MX, MY = 130, 190, 50, 180
SOMBRERO = rgb("d8b048")
JACKET = rgb("1e1c22")
SILVER = rgb("d8d4cc")
SASH = rgb("b8372a")
SKIN = rgb("b67d50")
MARIACHI_HEAD = 7              # his face: a head type of the cast's (skin 3, black hair)
GUITAR_WOOD = rgb("d08a40")
GUITAR_DARK = rgb("5a3018")
REVOLVER = rgb("4a4a52")
BARREL_WOOD = rgb("8a5a30")
SEAT = 40                      # the top of his barrel
GUITAR_AXIS = math.radians(28)  # the guitar's neck rises this much towards the room
GUITAR_BODY = (-1.0, -55.0)    # the middle of its lower bout, on his lap
MUZZLE = (49.0, -110.0)        # the flash's inner tip, from his feet
REVOLVER_LEN = 22.0            # from the grip to the muzzle
REVOLVER_BORE = -1.5           # the bore above the line through the grip
AIM_ANGLE = 30.0               # his revolver points this many degrees up as he fires


def aimed_hand():
    """The grip of the revolver when its muzzle is at MUZZLE."""
    r = math.radians(AIM_ANGLE)
    return (MUZZLE[0] - REVOLVER_LEN * math.cos(r) + REVOLVER_BORE * math.sin(r),
            MUZZLE[1] + REVOLVER_LEN * math.sin(r) + REVOLVER_BORE * math.cos(r))


# where his near hand is (x, y, the revolver's angle in degrees up from pointing ahead) as he
# draws: strumming (no revolver in hand), at the holster, on the way up, aiming
DRAW_KEYS = [(8.0, -58.0, None), (-15.0, -41.0, -100.0), (16.0, -80.0, 5.0),
             aimed_hand() + (AIM_ANGLE,)]


def guitar_at(a, b=0.0):
    """A point of the guitar: a pixels along its axis from the middle of the lower bout towards
    the head, b pixels across it (towards the floor)."""
    ux, uy = math.cos(GUITAR_AXIS), -math.sin(GUITAR_AXIS)
    return (GUITAR_BODY[0] + ux * a - uy * b, GUITAR_BODY[1] + uy * a + ux * b)


def draw_guitar(ctx):
    """The guitar lying on his lap, its face turned to the room and a little to us."""
    deg = -math.degrees(GUITAR_AXIS)
    # the neck and the head with its pegs
    F.poly(ctx, [guitar_at(18, -2.6), guitar_at(48, -2.4), guitar_at(48, 2.4), guitar_at(18, 2.6)],
           GUITAR_DARK, line=1.4)
    F.poly(ctx, [guitar_at(47, -3.4), guitar_at(57, -4.2), guitar_at(58, 3.6), guitar_at(47, 3.4)],
           GUITAR_DARK, line=1.4)
    for a in (50, 54):
        for b in (-5.2, 4.8):
            F.ellipse(ctx, *guitar_at(a, b), 1.4, 1.4, SILVER, line=0.8)
    # the body: the lower bout, the waist and the upper bout
    ctx.save()
    ctx.translate(*guitar_at(0))
    ctx.rotate(math.radians(deg))
    F.smooth(ctx, [(-13, 0), (-11, -9), (-2, -12), (5, -8), (10, -8.5), (18, -8), (21, 0),
                   (18, 8), (10, 8.5), (5, 8), (-2, 12), (-11, 9)], GUITAR_WOOD,
             grad=F.radial(0, -3, 16, GUITAR_WOOD), tension=0.5)
    F.ellipse(ctx, 9, 0, 3.6, 3.6, (0.12, 0.08, 0.05), line=1.0)                # soundhole
    F.poly(ctx, [(-7, -4), (-4.5, -4), (-4.5, 4), (-7, 4)], GUITAR_DARK, line=0.8)  # bridge
    ctx.restore()
    for b in (-1.5, 0.0, 1.5):
        F.line(ctx, [guitar_at(-5.5, b), guitar_at(47, b * 0.8)], 0.6, SILVER, 0.9)


def mariachi_pose(doze, aim):
    """His body: seated on the barrel, leaning back a little as he aims and forward as he
    dozes."""
    hip = (F.SIT_HIP_X, -SEAT)
    return F.Pose(hip=hip, lean=5.0 * doze - 3.0 * aim,
                  feet={"near": (hip[0] + 29, 0.0), "far": (hip[0] + 24, 0.0)})


def near_hand(aim, i, doze):
    """(x, y, revolver angle or None) of his near hand at this much of his draw."""
    k = aim * (len(DRAW_KEYS) - 1)
    n = min(int(k), len(DRAW_KEYS) - 2)
    t = k - n
    (x0, y0, a0), (x1, y1, a1) = DRAW_KEYS[n], DRAW_KEYS[n + 1]
    x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
    angle = None
    if aim > 0.0:
        a0 = a1 if a0 is None else a0
        angle = a0 + (a1 - a0) * t
    if aim == 0.0 and doze < 0.5:
        y += (-1.5, 1.0, -0.5, 1.5)[i % 4]      # strumming
    return x, y, angle


def elbow_of(shoulder, hand, upper=F.UPPER_ARM, fore=F.FOREARM):
    """The elbow of an arm from shoulder to hand, bent downwards."""
    dx, dy = hand[0] - shoulder[0], hand[1] - shoulder[1]
    d = max(1e-6, min(math.hypot(dx, dy), upper + fore - 0.5))
    a = (upper * upper - fore * fore + d * d) / (2 * d)
    h = math.sqrt(max(0.0, upper * upper - a * a))
    mx, my = shoulder[0] + a * dx / d, shoulder[1] + a * dy / d
    px, py = -dy / d, dx / d
    if py < 0:
        px, py = -px, -py
    return (mx + h * px, my + h * py)


def draw_revolver(ctx, x, y, angle):
    """A long-barrelled revolver held at its grip (x, y), its barrel pointing angle degrees up
    from ahead: the cylinder just in front of his fist, the barrel beyond it."""
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(-math.radians(angle))
    bore = REVOLVER_BORE
    F.poly(ctx, [(-1, bore - 2), (REVOLVER_LEN, bore - 2), (REVOLVER_LEN, bore + 2),
                 (11, bore + 2), (11, 3), (-1, 3)], REVOLVER, line=1.3)
    F.line(ctx, [(12, bore - 0.8), (REVOLVER_LEN - 1, bore - 0.8)], 0.9, F.light(REVOLVER, 0.55),
           0.9)
    F.ellipse(ctx, 8, -0.5, 3.6, 3.4, F.shade(REVOLVER, 0.8), line=1.2)          # the cylinder
    F.poly(ctx, [(-2, 1), (2, 1), (0, 8), (-4, 7)], rgb("6a4424"), line=1.1)      # the grip
    ctx.restore()


def mariachi_head(ctx, pose, doze):
    """His head at the neck, drooping as he dozes, with his sombrero."""
    import heads
    shape = heads.SHAPES[MARIACHI_HEAD]
    neck = pose.neck()
    ctx.save()
    ctx.translate(*neck)
    ctx.rotate(math.radians(16 * doze))
    heads.draw_face(ctx, "r", SKIN, MARIACHI_HEAD)
    heads.draw_hair(ctx, "r", 1, 1, MARIACHI_HEAD)
    heads.draw_whiskers(ctx, "r", 1, MARIACHI_HEAD)
    if doze >= 0.5:
        # the eye shut
        ex, ey = shape.rx * 0.55, shape.cy - shape.ry * 0.12
        F.ellipse(ctx, ex, ey, 3.4, 4.1, SKIN, line=0)
        F.line(ctx, [(ex - 3, ey + 0.5), (ex, ey + 1.8), (ex + 3, ey + 0.5)], 1.3)
    # the sombrero: a wide brim with a stitched edge, a tall crown with a red band; it tips
    # forward over his eyes as he dozes
    ctx.rotate(math.radians(6 + 10 * doze))
    top = -47
    F.ellipse(ctx, 3, top + 12, 34, 7.5, SOMBRERO, line=1.8,
              grad=F.radial(3, top + 10, 30, SOMBRERO))
    ctx.save()
    ctx.scale(1.0, 7.5 / 34.0)
    ctx.arc(3, (top + 12) * 34.0 / 7.5, 31, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source_rgb(*F.shade(SOMBRERO, 0.75))
    ctx.set_line_width(1.4)
    ctx.stroke()
    F.smooth(ctx, [(-10, top + 12), (-8, top - 4), (-3, top - 13), (7, top - 13), (12, top - 4),
                   (15, top + 12)], SOMBRERO, grad=F.side_grad(-10, 15, SOMBRERO), tension=0.4)
    F.poly(ctx, [(-9.5, top + 6), (14.5, top + 6), (14.8, top + 10), (-9.8, top + 10)], SASH,
           line=1.2)
    for bx in (-4, 3, 10):
        F.ellipse(ctx, bx, top + 8, 1.4, 1.4, rgb("f6dc8a"), line=0.6)
    ctx.restore()


def draw_barrel(ctx):
    """His barrel, standing on the floor under him."""
    x0, x1 = -24.0, 14.0
    ctx.new_path()
    ctx.move_to(x0 + 3, 0)
    ctx.curve_to(x0 - 2, -14, x0 - 2, -SEAT + 12, x0 + 2, -SEAT + 3)
    ctx.line_to(x1 - 2, -SEAT + 3)
    ctx.curve_to(x1 + 2, -SEAT + 12, x1 + 2, -14, x1 - 3, 0)
    ctx.close_path()
    ctx.set_source(F.side_grad(x0, x1, BARREL_WOOD))
    ctx.fill_preserve()
    ctx.set_source_rgb(*F.OUTLINE)
    ctx.set_line_width(F.LINE)
    ctx.stroke()
    for x in (-14, -5, 4):
        F.line(ctx, [(x, -SEAT + 5), (x - 1 if x < -5 else x + 1 if x > -5 else x, -2)], 1.0,
               F.shade(BARREL_WOOD, 0.6), 0.8)
    for y in (-SEAT + 8, -9):
        F.line(ctx, [(x0 - 1.5, y), (x1 + 1.5, y)], 3.0, rgb("4a4a4a"))
    F.ellipse(ctx, (x0 + x1) / 2, -SEAT + 3, (x1 - x0) / 2 - 1, 4, F.light(BARREL_WOOD, 0.2),
              line=1.4)


def draw_holster(ctx, pose, drawn):
    """The gun belt round his hips and the holster at the back of his near hip, the revolver's
    grip curving out of it while it is not in his hand."""
    hip = pose.hip
    F.poly(ctx, [(hip[0] - 13, hip[1] - 7), (hip[0] + 12, hip[1] - 5), (hip[0] + 12, hip[1]),
                 (hip[0] - 13, hip[1] - 2)], SASH, line=1.4)
    hx, hy = hip[0] - 11, hip[1] - 2
    F.smooth(ctx, [(hx - 3, hy), (hx + 4, hy), (hx + 3, hy + 17), (hx - 1, hy + 19),
                   (hx - 4, hy + 15)], rgb("6a4424"), line=1.4, tension=0.25)
    if not drawn:
        F.smooth(ctx, [(hx - 2, hy + 1), (hx + 3, hy + 1), (hx, hy - 6), (hx - 5, hy - 6)],
                 rgb("6a4424"), line=1.2, tension=0.35)


def mariachi_layer(layer, doze, aim, i):
    s, ctx = pic(MARIACHI_W, MARIACHI_H)
    ctx.translate(MX, MY)
    pose = mariachi_pose(doze, aim)
    hand = near_hand(aim, i, doze)
    if layer == "torso":
        draw_barrel(ctx)
        F.draw_legs(ctx, pose, JACKET)
        for which in ("far", "near"):                        # the silver buttons down his legs
            hp, kn, _ = pose.leg(which)
            for t in (0.35, 0.6, 0.85):
                F.ellipse(ctx, hp[0] + (kn[0] - hp[0]) * t, hp[1] + (kn[1] - hp[1]) * t - 5,
                          1.2, 1.2, SILVER, line=0.5)
        F.draw_boots(ctx, pose, rgb("4a2a18"))
        F.draw_torso(ctx, pose, JACKET)
        F.draw_collar(ctx, pose, SASH)
        draw_holster(ctx, pose, hand[2] is not None)
        mariachi_head(ctx, pose, doze)
    elif layer == "canana":
        # the cartridge belt from his near shoulder down across his back to the far hip
        n = pose.neck()
        a, b = (n[0] + 2, n[1] + 6), (pose.hip[0] - 12, pose.hip[1] - 6)
        F.stroke_path(ctx, [a, b], 8, rgb("8a5a30"))
        for k in range(6):
            t = 0.1 + 0.15 * k
            x, y = a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t
            F.poly(ctx, [(x - 1.6, y - 3.5), (x + 1.6, y - 3.5), (x + 1.6, y + 2.5),
                         (x - 1.6, y + 2.5)], rgb("e8bc4a"), line=0.7)
    elif layer == "lh":
        # the far arm round the neck of the guitar, the hand on it
        s0 = pose.shoulder()
        shoulder = (s0[0] - 2, s0[1] - 1)
        fret = guitar_at(38, -4)
        elbow = elbow_of(shoulder, fret)
        F.tapered(ctx, [shoulder, elbow, fret], [12, 11, 10], F.shade(JACKET, 0.8))
        draw_guitar(ctx)
        F.mitten(ctx, fret[0], fret[1] + 1, 200, F.shade(SKIN, 0.85))
    elif layer in ("rh", "ra"):
        x, y, angle = hand
        shoulder = pose.shoulder()
        elbow = elbow_of(shoulder, (x, y))
        if layer == "ra":
            wrist = (elbow[0] + (x - elbow[0]) * 0.7, elbow[1] + (y - elbow[1]) * 0.7)
            F.tapered(ctx, [shoulder, elbow, wrist], [13, 11, 10], JACKET)
            F.line(ctx, [(wrist[0] - 2, wrist[1] - 4), (wrist[0] + 2, wrist[1] + 4)], 1.2, SILVER,
                   0.8)
        else:
            if angle is not None:
                draw_revolver(ctx, x, y, angle)
            fore = math.degrees(math.atan2(x - elbow[0], y - elbow[1]))
            F.mitten(ctx, x, y, fore, SKIN)
    return s, MX, MY


def mariachi(out_dir):
    sc = Script(out_dir, "mr")
    for layer in ("torso", "canana", "lh", "rh", "ra"):
        for name, n, fps, loop in GUARD_SEQS:
            frames = [mariachi_layer(layer, *guard_state(name, i, n), i) for i in range(n)]
            sc.seq("%s_%s" % (layer, name), frames, fps, loop,
                   props=fire_props if name == "fire" else None)
    sc.write("mariachi.anim")


DOG_BROWN = rgb("a06a3a")
DOG_DARK = rgb("5a3419")
RIFLE_WOOD = rgb("7a4420")
RIFLE_STEEL = rgb("4a4a52")
RIFLE_BRASS = rgb("c89a3a")
REST_WOOD = rgb("8a6038")


# The dog sits with his feet at the play screen's (55, 575); his muzzle flash bursts at (200,
# 458). His rifle lies on its rest in front of him all day: the butt on a cartridge box at his
# paws, well below his snout, the fore-end in the fork of a stick, the barrel pointing up the room
# and the muzzle at the flash's inner tip. When he aims he leans over the stock, his cheek to the
# comb and his paw on the stock. The rifle is a picture of its own ("perro_gun", which the game
# shows at (35, 455) behind him and hides after a shot) and is drawn into every frame of the dog
# too, the same pixels at the same place, so that it stays on its rest between the shots.
DOG_X, DOG_Y = 55, 575
DOG_GUN_X, DOG_GUN_Y = 35, 455
DOG_BUTT = (44, -30)           # the heel of the butt plate, from his feet
DOG_MUZZLE = (146, -104)       # the muzzle, where the flash's tip bursts
DOG_REST = 0.62                # the fork of the rest, along the rifle from the butt
DOG_W, DOG_H, DOG_AX, DOG_AY = 210, 130, 60, 122   # a frame of the dog and where his feet are


def rifle_frame(butt, muzzle):
    """The point (x, y) of the rifle at a along it from the butt (0) to the muzzle (1) and b
    pixels below its line."""
    bx, by = butt
    length = math.hypot(muzzle[0] - bx, muzzle[1] - by)
    ux, uy = (muzzle[0] - bx) / length, (muzzle[1] - by) / length
    nx, ny = -uy, ux

    def at(a, b=0.0):
        return (bx + ux * a * length + nx * b, by + uy * a * length + ny * b)
    return at, length


def rifle(ctx, butt, muzzle):
    """A lever-action rifle from the heel of its butt to its muzzle: a wooden stock with a curved
    butt plate, a brass receiver with the lever's loop and the hammer, the fore-end, and the
    barrel over its magazine tube with a sight at each end."""
    at, length = rifle_frame(butt, muzzle)

    def part(points, colour, line=1.4):
        F.poly(ctx, [at(a / length, b) for a, b in points], colour, line=line)
    recv0, recv1, fore1 = 0.26 * length, 0.4 * length, 0.64 * length
    # the lever's loop and the trigger under the receiver
    ctx.new_path()
    for a, b in ((recv0 + 3, 4), (recv0 + 2, 10), (recv0 + 6, 13), (recv0 + 14, 12),
                 (recv0 + 15, 4)):
        ctx.line_to(*at(a / length, b))
    ctx.set_source_rgb(*F.OUTLINE)
    ctx.set_line_width(3.6)
    ctx.stroke_preserve()
    ctx.set_source_rgb(*RIFLE_STEEL)
    ctx.set_line_width(1.6)
    ctx.stroke()
    part([(recv0 + 8, 4), (recv0 + 9, 9), (recv0 + 10.5, 9), (recv0 + 10.5, 4)], RIFLE_STEEL, 1.0)
    # the barrel and the magazine tube under it, the fore-end round both
    part([(recv1 - 2, -3.2), (length, -3.2), (length, 0.6), (recv1 - 2, 0.6)], RIFLE_STEEL)
    part([(recv1 - 2, 0.6), (length - 14, 0.6), (length - 14, 3.6), (recv1 - 2, 3.6)],
         F.light(RIFLE_STEEL, 0.25), 1.2)
    part([(recv1, -1.5), (fore1, -1.5), (fore1 + 3, 1.5), (fore1, 5), (recv1, 5)], RIFLE_WOOD)
    for a in (fore1 - 3, length - 16):
        part([(a, -3.8), (a + 3, -3.8), (a + 3, 4.2), (a, 4.2)], RIFLE_BRASS, 1.0)
    part([(length - 4, -3.2), (length - 3, -6.5), (length - 1, -6.5), (length - 0.5, -3.2)],
         RIFLE_STEEL, 1.0)
    part([(recv1 + 10, -3.2), (recv1 + 11, -6), (recv1 + 14, -6), (recv1 + 15, -3.2)],
         RIFLE_STEEL, 1.0)
    # the receiver, its hammer cocked back
    part([(recv0 + 3, -3), (recv0 - 2, -8), (recv0 + 1, -9), (recv0 + 6, -3.5)], RIFLE_STEEL, 1.2)
    part([(recv0, -4), (recv1, -4), (recv1, 4.5), (recv0 + 4, 5), (recv0, 4)], RIFLE_BRASS,
         1.6)
    F.line(ctx, [at((recv0 + 4) / length, 0.5), at((recv1 - 3) / length, 0.5)], 1.0,
           F.shade(RIFLE_BRASS, 0.6), 0.8)
    # the stock: the comb straight from the wrist to the heel, the belly curving down to the
    # toe, the butt plate across its end
    F.smooth(ctx, [at(0.0, -5.5), at((recv0 - 12) / length, -4.5), at(recv0 / length, -3.5),
                   at(recv0 / length, 4.5), at((recv0 - 8) / length, 5.5),
                   at(10 / length, 11.5), at(0.0, 14)], RIFLE_WOOD, line=1.6,
             grad=F.side_grad(butt[0] - 6, butt[0] + 40, F.light(RIFLE_WOOD, 0.15)),
             tension=0.25)
    F.line(ctx, [at(2 / length, -4.5), at((recv0 - 4) / length, -2.5)], 1.0,
           F.light(RIFLE_WOOD, 0.4), 0.8)
    ctx.new_path()
    ctx.move_to(*at(0.0, -5.5))
    ctx.curve_to(*(at(-1.8 / length, 0.0) + at(-1.8 / length, 8.0) + at(0.0, 14)))
    ctx.set_source_rgb(*F.OUTLINE)
    ctx.set_line_width(3.0)
    ctx.stroke()


def dog_rifle(ctx, ox, oy):
    """The dog's rifle on its rest, drawn with his feet at (ox, oy): the cartridge box under the
    butt, the stick's far prong behind the rifle and its near prong in front."""
    butt = (ox + DOG_BUTT[0], oy + DOG_BUTT[1])
    muzzle = (ox + DOG_MUZZLE[0], oy + DOG_MUZZLE[1])
    at, _ = rifle_frame(butt, muzzle)
    toe = at(0.0, 14)
    # the cartridge box, its lid under the toe of the butt
    bx0, bx1, top = toe[0] - 16, toe[0] + 14, toe[1] + 1
    F.poly(ctx, [(bx0, oy), (bx1, oy), (bx1, top), (bx0, top)], rgb("6a4828"),
           grad=F.side_grad(bx0, bx1, rgb("6a4828")))
    F.poly(ctx, [(bx0 - 1, top), (bx1 + 1, top), (bx1 + 1, top + 4), (bx0 - 1, top + 4)],
           rgb("8a6038"), line=1.4)
    for k in range(3):
        F.ellipse(ctx, bx0 + 8 + k * 7, top + (oy - top) * 0.6, 2.4, 2.4, RIFLE_BRASS, line=1.0)
    fork = at(DOG_REST, 10)
    foot = (fork[0] - 5, oy - 2)
    F.stroke_path(ctx, [foot, fork], 4.5, REST_WOOD)
    F.stroke_path(ctx, [fork, at(DOG_REST - 0.07, -5)], 3.2, REST_WOOD)
    rifle(ctx, butt, muzzle)
    F.stroke_path(ctx, [fork, at(DOG_REST + 0.06, -5)], 3.2, REST_WOOD)


def dog_aim(name, i, n):
    """(doze, aim) of a frame of the dog: he leans to the rifle in one movement (the game shows
    its picture from the start's second frame on) and sits up again once he has fired."""
    if name == "start":
        return 0.0, (0.0, 1.0, 1.0, 1.0)[i]
    if name == "end":
        return 0.0, (1.0, 1.0, 0.5, 0.0)[i]
    return guard_state(name, i, n)


def dog_frame(doze, aim, i, with_rifle=False):
    """A frame of the dog, his feet at (DOG_AX, DOG_AY); the game's frames have his rifle on its
    rest behind him, the story's pictures show the dog alone."""
    s, ctx = pic(DOG_W, DOG_H)
    ctx.translate(DOG_AX, DOG_AY)
    if with_rifle:
        dog_rifle(ctx, 0, 0)
    at, _ = rifle_frame(DOG_BUTT, DOG_MUZZLE)
    bob = math.sin(i * 1.5) * 1.5 * doze
    lean = 6 * aim
    F.ellipse(ctx, lean, -26 + lean * 0.2, 26, 24, DOG_BROWN,
              grad=F.radial(lean, -26, 26, DOG_BROWN))                                  # body
    F.ellipse(ctx, -18, -6, 14, 8, DOG_BROWN)                                           # haunch
    # sitting up his head is high above the butt, dozing it sinks back to his chest; aiming he
    # lays his cheek on the comb, his eye over the stock and his snout along the barrel
    sit = (28 - 13 * doze, -64 + 9 * doze + bob)
    cheek = at(0.06, -16)
    hx, hy = sit[0] + (cheek[0] - sit[0]) * aim, sit[1] + (cheek[1] - sit[1]) * aim
    F.stroke_path(ctx, [(8 + lean, -40), (hx - 6, hy + 4)], 15, DOG_BROWN)               # neck
    ctx.save()
    ctx.translate(hx, hy)
    ctx.rotate(0.3 * doze - 0.55 * aim)     # dozing, his head sinks to his chest
    F.ellipse(ctx, 0, 0, 15, 13, DOG_BROWN, grad=F.radial(0, 0, 14, DOG_BROWN))          # head
    F.ellipse(ctx, 14, 4, 9, 7, F.light(DOG_BROWN, 0.3))                                # muzzle
    F.ellipse(ctx, 22, 2, 3, 2.5, (0.1, 0.08, 0.06), line=0)                            # nose
    F.poly(ctx, [(-8, -8), (-16, 14), (-4, 4)], DOG_DARK, line=1.4)                      # ear
    if doze < 0.5:
        F.ellipse(ctx, 5, -4, 2, 2.4, (0.1, 0.08, 0.06), line=0)
    else:
        F.line(ctx, [(2, -4), (8, -3)], 1.4)
    ctx.restore()
    F.poly(ctx, [(-8 + lean, -44), (10 + lean, -44), (8 + lean, -38), (-6 + lean, -38)],
           rgb("b8372a"), line=1.2)                                                     # kerchief
    # the front leg: the paw on the floor, or on the stock while he aims
    grip = at(0.1, 7)
    paw = (18 + (grip[0] - 18) * aim, -4 + (grip[1] + 4) * aim)
    F.stroke_path(ctx, [(12 + lean, -32), paw], 9, DOG_BROWN)
    F.ellipse(ctx, paw[0], paw[1], 6, 4.5, DOG_BROWN if aim > 0.5 else DOG_DARK, line=1.4)
    return s, DOG_AX, DOG_AY


def dog_props(name):
    def props(i):
        out = dict(fire_props(i)) if name == "fire" else {}
        if name == "start" and i == 1:
            out["showweapon"] = ""
        if name == "end" and i == 2:
            out["hideweapon"] = ""
        return out
    return props


def dog(out_dir):
    sc = Script(out_dir, "dg")
    for name, n, fps, loop in GUARD_SEQS:
        frames = [dog_frame(*dog_aim(name, i, n), i, with_rifle=True) for i in range(n)]
        sc.seq(name, frames, fps, loop, props=dog_props(name))
    sc.write("dog.anim")
    # The rifle on its rest alone, drawn on a piece of the screen round the dog and placed by
    # the point the game shows it at.
    s, ctx = pic(240, 180)
    top = DOG_Y - 170
    dog_rifle(ctx, DOG_X, DOG_Y - top)
    art.save_anchored(s, out_dir, "perro_gun", (DOG_GUN_X, DOG_GUN_Y - top),
                      "generated by tools/content/critters.py: the dog's rifle on its rest")
    s, ctx = pic(44, 28)
    ctx.translate(22, 14)
    for r, c in ((13, rgb("f6dc8a")), (7, rgb("fff4d6"))):
        F.poly(ctx, [(r * math.cos(a) * (1.6 if k % 2 == 0 else 0.6),
                      r * math.sin(a) * (1.0 if k % 2 == 0 else 0.5))
                     for k, a in enumerate(x * math.pi / 5 for x in range(10))], c, line=1.2)
    s.write_to_png(os.path.join(out_dir, "bang_hor.png"))


def pianist(out_dir):
    """The pianist seen from behind at his piano stool, hands on the keys, feet on the pedals."""
    sc = Script(out_dir, "pn")
    coat, skin = rgb("3a3a58"), rgb("e0a878")
    W, H, X, Y = 110, 150, 55, 140

    def frame(layer, i):
        s, ctx = pic(W, H)
        ctx.translate(X, Y)
        sway = 2 * math.sin(i * math.pi / 4)
        if layer == "torso":
            # the round piano stool on its post and three splayed feet, the coat's tails on it
            wood = rgb("5a3419")
            F.stroke_path(ctx, [(0, -34), (0, -8)], 6, wood)
            for fx in (-14, 0, 14):
                F.stroke_path(ctx, [(0, -10), (fx, -1)], 4, wood)
            F.poly(ctx, [(-20, -40), (20, -40), (20, -33), (-20, -33)], wood,
                   grad=F.side_grad(-20, 20, wood))
            F.poly(ctx, [(-18, -37), (18, -37), (15 + sway, -86), (-15 + sway, -86)], coat,
                   grad=F.side_grad(-18, 18, coat))
            F.ellipse(ctx, sway, -98, 11, 12, rgb("2a1e16"))                             # hair
            F.ellipse(ctx, sway, -110, 14, 4, rgb("1a1a1e"), line=1.5)                   # bowler
            F.ellipse(ctx, sway, -116, 9, 7, rgb("1a1a1e"), line=1.5)
        elif layer in ("botad", "botai"):
            k = 1 if layer == "botad" else -1
            tap = 3 * max(0.0, math.sin(i * math.pi / 2 + (0 if k > 0 else math.pi)))
            # seated: the shins come down beside the stool to the pedals
            F.stroke_path(ctx, [(k * 16, -36), (k * 22, -22), (k * 21, -6 - tap)], 10, coat)
            F.ellipse(ctx, k * 21, -4 - tap, 6, 4, rgb("1e1c22"))
        else:
            k = 1 if layer == "brazod" else -1
            reach = 6 * math.sin(i * math.pi / 2 + (0 if k > 0 else 1.3))
            hand = (k * (22 + reach) + sway, -66 - abs(reach) * 0.4)
            F.stroke_path(ctx, [(k * 15 + sway, -82), (k * 22 + sway, -70), hand], 9, coat)
            F.ellipse(ctx, hand[0], hand[1], 4.5, 4, skin, line=1.4)
        return s, X, Y

    for layer, fps in (("torso", 4), ("botad", 6), ("botai", 6), ("brazod", 8), ("brazoi", 8)):
        sc.seq(layer, [frame(layer, i) for i in range(8)], fps, loop=True)
    sc.write("pianista.anim")


def generate(out_dir, src_dir, args):
    cow(out_dir)
    mariachi(out_dir)
    dog(out_dir)
    pianist(out_dir)
