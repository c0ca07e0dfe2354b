"""The cast's heads: faces, hair, whiskers and hats in the three drawn facings (right, up from
behind, down from the front; the left facing is the right one mirrored).

A head is drawn around its neck point (0, 0), the joint with the torso's neck; the face above it.
Every head type has the same height, so that one hat picture fits them all; the types differ in
width, jaw, chin, nose, skin and the colour of their hair. The layers the game stacks: the face
(skin layer: skull, ears, eyes, nose, mouth, the neck), then the hair with brows and whiskers,
with the hat drawn onto it.

The wanted man is known by his face alone, so every field of a look shows at a glance, bare
headed, from the side and from the front (content.wanted_faces counts it): the head type by its
hair colour (the types of one skin each have their own) and skin, the whiskers by a full
moustache or a beard, the hair by bald, short or long (long falls past the jaw and the nape), the
bushy brows dark and thick low over the eyes, where thin ones are a fine arch.

Seen from behind a head shows its hair (or a bald man's fringe and the shine of his scalp), its
ears and the nape of the neck; a beard only shows as a tuft beyond the jaw on either side.
"""

import math

import cairo

import figure as F
from art import rgb

HEAD_W, HEAD_H = 80, 100
NECK_X, NECK_Y = 40, 90     # the neck point inside a head picture
HEAD_RY = 18.5              # half the skull's height, the same for every type
NECK_LEN = 4                # from the neck point to the skull's lower edge

SKINS = {"1": rgb("f3cba3"), "2": rgb("e0a878"), "3": rgb("b67d50"), "4": rgb("8a5a36"),
         "5": rgb("fde6d2"), "99": rgb("b8d890")}
HEAD_SKIN = {1: "1", 2: "1", 3: "2", 4: "5", 5: "1", 6: "1", 7: "3", 8: "2", 9: "1", 10: "4",
             11: "1", 12: "1", 13: "5", 14: "99"}
# Hair colours, each far enough from the others to tell apart at a glance on a small head.
HAIR = {"black": rgb("241a14"), "brown": rgb("5a3418"), "auburn": rgb("9a4a22"),
        "ginger": rgb("c87a3a"), "blond": rgb("d8b878"), "grey": rgb("a8a49c"),
        "white": rgb("e8e4dc")}
# Every head type has its own hair colour, and the types of one skin each a different one: the
# wanted man on the poster is known by his face, and a head of another type must not wear it.
HEAD_HAIR = {1: "brown", 2: "black", 3: "black", 4: "ginger", 5: "auburn", 6: "ginger", 7: "black",
             8: "brown", 9: "blond", 10: "black", 11: "grey", 12: "white", 13: "blond"}
EYE_WHITE = rgb("fbf7ee")
PUPIL = rgb("1e140c")
LIPS = rgb("8a3a2a")
BLUSH = rgb("e07a6a")


class Shape:
    """The build of a head type: half width, chin (how far it juts), nose size, jaw width."""

    def __init__(self, rx, chin, nose, jaw):
        self.rx = rx
        self.ry = HEAD_RY
        self.chin = chin
        self.nose = nose
        self.jaw = jaw

    @property
    def cy(self):
        return -NECK_LEN - self.ry


# head types 1..13 the customers', 14 the special customer's
SHAPES = {1: Shape(15.5, 1, 1.0, 0.9), 2: Shape(16.5, 2, 1.4, 1.0), 3: Shape(15.0, 0, 0.8, 0.85),
          4: Shape(17.0, 1, 1.2, 1.05), 5: Shape(15.0, 0, 0.7, 0.8), 6: Shape(16.0, 3, 1.6, 1.0),
          7: Shape(16.5, 1, 1.1, 1.0), 8: Shape(17.5, 2, 1.5, 1.1), 9: Shape(15.5, 0, 1.2, 0.9),
          10: Shape(16.0, 1, 1.0, 0.95), 11: Shape(15.0, 2, 1.8, 0.85), 12: Shape(16.5, 0, 1.3, 1.0),
          13: Shape(16.0, 1, 0.9, 0.95), 14: Shape(17.0, 0, 0.5, 0.85)}
# kept for the pictures that draw heads of their own from the type's width
HEAD_SHAPE = {t: (s.rx, s.ry, s.nose) for t, s in SHAPES.items()}


def head_canvas(d=None):
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, HEAD_W, HEAD_H)
    ctx = cairo.Context(s)
    ctx.set_antialias(cairo.ANTIALIAS_GOOD)
    ctx.translate(NECK_X, NECK_Y)
    return s, ctx


def _eye(ctx, x, y, look=1.0, size=1.0):
    F.ellipse(ctx, x, y, 2.9 * size, 3.6 * size, EYE_WHITE, line=1.2)
    F.ellipse(ctx, x + 1.1 * look * size, y + 0.4, 1.6 * size, 2.1 * size, PUPIL, line=0)
    ctx.arc(x + 1.4 * look * size - 0.6, y - 0.6, 0.6 * size, 0, 2 * math.pi)
    ctx.set_source_rgb(1, 1, 1)
    ctx.fill()


def _neck(ctx, skin, front=False):
    F.tapered(ctx, [(0, 3), (0, -NECK_LEN - 5)], [13, 12], F.shade(skin, 0.9))
    if front:
        F.line(ctx, [(-2.5, -2), (0, -0.5), (2.5, -2)], 0.9, F.shade(skin, 0.6), 0.6)


def _face_side(ctx, skin, s, htype):
    rx, ry, cy = s.rx, s.ry, s.cy
    _neck(ctx, skin)
    pts = [(-rx * 0.25, cy - ry), (rx * 0.45, cy - ry * 0.93), (rx * 0.92, cy - ry * 0.5),
           (rx + 0.5, cy - ry * 0.1), (rx * 0.98, cy + ry * 0.3),
           (rx * 0.78 + s.chin, cy + ry * 0.72), (rx * 0.45 + s.chin * 0.5, cy + ry * 0.92),
           (rx * 0.05, cy + ry * 0.88 * s.jaw), (-rx * 0.55, cy + ry * 0.62),
           (-rx, cy + ry * 0.05), (-rx * 0.85, cy - ry * 0.62)]
    F.smooth(ctx, pts, skin, grad=F.radial(rx * 0.2, cy, ry * 1.1, skin), tension=0.55)
    # the cheek's blush and the ear
    F.ellipse(ctx, rx * 0.35, cy + ry * 0.3, 4.0, 2.8, F.mix(skin, BLUSH, 0.35), line=0)
    F.ellipse(ctx, -rx * 0.18, cy + ry * 0.08, 3.6, 5.2, F.shade(skin, 0.92), line=1.3)
    F.line(ctx, [(-rx * 0.18 + 1.2, cy + ry * 0.08 - 2.5), (-rx * 0.18 - 1.0, cy + ry * 0.08),
                 (-rx * 0.18 + 1.2, cy + ry * 0.08 + 2.5)], 1.0, F.shade(skin, 0.55), 0.8)
    if htype == 14:
        _strange_side(ctx, skin, s)
        return
    # the eye, looking ahead, and the nose, big and round
    _eye(ctx, rx * 0.55, cy - ry * 0.12)
    nx, ny = rx + 1.5 + s.nose * 1.2, cy + ry * 0.12
    F.ellipse(ctx, nx, ny, 3.0 + s.nose * 1.2, 3.4 + s.nose * 0.7, F.mix(skin, BLUSH, 0.15),
              line=1.4, grad=F.radial(nx, ny, 4 + s.nose, F.mix(skin, BLUSH, 0.15)))
    # the mouth, a small smile
    F.line(ctx, [(rx * 0.62, cy + ry * 0.52), (rx * 0.82, cy + ry * 0.55), (rx * 0.94, cy + ry * 0.48)],
           1.3, LIPS)


def _face_front(ctx, skin, s, htype):
    rx, ry, cy = s.rx, s.ry, s.cy
    _neck(ctx, skin, front=True)
    for e in (-1, 1):   # ears
        F.ellipse(ctx, e * (rx - 0.5), cy + ry * 0.08, 3.2, 5.2, F.shade(skin, 0.92), line=1.3)
    jw = rx * 0.72 * s.jaw
    pts = [(0, cy - ry), (rx * 0.8, cy - ry * 0.78), (rx, cy - ry * 0.1), (rx * 0.92, cy + ry * 0.38),
           (jw, cy + ry * 0.78), (0, cy + ry + s.chin * 0.4), (-jw, cy + ry * 0.78),
           (-rx * 0.92, cy + ry * 0.38), (-rx, cy - ry * 0.1), (-rx * 0.8, cy - ry * 0.78)]
    F.smooth(ctx, pts, skin, grad=F.radial(0, cy, ry * 1.1, skin), tension=0.55)
    for e in (-1, 1):
        F.ellipse(ctx, e * rx * 0.55, cy + ry * 0.32, 3.6, 2.6, F.mix(skin, BLUSH, 0.35), line=0)
    if htype == 14:
        _strange_front(ctx, skin, s)
        return
    for e in (-1, 1):
        _eye(ctx, e * rx * 0.36, cy - ry * 0.1, look=0.0)
    ny = cy + ry * 0.2
    F.ellipse(ctx, 0, ny, 3.0 + s.nose * 0.9, 3.6 + s.nose * 0.6, F.mix(skin, BLUSH, 0.15),
              line=1.4, grad=F.radial(0, ny, 4 + s.nose, F.mix(skin, BLUSH, 0.15)))
    ctx.new_path()
    ctx.arc(0, cy + ry * 0.4, 5.0, math.radians(30), math.radians(150))
    ctx.set_source_rgb(*LIPS)
    ctx.set_line_width(1.3)
    ctx.stroke()


def _face_back(ctx, skin, s):
    rx, ry, cy = s.rx, s.ry, s.cy
    _neck(ctx, skin)
    # the ears stand out on either side, their backs in shade
    for e in (-1, 1):
        F.ellipse(ctx, e * (rx + 0.6), cy + ry * 0.1, 3.4, 5.4, F.shade(skin, 0.88), line=1.3)
        F.line(ctx, [(e * (rx + 2.2), cy + ry * 0.1 - 3), (e * (rx + 2.6), cy + ry * 0.1 + 2)], 0.9,
               F.shade(skin, 0.6), 0.6)
    pts = [(0, cy - ry), (rx * 0.82, cy - ry * 0.75), (rx, cy - ry * 0.05), (rx * 0.85, cy + ry * 0.5),
           (rx * 0.45, cy + ry * 0.85), (0, cy + ry * 0.92), (-rx * 0.45, cy + ry * 0.85),
           (-rx * 0.85, cy + ry * 0.5), (-rx, cy - ry * 0.05), (-rx * 0.82, cy - ry * 0.75)]
    F.smooth(ctx, pts, skin, grad=F.radial(-rx * 0.2, cy - ry * 0.2, ry * 1.1, skin), tension=0.55)
    # the nape's crease
    F.line(ctx, [(-4, cy + ry * 0.95), (0, cy + ry * 0.98), (4, cy + ry * 0.95)], 1.0,
           F.shade(skin, 0.6), 0.7)


def _strange_side(ctx, skin, s):
    """The special customer's face: no nose to speak of, a huge dark eye."""
    rx, ry, cy = s.rx, s.ry, s.cy
    F.ellipse(ctx, rx * 0.55, cy - ry * 0.1, 5.5, 7.0, PUPIL, line=1.3)
    ctx.arc(rx * 0.55 + 1.8, cy - ry * 0.1 - 2.5, 1.6, 0, 2 * math.pi)
    ctx.set_source_rgb(1, 1, 1)
    ctx.fill()
    F.line(ctx, [(rx * 0.55, cy + ry * 0.55), (rx * 0.85, cy + ry * 0.5)], 1.3, LIPS)


def _strange_front(ctx, skin, s):
    rx, ry, cy = s.rx, s.ry, s.cy
    for e in (-1, 1):
        F.ellipse(ctx, e * rx * 0.42, cy - ry * 0.05, 5.0, 6.8, PUPIL, line=1.3)
        ctx.arc(e * rx * 0.42 + 1.6, cy - ry * 0.05 - 2.5, 1.5, 0, 2 * math.pi)
        ctx.set_source_rgb(1, 1, 1)
        ctx.fill()
    F.line(ctx, [(-3.5, cy + ry * 0.5), (0, cy + ry * 0.56), (3.5, cy + ry * 0.5)], 1.3, LIPS)


def _antennae(ctx, d, s, skin):
    """The special customer's two feelers: they rise from his crown and bend out to either side,
    their knobs beside the top of his head, under the foot of a waiting customer's "!" (which
    stands over them as over a hat) and out from under the crown of any hat he wears."""
    rx, ry, cy = s.rx, s.ry, s.cy
    top = cy - ry
    # base, bend and tip of each feeler: out to the sides from the front and the back, one
    # forward and one back from the side
    if d == "r":
        feelers = [((-rx * 0.2, cy - ry * 0.8), (-rx * 0.6, top - 3.5), (-rx - 4, top + 0.5)),
                   ((rx * 0.25, cy - ry * 0.8), (rx * 0.6, top - 3.5), (rx + 4, top - 0.5))]
    else:
        feelers = [((e * rx * 0.3, cy - ry * 0.8), (e * rx * 0.62, top - 3.5),
                    (e * (rx + 5), top + 0.5)) for e in (-1, 1)]
    for base, bend, tip in feelers:
        F.stroke_path(ctx, [base, bend, tip], 2.2, F.shade(skin, 0.8))
        F.ellipse(ctx, tip[0], tip[1], 3.0, 3.0, rgb("e86a8a"), line=1.3,
                  grad=F.radial(tip[0], tip[1], 3.0, rgb("e86a8a")))


def draw_face(ctx, d, skin, htype):
    """The skin layer of a head: face, ears, eyes, nose and mouth, and the neck."""
    s = SHAPES.get(htype, SHAPES[1])
    if htype == 14:
        _antennae(ctx, "r" if d in ("r", "l") else d, s, skin)
    if d in ("r", "l"):
        _face_side(ctx, skin, s, htype)
    elif d == "d":
        _face_front(ctx, skin, s, htype)
    else:
        _face_back(ctx, skin, s)


def hair_colour(htype, style=None):
    """The colour of the type's hair, brows and whiskers, whatever their style."""
    return HAIR[HEAD_HAIR.get(htype, "brown")]


def draw_hair(ctx, d, style, bushy, htype):
    """Hair style 0 bald (a fringe round the back, the scalp shining), 1 short, 2 long to the
    nape; bushy: thick eyebrows. The strange guest (type 14) has no hair at all."""
    if htype == 14:
        return
    s = SHAPES.get(htype, SHAPES[1])
    rx, ry, cy = s.rx, s.ry, s.cy
    col = hair_colour(htype, style)
    dark = F.shade(col, 0.7)
    if d in ("r", "l"):
        if style == 0:
            # the fringe from the temple round the back of the head, under the scalp's shine
            F.smooth(ctx, [(-rx * 0.05, cy - ry * 0.12), (-rx * 0.6, cy - ry * 0.3), (-rx * 1.02, cy),
                           (-rx * 0.8, cy + ry * 0.5), (-rx * 0.45, cy + ry * 0.55),
                           (-rx * 0.55, cy + ry * 0.15), (-rx * 0.2, cy + ry * 0.02)], col, line=1.3)
            F.ellipse(ctx, rx * 0.1, cy - ry * 0.72, 5.5, 2.2, (1, 1, 1), line=0)
        else:
            # long hair falls past the nape and over the collar, short hair ends at the nape
            low = ry * (1.08 if style == 2 else 0.35)
            back = rx * (1.12 if style == 2 else 0.98)
            F.smooth(ctx, [(rx * 0.62, cy - ry * 0.85), (rx * 0.2, cy - ry * 1.08), (-rx * 0.6, cy - ry * 0.95),
                           (-rx * 1.06, cy - ry * 0.2), (-back, cy + low), (-rx * 0.5, cy + low + 2),
                           (-rx * 0.38, cy + ry * 0.28), (-rx * 0.05, cy - ry * 0.05),
                           (rx * 0.1, cy + ry * 0.2), (rx * 0.3, cy - ry * 0.56), (rx * 0.72, cy - ry * 0.68)],
                     col, line=1.4, grad=F.radial(-rx * 0.2, cy - ry * 0.6, ry, col), tension=0.45)
            for k in range(3):
                F.line(ctx, [(-rx * (0.1 + 0.25 * k), cy - ry * 0.85), (-rx * (0.35 + 0.25 * k), cy - ry * 0.3)],
                       1.0, dark, 0.7)
        _brows(ctx, d, s, col, bushy)
    elif d == "d":
        if style == 0:
            for e in (-1, 1):
                F.smooth(ctx, [(e * rx * 0.8, cy - ry * 0.3), (e * (rx + 1.2), cy - ry * 0.05),
                               (e * (rx + 0.8), cy + ry * 0.3), (e * rx * 0.86, cy + ry * 0.1)], col, line=1.2)
            F.ellipse(ctx, -rx * 0.3, cy - ry * 0.75, 5.0, 2.4, (1, 1, 1), line=0)
        else:
            low = ry * (0.98 if style == 2 else 0.05)
            out = rx * (1.14 if style == 2 else 1.05)
            F.smooth(ctx, [(0, cy - ry * 1.08), (rx * 0.85, cy - ry * 0.85), (rx * 1.08, cy - ry * 0.1),
                           (out, cy + low), (rx * 0.88, cy + low * 0.5), (rx * 0.82, cy - ry * 0.45),
                           (rx * 0.3, cy - ry * 0.58), (0, cy - ry * 0.48), (-rx * 0.35, cy - ry * 0.62),
                           (-rx * 0.82, cy - ry * 0.45), (-rx * 0.88, cy + low * 0.5), (-out, cy + low),
                           (-rx * 1.08, cy - ry * 0.1), (-rx * 0.85, cy - ry * 0.85)],
                     col, line=1.4, grad=F.radial(0, cy - ry * 0.7, ry, col), tension=0.4)
        _brows(ctx, d, s, col, bushy)
    else:
        if style == 0:
            # from behind: the fringe runs round the back of the head from ear to ear, down to
            # the nape, under the scalp's shine
            F.smooth(ctx, [(-rx * 1.03, cy - ry * 0.15), (-rx * 0.55, cy + ry * 0.12), (0, cy + ry * 0.2),
                           (rx * 0.55, cy + ry * 0.12), (rx * 1.03, cy - ry * 0.15), (rx * 0.98, cy + ry * 0.4),
                           (rx * 0.5, cy + ry * 0.88), (0, cy + ry * 0.97), (-rx * 0.5, cy + ry * 0.88),
                           (-rx * 0.98, cy + ry * 0.4)],
                     col, line=1.3, grad=F.radial(0, cy + ry * 0.5, ry * 0.9, col), tension=0.4)
            for x in (-0.7, -0.35, 0.0, 0.35, 0.7):
                top = cy + ry * (0.22 + 0.1 * (1 - abs(x)) - 0.2 * abs(x))
                F.line(ctx, [(rx * x, top + 1.5), (rx * x * 0.9, top + ry * 0.42)], 1.0, dark, 0.6)
            F.ellipse(ctx, -rx * 0.25, cy - ry * 0.5, 6.0, 3.0, (1, 1, 1), line=0)
        else:
            # down to the nape: short hair tapers into the neck, long hair falls over it
            low = ry * (1.12 if style == 2 else 0.97)
            side = ry * (0.8 if style == 2 else 0.45)
            F.smooth(ctx, [(0, cy - ry * 1.06), (rx * 0.86, cy - ry * 0.8), (rx * 1.06, cy - ry * 0.1),
                           (rx * 1.0, cy + side), (rx * 0.55, cy + low - 1.5), (0, cy + low + 1.0),
                           (-rx * 0.55, cy + low - 1.5), (-rx * 1.0, cy + side), (-rx * 1.06, cy - ry * 0.1),
                           (-rx * 0.86, cy - ry * 0.8)],
                     col, line=1.4, grad=F.radial(-rx * 0.2, cy - ry * 0.5, ry * 1.1, col), tension=0.45)
            # the crown's whorl and strands down the back
            F.line(ctx, [(-2, cy - ry * 0.55), (1, cy - ry * 0.65), (3, cy - ry * 0.5)], 1.0, dark, 0.8)
            for x in (-0.55, -0.2, 0.2, 0.55):
                F.line(ctx, [(rx * x * 0.8, cy - ry * 0.3), (rx * x, cy + low * 0.85)], 1.0, dark, 0.6)


def _brows(ctx, d, s, col, bushy):
    """The brows over the eyes, under the hair line: thin and arched, or bushy: thick, dark and
    shaggy, jutting and drawn low over the eyes, so that a bushy-browed man glowers."""
    rx, ry, cy = s.rx, s.ry, s.cy
    dark = F.shade(col, 0.5)
    side = d in ("r", "l")
    if side:
        spans = [(rx * 0.12, rx * 1.03, 1)]
    else:
        spans = [(rx * 0.06, rx * 0.74, 1), (-rx * 0.06, -rx * 0.74, -1)]
    for x0, x1, e in spans:
        w = x1 - x0
        if not bushy:
            F.line(ctx, [(x0 + w * 0.3, cy - ry * 0.38), (x0 + w * 0.55, cy - ry * 0.46),
                         (x0 + w * 0.8, cy - ry * 0.41)], 1.3, F.shade(col, 0.8))
            continue
        top, low = cy - ry * 0.58, cy - ry * 0.2
        # a ragged lower edge, hairs hanging over the eye
        under = [(x0 + w * k, low + (0.8 if i % 2 else -0.6))
                 for i, k in enumerate((0.85, 0.7, 0.55, 0.4, 0.25))]
        F.smooth(ctx, [(x0, low - 1), (x0 + w * 0.25, top + 1.5), (x0 + w * 0.6, top), (x1, top + 2.5),
                       (x1 - w * 0.02, low - 0.5)] + under, dark, line=1.1, tension=0.3)
        # the hairs sticking out at the top
        for k in (0.3, 0.55, 0.8):
            x = x0 + w * k
            F.line(ctx, [(x - 1.0 * e, top + 2.0), (x + 0.6 * e, top - 0.6)], 0.9, dark)


def draw_whiskers(ctx, d, kind, htype):
    """Whiskers 0 none, 1 a moustache, 2 a beard along the jaw with the moustache; the mouth and
    the eyes stay free. From behind only a beard shows, as a tuft beyond each cheek."""
    if kind == 0 or htype == 14:
        return
    s = SHAPES.get(htype, SHAPES[1])
    rx, ry, cy = s.rx, s.ry, s.cy
    col = hair_colour(htype, 1)
    if d in ("r", "l"):
        if kind == 2:
            F.smooth(ctx, [(-rx * 0.05, cy + ry * 0.2), (rx * 0.3, cy + ry * 0.5), (rx * 0.55, cy + ry * 0.66),
                           (rx * 0.95 + s.chin, cy + ry * 0.7), (rx * 0.85 + s.chin, cy + ry * 1.12),
                           (rx * 0.3, cy + ry * 1.15), (-rx * 0.35, cy + ry * 0.75)],
                     col, line=1.3, grad=F.radial(rx * 0.3, cy + ry * 0.8, ry * 0.6, col), tension=0.45)
        mx = rx + 1.0 + s.nose * 0.6
        # a full moustache over the mouth, its end drooping past the corner of the mouth
        F.smooth(ctx, [(mx - 9, cy + ry * 0.3), (mx - 1, cy + ry * 0.25), (mx + 3, cy + ry * 0.4),
                       (mx + 1.5, cy + ry * 0.6), (mx - 4, cy + ry * 0.54), (mx - 8, cy + ry * 0.78),
                       (mx - 11, cy + ry * 0.62)],
                 col, line=1.2, tension=0.45)
    elif d == "d":
        if kind == 2:
            jw = rx * 0.8 * s.jaw
            F.smooth(ctx, [(-rx * 0.98, cy + ry * 0.2), (-rx * 0.6, cy + ry * 0.62), (0, cy + ry * 0.68),
                           (rx * 0.6, cy + ry * 0.62), (rx * 0.98, cy + ry * 0.2), (jw + 1, cy + ry * 0.9),
                           (0, cy + ry * 1.25 + s.chin * 0.4), (-jw - 1, cy + ry * 0.9)],
                     col, line=1.3, grad=F.radial(0, cy + ry * 0.9, ry * 0.6, col), tension=0.45)
            # the lower lip shows in the beard
            F.line(ctx, [(-3, cy + ry * 0.52), (0, cy + ry * 0.58), (3, cy + ry * 0.52)], 1.3,
                   rgb("8a3a2a"))
        for e in (-1, 1):
            F.smooth(ctx, [(0, cy + ry * 0.3), (e * 5, cy + ry * 0.28), (e * 9, cy + ry * 0.42),
                           (e * 10, cy + ry * 0.56), (e * 5, cy + ry * 0.45), (e * 1, cy + ry * 0.42)],
                     col, line=1.2, tension=0.45)
    elif kind == 2:
        # the beard's edge along the jaw, under each ear
        for e in (-1, 1):
            F.smooth(ctx, [(e * rx * 0.9, cy + ry * 0.32), (e * (rx + 1.2), cy + ry * 0.62),
                           (e * rx * 0.8, cy + ry * 0.98), (e * rx * 0.62, cy + ry * 0.8)],
                     col, line=1.2, tension=0.4)


# ---------------------------------------------------------------- hats

# Hats by kind: colour, shape. The letters are the ones pictures of the story ask for by name.
HATS = {"a": (rgb("8a5a30"), "cowboy"), "b": (rgb("4a4440"), "cowboy"), "c": (rgb("c8a878"), "cowboy"),
        "d": (rgb("2a2a2a"), "bowler"), "e": (rgb("6a4a2a"), "bowler"), "f": (rgb("1a1a1e"), "top"),
        "g": (rgb("d8b048"), "sombrero"), "h": (rgb("6a2a2a"), "cap"), "i": (rgb("f0e8d8"), "cowboy"),
        "boater": (rgb("e2c878"), "boater"), "floppy": (rgb("7a7050"), "floppy"),
        "stovepipe": (rgb("18161a"), "stovepipe"), "sheriff": (rgb("ece0c4"), "sheriff"),
        "thief": (rgb("1c1c22"), "flatcap")}
# The hats a customer's look draws (its letter a to i): no top hat (the undertaker's) and no
# light wide hat (the sheriff's), so that no customer looks like one of them.
CUSTOMER_HATS = {"a": "a", "b": "b", "c": "c", "d": "d", "e": "e", "f": "boater", "g": "g",
                 "h": "h", "i": "floppy"}


def draw_hat(ctx, d, letter, htype=1):
    """The hat of the kind (a letter or a name of HATS) on a head of the type; "-" none."""
    if letter == "-":
        return
    colour, kind = HATS[letter]
    s = SHAPES.get(htype, SHAPES[1])
    rx, ry, cy = s.rx, s.ry, s.cy
    side = d in ("r", "l")
    band = F.shade(colour, 0.45)
    base = cy - ry * 0.5           # where the hat sits on the head
    cw = rx + 1.5                  # the crown's half width
    if kind in ("cowboy", "sheriff", "sombrero", "floppy"):
        brim = {"cowboy": 24, "sheriff": 28, "sombrero": 34, "floppy": 23}[kind]
        crown = {"cowboy": 15, "sheriff": 17, "sombrero": 17, "floppy": 12}[kind]
        bh = 4.5 if side else 7
        if side:
            # the brim curls up at the front and the back
            F.smooth(ctx, [(-brim + 2, base - 4), (0, base + 1.5), (brim, base - 3.5), (brim - 2, base - 1),
                           (0, base + 3.5), (-brim + 1, base - 1.5)], colour, line=1.6, tension=0.45)
        else:
            F.ellipse(ctx, 0, base, brim, bh, colour, line=1.6, grad=F.radial(0, base, brim, colour))
        top = base - crown
        pinch = 3 if kind in ("cowboy", "sheriff") else 0
        F.smooth(ctx, [(-cw, base), (-cw + 1.5, top + 3), (-cw * 0.4, top + pinch), (0, top + pinch + 2),
                       (cw * 0.4, top + pinch), (cw - 1.5, top + 3), (cw, base)], colour,
                 line=1.6, grad=F.side_grad(-cw, cw, colour), tension=0.35)
        F.poly(ctx, [(-cw + 0.5, base - 4), (cw - 0.5, base - 4), (cw - 0.2, base - 1), (-cw + 0.2, base - 1)],
               band, line=1.0)
        if kind == "sheriff" and d != "u":
            from art import BRASS, fill_stroke, star_path
            star_path(ctx, (rx * 0.4 if side else 0), base - 2.5, 4.0, 1.8)
            fill_stroke(ctx, rgb("d8dce0"), line=1.0)
        if not side and d == "d":
            F.ellipse(ctx, 0, base + bh * 0.35, brim * 0.92, bh * 0.45, band, line=0)
    elif kind in ("top", "stovepipe"):
        # 22: a waiting customer's "!" stands on the crown of the hat, not across it.
        crown = 22
        if side:
            F.poly(ctx, [(-rx - 7, base - 1), (rx + 8, base - 1), (rx + 7, base + 1.5), (-rx - 6, base + 1.5)],
                   colour, line=1.4)
        else:
            F.ellipse(ctx, 0, base, rx + 8, 3.5, colour, line=1.5)
        top = base - crown
        F.poly(ctx, [(-cw + 0.5, base - 1), (-cw - 0.5, top), (cw + 0.5, top), (cw - 0.5, base - 1)],
               colour, line=1.6, grad=F.side_grad(-cw, cw, colour))
        F.ellipse(ctx, 0, top, cw + 0.5, 2.2 if side else 3.0, F.light(colour, 0.15), line=1.3)
        F.poly(ctx, [(-cw, base - 6), (cw, base - 6), (cw - 0.3, base - 2), (-cw + 0.3, base - 2)],
               rgb("3a3a40") if kind == "stovepipe" else band, line=1.0)
    elif kind == "bowler":
        if side:
            F.smooth(ctx, [(-rx - 4, base), (0, base + 2), (rx + 6, base - 1), (rx + 5, base + 1.5), (0, base + 3.5),
                           (-rx - 5, base + 2)], colour, line=1.4, tension=0.45)
        else:
            F.ellipse(ctx, 0, base + 1, rx + 5, 3.5, colour, line=1.4)
        ctx.save()
        ctx.new_path()
        ctx.arc(0, base - 1, cw, math.pi, 2 * math.pi)
        ctx.close_path()
        ctx.set_source(F.radial(0, base - 8, cw, colour))
        ctx.fill_preserve()
        ctx.set_source_rgb(*F.OUTLINE)
        ctx.set_line_width(1.6)
        ctx.stroke()
        ctx.restore()
        F.poly(ctx, [(-cw, base - 4), (cw, base - 4), (cw, base - 1), (-cw, base - 1)], band, line=1.0)
    elif kind == "boater":
        if side:
            F.poly(ctx, [(-rx - 8, base - 1), (rx + 9, base - 1), (rx + 9, base + 1.5), (-rx - 8, base + 1.5)],
                   colour, line=1.4)
        else:
            F.ellipse(ctx, 0, base, rx + 10, 4.5, colour, line=1.5)
        F.poly(ctx, [(-cw, base - 1), (-cw, base - 9), (cw, base - 9), (cw, base - 1)], colour,
               line=1.5, grad=F.side_grad(-cw, cw, colour))
        F.ellipse(ctx, 0, base - 9, cw, 1.8 if side else 2.6, F.light(colour, 0.2), line=1.2)
        F.poly(ctx, [(-cw, base - 5), (cw, base - 5), (cw, base - 2), (-cw, base - 2)], rgb("b8372a"),
               line=1.0)
    elif kind in ("cap", "flatcap"):
        flat = kind == "flatcap"
        F.smooth(ctx, [(-cw - 0.5, base + 1), (-cw + 1, base - 9), (0, base - (10 if flat else 12)),
                       (cw - 1, base - 9), (cw + 0.5, base + 1)], colour, line=1.5,
                 grad=F.side_grad(-cw, cw, colour), tension=0.4)
        if side:
            F.poly(ctx, [(cw - 2, base - 1), (cw + 11, base + 1), (cw + 9, base + 3), (cw - 2, base + 2)],
                   F.shade(colour, 0.8), line=1.3)
        elif d == "d":
            F.ellipse(ctx, 0, base + 1.5, cw * 0.8, 3.5, F.shade(colour, 0.8), line=1.3)
        F.line(ctx, [(-cw + 2, base - 4), (cw - 2, base - 4)], 1.0, band, 0.8)


# ---------------------------------------------------------------- the thief's mask

def draw_mask(ctx, d, htype=1):
    """The thief's black mask over his eyes, its ends knotted behind his head."""
    s = SHAPES.get(htype, SHAPES[1])
    rx, ry, cy = s.rx, s.ry, s.cy
    black = rgb("1a1a1e")
    y0, y1 = cy - ry * 0.35, cy + ry * 0.08
    if d == "u":
        F.smooth(ctx, [(-rx - 0.5, y0), (rx + 0.5, y0), (rx + 0.5, y1), (-rx - 0.5, y1)], black, line=1.2,
                 tension=0.2)
        F.ellipse(ctx, 0, (y0 + y1) / 2, 3, 3, black, line=1.1)
        F.poly(ctx, [(0, (y0 + y1) / 2), (7, y1 + 9), (3, y1 + 10)], black, line=1.1)
        F.poly(ctx, [(0, (y0 + y1) / 2), (-4, y1 + 10), (-7, y1 + 8)], black, line=1.1)
        return
    if d in ("r", "l"):
        F.smooth(ctx, [(-rx * 0.2, y0), (rx + 1.5, y0 - 0.5), (rx + 2, y1), (-rx * 0.2, y1 + 0.5)], black,
                 line=1.2, tension=0.2)
        F.ellipse(ctx, -rx * 0.3, (y0 + y1) / 2, 2.5, 2.5, black, line=1.0)
        F.poly(ctx, [(-rx * 0.3, (y0 + y1) / 2), (-rx - 7, y1 + 4), (-rx - 5, y1 + 7)], black, line=1.0)
        _eye(ctx, rx * 0.55, cy - ry * 0.12)
    else:
        F.smooth(ctx, [(-rx - 0.5, y0), (rx + 0.5, y0), (rx + 0.5, y1), (0, y1 - 1.5), (-rx - 0.5, y1)],
                 black, line=1.2, tension=0.2)
        for e in (-1, 1):
            _eye(ctx, e * rx * 0.36, cy - ry * 0.1, look=0.0)
