"""The cast generator: every character's body layers as pictures and the animation scripts that
play them.

    cast <group>

Groups: "customers" (the customers' body templates and the sheriff's, thief's and undertaker's
clothes, heads, shadow, belts and the mug in the hand) and "dolly" (the heroine's outfits). Each
layer look becomes pictures "<layer>_<sequence>_<facing>_<n>.png" and an include file with the
script lines that load them, set their insertion points and build the sequences; the hand-written
".template" and ".anim" files pick an include by their parameters. A line "(N)" in an include is
the template's colour instruction (a "remap" line or nothing), placed after the loads.
"""

import hashlib
import os

import cairo

import figure as F
import poses as P
import art
from art import rgb
# The heads are drawn by heads.py; the pictures of the story draw them through these names too.
from heads import (CUSTOMER_HATS, HAIR, HATS, HEAD_SHAPE, HEAD_SKIN, NECK_X, NECK_Y,  # noqa: F401
                   SKINS, draw_face, draw_hair, draw_hat, draw_mask, draw_whiskers, head_canvas)

ARM_CODES = {"r": ("r_r", "l_r"), "l": ("r_l", "l_l"), "u": ("r_u", "l_u"), "d": ("r_d", "l_d")}
# Extra downward offset of the sprites per facing (the game's body offsets minus the side one).
CUSTOMER_DY = {"r": 0, "l": 0, "u": 6, "d": 29}
DOLLY_DY = {"r": 0, "l": 0, "u": 8, "d": 15}


# ---------------------------------------------------------------- sequences

class Seq:
    def __init__(self, name, dirs, frames, fps, loop=False, props=None, arms_only=False,
                 legs_still=False):
        self.name = name          # prefix without the trailing "_" ("walk", "sitdown", ...)
        self.suffix = ""
        self.dirs = dirs
        self.frames = frames      # function (facing, i) -> pose; len via self.n
        self.fps = fps
        self.loop = loop
        self.props = props or (lambda d, i: {})
        self.arms_only = arms_only
        # The legs hold still: their sequence is the first frame alone, so that it ends at once
        # and a character's state, which waits for his arms and legs, waits for his arms.
        self.legs_still = legs_still
        self.n = 0
        # Each frame's duration in frames of fps; None: one each.
        self.durations = None

    def frames_of(self, layer):
        """How many frames the layer's sequence has."""
        return 1 if self.legs_still and layer.legs else self.n

    def add_line(self, img, i, layer=None):
        """The script line that adds picture img as frame i of the layer's sequence (legs that
        hold still play their one frame for one frame's time)."""
        still = layer is not None and self.frames_of(layer) != self.n
        d = self.durations[i] if self.durations and not still else 1
        return "add %s repeat %d" % (img, d) if d != 1 else "add %s" % img

    def seq_name(self, d, code=None):
        return "%s_%s%s" % (self.name, code or d, self.suffix)


def S(name, dirs, n, frames, fps, loop=False, props=None, suffix="", arms_only=False,
      legs_still=False):
    s = Seq(name, dirs, frames, fps, loop, props, arms_only, legs_still)
    s.n = n
    s.suffix = suffix
    return s


# The arm look of each mug animation sequence (sips left) is its "suffix"; drinking a sip plays
# the arms' drink sequence with the suffixes of the sips before and after it.
MUG_SUFFIX = {n: "_%d" % n for n in range(4)}
DRINK_VARIANTS = [MUG_SUFFIX[n] + MUG_SUFFIX[n - 1] for n in (3, 2, 1)]

SIDE = ("r", "l")
ALL = ("r", "l", "u", "d")


WALK_STEP = P.WALK_FRAMES // 2   # frames of one step: the sequences "_1s" and "_2s"


def front_carry(d, fp, fill):
    """A front or back pose carrying a mug in each hand: held up before the chest, seen from
    behind held out beside the body."""
    if d == "u":
        fp.arms_up = (0.55, 0.55)
        fp.arms_out = (1.0, 1.0)
    else:
        fp.arms_up = (0.9, 0.9)
    fp.hold = {0: fill, 1: fill}
    return fp


def walk_seqs(fps_side, fps_front, carry=None, suffix=""):
    """The two steps of the walk cycle, each a sequence of WALK_STEP frames played at fps frames
    per second (the game restarts the cycle with the other step)."""
    out = []
    for half, sfx in ((0, "_1s"), (1, "_2s")):
        def frames(d, i, half=half):
            k = half * WALK_STEP + i
            if d in SIDE:
                return P.walk_pose(k, carry=carry)
            fp = P.front_walk(k)
            if carry:
                front_carry(d, fp, list(carry.values())[0])
            return fp
        out.append(S("walk", ALL, WALK_STEP, frames, fps_side, suffix=sfx + suffix))
    return out


def stand_seq(carry=None, suffix=""):
    def frames(d, i):
        if d in SIDE:
            return P.stand_pose(carry=carry)
        fp = P.front_stand()
        if carry:
            front_carry(d, fp, list(carry.values())[0])
        return fp
    return S("stand", ALL, 1, frames, 8, loop=True, suffix=suffix)


def throw_props(d, i):
    if i == 1:
        return {"take": ""}
    if i == 5:
        s = 1 if d == "r" else -1
        return {"doaction": "", "mugx": str(s * 30), "mugy": "-120", "landx": str(-s * 110),
                "landy": "-8", "miny": "-190"}
    return {}


def timed(name, keys, pose, fps=P.PACE_FPS, legs_still=False, held=False):
    """A side sequence of key poses held for their frames at fps (poses.Key); with held each key
    is one frame that lasts its hold."""
    frames, props, durations = P.expand(keys, held)
    s = S(name, SIDE, len(frames), lambda d, i: pose(frames[i]), fps,
          props=lambda d, i: props[i], legs_still=legs_still)
    s.durations = durations
    return s


def customer_seqs():
    seqs = walk_seqs(30, 30) + [stand_seq()]
    seqs.append(S("sitdown", SIDE, 9, lambda d, i: P.sitdown_pose(i), 12,
                  props=lambda d, i: dict({"chairpos": "%.2f" % P.CHAIRPOS[i]},
                                          **({"playsound": ""} if i == 6 else {}))))
    seqs.append(S("sit_idle", SIDE, 1, lambda d, i: P.seated(), 4, loop=True))
    for k in range(3):
        # only the arms move while he asks (poses.ASK_KEYS)
        seqs.append(timed("ask_%d" % k, P.ASK_KEYS[k], P.ask_pose, P.ASK_FPS, legs_still=True,
                          held=True))
    seqs.append(S("drink", SIDE, 8, lambda d, i: P.drink_pose(i, 8, 2, 6, "h"), 8,
                  props=lambda d, i: {"take": ""} if i == 2 else {"leave": ""} if i == 6 else {}))
    seqs.append(S("drink_fast", SIDE, 5, lambda d, i: P.drink_pose(i, 5, 1, 4, "h"), 10,
                  props=lambda d, i: {"take": ""} if i == 1 else {"leave": ""} if i == 4 else {}))
    seqs.append(S("throw", SIDE, 8, lambda d, i: P.throw_pose(i), 10, props=throw_props))
    seqs.append(timed("fight", P.FIGHT_KEYS, P.fight_pose))
    # the thief at the register: reaching in, grabbing the money again and again, pulling out
    seqs.append(timed("startsteal", P.STARTSTEAL_KEYS, P.thief_pose))
    seqs.append(timed("steal", P.STEAL_KEYS, P.thief_pose))
    seqs.append(timed("endsteal", P.ENDSTEAL_KEYS, P.thief_pose))
    return seqs


# ---------------------------------------------------------------- layers

# The layers' depths within one person ("zdelta", added to his depth). The torso, the first
# picture of the body's torso part, lies at his own depth: the game takes a torso at another depth
# for a person who has come to another row and places his whole body anew, marker and all, and a
# torso always off his depth would have it placed anew on every frame. A far arm lies behind the
# legs; the far side of a seated customer's body lies behind his chair's back rest (-8) and the
# table's back (-6); the chair's seat edge (+2) and the table's front (+3) cover his legs and body,
# a mug on the table (+5) his head, and his near arm reaches over them.
Z_PANTS, Z_BOOTS = -5, -4
Z_TORSO, Z_VEST, Z_BELT, Z_COLLAR = 0, 1, 2, 3
Z_SKIN, Z_HEAD, Z_HEADWEAR = 4, 5, 6
Z_ARM, Z_SLEEVE, Z_HELD = 7, 8, 9
# An arm on the far side lies this much deeper than on the near side.
Z_FAR = 16


class Layer:
    """One drawn layer: side(ctx, pose, arm) and front(ctx, fpose, side) drawers; arm layers are
    drawn once per arm. zdelta orders the layers of one character."""

    def __init__(self, key, side, front, arm=False, z=0, zfar=None, shadow=False, only=None,
                 legs=False):
        self.key = key
        self.side = side
        self.front = front
        self.arm = arm
        self.z = z
        self.zfar = zfar if zfar is not None else z - Z_FAR
        self.shadow = shadow
        self.only = only   # sequence names the layer has (None: all)
        self.legs = legs   # a layer of the body's legs part (trousers, boots, the shadow)


def render(layer, seq, d, i, arm_index):
    """The picture of one frame of one layer; arm_index 0 right arm, 1 left arm."""
    s, ctx = F.canvas()
    pose = seq.frames(d, i)
    if d in SIDE:
        # facing right the right arm is the near one; the left facing mirrors the right one
        if layer.arm:
            near = (arm_index == 0) == (d == "r")
            layer.side(ctx, pose, "near" if near else "far")
        else:
            layer.side(ctx, pose, None)
        if d == "l":
            s = F.mirrored(s)
    else:
        if layer.arm:
            # seen from the front the right arm is on the viewer's left
            side = (-1 if arm_index == 0 else 1) * (1 if d == "d" else -1)
            layer.front(ctx, pose, side, d == "u")
        else:
            layer.front(ctx, pose, None, d == "u")
    return s


def arm_near(layer_fn):
    return layer_fn


class Writer:
    """Writes a layer look's pictures and its include script."""

    def __init__(self, out_dir, dy):
        self.out_dir = out_dir
        self.dy = dy

    def write(self, inc_name, img_prefix, layer, seqs, remap_param=None, extra_seqs=(),
              variants=None):
        """variants(seq, d) -> extra sequence names that alias the sequence just written."""
        loads, insp, body = [], [], []
        by_hash = {}      # picture content -> its name
        mirrors = {}      # right-facing picture name -> the name of its mirror
        placed = {}       # picture name -> (its insertion point, its width)

        def picture(surf, name, dd):
            """The name of a picture with this content, written (and loaded) once, cut down to
            the pixels it shows; its insertion point keeps the anchor where it was."""
            surf.flush()
            key = (self.dy[dd], hashlib.md5(bytes(surf.get_data())).digest())
            if key not in by_hash:
                by_hash[key] = name
                cut, x0, y0 = art.trimmed(surf)
                cut.write_to_png(os.path.join(self.out_dir, name + ".png"))
                loads.append("load %s" % name)
                ins = (F.ANCHOR_X - x0, F.ANCHOR_Y + self.dy[dd] - y0)
                placed[name] = (ins, cut.get_width())
                insp.append("inspos %d %d %s" % (ins[0], ins[1], name))
            return by_hash[key]

        for seq in seqs:
            if layer.only is not None and seq.name + seq.suffix not in layer.only \
                    and seq.name not in layer.only:
                continue
            if seq.arms_only and not layer.arm:
                continue
            for d in seq.dirs:
                arms = (0, 1) if layer.arm else (None,)
                for a in arms:
                    code = ARM_CODES[d][a] if layer.arm else d
                    name = seq.seq_name(d, code)
                    body.append("seq %s fps %d%s" % (name, seq.fps, " loop" if seq.loop else ""))
                    if layer.arm and d in SIDE:
                        near = (a == 0) == (d == "r")
                        body.append("prop zdelta %d" % (layer.z if near else layer.zfar))
                    elif layer.arm and d == "u":
                        # seen from behind, the arms are beyond the body
                        body.append("prop zdelta %d" % layer.zfar)
                    else:
                        body.append("prop zdelta %d" % layer.z)
                    if layer.shadow:
                        body.append("prop isshadow 1")
                    for i in range(seq.frames_of(layer)):
                        img = "%s_%s_%d" % (img_prefix, name, i)
                        if d == "l":
                            # the mirror of the right-facing picture of the same pose (the other
                            # arm's), made at load time
                            right = picture(render(layer, seq, "r", i,
                                                   (1 - a) if layer.arm else a),
                                            "%s_%s_%d" % (img_prefix, seq.seq_name(
                                                "r", ARM_CODES["r"][1 - a] if layer.arm else "r"), i),
                                            "r")
                            if right not in mirrors:
                                mirrors[right] = right + "_m"
                                loads.append("clone %s %s" % (right, mirrors[right]))
                                loads.append("hflip %s" % mirrors[right])
                                # the anchor mirrored across the cut picture
                                (ix, iy), w = placed[right]
                                insp.append("inspos %d %d %s" % (w - ix, iy - self.dy["r"] + self.dy[d],
                                                                 mirrors[right]))
                            img = mirrors[right]
                        else:
                            img = picture(render(layer, seq, d, i, a), img, d)
                        body.append(seq.add_line(img, i, layer))
                        for k, v in sorted(seq.props(d, i).items()):
                            body.append("prop %s %s" % (k, v) if v != "" else "prop %s" % k)
                    extra = variants(seq, d, code) if variants is not None else []
                    if layer.arm and seq.name in ("drink", "drink_fast"):
                        # the drinking variants the mug's looks name (sips left, then one less)
                        extra = extra + [name + v for v in DRINK_VARIANTS]
                    if extra:
                        body.append("alias " + " ".join(extra))
                    if seq.name == "sitdown":
                        std = "standup_%s" % (code)
                        body.append("seq %s fps %d" % (std, seq.fps))
                        near = not (layer.arm and d in SIDE) or ((a == 0) == (d == "r"))
                        body.append("prop zdelta %d" % (layer.z if near else layer.zfar))
                        if layer.shadow:
                            body.append("prop isshadow 1")
                        body.append("copyseq %s reverse" % name)
        lines = ["# generated by tools/content/cast.py"] + loads
        if remap_param is not None:
            lines.append("(%d)" % remap_param)
        lines += insp + body + list(extra_seqs)
        with open(os.path.join(self.out_dir, inc_name), "w") as f:
            f.write("\n".join(lines) + "\n")


# ---------------------------------------------------------------- looks

PANTS = {"1": rgb("8a5a32"), "2": rgb("3f5a8c"), "4": rgb("6a6a5c"), "f": rgb("262228"),
         "w1": rgb("5a3a6a"), "w2": rgb("3f5a8c"), "w3": rgb("7a4a2a"), "w4": rgb("f0d8b8"),
         "w5": rgb("a02a3a")}
BOOTS = {"1": rgb("4a2c16"), "2": rgb("8a5a2a")}
SHIRTS = {"1": rgb("c8745e"), "2": rgb("3f8aa8"), "f": rgb("1e1c22"), "hs": rgb("b89a62"),
          "hl": rgb("4a4a58")}
VESTS = {"1": rgb("6a4020"), "2": rgb("3a6a40")}
NECKERCHIEF = {"1": rgb("e8d8a0"), "2": rgb("d8b040"), "f": rgb("f4f0e8"), "hs": rgb("d0a030"),
               "hl": rgb("b03028")}


def customer_layers(shirt, stripes=False, coat=False, sleeve=None, belly=0):
    def torso_side(ctx, pose, _):
        F.draw_torso(ctx, pose, shirt, belly=belly, coat=coat)
        if stripes:
            _stripes_side(ctx, pose, shirt)

    def torso_front(ctx, fp, _, back):
        F.front_torso(ctx, fp, shirt, belly=belly, coat=coat, back=back)

    return torso_side, torso_front


def _stripes_side(ctx, pose, colour):
    hip, neck = pose.hip, pose.neck()
    ctx.save()
    ctx.set_source_rgba(*F.shade(colour, 0.6), 0.8)
    ctx.set_line_width(1.5)
    for k in range(-8, 10, 5):
        ctx.move_to(hip[0] + k, hip[1] - 2)
        ctx.line_to(neck[0] + k * 0.9, neck[1] + 6)
    ctx.stroke()
    ctx.restore()


def L(key, side, front, **kw):
    return Layer(key, side, front, **kw)


def pant_layer(colour):
    return L("pant", lambda c, p, a: F.draw_legs(c, p, colour),
             lambda c, fp, s, b: F.front_legs(c, fp, colour), z=Z_PANTS, legs=True)


def boots_layer(colour):
    return L("botas", lambda c, p, a: F.draw_boots(c, p, colour),
             lambda c, fp, s, b: F.front_boots(c, fp, colour), z=Z_BOOTS, legs=True)


def torso_layer(shirt, stripes=False, coat=False, belly=0, star=False):
    def side(c, p, a):
        F.draw_torso(c, p, shirt, belly=belly, coat=coat)
        if stripes:
            _stripes_side(c, p, shirt)
        if star:
            _star(c, p.neck()[0] + 6, p.neck()[1] + 16)

    def front(c, fp, s, back):
        F.front_torso(c, fp, shirt, belly=belly, coat=coat, back=back)
        if star and not back:
            _star(c, -7, fp.neck()[1] + 16)
    return L("torso", side, front, z=Z_TORSO)


SACK = rgb("c8a46a")


def _sack(ctx, cx, cy, rx, ry, neck_x, neck_y):
    """The loot sack: a bulging bag gathered at the top and tied, with a dollar sign."""
    F.ellipse(ctx, cx, cy, rx, ry, SACK, grad=F.radial(cx, cy, max(rx, ry), SACK))
    F.poly(ctx, [(cx - 4, cy - ry + 2), (cx + 4, cy - ry + 2), (cx + 2, cy - ry - 5),
                 (cx - 2, cy - ry - 5)], SACK, line=1.3)
    F.stroke_path(ctx, [(cx, cy - ry - 4), (neck_x, neck_y + 3)], 3, F.shade(SACK, 0.7))
    ctx.save()
    ctx.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(min(rx, ry) * 1.2)
    ext = ctx.text_extents("$")
    ctx.move_to(cx - ext.width / 2 - ext.x_bearing, cy - ext.height / 2 - ext.y_bearing)
    ctx.set_source_rgb(*F.shade(SACK, 0.45))
    ctx.show_text("$")
    ctx.restore()


def thief_torso_layer():
    """The thief's striped dark shirt with the loot sack slung over his shoulder."""
    base = torso_layer(SHIRTS["hl"], stripes=True)

    def side(c, p, a):
        n = p.neck()
        _sack(c, n[0] - 15, n[1] + 16, 11, 14, n[0] - 2, n[1])
        base.side(c, p, a)

    def front(c, fp, s, back):
        ny = fp.neck()[1]
        if back:
            base.front(c, fp, s, back)
            _sack(c, 5, ny + 20, 13, 16, -4, ny)
        else:
            _sack(c, 13, ny + 6, 9, 11, 4, ny)
            base.front(c, fp, s, back)
    return L("torso", side, front, z=Z_TORSO)


def _star(ctx, x, y):
    from art import star_path, BRASS, fill_stroke
    star_path(ctx, x, y, 5.5, 2.4)
    fill_stroke(ctx, BRASS, line=1.2)


LEATHER = rgb("6a4020")
GUNMETAL = rgb("4a4a52")
BRASS_SHELL = rgb("d8b048")
DRESS_PINK = rgb("ec98b8")
SASH_PINK = rgb("c8507e")


def _gun_side(ctx, pose):
    """A gun belt slung low on the hips, the holstered revolver's grip at the near hip."""
    hip = pose.hip
    y = hip[1] - 2
    F.poly(ctx, [(hip[0] - 12, y - 5), (hip[0] + 12, y - 1), (hip[0] + 12, y + 4), (hip[0] - 12, y)],
           LEATHER, line=1.5)
    for k in range(5):
        F.ellipse(ctx, hip[0] - 9 + k * 4.5, y - 2 + k * 0.8, 1.1, 1.6, BRASS_SHELL, line=0.5)
    # the holster hanging from the belt, the grip curving up out of it
    hx = hip[0] + 3
    F.smooth(ctx, [(hx - 3, y + 1), (hx + 6, y + 2), (hx + 5, y + 19), (hx + 1, y + 21), (hx - 3, y + 17)],
             F.shade(LEATHER, 0.85), line=1.5, tension=0.25)
    F.smooth(ctx, [(hx - 2, y + 2), (hx + 3, y + 1), (hx - 1, y - 6), (hx - 5, y - 6)], GUNMETAL,
             line=1.3, tension=0.35)


def _gun_front(ctx, fp, back):
    hy, sx = fp.hip[1], fp.sway
    y = hy - 2
    hs = 1 if back else -1   # the holster's side as seen: his right hip
    F.poly(ctx, [(sx - 15, y - 4 + hs * 2), (sx + 15, y - 4 - hs * 2), (sx + 15, y + 1 - hs * 2),
                 (sx - 15, y + 1 + hs * 2)], LEATHER, line=1.5)
    hx = sx + hs * 16
    F.smooth(ctx, [(hx - 3.5, y - 1), (hx + 3.5, y - 1), (hx + 3, y + 18), (hx - 3, y + 18)],
             F.shade(LEATHER, 0.85), line=1.5, tension=0.25)
    F.smooth(ctx, [(hx - 2.5, y - 1), (hx + 2.5, y - 1), (hx + 2, y - 7), (hx - 2, y - 7)], GUNMETAL,
             line=1.2, tension=0.3)


def _bow_side(ctx, pose):
    hip = pose.hip
    bx, by = hip[0] - 12, hip[1] - 7
    for dy, size in ((-5, 8), (4, 7)):
        F.smooth(ctx, [(bx, by), (bx - size, by + dy - 3), (bx - size - 2, by + dy + 2)], SASH_PINK,
                 line=1.3, tension=0.4)
    F.tapered(ctx, [(bx - 1, by + 2), (bx - 6, by + 20)], [4, 3], SASH_PINK)
    F.ellipse(ctx, bx, by, 2.5, 2.5, SASH_PINK, line=1.2)


def lady_dress_layer():
    """The lady in pink's long dress over her legs, its sash tied in a big bow at her back: the
    only skirt among the guests."""
    def side(c, p, a):
        F.skirt_side(c, p, DRESS_PINK, below_knee=30, flare=16)
        hip = p.hip
        F.poly(c, [(hip[0] - 12, hip[1] - 10), (hip[0] + 12, hip[1] - 10), (hip[0] + 12, hip[1] - 4),
                   (hip[0] - 12, hip[1] - 4)], SASH_PINK, line=1.4)
        _bow_side(c, p)

    def front(c, fp, s, back):
        F.skirt_front(c, fp, DRESS_PINK, length=58, back=back, flare=24)
        hy, sx = fp.hip[1], fp.sway
        F.poly(c, [(sx - 14.5, hy - 10), (sx + 14.5, hy - 10), (sx + 14.5, hy - 4), (sx - 14.5, hy - 4)],
               SASH_PINK, line=1.4)
        if back:
            for e in (-1, 1):
                F.smooth(c, [(sx, hy - 7), (sx + e * 13, hy - 15), (sx + e * 14, hy - 1)], SASH_PINK,
                         line=1.3, tension=0.35)
                F.tapered(c, [(sx + e * 1, hy - 5), (sx + e * 6, hy + 20)], [4, 3], SASH_PINK)
            F.ellipse(c, sx, hy - 7, 3.5, 3.5, SASH_PINK, line=1.2)
    return L("cint", side, front, z=Z_BELT)


def vest_layer(colour):
    return L("chale", lambda c, p, a: F.draw_vest(c, p, colour),
             lambda c, fp, s, b: F.front_vest(c, fp, colour, back=b), z=Z_VEST)


def belt_layer(colour, buckle=(0.83, 0.64, 0.22)):
    return L("cint", lambda c, p, a: F.draw_belt(c, p, colour, buckle),
             lambda c, fp, s, b: F.front_belt(c, fp, colour, back=b, buckle=buckle), z=Z_BELT)


def collar_layer(colour, tie=None):
    return L("cuello", lambda c, p, a: F.draw_collar(c, p, colour, tie),
             lambda c, fp, s, b: F.front_collar(c, fp, colour, back=b, tie=tie), z=Z_COLLAR)


def skin_arm_layer(skin):
    return L("brazos", lambda c, p, a: F.draw_arm(c, p, a, skin),
             lambda c, fp, s, b: F.front_arm(c, fp, s, skin), arm=True, z=Z_ARM)


def sleeve_layer(colour, bare=0.0):
    return L("mangas", lambda c, p, a: F.draw_arm(c, p, a, None, sleeve=colour, hand=False,
                                                  bare_len=bare),
             lambda c, fp, s, b: F.front_arm(c, fp, s, None, sleeve=colour, hand=False),
             arm=True, z=Z_SLEEVE)


def _held(c, p, a):
    if a in p.hold:
        F.draw_held_mug(c, p, a, p.hold[a])


def _held_front(c, fp, s, b):
    i = 0 if s < 0 else 1
    if i in fp.hold:
        F.front_held_mug(c, fp, s, fp.hold[i])


def bottle_layer():
    return L("bottle", _held, _held_front, arm=True, z=Z_HELD,
             only={"drink", "drink_fast", "throw"})


def shadow_layer():
    return L("shadow", lambda c, p, a: F.draw_shadow(c, p, sitting=p.hip[1] > -50),
             lambda c, fp, s, b: F.front_shadow(c, fp), z=-20, shadow=True, legs=True)


# ---------------------------------------------------------------- heads

def head_layers_out(out_dir, seqs, dy):
    """Face, hair, whisker and hat pictures per facing, and the head and skin templates, which
    compose a head from them at load time by blitting."""
    for d in ("r", "u", "d"):   # the left facing is the right one mirrored at load time
        for t in range(1, 15):
            s, ctx = head_canvas(d)
            draw_face(ctx, d, SKINS[HEAD_SKIN[t]], t)
            if t == 14:
                # The strange guest has no hair, whiskers or brows to choose: his one head
                # picture is his whole face, and the game gives his head no skin layer.
                s.write_to_png(os.path.join(out_dir, "hh_%d_0_0_0_%s.png" % (t, d)))
                continue
            s.write_to_png(os.path.join(out_dir, "hf_%d_%s.png" % (t, d)))
            for b in range(3):
                for c in range(2):
                    for a in range(3):
                        s, ctx = head_canvas(d)
                        draw_hair(ctx, d, b, c, t)
                        draw_whiskers(ctx, d, a, t)
                        s.write_to_png(os.path.join(out_dir, "hh_%d_%d_%d_%d_%s.png" % (t, b, c, a, d)))
        for letter, kind in CUSTOMER_HATS.items():
            s, ctx = head_canvas(d)
            draw_hat(ctx, d, kind, 1)
            s.write_to_png(os.path.join(out_dir, "ht_%s_%s.png" % (letter, d)))
    head, skin = ["# generated by tools/content/cast.py: (0) head type, (1) hair, (2) brows, "
                  "(3) whiskers, (4) hat letter or -"], ["# generated by tools/content/cast.py: "
                                                         "(5) head type"]
    for d in ALL:
        img = "hh_(0)_(1)_(2)_(3)_%s" % d
        sk = "hf_(5)_%s" % d
        if d == "l":
            head += mirror_lines(img.replace("_l", "_r"), img)
            skin += mirror_lines(sk.replace("_l", "_r"), sk)
        else:
            head.append("load %s" % img)
            head.append("if != (4) -")
            head.append("load ht_(4)_%s" % d)
            head.append("blit %s ht_(4)_%s" % (img, d))
            head.append("endif")
            skin.append("load %s" % sk)
        head += head_seqs(img, d, seqs, dy, Z_HEAD)
        skin += head_seqs(sk, d, seqs, dy, Z_SKIN)
    _write(out_dir, "hx_head.template", head)
    _write(out_dir, "hx_skin.template", skin)


def mirror_lines(right, left):
    """Script lines that make the left-facing picture as the mirror of the right-facing one."""
    return ["clone %s %s" % (right, left), "hflip %s" % left]


def neck_at(seq, d, i):
    """Where the neck of frame i of the sequence is in facing d, from the figure's anchor."""
    pose = seq.frames("r" if d == "l" else d, i)
    x, y = pose.neck()
    return (-x if d == "l" else x), y


def head_seqs(img, d, seqs, dy, z):
    """The head's sequences in facing d: every body sequence of that facing, frame by frame, the
    head picture placed on the frame's neck. Each neck position is a copy of the picture (its
    pixels shared) with its own insertion point, so the head follows the body in every frame
    wherever the game places the body's sprites; sitting down and standing up need no further
    head offsets."""
    lines, body = [], []
    copies = {}

    def copy_for(neck):
        x = NECK_X - int(round(neck[0]))
        y = NECK_Y - int(round(neck[1])) + dy[d]
        if (x, y) not in copies:
            name = "%s_%d_%d" % (img, x, y)
            copies[(x, y)] = name
            lines.append("clone %s %s" % (img, name))
            lines.append("inspos %d %d %s" % (x, y, name))
        return copies[(x, y)]

    for seq in seqs:
        if d not in seq.dirs:
            continue
        name = seq.seq_name(d)
        body.append("seq %s fps %d%s" % (name, seq.fps, " loop" if seq.loop else ""))
        body.append("prop zdelta %d" % z)
        for i in range(seq.n):
            body.append(seq.add_line(copy_for(neck_at(seq, d, i)), i))
        if seq.name == "sitdown":
            body.append("seq standup_%s fps %d" % (d, seq.fps))
            body.append("prop zdelta %d" % z)
            body.append("copyseq %s reverse" % name)
    return lines + body


def _write(out_dir, name, lines):
    with open(os.path.join(out_dir, name), "w") as f:
        f.write("\n".join(lines) + "\n")


# ---------------------------------------------------------------- the groups

def customers(out_dir):
    seqs = customer_seqs()
    w = Writer(out_dir, CUSTOMER_DY)
    # trousers "c" with the colour instruction (1)
    for c in ("1", "2", "4", "f"):
        w.write("hx_pant_%s.inc" % c, "hp%s" % c, pant_layer(PANTS[c]), seqs, remap_param=1)
    for c in ("1", "2"):
        w.write("hx_botas_%s.inc" % c, "hb%s" % c, boots_layer(BOOTS[c]), seqs, remap_param=1)
    # torso, collar and sleeves: shirt a, look b, colour instruction (2)
    looks = {("1", "1"): (SHIRTS["1"], False), ("2", "1"): (SHIRTS["2"], False),
             ("1", "2"): (SHIRTS["1"], True), ("2", "2"): (SHIRTS["2"], True)}
    for (a, b), (shirt, stripes) in looks.items():
        w.write("hx_torso_%s_%s.inc" % (a, b), "ht%s%s" % (a, b),
                torso_layer(shirt, stripes=stripes, belly=4 if a == "2" else 0), seqs, remap_param=2)
        w.write("hx_cuello_%s_%s.inc" % (a, b), "hc%s%s" % (a, b),
                collar_layer(NECKERCHIEF[b], tie=None), seqs, remap_param=2)
        w.write("hx_mangas_%s_%s.inc" % (a, b), "hm%s%s" % (a, b),
                sleeve_layer(shirt, bare=0.35 if b == "2" else 0.0), seqs, remap_param=2)
    # the undertaker: black coat with a white collar and a black tie
    w.write("hx_torso_f_x.inc", "htfx", undertaker_layer(), seqs, remap_param=2)
    w.write("hx_cuello_f_x.inc", "hcfx", collar_layer(NECKERCHIEF["f"], tie=SHIRTS["f"]), seqs,
            remap_param=2)
    w.write("hx_mangas_f_x.inc", "hmfx", sleeve_layer(SHIRTS["f"]), seqs, remap_param=2)
    # vests: "d" look, "c" variant, colour instruction (2)
    for d in ("1", "2"):
        for c in ("1", "2"):
            col = VESTS[d] if c == "1" else F.shade(VESTS[d], 0.75)
            w.write("hx_chale_%s_%s.inc" % (d, c), "hv%s%s" % (d, c), vest_layer(col), seqs,
                    remap_param=2)
    # bare arms by skin ("1".."5", "i" the special customer) and look ("1", "2")
    for sk in ("1", "2", "3", "4", "5", "i"):
        skin = SKINS["99" if sk == "i" else sk]
        w.write("hx_brazos_%s.inc" % sk, "ha%s" % sk, skin_arm_layer(skin), seqs)
    # whole animations
    w.write("hx_cint.anim", "hxc", belt_layer(rgb("2a1e16")), seqs)
    w.write("hr_cint.anim", "hrc", lady_dress_layer(), seqs)
    w.write("hl_cint.anim", "hlc", belt_layer(rgb("8a7a5a"), buckle=rgb("a0a0a0")), seqs)
    w.write("hx_bottle.anim", "hxm", bottle_layer(), seqs)
    # the heroine shares the shadow: it also has her step of stopping a fight
    import dolly
    w.write("hx_shadow.anim", "hxs", shadow_layer(), seqs + [dolly.body_seqs()[-1]])
    # the sheriff: tan shirt with the star, wide hat on his own head
    w.write("hs_torso.anim", "hst", sheriff_layer(), seqs)
    w.write("hs_cuello.anim", "hsc", collar_layer(NECKERCHIEF["hs"]), seqs)
    w.write("hs_mangas.anim", "hsm", sleeve_layer(SHIRTS["hs"]), seqs)
    # the thief: striped dark shirt and the loot sack, black mask, flat black hat
    w.write("hl_torso.anim", "hlt", thief_torso_layer(), seqs)
    w.write("hl_cuello.anim", "hlk", collar_layer(SHIRTS["hl"]), seqs)
    w.write("hl_mangas.anim", "hlm", sleeve_layer(SHIRTS["hl"]), seqs)
    head_layers_out(out_dir, seqs, CUSTOMER_DY)
    thief_head(out_dir, seqs)
    # The game moves a sitting customer's head by this table on each frame of sitting down and
    # standing up; the head's own frames already sit on the neck, so it moves it by nothing.
    with open(os.path.join(out_dir, "head_sit_offsets.txt"), "w") as f:
        f.write("0 0\n" * 9)


def sheriff_layer():
    """The sheriff's torso carries his head: moustache and a wide white hat."""
    base = torso_layer(SHIRTS["hs"], star=True, belly=3)

    def side(c, p, a):
        base.side(c, p, a)
        _gun_side(c, p)
        _own_head(c, p.neck(), "r", "sheriff", 1, 1, "sheriff")

    def front(c, fp, s, back):
        base.front(c, fp, s, back)
        _gun_front(c, fp, back)
        _own_head(c, fp.neck(), "u" if back else "d", "sheriff", 1, 1, "sheriff")
    return L("torso", side, front, z=Z_TORSO)


def undertaker_layer():
    """The undertaker's long black coat carries his white collar, black tie and his own head
    under a black top hat (the level gives him no head or collar of their own)."""
    base = torso_layer(SHIRTS["f"], coat=True)

    def side(c, p, a):
        base.side(c, p, a)
        F.draw_collar(c, p, NECKERCHIEF["f"], SHIRTS["f"])
        _own_head(c, p.neck(), "r", "undertaker", 1, 0, "stovepipe")

    def front(c, fp, s, back):
        base.front(c, fp, s, back)
        F.front_collar(c, fp, NECKERCHIEF["f"], back=back, tie=SHIRTS["f"])
        _own_head(c, fp.neck(), "u" if back else "d", "undertaker", 1, 0,
                  "stovepipe")
    return L("torso", side, front, z=Z_TORSO)


def _own_head(ctx, neck, d, htype, hair, whisk, hat, skin=None):
    ctx.save()
    ctx.translate(neck[0], neck[1])
    draw_face(ctx, d, SKINS[skin or HEAD_SKIN[htype]], htype)
    draw_hair(ctx, d, hair, 1, htype)
    draw_whiskers(ctx, d, whisk, htype)
    draw_hat(ctx, d, hat, htype)
    ctx.restore()


def thief_head(out_dir, seqs):
    """The thief's flat black hat and black mask, drawn over his head."""
    for key, fn in (("hl_hat", lambda c, d: draw_hat(c, d, "thief", 1)), ("hl_panu", _mask)):
        lines = ["# generated by tools/content/cast.py"]
        for d in ALL:
            img = "%s_%s" % (key, d)
            if d == "l":
                lines += mirror_lines("%s_r" % key, img)
            else:
                s, ctx = head_canvas(d)
                fn(ctx, d)
                s.write_to_png(os.path.join(out_dir, img + ".png"))
                lines.append("load %s" % img)
            lines += head_seqs(img, d, seqs, CUSTOMER_DY, Z_HEADWEAR)
        _write(out_dir, key + ".anim", lines)


def _mask(ctx, d):
    draw_mask(ctx, d, 1)


def generate(out_dir, src_dir, args):
    group = args[0] if args else "customers"
    if group == "customers":
        customers(out_dir)
    elif group == "dolly":
        import dolly
        dolly.generate(out_dir)
    else:
        raise SystemExit("cast: unknown group %s" % group)
