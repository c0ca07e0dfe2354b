"""The heroine: her outfits' layers in every facing, walking, standing, taking and leaving mugs
(with a mug of each look in the hand) and stopping fights.

Each outfit number (1 to 5) of a layer becomes an include "w1_<layer>_<n>.inc" that the
hand-written ".anim" files of content/dolly/ pick by their parameter. Her head, hair and ribbon
are drawn with the torso (her torso layer is the only one of her body part 2).
"""

import math
import os

import figure as F
import heads
import poses as P
from art import rgb
from cast import (ALL, DOLLY_DY, MUG_SUFFIX, S, SIDE, Z_TORSO, L, Writer, front_carry,
                  walk_seqs)

SKIN = rgb("f6d0b0")
HAIR = rgb("8a3a1c")
SKIRTS = {1: rgb("3f5a8c"), 2: rgb("2f6b3a"), 3: rgb("8a2a3a"), 4: rgb("c07a2a"), 5: rgb("5a2a6a")}
BOOTS = {1: rgb("4a2c16"), 2: rgb("2a2a2a"), 3: rgb("8a5a2a"), 4: rgb("6a1e1e"), 5: rgb("e8e0d0")}
BLOUSES = {1: rgb("f4ecd8"), 2: rgb("e8c8d0"), 3: rgb("d8e4f0"), 4: rgb("c0463a"), 5: rgb("1e1c22")}
RIBBONS = {1: rgb("c0463a"), 2: rgb("3f8aa8"), 3: rgb("d8b040"), 4: rgb("f4ecd8"), 5: rgb("e070a0")}
APRON = rgb("fbf6ea")
FILL = {0: "e", 1: "l", 2: "h", 3: "f"}

ACTION_FRAME = 3   # the frame of "take" and "leave" on which the mug changes hands
STOP_FRAME = 4     # the frame of the fight-stopping push on which the customers give in


# ---------------------------------------------------------------- poses

def reach_pose(i, n, hold_before=None, hold_after=None):
    """Reaching forward to a table or counter and back, a mug in the hand before or after the
    action frame."""
    t = [0.0, 0.45, 0.85, 1.0, 0.7, 0.3][i]
    p = P.stand_pose()
    # each arm sprite draws only its own arm: both arms take the pose
    p.arms["near"] = p.arms["far"] = (4 + 76 * t, 8 + 20 * (1 - t))
    p.lean = 6 * t
    fill = hold_before if i < ACTION_FRAME else hold_after
    if fill is not None:
        p.hold["near"] = p.hold["far"] = FILL[fill]
    return p


def front_reach_pose(i, hold_before=None, hold_after=None):
    t = [0.0, 0.45, 0.85, 1.0, 0.7, 0.3][i]
    fp = P.FrontPose(arms_up=(t, t))
    fill = hold_before if i < ACTION_FRAME else hold_after
    if fill is not None:
        fp.hold = {0: FILL[fill], 1: FILL[fill]}
    return fp


def push_pose(i, hold=None):
    """Stopping a fight: both hands push forward, then come back."""
    t = [0.0, 0.5, 1.0, 1.0, 0.8, 0.3][i]
    p = P.Pose(feet={"near": (2 + 10 * t, 0.0), "far": (-2.0, 0.0)}, lean=8 * t)
    p.arms["near"] = (4 + 86 * t, 8 + 10 * (1 - t))
    p.arms["far"] = (-4 + 90 * t, 8 + 12 * (1 - t))
    if hold is not None:
        p.hold["near"] = p.hold["far"] = FILL[hold]
    return p


def carry_arms(p, fill):
    p.arms["near"] = p.arms["far"] = (-5.0, 80.0)
    p.hold["near"] = p.hold["far"] = FILL[fill]
    return p


# ---------------------------------------------------------------- sequences

def body_seqs():
    """Legs, shadow and torso: walking, standing and the step of stopping a fight."""
    seqs = walk_seqs(30, 30) + [S("stand", ALL, 1, lambda d, i: P.stand_pose() if d in SIDE
                                  else P.front_stand(), 8, loop=True)]
    seqs.append(S("stopfight", ALL, 6, lambda d, i: push_pose(i) if d in SIDE
                  else P.front_reach(i, 6, 3, 0), 10))
    return seqs


def _action(n):
    return lambda d, i: dict({"doaction": ""} if i == n else {},
                             **({"actionsound": ""} if i == n - 1 else {}))


def arm_seqs(hand):
    """The arms' sequences. With hand (the layer that draws the mug) every mug look has its own
    pictures; the other arm layers alias those names to the plain and "_carry" poses."""
    seqs = walk_seqs(30, 30)
    seqs.append(S("stand", ALL, 1, lambda d, i: P.stand_pose() if d in SIDE else P.front_stand(),
                  8, loop=True))
    looks = range(4) if hand else [3]
    for n in looks:
        sfx = "_carry" + (MUG_SUFFIX[n] if hand else "")
        seqs += walk_seqs(30, 30, carry={"near": FILL[n], "far": FILL[n]}, suffix=sfx)
        seqs.append(S("stand", ALL, 1, lambda d, i, n=n: carry_arms(P.stand_pose(), n)
                      if d in SIDE else _front_carry(d, n), 8, loop=True, suffix=sfx))
    seqs.append(S("take", ALL, 6, lambda d, i: reach_pose(i, 6) if d in SIDE
                  else front_reach_pose(i), 10, props=_action(ACTION_FRAME)))
    seqs.append(S("leave", ALL, 6, lambda d, i: reach_pose(i, 6) if d in SIDE
                  else front_reach_pose(i), 10, props=_action(ACTION_FRAME)))
    for n in looks:
        sfx = MUG_SUFFIX[n] if hand else "_m"
        seqs.append(S("take", ALL, 6, lambda d, i, n=n: reach_pose(i, 6, None, n) if d in SIDE
                      else front_reach_pose(i, None, n), 10, props=_action(ACTION_FRAME),
                      suffix=sfx))
        seqs.append(S("leave", ALL, 6, lambda d, i, n=n: reach_pose(i, 6, n, None) if d in SIDE
                      else front_reach_pose(i, n, None), 10, props=_action(ACTION_FRAME),
                      suffix="_carry" + sfx))
    for kind in ("fast", "wait"):
        seqs.append(S("stopfight_" + kind, SIDE, 6, lambda d, i: push_pose(i), 10,
                      props=lambda d, i: {"doaction": ""} if i == STOP_FRAME else {}))
    for n in looks:
        seqs.append(S("stopfight_swap", SIDE, 6, lambda d, i, n=n: push_pose(i, n), 10,
                      props=lambda d, i: {"doaction": ""} if i == STOP_FRAME else {},
                      suffix="_carry" + (MUG_SUFFIX[n] if hand else "")))
    return seqs


def _front_carry(d, n):
    return front_carry(d, P.front_stand(), FILL[n])


def arm_aliases(seq, d, code):
    """The mug-look names of the arm layers that do not draw the mug."""
    name = seq.name
    if seq.suffix.endswith("_carry") or seq.suffix == "_carry":
        base = "%s_%s%s" % (name, code, seq.suffix)
        return [base + MUG_SUFFIX[n] for n in range(4)]
    if name in ("take", "leave") and seq.suffix in ("_m", "_carry_m"):
        base = "%s_%s" % (name, code)
        if name == "take":
            return [base + MUG_SUFFIX[n] for n in range(4)] + \
                [base + "_carry" + MUG_SUFFIX[n] for n in range(4)]
        return [base + "_carry" + MUG_SUFFIX[n] for n in range(4)] + \
            [base + MUG_SUFFIX[n] for n in range(4)]
    return []


def hand_aliases(seq, d, code):
    """The hand draws every look; the other direction of a take or leave uses the same frames
    (a take never starts with a mug, a leave never without). A carried mug of no particular
    look is a full one, as the other arm layers have it."""
    names = []
    if seq.suffix.endswith("_carry" + MUG_SUFFIX[3]):
        names.append("%s_%s%s" % (seq.name, code, seq.suffix[:-len(MUG_SUFFIX[3])]))
    if seq.name == "take" and seq.suffix in MUG_SUFFIX.values():
        names.append("take_%s_carry%s" % (code, seq.suffix))
    if seq.name == "leave" and seq.suffix.startswith("_carry_"):
        names.append("leave_%s%s" % (code, seq.suffix[len("_carry"):]))
    return names


# ---------------------------------------------------------------- drawing

def skirt_side(ctx, pose, colour, short):
    back, front, low = F.skirt_side(ctx, pose, colour, below_knee=2 if short else 20,
                                    flare=9 if short else 14)
    hip = pose.hip
    # the apron over the front of the skirt, shorter than it
    a_low = low - (4 if short else 10)
    t = (a_low - (hip[1] - 6)) / float(low - (hip[1] - 6))
    a_front = hip[0] + 12 + (front - hip[0] - 12) * t - 1
    F.smooth(ctx, [(hip[0] + 3, hip[1] - 6), (hip[0] + 12, hip[1] - 6), (a_front, a_low),
                   (a_front - 14, a_low + 1)], APRON, line=1.5,
             grad=F.side_grad(a_front - 14, a_front, APRON), tension=0.2)


def skirt_front(ctx, fp, colour, short, back=False):
    low = F.skirt_front(ctx, fp, colour, length=36 if short else 52, back=back,
                        flare=18 if short else 22)
    if not back:
        # the apron, with its hem a little above the skirt's
        hy, sx = fp.hip[1], fp.sway
        swing = (fp.lift[1] - fp.lift[0]) * 0.3
        a_low = low - (4 if short else 9)
        F.smooth(ctx, [(sx - 9, hy - 6), (sx + 9, hy - 6), (sx + 14 + swing, a_low),
                       (sx + swing * 0.5, a_low + 1.5), (sx - 14 + swing, a_low)], APRON,
                 line=1.5, grad=F.side_grad(sx - 14, sx + 14, APRON), tension=0.2)


def legs_layer(skirt, short):
    def side(c, p, a):
        skirt_side(c, p, skirt, short)

    def front(c, fp, s, back):
        skirt_front(c, fp, skirt, short, back)
    return L("pant", side, front, z=-4)


def bare_legs_layer():
    return L("legs", lambda c, p, a: F.draw_legs(c, p, SKIN, bare=True),
             lambda c, fp, s, b: F.front_legs(c, fp, SKIN, bare=True), z=-6)


def boots_layer(colour):
    return L("botas", lambda c, p, a: F.draw_boots(c, p, colour, tall=False),
             lambda c, fp, s, b: F.front_boots(c, fp, colour, tall=False), z=-5)


# Her head: a little narrower than the customers', with a small nose and long lashes; dark eyes
# under their lids, as the customers have (white-rimmed ones beside the nose read as spectacles).
HEAD = heads.Shape(14.5, 0, 0.3, 0.82, eye="dot", eye_size=1.15)
# Her portrait shows her face twice the game's size, where the game's eye and the separate
# lashes around it part into a star: the portrait draws her face with eyes no bigger than a
# point and lays its own over them (portrait_eyes).
PORTRAIT_HEAD = heads.Shape(14.5, 0, 0.3, 0.82, eye="dot", eye_size=0.05)
IRIS = rgb("4a2a18")


def portrait_eyes(ctx, s):
    """Her eyes at portrait size, on a face of shape s centred at the neck (the origin): each a
    dark eye under a firm lid, three lashes springing from the lid's outer half and sweeping
    together up and out, so that the eye keeps its almond shape and no stroke stands below
    it."""
    for e in (-1, 1):
        x, y = e * s.rx * s.eye_x, s.cy - s.ry * 0.1
        F.ellipse(ctx, x, y + 0.4, 2.2, 2.4, IRIS, line=0, grad=F.radial(x, y + 0.4, 2.4, IRIS))
        F.ellipse(ctx, x, y + 0.6, 1.2, 1.4, heads.PUPIL, line=0)
        ctx.arc(x - 0.7, y - 0.3, 0.6, 0, 2 * math.pi)
        ctx.set_source_rgb(1, 1, 1)
        ctx.fill()
        # the lid from the inner corner over the eye to the outer corner
        lid = [(x - e * 2.9, y + 0.6), (x - e * 1.6, y - 1.7), (x + e * 0.3, y - 2.3),
               (x + e * 2.0, y - 1.7), (x + e * 3.4, y - 0.4)]
        F.line(ctx, lid, 1.3, heads.PUPIL)
        for (bx, by), (dx, dy) in zip(lid[2:], ((0.5, -1.5), (1.1, -1.3), (1.6, -0.7))):
            F.line(ctx, [(bx, by), (bx + e * dx * 0.5, by + dy * 0.8), (bx + e * dx, by + dy)],
                   0.8, heads.PUPIL)


def _bow(ctx, x, y, ribbon, size=1.0):
    for e in (-1, 1):
        F.smooth(ctx, [(x, y), (x + e * 8 * size, y - 5 * size), (x + e * 9 * size, y + 3 * size)],
                 ribbon, line=1.3, tension=0.35)
    F.ellipse(ctx, x, y, 2.5 * size, 2.5 * size, ribbon, line=1.2)


def head_side(ctx, neck, ribbon):
    x, y = neck
    s = HEAD
    rx, ry, cy = s.rx, s.ry, s.cy
    ctx.save()
    ctx.translate(x, y)
    # the bun at the back of her head, with the ribbon's bow
    F.ellipse(ctx, -rx - 2, cy - ry * 0.35, 7.5, 7.5, HAIR, line=1.5, grad=F.radial(-rx - 2, cy - 8, 8, HAIR))
    heads._face_side(ctx, SKIN, s, 1)
    F.smooth(ctx, [(rx * 0.75, cy - ry * 0.75), (rx * 0.2, cy - ry * 1.08), (-rx * 0.7, cy - ry * 0.92),
                   (-rx * 1.06, cy - ry * 0.1), (-rx * 0.9, cy + ry * 0.45), (-rx * 0.45, cy + ry * 0.2),
                   (-rx * 0.1, cy - ry * 0.1), (rx * 0.2, cy - ry * 0.45), (rx * 0.55, cy - ry * 0.35),
                   (rx * 0.95, cy - ry * 0.45)],
             HAIR, line=1.4, grad=F.radial(-rx * 0.2, cy - ry * 0.6, ry, HAIR), tension=0.45)
    F.line(ctx, [(-rx * 0.2, cy - ry * 0.9), (-rx * 0.6, cy - ry * 0.2)], 1.0, F.shade(HAIR, 0.7), 0.7)
    _bow(ctx, -rx - 3, cy - ry * 0.95, ribbon)
    ctx.restore()


def head_front(ctx, neck, ribbon, back, portrait=False):
    x, y = neck
    s = PORTRAIT_HEAD if portrait else HEAD
    rx, ry, cy = s.rx, s.ry, s.cy
    ctx.save()
    ctx.translate(x, y)
    if back:
        heads._face_back(ctx, SKIN, s)
        # her hair swept up from the nape into the bun high on the back of her head
        F.smooth(ctx, [(0, cy - ry * 1.08), (rx * 0.9, cy - ry * 0.8), (rx * 1.06, cy), (rx * 0.9, cy + ry * 0.55),
                       (rx * 0.45, cy + ry * 0.78), (0, cy + ry * 0.82), (-rx * 0.45, cy + ry * 0.78),
                       (-rx * 0.9, cy + ry * 0.55), (-rx * 1.06, cy), (-rx * 0.9, cy - ry * 0.8)],
                 HAIR, line=1.4, grad=F.radial(-rx * 0.2, cy - ry * 0.5, ry, HAIR), tension=0.45)
        by = cy - ry * 0.45
        for k in (-0.8, -0.45, 0.45, 0.8):
            F.line(ctx, [(rx * k, cy + ry * 0.6 - abs(k) * 4), (rx * k * 0.4, by + 6)], 1.0,
                   F.shade(HAIR, 0.7), 0.6)
        F.ellipse(ctx, 0, by, 8.0, 7.0, HAIR, line=1.5, grad=F.radial(-2, by - 2, 8, HAIR))
        # the twist of the bun
        ctx.new_path()
        ctx.arc(0, by, 4.5, math.radians(200), math.radians(470))
        ctx.set_source_rgba(*F.shade(HAIR, 0.6), 0.8)
        ctx.set_line_width(1.0)
        ctx.stroke()
        ctx.new_path()
        ctx.arc(0.5, by + 0.5, 2.0, math.radians(20), math.radians(290))
        ctx.stroke()
        _bow(ctx, 0, by - 7.5, ribbon, 1.0)
        ctx.restore()
        return
    heads._face_front(ctx, SKIN, s, 1)
    if portrait:
        portrait_eyes(ctx, s)
    # her hair parted at the side, a lock falling by each cheek, the bow on top
    F.smooth(ctx, [(0, cy - ry * 1.08), (rx * 0.9, cy - ry * 0.8), (rx * 1.08, cy), (rx * 1.0, cy + ry * 0.5),
                   (rx * 0.8, cy + ry * 0.1), (rx * 0.7, cy - ry * 0.45), (rx * 0.1, cy - ry * 0.6),
                   (-rx * 0.5, cy - ry * 0.42), (-rx * 0.82, cy - ry * 0.1), (-rx * 1.0, cy + ry * 0.5),
                   (-rx * 1.08, cy), (-rx * 0.9, cy - ry * 0.8)],
             HAIR, line=1.4, grad=F.radial(0, cy - ry * 0.7, ry, HAIR), tension=0.4)
    _bow(ctx, rx * 0.55, cy - ry * 0.95, ribbon)
    ctx.restore()


def torso_layer(blouse, ribbon, portrait=False):
    """Her dress and apron, with her head; portrait: the front view's face with the portrait's
    eyes (portrait_eyes), and then no eye layer over it."""
    def side(c, p, a):
        F.draw_torso(c, p, blouse)
        hip, neck = p.hip, p.neck()
        # the apron over the front of the dress
        F.poly(c, [(hip[0] + 2, hip[1] - 8), (hip[0] + 13, hip[1] - 8), (neck[0] + 12, neck[1] + 20),
                   (neck[0] + 6, neck[1] + 20)], APRON, line=1.5)
        F.draw_belt(c, p, ribbon, buckle=ribbon)
        head_side(c, neck, ribbon)

    def front(c, fp, s, back):
        F.front_torso(c, fp, blouse, back=back)
        hy, ny = fp.hip[1], fp.neck()[1]
        sx, nx = fp.sway, fp.neck()[0]
        if not back:
            F.smooth(c, [(sx - 10, hy + 2), (sx + 10, hy + 2), (nx + 8, ny + 20), (nx - 8, ny + 20)],
                     APRON, line=1.5, tension=0.15)
        F.front_belt(c, fp, ribbon, back=back, buckle=ribbon)
        if back:
            # the apron's strings tied in a bow at the small of her back
            for e in (-1, 1):
                F.smooth(c, [(sx, hy - 4), (sx + e * 9, hy - 10), (sx + e * 10, hy - 1)], APRON,
                         line=1.3, tension=0.35)
            F.tapered(c, [(sx - 1, hy - 3), (sx - 4, hy + 10)], [3, 2.5], APRON)
            F.tapered(c, [(sx + 1, hy - 3), (sx + 5, hy + 9)], [3, 2.5], APRON)
        head_front(c, fp.neck(), ribbon, back, portrait)
    return L("torso", side, front, z=Z_TORSO)


def eye_layer():
    """Her eyelashes: a small separate layer, so that the low-resource mode can leave it out."""
    s = HEAD

    # each lash springs from the eye's lid and curls up and out
    def side(c, p, a):
        x, y = p.neck()
        ex, ey = x + s.rx * 0.55, y + s.cy - s.ry * 0.12
        for k in range(3):
            F.line(c, [(ex - 0.5 + k * 1.3, ey - 1.9 - (0.2 if k == 1 else 0)),
                       (ex + 0.6 + k * 1.9, ey - 3.9)], 1.0)

    def front(c, fp, sd, back):
        if back:
            return
        x, y = fp.neck()
        for e in (-1, 1):
            ex, ey = x + e * s.rx * 0.36, y + s.cy - s.ry * 0.1
            for k in (-1, 0, 1):
                F.line(c, [(ex + k * 1.5, ey - 2.2 + abs(k) * 0.5),
                           (ex + k * 2.5, ey - 4.0 + abs(k) * 0.6)], 1.0)
    return L("eye", side, front, z=Z_TORSO + 1)


def arms_layer():
    return L("brazos", lambda c, p, a: F.draw_arm(c, p, a, SKIN),
             lambda c, fp, s, b: F.front_arm(c, fp, s, SKIN), arm=True, z=3)


def sleeves_layer(colour):
    return L("mangas", lambda c, p, a: F.draw_arm(c, p, a, None, sleeve=colour, hand=False,
                                                  bare_len=0.45),
             lambda c, fp, s, b: F.front_arm(c, fp, s, None, sleeve=colour, hand=False),
             arm=True, z=4)


def hand_layer(glove, sleeve):
    def side(c, p, a):
        s, e, h = p.arm(a)
        F.ellipse(c, h[0], h[1], 4.5, 4.5, glove, line=1.6)
        if a in p.hold:
            F.draw_held_mug(c, p, a, p.hold[a])

    def front(c, fp, s, back):
        i = 0 if s < 0 else 1
        if back and i in fp.hold:
            # Seen from behind, the hand holds the mug in front of her: the mug shows beyond
            # her arm, which passes in front of it.
            h = F.front_arm(c, fp, s, None, hand=False)
            F.draw_mug(c, h[0] + s * 8, h[1] - 4, fp.hold[i], 0.9)
            F.front_arm(c, fp, s, SKIN, sleeve=sleeve, hand=False)
            return
        h = F.front_arm(c, fp, s, None, hand=False)
        F.ellipse(c, h[0], h[1], 4.5, 4.5, glove, line=1.6)
        if i in fp.hold:
            F.front_held_mug(c, fp, s, fp.hold[i])
    return L("hand", side, front, arm=True, z=5)


# ---------------------------------------------------------------- output

def generate(out_dir):
    w = Writer(out_dir, DOLLY_DY)
    body = body_seqs()
    for n in range(1, 6):
        w.write("w1_pant_%d.inc" % n, "wp%d" % n, legs_layer(SKIRTS[n], short=n >= 4), body)
        w.write("w1_botas_%d.inc" % n, "wb%d" % n, boots_layer(BOOTS[n]), body)
        w.write("w1_torso_%d.inc" % n, "wt%d" % n, torso_layer(BLOUSES[n], RIBBONS[n]), body)
        w.write("w1_mangas_%d.inc" % n, "wm%d" % n, sleeves_layer(BLOUSES[n]), arm_seqs(False),
                variants=arm_aliases)
        w.write("wx_hand_%d.inc" % n, "wh%d" % n,
                hand_layer(SKIN if n < 4 else rgb("f4f0e8"), BLOUSES[n]), arm_seqs(True),
                variants=hand_aliases)
    w.write("wx_legs.anim", "wl", bare_legs_layer(), body)
    w.write("wx_eye.anim", "we", eye_layer(), body)
    w.write("wx_brazos.anim", "wa", arms_layer(), arm_seqs(False), variants=arm_aliases)
