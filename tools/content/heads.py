"""The cast's heads: faces, hair, whiskers and hats in the three drawn facings (right, up from
behind, down from the front; the left facing is the right one mirrored).

A head is drawn around its neck point (0, 0), the joint with the torso's neck; the face above it.
Every head type has the same height, so that one hat picture fits them all. The layers the game
stacks: the face (skin layer: skull, ears, eyes, nose, mouth, the neck), then the hair with brows
and whiskers, with the hat drawn onto it.

The wanted man is known by his face alone, so every field of a look shows at a glance, bare
headed, from the side and from the front, over every saloon's floor (content.wanted_faces
measures it). Each head type is a man of his own: besides his skin and the colour of his hair he
has his own build of head (wide or narrow, a square, pointed or double chin, jowls), nose (round,
a drinker's red bulb, long, hooked, a button, broad), ears, marks (freckles, rosy cheeks,
wrinkles, a scar), mouth and cut of hair (parted, a fringe, slicked, curly, cropped, a quiff, a
widow's peak, wisps, spikes) and, when bald, his own fringe. The whiskers show as a full
moustache or a beard, the hair as bald, short or long (long hair falls past the jaw and hides the
ears), the brows bushy (thick, low over the eyes) or thin (a fine dark line); brows and whiskers
are drawn in a shade of the hair that stands out from the skin under them.

Seen from behind a head shows its hair (or a bald man's fringe and the shine of his scalp), its
ears and the nape of the neck; a beard only shows as a tuft beyond the jaw on either side.
"""

import colorsys
import math

import cairo

import figure as F
from art import mix, rgb

HEAD_W, HEAD_H = 80, 100
NECK_X, NECK_Y = 40, 90     # the neck point inside a head picture
HEAD_RY = 18.5              # half the skull's height, the same for every type
NECK_LEN = 4                # from the neck point to the skull's lower edge

# The skins, spread from the palest (5) over 1, 2 and 3 to the darkest (4), each far enough from
# the next to tell apart on a small face.
SKINS = {"1": rgb("f0c292"), "2": rgb("d8985e"), "3": rgb("a86a3a"), "4": rgb("704428"),
         "5": rgb("ffe9e6"), "99": rgb("b8d890")}
HEAD_SKIN = {1: "1", 2: "1", 3: "2", 4: "5", 5: "1", 6: "1", 7: "3", 8: "2", 9: "1", 10: "4",
             11: "1", 12: "1", 13: "5", 14: "99", "sheriff": "2", "undertaker": "2"}
# Hair colours, each far enough from the others to tell apart at a glance on a small head.
HAIR = {"black": rgb("241a14"), "brown": rgb("5a3418"), "auburn": rgb("9a4a22"),
        "ginger": rgb("c87a3a"), "blond": rgb("d8b878"), "grey": rgb("a8a49c"),
        "white": rgb("e8e4dc"), "salt": rgb("6a6660"), "sandy": rgb("a88050"),
        "red": rgb("c8401e"), "copper": rgb("e09850"), "flax": rgb("f0e2a8")}
# Every head type has its own hair colour: the seven types of skin 1 each one of the seven
# common colours, and the types of the other skins one that none of the types of the skins next
# to theirs wears (salt-and-pepper, sandy, copper, flaxen, fiery red on the middle skin, white on
# the darkest). The wanted man on the poster is known by his face, and a head of another type
# must not wear it.
HEAD_HAIR = {1: "brown", 2: "black", 3: "salt", 4: "copper", 5: "auburn", 6: "ginger", 7: "red",
             8: "sandy", 9: "blond", 10: "white", 11: "grey", 12: "white", 13: "flax",
             "sheriff": "black", "undertaker": "grey"}
EYE_WHITE = rgb("fbf7ee")
PUPIL = rgb("1e140c")
LIPS = rgb("8a3a2a")
BLUSH = rgb("e07a6a")
TEETH = rgb("fbf4e2")
PLASTER = rgb("f4ecd8")
FRECKLE = rgb("b8602a")


class Shape:
    """The build of a head type.

    rx: half the skull's width; chin: how far the chin juts (from the side) and drops (from the
    front); nose: the nose's size; jaw: the jaw's width. The rest makes each type a man of his
    own; the defaults are a plain face (the heroine's head is one):
    - nose_kind: "round", "bulb" (a drinker's: big and red), "long", "hook", "button" or
      "broad"; red: how red the nose is;
    - ears: their size (1 plain, more: they stand out); cheeks: jowls, the lower face this many
      pixels wider; chin_kind: "round", "square", "pointed" or "double";
    - cut: the hair's cut ("plain", "parted", "fringe", "slick", "curly", "crop", "quiff",
      "peak", "wispy", "spiky"); bald: a bald man's fringe ("ring", "tufts", "combover", "low")
      or his stubble ("shaved"); sideburns: side-whiskers down the cheeks with his hair;
    - marks: any of "freckles", "rosy", "wrinkles", "scar", "plaster" (over a broken nose);
      mouth: "smile", "grin", "flat" or "frown";
    - tache: the moustache ("walrus", "handlebar", "horseshoe", "brush"); beard: "full",
      "spade" (to a point below the chin) or "square";
    - eye: "ring" (white-rimmed, the heroine's), "dot" (a dark eye under its lid) or "squint"
      (a dark slit); eye_size; eye_x: the eyes' distance from the middle of the face, a
      fraction of rx."""

    def __init__(self, rx, chin, nose, jaw, nose_kind="round", red=0.15, ears=1.0, cheeks=0.0,
                 chin_kind="round", cut="plain", bald="ring", marks=(), mouth="smile",
                 tache="walrus", beard="full", sideburns=False, eye="ring", eye_size=1.0,
                 eye_x=0.36):
        self.rx = rx
        self.ry = HEAD_RY
        self.chin = chin
        self.nose = nose
        self.jaw = jaw
        self.nose_kind = nose_kind
        self.red = red
        self.ears = ears
        self.cheeks = cheeks
        self.chin_kind = chin_kind
        self.cut = cut
        self.bald = bald
        self.marks = marks
        self.mouth = mouth
        self.tache = tache
        self.beard = beard
        self.sideburns = sideburns
        self.eye = eye
        self.eye_size = eye_size
        self.eye_x = eye_x

    @property
    def cy(self):
        return -NECK_LEN - self.ry


def _man(rx, chin, nose, jaw, **kw):
    """A customer's head: dark eyes under their lids, set apart from the nose."""
    kw.setdefault("eye", "dot")
    kw.setdefault("eye_x", 0.42)
    return Shape(rx, chin, nose, jaw, **kw)


# head types 1..13 the customers', 14 the special customer's
SHAPES = {
    # the cowhand: a lantern jaw, eyes narrowed against the sun, ears that stand out, his hair
    # parted at the side
    1: _man(15.0, 2, 1.0, 1.1, chin_kind="square", ears=1.35, eye="squint", cut="parted",
            bald="ring", tache="brush"),
    # the gambler: long and narrow, a pointed chin, a long thin nose, hair slicked to a parting
    2: _man(14.0, 2, 1.3, 0.75, nose_kind="long", chin_kind="pointed", ears=0.8, cut="slick",
            bald="combover", mouth="flat", tache="handlebar", beard="spade"),
    # the bruiser: broad, a square jaw, a broad broken nose, small ears, cropped hair
    3: _man(17.0, 0, 1.3, 1.25, nose_kind="broad", chin_kind="square", ears=0.85, cut="crop",
            bald="ring", mouth="flat", marks=("scar", "plaster"), tache="brush", beard="square",
            eye_size=0.85),
    # the lad: a round freckled face, a button nose, ears that stand out, curls
    4: _man(16.0, 0, 0.8, 0.95, nose_kind="button", ears=1.45, cut="curly", bald="tufts",
            marks=("freckles",), mouth="grin", eye_size=1.1),
    # the dandy: a narrow oval, a small nose, rosy cheeks, a quiff
    5: _man(13.5, 1, 0.7, 0.8, cut="quiff", bald="combover", marks=("rosy",), tache="handlebar",
            eye_size=1.2,
            mouth="smile", beard="spade"),
    # the big fellow: a fat round face with jowls and a double chin, a red bulb of a nose
    6: _man(17.0, 0, 1.6, 1.15, nose_kind="bulb", red=0.55, cheeks=2.5, chin_kind="double",
            ears=0.85, cut="fringe", bald="low", mouth="grin", eye_size=0.85, tache="walrus"),
    # the vaquero: high cheekbones, a pointed chin, a hooked nose, a widow's peak
    7: _man(15.0, 2, 1.4, 0.85, nose_kind="hook", chin_kind="pointed", cheeks=1.0, cut="peak",
            bald="low", mouth="flat", tache="horseshoe"),
    # the farmer: a pear of a face, big ears, a round nose, tousled spikes
    8: _man(15.0, 1, 1.4, 1.1, cheeks=2.5, ears=1.4, cut="spiky", bald="tufts", mouth="grin",
            marks=("rosy",), red=0.4, tache="walrus", beard="square"),
    # the kid: a small round face, big eyes, a button nose, a fringe
    9: _man(16.5, 0, 0.7, 1.0, nose_kind="button", cut="fringe", bald="shaved", eye_size=1.15,
            marks=("rosy",), tache="brush"),
    # the smith: broad, a square jaw, a broad nose, tight curls
    10: _man(17.0, 1, 1.4, 1.15, nose_kind="broad", chin_kind="square", ears=1.1, cut="curly",
             bald="ring", mouth="smile", tache="walrus", beard="square"),
    # the colonel: a long stern face, a hooked nose, wrinkles, hair parted, side-whiskers
    11: _man(14.5, 2, 1.6, 0.85, nose_kind="hook", cut="parted", sideburns=True,
             bald="low", marks=("wrinkles",), mouth="frown", tache="walrus", beard="spade"),
    # the grandpa: a round soft face, big ears, a reddish nose, rosy cheeks, wrinkles, wisps of
    # hair
    12: _man(16.5, 0, 1.8, 1.0, red=0.5, cheeks=1.5, chin_kind="double", ears=1.3, cut="wispy",
             bald="tufts", marks=("rosy", "wrinkles"), tache="walrus"),
    # the Swede: a square jaw, a long straight nose, spiky fair hair
    13: _man(16.5, 1, 1.5, 1.1, nose_kind="long", chin_kind="square", cut="spiky", bald="low",
             mouth="flat", tache="brush", beard="square"),
    14: Shape(17.0, 0, 0.5, 0.85),
    # The heads of the sheriff and the undertaker, drawn on their own torsos and in the
    # pictures of the story, faces of their own that no customer wears: the sheriff's plain
    # and weathered, the undertaker's long and gaunt.
    "sheriff": _man(16.0, 2, 1.2, 1.05, chin_kind="square", cut="plain", tache="walrus"),
    "undertaker": _man(14.0, 2, 1.3, 0.75, nose_kind="long", chin_kind="pointed", cut="slick",
                       marks=("wrinkles",), mouth="flat")}
# kept for the pictures that draw heads of their own from the type's width
HEAD_SHAPE = {t: (s.rx, s.ry, s.nose) for t, s in SHAPES.items()}


def head_canvas(d=None):
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, HEAD_W, HEAD_H)
    ctx = cairo.Context(s)
    ctx.set_antialias(cairo.ANTIALIAS_GOOD)
    ctx.translate(NECK_X, NECK_Y)
    return s, ctx


def _mirrored(half):
    """A closed outline symmetric about x = 0 from its right half, given from the top middle
    round to the bottom middle."""
    return half + [(-x, y) for x, y in reversed(half[1:-1])]


def _eye(ctx, x, y, look=1.0, size=1.0):
    """A round white-rimmed eye (the heroine's, and the eyes behind the thief's mask)."""
    F.ellipse(ctx, x, y, 2.9 * size, 3.6 * size, EYE_WHITE, line=1.2)
    F.ellipse(ctx, x + 1.1 * look * size, y + 0.4, 1.6 * size, 2.1 * size, PUPIL, line=0)
    ctx.arc(x + 1.4 * look * size - 0.6, y - 0.6, 0.6 * size, 0, 2 * math.pi)
    ctx.set_source_rgb(1, 1, 1)
    ctx.fill()


def _eye_dot(ctx, x, y, skin, look=1.0, size=1.0):
    """A customer's eye: a dark pupil in a little white, under a lid drawn in the skin's shade;
    no dark ring round it, so that two of them beside the nose do not read as spectacles."""
    F.ellipse(ctx, x + 0.4 * look, y + 0.3, 2.3 * size, 1.9 * size, EYE_WHITE, line=0)
    F.ellipse(ctx, x + 0.9 * look * size, y + 0.4, 1.45 * size, 1.85 * size, PUPIL, line=0)
    ctx.arc(x + 0.9 * look * size - 0.5, y - 0.3, 0.5 * size, 0, 2 * math.pi)
    ctx.set_source_rgb(1, 1, 1)
    ctx.fill()
    w = 2.7 * size
    F.line(ctx, [(x - w + 0.4 * look, y + 0.2), (x + 0.4 * look, y - 1.9 * size),
                 (x + w + 0.4 * look, y - 0.1)], 1.2, F.shade(skin, 0.3))


def _eye_squint(ctx, x, y, skin, look=1.0, size=1.0):
    """An eye narrowed against the sun: a dark slit under a heavy lid."""
    w = 2.8 * size
    F.line(ctx, [(x - w + 0.4 * look, y + 0.3), (x + 0.4 * look, y - 0.5),
                 (x + w + 0.4 * look, y + 0.1)], 2.0, PUPIL)
    F.line(ctx, [(x - w * 0.8, y - 1.8), (x + w * 0.9, y - 2.0)], 1.0, F.shade(skin, 0.45))


def _eyes(ctx, s, skin, pts, look):
    for x, y in pts:
        if s.eye == "squint":
            _eye_squint(ctx, x, y, skin, look, s.eye_size)
        elif s.eye == "dot":
            _eye_dot(ctx, x, y, skin, look, s.eye_size)
        else:
            _eye(ctx, x, y, look, s.eye_size)


def _neck(ctx, skin, front=False):
    F.tapered(ctx, [(0, 3), (0, -NECK_LEN - 5)], [13, 12], F.shade(skin, 0.9))
    if front:
        F.line(ctx, [(-2.5, -2), (0, -0.5), (2.5, -2)], 0.9, F.shade(skin, 0.6), 0.6)


def _curve(ctx, pts):
    """A path through the points (Catmull-Rom, open)."""
    ctx.new_path()
    ctx.move_to(*pts[0])
    n = len(pts)
    for i in range(n - 1):
        p0, p1, p2 = pts[max(i - 1, 0)], pts[i], pts[i + 1]
        p3 = pts[min(i + 2, n - 1)]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        ctx.curve_to(c1[0], c1[1], c2[0], c2[1], p2[0], p2[1])


def _stroke(ctx, pts, width, colour):
    _curve(ctx, pts)
    ctx.set_source_rgb(*colour)
    ctx.set_line_width(width)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke()


# ---------------------------------------------------------------- faces

def _side_outline(s):
    """The head in profile, facing right: crown, forehead, the mouth's front, chin and jaw, the
    back of the skull."""
    rx, ry, cy, ch, ck = s.rx, s.ry, s.cy, s.chin, s.cheeks
    back = [(-rx * 0.55 - ck * 0.3, cy + ry * 0.62), (-rx, cy + ry * 0.05),
            (-rx * 0.85, cy - ry * 0.62)]
    front = [(-rx * 0.25, cy - ry), (rx * 0.45, cy - ry * 0.93), (rx * 0.92, cy - ry * 0.5),
             (rx + 0.5, cy - ry * 0.1), (rx * 0.98 + ck * 0.4, cy + ry * 0.3)]
    kind = s.chin_kind
    if kind == "square":
        low = [(rx * 0.86 + ch, cy + ry * 0.7), (rx * 0.8 + ch, cy + ry * 0.97),
               (rx * 0.2, cy + ry * 1.0), (-rx * 0.45, cy + ry * 0.86)]
        back = back[1:]
    elif kind == "pointed":
        low = [(rx * 0.8 + ch, cy + ry * 0.78), (rx * 0.62 + ch, cy + ry * 1.02),
               (rx * 0.15, cy + ry * 0.74)]
    elif kind == "double":
        low = [(rx * 0.82 + ch + ck * 0.4, cy + ry * 0.68), (rx * 0.6 + ck * 0.4, cy + ry * 0.9),
               (rx * 0.55 + ck * 0.3, cy + ry * 1.08), (rx * 0.15, cy + ry * 1.1)]
    else:
        low = [(rx * 0.78 + ch, cy + ry * 0.72), (rx * 0.45 + ch * 0.5, cy + ry * 0.92),
               (rx * 0.05, cy + ry * 0.88 * s.jaw)]
    return front + low + back


def _front_outline(s):
    rx, ry, cy, ch, ck = s.rx, s.ry, s.cy, s.chin, s.cheeks
    jw = rx * 0.72 * s.jaw
    top = [(0, cy - ry), (rx * 0.8, cy - ry * 0.78), (rx, cy - ry * 0.1)]
    kind = s.chin_kind
    if kind == "square":
        low = [(rx * 0.97 + ck, cy + ry * 0.45), (jw + 0.5, cy + ry * 0.9),
               (jw * 0.45, cy + ry + ch * 0.4), (0, cy + ry + ch * 0.4)]
    elif kind == "pointed":
        low = [(rx * 0.9 + ck, cy + ry * 0.35), (jw * 0.75, cy + ry * 0.82),
               (0, cy + ry + 1.0 + ch * 0.4)]
    elif kind == "double":
        low = [(rx * 0.96 + ck, cy + ry * 0.4), (jw + ck * 0.5, cy + ry * 0.8),
               (jw * 0.55, cy + ry * 1.02), (0, cy + ry * 1.08 + ch * 0.4)]
    else:
        low = [(rx * 0.92 + ck, cy + ry * 0.38), (jw + ck * 0.5, cy + ry * 0.78),
               (0, cy + ry + ch * 0.4)]
    return _mirrored(top + low)


def _nose_side(ctx, s, skin):
    rx, ry, cy, n = s.rx, s.ry, s.cy, s.nose
    col = mix(skin, BLUSH, s.red)
    ny = cy + ry * 0.12
    kind = s.nose_kind
    if kind == "long":
        F.smooth(ctx, [(rx - 0.5, ny - 6), (rx + 5 + n * 2.2, ny + 1.5), (rx + 3 + n, ny + 3.2),
                       (rx + 0.5, ny + 3)], col, line=1.3, tension=0.3)
    elif kind == "hook":
        F.smooth(ctx, [(rx - 0.5, ny - 7), (rx + 3.5 + n, ny - 3.5), (rx + 5 + n * 1.6, ny + 1.5),
                       (rx + 3.5 + n, ny + 4), (rx + 0.5, ny + 3)], col, line=1.3, tension=0.4)
    elif kind == "button":
        F.ellipse(ctx, rx + 2, ny - 0.5, 2.4 + n, 2.1 + n * 0.5, col, line=1.2,
                  grad=F.radial(rx + 2, ny - 0.5, 3, col))
    elif kind == "bulb":
        nx = rx + 2.5 + n
        F.ellipse(ctx, nx, ny + 1.5, 3.6 + n * 1.3, 3.6 + n, col, line=1.4,
                  grad=F.radial(nx, ny + 1.5, 5 + n, col))
    elif kind == "broad":
        nx = rx + 1.5 + n * 0.8
        F.ellipse(ctx, nx, ny + 1, 3.2 + n, 3.0 + n * 0.5, col, line=1.3,
                  grad=F.radial(nx, ny + 1, 4 + n, col))
        F.line(ctx, [(nx - 1.5, ny + 2.5), (nx + 0.5, ny + 3)], 1.0, F.shade(skin, 0.45))
    else:
        nx = rx + 1.5 + n * 1.2
        F.ellipse(ctx, nx, ny, 3.0 + n * 1.2, 3.4 + n * 0.7, col, line=1.4,
                  grad=F.radial(nx, ny, 4 + n, col))


def _nose_front(ctx, s, skin):
    """The nose from the front: a shaded shape without a ring round it, its nostrils below."""
    ry, cy, n = s.ry, s.cy, s.nose
    col = mix(skin, BLUSH, s.red)
    dark = F.shade(skin, 0.42)
    ny = cy + ry * 0.24
    kind = s.nose_kind
    if kind in ("long", "hook"):
        w = 1.6 + n * 0.4 + (0.5 if kind == "hook" else 0)
        F.smooth(ctx, [(-w * 0.6, cy - ry * 0.12), (w * 0.6, cy - ry * 0.12), (w + 0.8, ny + 1.5),
                       (0, ny + 3.2), (-w - 0.8, ny + 1.5)], col, line=0, tension=0.4)
        _stroke(ctx, [(w * 0.6, cy - ry * 0.1), (w + 0.6, ny + 1.0), (0.5, ny + 2.8)], 1.1, dark)
        for e in (-1, 1):
            F.ellipse(ctx, e * 1.5, ny + 2.4, 0.9, 0.6, dark, line=0)
        return
    if kind == "button":
        ctx.new_path()
        F.ellipse(ctx, 0, ny - 0.5, 2.2 + n * 0.6, 1.9 + n * 0.4, col, line=0,
                  grad=F.radial(0, ny - 0.5, 2.5 + n, col))
        for e in (-1, 1):
            F.ellipse(ctx, e * 1.1, ny + 0.6, 0.8, 0.7, dark, line=0)
        return
    if kind == "bulb":
        rxn, ryn, ny = 3.6 + n * 1.0, 3.3 + n * 0.6, ny + 1.0
    elif kind == "broad":
        rxn, ryn = 3.8 + n * 0.9, 2.6 + n * 0.4
    else:
        rxn, ryn = 2.6 + n * 0.8, 3.0 + n * 0.5
    F.ellipse(ctx, 0, ny, rxn, ryn, col, line=0, grad=F.radial(0, ny, rxn + 1, col))
    # the lower rim and the nostrils, in the skin's dark
    ctx.new_path()
    ctx.save()
    ctx.translate(0, ny)
    ctx.scale(rxn, ryn)
    ctx.arc(0, 0, 1, math.radians(15), math.radians(165))
    ctx.restore()
    ctx.set_source_rgb(*dark)
    ctx.set_line_width(1.1)
    ctx.stroke()
    for e in (-1, 1):
        F.ellipse(ctx, e * rxn * 0.45, ny + ryn * 0.55, 0.9, 0.6, dark, line=0)
    if kind == "broad":
        for e in (-1, 1):
            _stroke(ctx, [(e * rxn * 0.8, ny - ryn * 0.6), (e * (rxn + 0.4), ny + ryn * 0.2)], 1.0,
                    dark)


def _mouth_side(ctx, s):
    rx, ry, cy = s.rx, s.ry, s.cy
    y = cy + ry * 0.52
    if s.mouth == "grin":
        F.smooth(ctx, [(rx * 0.6, y), (rx * 0.96, y - ry * 0.02), (rx * 0.86, y + ry * 0.12)],
                 TEETH, line=1.1, tension=0.3)
    elif s.mouth == "flat":
        F.line(ctx, [(rx * 0.64, y + ry * 0.03), (rx * 0.95, y + ry * 0.02)], 1.3, LIPS)
    elif s.mouth == "frown":
        F.line(ctx, [(rx * 0.62, y + ry * 0.08), (rx * 0.8, y + ry * 0.02),
                     (rx * 0.95, y + ry * 0.04)], 1.3, LIPS)
    else:
        F.line(ctx, [(rx * 0.62, y), (rx * 0.82, y + ry * 0.03), (rx * 0.94, y - ry * 0.04)], 1.3,
               LIPS)


def _mouth_front(ctx, s):
    ry, cy = s.ry, s.cy
    y = cy + ry * 0.55
    if s.mouth == "grin":
        F.smooth(ctx, [(-5, y - 1), (5, y - 1), (2.5, y + 2.2), (-2.5, y + 2.2)], TEETH, line=1.1,
                 tension=0.5)
    elif s.mouth == "flat":
        F.line(ctx, [(-4, y), (4, y)], 1.3, LIPS)
    elif s.mouth == "frown":
        F.line(ctx, [(-4.5, y + 1.2), (0, y - 0.4), (4.5, y + 1.2)], 1.3, LIPS)
    else:
        F.line(ctx, [(-4.5, y - 0.8), (0, y + 1.2), (4.5, y - 0.8)], 1.3, LIPS)


def _marks_side(ctx, s, skin):
    rx, ry, cy = s.rx, s.ry, s.cy
    if "rosy" in s.marks:
        F.ellipse(ctx, rx * 0.42, cy + ry * 0.3, 4.2, 3.0, mix(skin, BLUSH, 0.7), line=0)
    if "freckles" in s.marks:
        for x, y in ((0.5, 0.18), (0.62, 0.3), (0.36, 0.3), (0.75, 0.16), (0.48, 0.42)):
            F.ellipse(ctx, rx * x, cy + ry * y, 0.75, 0.75, mix(skin, FRECKLE, 0.75), line=0)
    if "wrinkles" in s.marks:
        dark = F.shade(skin, 0.55)
        for k in (0, 1):
            F.line(ctx, [(rx * 0.45, cy - ry * (0.62 + 0.14 * k)),
                         (rx * 0.8, cy - ry * (0.58 + 0.14 * k))], 1.0, dark)
        F.line(ctx, [(rx * 0.22, cy - ry * 0.02), (rx * 0.3, cy + ry * 0.1)], 0.9, dark)
    if "scar" in s.marks:
        F.line(ctx, [(rx * 0.3, cy + ry * 0.05), (rx * 0.55, cy + ry * 0.42)], 1.4,
               mix(skin, LIPS, 0.55))


def _marks_front(ctx, s, skin):
    rx, ry, cy = s.rx, s.ry, s.cy
    if "rosy" in s.marks:
        for e in (-1, 1):
            F.ellipse(ctx, e * rx * 0.56, cy + ry * 0.34, 3.8, 2.8, mix(skin, BLUSH, 0.7), line=0)
    if "freckles" in s.marks:
        for e in (-1, 1):
            for x, y in ((0.3, 0.2), (0.45, 0.3), (0.6, 0.2), (0.38, 0.4), (0.55, 0.42)):
                F.ellipse(ctx, e * rx * x, cy + ry * y, 0.75, 0.75, mix(skin, FRECKLE, 0.75),
                          line=0)
    if "wrinkles" in s.marks:
        dark = F.shade(skin, 0.55)
        for k in (0, 1):
            y = cy - ry * (0.62 + 0.14 * k)
            F.line(ctx, [(-rx * 0.42, y + 0.6), (0, y), (rx * 0.42, y + 0.6)], 1.0, dark)
        for e in (-1, 1):
            F.line(ctx, [(e * rx * 0.72, cy - ry * 0.14), (e * rx * 0.8, cy - ry * 0.02)], 0.9,
                   dark)
    if "scar" in s.marks:
        F.line(ctx, [(-rx * 0.62, cy + ry * 0.02), (-rx * 0.38, cy + ry * 0.4)], 1.4,
               mix(skin, LIPS, 0.55))


def _plaster(ctx, x, y):
    """Sticking plaster crossed over a broken nose."""
    for a in (-0.6, 0.6):
        ctx.save()
        ctx.translate(x, y)
        ctx.rotate(a)
        F.poly(ctx, [(-4.5, -1.3), (4.5, -1.3), (4.5, 1.3), (-4.5, 1.3)], PLASTER, line=0.9)
        ctx.restore()


def _face_side(ctx, skin, s, htype):
    rx, ry, cy = s.rx, s.ry, s.cy
    _neck(ctx, skin)
    F.smooth(ctx, _side_outline(s), skin, grad=F.radial(rx * 0.2, cy, ry * 1.1, skin), tension=0.55)
    # the cheek's blush and the ear
    F.ellipse(ctx, rx * 0.35, cy + ry * 0.3, 4.0, 2.8, mix(skin, BLUSH, 0.35), line=0)
    ex, ey, k = -rx * 0.18, cy + ry * 0.08, s.ears
    F.ellipse(ctx, ex, ey, 3.6 * k, 5.2 * k, F.shade(skin, 0.92), line=1.3)
    F.line(ctx, [(ex + 1.2 * k, ey - 2.5 * k), (ex - 1.0 * k, ey), (ex + 1.2 * k, ey + 2.5 * k)],
           1.0, F.shade(skin, 0.55), 0.8)
    if htype == 14:
        _strange_side(ctx, skin, s)
        return
    _marks_side(ctx, s, skin)
    # the eye, looking ahead, and the nose
    _eyes(ctx, s, skin, [(rx * 0.55, cy - ry * 0.12)], 1.0)
    _nose_side(ctx, s, skin)
    _mouth_side(ctx, s)
    if "plaster" in s.marks:
        _plaster(ctx, rx + 1.5, cy + ry * 0.02)


def _face_front(ctx, skin, s, htype):
    rx, ry, cy = s.rx, s.ry, s.cy
    _neck(ctx, skin, front=True)
    k = s.ears
    for e in (-1, 1):   # ears
        ex = e * (rx - 0.5 + (k - 1) * 3.0)
        F.ellipse(ctx, ex, cy + ry * 0.08, 3.2 * k, 5.2 * k, F.shade(skin, 0.92), line=1.3)
        if k > 1.05:
            F.line(ctx, [(ex + e * 0.8, cy + ry * 0.08 - 2.5 * k), (ex - e * 0.6, cy + ry * 0.08),
                         (ex + e * 0.8, cy + ry * 0.08 + 2.5 * k)], 1.0, F.shade(skin, 0.55), 0.8)
    F.smooth(ctx, _front_outline(s), skin, grad=F.radial(0, cy, ry * 1.1, skin), tension=0.55)
    if s.chin_kind == "double":
        F.line(ctx, [(-rx * 0.4, cy + ry * 0.86), (0, cy + ry * 0.94), (rx * 0.4, cy + ry * 0.86)],
               1.0, F.shade(skin, 0.6))
    for e in (-1, 1):
        F.ellipse(ctx, e * rx * 0.55, cy + ry * 0.32, 3.6, 2.6, mix(skin, BLUSH, 0.35), line=0)
    if htype == 14:
        _strange_front(ctx, skin, s)
        return
    _marks_front(ctx, s, skin)
    _eyes(ctx, s, skin, [(e * rx * s.eye_x, cy - ry * 0.1) for e in (-1, 1)], 0.0)
    if s.eye == "ring":
        # the plain round nose between round eyes
        ny = cy + ry * 0.2
        F.ellipse(ctx, 0, ny, 3.0 + s.nose * 0.9, 3.6 + s.nose * 0.6, mix(skin, BLUSH, 0.15),
                  line=1.4, grad=F.radial(0, ny, 4 + s.nose, mix(skin, BLUSH, 0.15)))
        ctx.new_path()
        ctx.arc(0, cy + ry * 0.4, 5.0, math.radians(30), math.radians(150))
        ctx.set_source_rgb(*LIPS)
        ctx.set_line_width(1.3)
        ctx.stroke()
        return
    _mouth_front(ctx, s)
    _nose_front(ctx, s, skin)
    if "plaster" in s.marks:
        _plaster(ctx, 0, cy + ry * 0.12)


def _face_back(ctx, skin, s):
    rx, ry, cy = s.rx, s.ry, s.cy
    _neck(ctx, skin)
    # the ears stand out on either side, their backs in shade
    k = s.ears
    for e in (-1, 1):
        ex = e * (rx + 0.6 + (k - 1) * 3.0)
        F.ellipse(ctx, ex, cy + ry * 0.1, 3.4 * k, 5.4 * k, F.shade(skin, 0.88), line=1.3)
        F.line(ctx, [(ex + e * 1.6, cy + ry * 0.1 - 3), (ex + e * 2.0, cy + ry * 0.1 + 2)], 0.9,
               F.shade(skin, 0.6), 0.6)
    ck = s.cheeks
    pts = [(0, cy - ry), (rx * 0.82, cy - ry * 0.75), (rx, cy - ry * 0.05),
           (rx * 0.85 + ck, cy + ry * 0.5), (rx * 0.45 + ck * 0.5, cy + ry * 0.85),
           (0, cy + ry * 0.92)]
    F.smooth(ctx, _mirrored(pts), skin, grad=F.radial(-rx * 0.2, cy - ry * 0.2, ry * 1.1, skin),
             tension=0.55)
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


# ---------------------------------------------------------------- hair

def hair_colour(htype, style=None):
    """The colour of the type's hair, whatever its style."""
    return HAIR[HEAD_HAIR.get(htype, "brown")]


def _lab_l(c):
    """The lightness (CIELAB L*) of a colour."""
    y = sum(w * (v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4)
            for w, v in zip((0.2126, 0.7152, 0.0722), c))
    return 116 * (y ** (1 / 3) if y > 0.008856 else 7.787 * y + 16 / 116) - 16


def whisker_colour(htype):
    """The colour of the type's brows and whiskers: his hair's, made darker where it would be
    about as light as the skin it grows on (fair hair on a fair face), so that they stand out."""
    col = hair_colour(htype)
    skin = SKINS[HEAD_SKIN.get(htype, "1")]
    if _lab_l(skin) - 25 < _lab_l(col) < _lab_l(skin) + 6:
        # darker and a little towards brown, as fair whiskers are: never a mustard yellow
        h, lum, sat = colorsys.rgb_to_hls(*col)
        return colorsys.hls_to_rgb(h - 0.03 if sat > 0.15 else h, lum * 0.74, sat * 0.8)
    return col


def brow_colour(htype):
    """The colour of the type's brows: his whiskers' where they are far lighter than his skin
    (white brows on a dark face), else a shade of them dark enough to stand out from it."""
    col = whisker_colour(htype)
    skin = _lab_l(SKINS[HEAD_SKIN.get(htype, "1")])
    if _lab_l(col) >= skin + 35:
        return col
    k = 0.75
    while _lab_l(F.shade(col, k)) > skin - 38 and k > 0.3:
        k -= 0.05
    return F.shade(col, k)


def _hair_grad(top, bottom, col, end=0.62):
    """The hair's fill: its colour at the crown, darker towards its ends, so that hair hanging
    over a floor of its own colour still shows."""
    g = cairo.LinearGradient(0, top, 0, bottom)
    g.add_color_stop_rgb(0, *F.light(col, 0.25))
    g.add_color_stop_rgb(0.35, *col)
    g.add_color_stop_rgb(1, *F.shade(col, end))
    return g


def _bumps(pts, depth):
    """The outline through the points with a bump between each two: curls."""
    out = []
    n = len(pts)
    for i in range(n):
        a, b = pts[i], pts[(i + 1) % n]
        out.append(a)
        mx, my = (a[0] + b[0]) / 2, (a[1] + b[1]) / 2
        dx, dy = b[0] - a[0], b[1] - a[1]
        d = math.hypot(dx, dy) or 1.0
        # outwards: the outline runs clockwise on screen
        out.append((mx - dy / d * depth, my + dx / d * depth))
    return out


def _across(half):
    """A line symmetric about x = 0 from its right half, given from the right out to the middle
    (a point on x = 0 is the middle's own)."""
    middle = half[:-1] if half[-1][0] == 0 else half
    return half + [(-x, y) for x, y in reversed(middle)]


def _hairline_front(s):
    """The hair's lower edge over the forehead, from the right temple to the left."""
    rx, ry, cy = s.rx, s.ry, s.cy
    cut = s.cut
    if cut == "parted":
        # a forelock swept over the forehead from a parting high on the left
        return [(rx * 0.86, cy - ry * 0.4), (rx * 0.5, cy - ry * 0.44), (rx * 0.1, cy - ry * 0.52),
                (-rx * 0.25, cy - ry * 0.68), (-rx * 0.45, cy - ry * 0.8),
                (-rx * 0.82, cy - ry * 0.55)]
    if cut in ("plain", "quiff"):
        return [(rx * 0.82, cy - ry * 0.45), (rx * 0.3, cy - ry * 0.58), (0, cy - ry * 0.48),
                (-rx * 0.35, cy - ry * 0.62), (-rx * 0.82, cy - ry * 0.45)]
    halves = {
        "fringe": [(0.86, 0.42), (0.55, 0.5), (0.3, 0.44), (0, 0.52)],
        "slick": [(0.82, 0.5), (0.45, 0.64), (0.08, 0.72), (0, 0.9)],
        "peak": [(0.84, 0.5), (0.62, 0.78), (0.28, 0.7), (0, 0.42)],
        "crop": [(0.88, 0.55), (0.4, 0.66), (0, 0.68)],
        "wispy": [(0.9, 0.35), (0.7, 0.62), (0.3, 0.8), (0, 0.84)],
        "spiky": [(0.84, 0.45), (0.55, 0.6), (0.4, 0.5), (0.2, 0.62), (0, 0.5)],
        "curly": [(0.86, 0.5), (0.55, 0.66), (0.2, 0.7)],
    }
    return _across([(rx * x, cy - ry * y) for x, y in halves[cut]])


def _hair_front(ctx, s, col, style):
    """Short or long hair from the front. Long hair falls past the jaw on either side of the
    face, hiding the ears; short hair ends at the temples and shows them."""
    rx, ry, cy = s.rx, s.ry, s.cy
    cut = s.cut
    long_ = style == 2
    tight = cut == "crop"
    top = cy - ry * (1.03 if tight else 1.08)
    wide = rx * (1.02 if tight else 1.08) + (1.5 if cut in ("curly", "wispy") else 0)
    crown = [(0, top), (rx * 0.85, cy - ry * (0.82 if tight else 0.85)), (wide, cy - ry * 0.1)]
    if cut == "spiky":
        crown = [(0, top + 1.5), (rx * 0.18, top - 0.5), (rx * 0.38, top + 1.8),
                 (rx * 0.58, top + 0.2), (rx * 0.74, top + 3.5), (rx * 0.95, cy - ry * 0.62),
                 (wide, cy - ry * 0.1)]
    if long_:
        out = max(rx * 1.25 + 1.0, 19.5) + (2 if cut in ("curly", "wispy") else 0) + s.cheeks
        low = cy + ry * 1.3
        side = [(out, cy + ry * 0.45), (out - 0.5, low), (rx * 0.55, low - 1.0),
                (rx * 0.72 + s.cheeks, cy + ry * 0.55), (rx * 0.8, cy - ry * 0.1)]
    else:
        low = cy + ry * 0.05
        side = [(wide - 0.5, low), (rx * 0.88, cy + ry * 0.02), (rx * 0.84, cy - ry * 0.35)]
    right = crown + side
    hairline = _hairline_front(s)
    mirrored = [(-x, y) for x, y in reversed(right[1:])]
    pts = right + hairline[1:-1] + mirrored
    if cut == "curly":
        pts = _bumps(pts, 1.4)
    bottom = low if long_ else cy + ry * 0.1
    F.smooth(ctx, pts, col, line=1.4, grad=_hair_grad(top, bottom, col, 0.72 if long_ else 0.8),
             tension=0.4)
    dark = F.shade(col, 0.62)
    if cut == "slick":
        for e in (-1, 1):
            _stroke(ctx, [(e * rx * 0.15, cy - ry * 0.95), (e * rx * 0.6, cy - ry * 0.82),
                          (e * rx * 0.9, cy - ry * 0.4)], 1.2, F.light(col, 0.45))
    elif cut == "parted":
        F.line(ctx, [(-rx * 0.45, cy - ry * 0.82), (-rx * 0.3, cy - ry * 1.04)], 1.1, dark)
        F.line(ctx, [(-rx * 0.1, cy - ry * 0.95), (rx * 0.4, cy - ry * 0.6)], 1.0, dark)
    elif cut == "quiff":
        F.smooth(ctx, [(-rx * 0.55, cy - ry * 0.72), (-rx * 0.2, cy - ry * 1.08),
                       (rx * 0.45, cy - ry * 1.1),
                       (rx * 0.7, cy - ry * 0.8), (rx * 0.35, cy - ry * 0.66),
                       (-rx * 0.1, cy - ry * 0.6)],
                 F.light(col, 0.15), line=1.2, tension=0.45)
        F.line(ctx, [(-rx * 0.2, cy - ry * 0.9), (rx * 0.3, cy - ry * 0.95)], 1.0, dark)
    elif cut == "crop":
        for x in (-0.6, -0.3, 0.0, 0.3, 0.6):
            for y in (0.78, 0.92):
                F.ellipse(ctx, rx * x + y * 2 - 1.5, cy - ry * y, 0.6, 0.6, dark, line=0)
    elif cut == "wispy":
        for e in (-1, 1):
            F.smooth(ctx, [(e * rx * 0.75, cy - ry * 0.75), (e * (rx + 4.5), cy - ry * 0.55),
                           (e * (rx + 5.5), cy - ry * 0.05), (e * (rx + 2.5), cy + ry * 0.2),
                           (e * rx * 0.95, cy - ry * 0.2)], col, line=1.2, tension=0.5)
    elif cut in ("plain", "fringe", "spiky", "peak"):
        for x in (-0.45, 0.05, 0.5):
            F.line(ctx, [(rx * x, cy - ry * 0.98),
                         (rx * (x + 0.08), cy - ry * 0.7)], 1.0, dark, 0.8)
    if s.sideburns:
        for e in (-1, 1):
            F.smooth(ctx, [(e * (rx + 0.3), cy - ry * 0.2), (e * (rx + 0.6), cy + ry * 0.45),
                           (e * rx * 0.72, cy + ry * 0.72), (e * rx * 0.66, cy + ry * 0.3),
                           (e * rx * 0.8, cy - ry * 0.15)], col, line=1.2,
                     grad=_hair_grad(cy - ry * 0.2, cy + ry * 0.7, col, 0.8), tension=0.4)
    if long_:
        # a sheen and strands down each hanging lock
        for e in (-1, 1):
            x = (out + rx * 0.72 + s.cheeks) / 2
            F.line(ctx, [(e * (x + 1.2), cy + ry * 0.1), (e * (x + 1.5), cy + ry * 1.2)], 1.6,
                   F.light(col, 0.45), 0.9)
            for dx, y0 in ((-1.2, 0.35), (3.0, 0.5)):
                F.line(ctx, [(e * (x + dx), cy + ry * y0), (e * (x + dx + 0.3), cy + ry * 1.15)],
                       1.0, F.shade(col, 0.55), 0.8)


def _bald_front(ctx, s, col):
    """A bald man's hair from the front: his fringe over the ears, in the cut of his type, and
    the shine of his scalp."""
    rx, ry, cy = s.rx, s.ry, s.cy
    kind = s.bald
    if kind == "shaved":
        _shaved(ctx, s, col, _front_outline(s), cy - ry * 0.45)
        return
    grad = _hair_grad(cy - ry * 0.5, cy + ry * 0.5, col, 0.7)
    for e in (-1, 1):
        if kind == "tufts":
            # ragged tufts that stick out over the ears
            F.smooth(ctx, [(e * rx * 0.74, cy - ry * 0.56), (e * (rx + 3), cy - ry * 0.76),
                           (e * (rx + 2.5), cy - ry * 0.48), (e * (rx + 6.5), cy - ry * 0.36),
                           (e * (rx + 3), cy - ry * 0.18), (e * (rx + 5.5), cy + ry * 0.02),
                           (e * (rx + 1), cy - ry * 0.04), (e * rx * 0.86, cy - ry * 0.22)],
                     col, line=1.2, grad=grad, tension=0.2)
        elif kind == "low":
            # a short fringe low at the temples, the ears showing under it
            F.smooth(ctx, [(e * rx * 0.8, cy - ry * 0.42), (e * (rx + 1.2), cy - ry * 0.38),
                           (e * (rx + 2.0), cy - ry * 0.12), (e * (rx + 0.8), cy - ry * 0.05),
                           (e * rx * 0.86, cy - ry * 0.12)], col, line=1.3, grad=grad,
                     tension=0.4)
        else:
            # ring and combover: a thick fringe from the temple past the ear
            F.smooth(ctx, [(e * rx * 0.66, cy - ry * 0.66), (e * (rx + 2.5), cy - ry * 0.5),
                           (e * (rx + 3.5), cy + ry * 0.1), (e * (rx + 2.0), cy + ry * 0.55),
                           (e * rx * 0.88, cy + ry * 0.4), (e * rx * 0.84, cy - ry * 0.25)],
                     col, line=1.3, grad=grad, tension=0.45)
    if kind == "combover":
        # a few long strands combed over the crown from a parting above the left ear, the
        # scalp shining between them
        F.ellipse(ctx, rx * 0.3, cy - ry * 0.9, 3.5, 1.6, (1, 1, 1), line=0)
        for k, reach in ((0, 0.55), (1, 0.75), (2, 0.4)):
            y = cy - ry * (0.62 + 0.14 * k)
            _stroke(ctx, [(-rx * 0.8, y + 2.5), (-rx * 0.1, y - 0.6), (rx * reach, y + 1.2)], 1.1,
                    col)
    else:
        F.ellipse(ctx, -rx * 0.3, cy - ry * 0.75, 5.0, 2.4, (1, 1, 1), line=0)


def _hair_side(ctx, s, col, style):
    """Short or long hair from the side, the face to the right. Long hair falls past the jaw
    over the nape and hides the ear."""
    rx, ry, cy = s.rx, s.ry, s.cy
    cut = s.cut
    long_ = style == 2
    tight = cut == "crop"
    top = cy - ry * (1.03 if tight else 1.08)
    # the front hairline: where the hair meets the forehead
    if cut == "fringe":
        brow = [(rx * 0.95, cy - ry * 0.45), (rx * 0.55, cy - ry * 0.42)]
    elif cut in ("peak", "wispy"):
        brow = [(rx * 0.4, cy - ry * 0.9), (rx * 0.12, cy - ry * 0.66)]
    elif cut == "slick":
        brow = [(rx * 0.6, cy - ry * 0.82), (rx * 0.12, cy - ry * 0.7)]
    elif cut == "parted":
        brow = [(rx * 0.8, cy - ry * 0.74), (rx * 0.12, cy - ry * 0.74)]
    else:
        brow = [(rx * 0.62, cy - ry * 0.85), (rx * 0.12, cy - ry * 0.7)]
    if cut == "spiky":
        crown = [(rx * 0.7, cy - ry * 0.95), (rx * 0.45, top - 0.5), (rx * 0.2, top + 2.5),
                 (-rx * 0.05, top), (-rx * 0.3, top + 3), (-rx * 0.6, top + 1.5),
                 (-rx * 0.95, cy - ry * 0.55), (-rx * 1.06, cy - ry * 0.2)]
    elif cut == "quiff":
        crown = [(rx * 1.05, cy - ry * 0.85), (rx * 0.6, top - 0.5), (-rx * 0.3, cy - ry * 0.98),
                 (-rx * 1.06, cy - ry * 0.2)]
        brow = [(rx * 0.75, cy - ry * 0.76), (rx * 0.12, cy - ry * 0.72)]
    elif tight:
        crown = [(rx * 0.2, top), (-rx * 0.6, cy - ry * 0.92), (-rx * 1.02, cy - ry * 0.2)]
    else:
        crown = [(rx * 0.2, top), (-rx * 0.6, cy - ry * 0.95), (-rx * 1.06, cy - ry * 0.2)]
    wide = 1.5 if cut in ("curly", "wispy") else 0.0
    if long_:
        low = cy + ry * 1.3
        back = [(-rx * 1.14 - wide, cy + ry * 0.4), (-rx * 1.1 - wide, low),
                (-rx * 0.45, low + 1), (-rx * 0.15, cy + ry * 0.75), (rx * 0.14, cy + ry * 0.1)]
    elif tight:
        back = [(-rx * 0.98, cy + ry * 0.3), (-rx * 0.55, cy + ry * 0.35),
                (-rx * 0.4, cy + ry * 0.05), (-rx * 0.05, cy - ry * 0.2),
                (rx * 0.08, cy + ry * 0.05)]
    else:
        low = cy + ry * 0.35
        back = [(-rx * 0.98 - wide, low), (-rx * 0.5, low + 2), (-rx * 0.38, cy + ry * 0.28),
                (-rx * 0.05, cy - ry * 0.05), (rx * 0.1, cy + ry * 0.2)]
    if cut == "wispy" and not long_:
        back[0] = (-rx * 1.2, cy + ry * 0.2)
    pts = brow[:1] + crown + back + brow[1:]
    if cut == "curly":
        pts = _bumps(pts, 1.4)
    bottom = cy + ry * (1.3 if long_ else 0.35)
    F.smooth(ctx, pts, col, line=1.4, grad=_hair_grad(top, bottom, col, 0.72 if long_ else 0.8),
             tension=0.45)
    dark = F.shade(col, 0.62)
    if cut == "slick":
        _stroke(ctx, [(rx * 0.5, cy - ry * 0.95), (-rx * 0.3, cy - ry * 0.9),
                      (-rx * 0.85, cy - ry * 0.4)],
                1.2, F.light(col, 0.45))
    elif cut == "crop":
        for x, y in ((0.3, 0.9), (0.0, 0.8), (-0.3, 0.85), (-0.6, 0.6), (-0.2, 0.55), (-0.75, 0.2)):
            F.ellipse(ctx, rx * x, cy - ry * y, 0.6, 0.6, dark, line=0)
    elif cut == "wispy":
        F.smooth(ctx, [(-rx * 0.3, cy - ry * 0.5), (-rx * 1.2, cy - ry * 0.75),
                       (-rx * 1.4, cy - ry * 0.1),
                       (-rx * 1.2, cy + ry * 0.35), (-rx * 0.6, cy + ry * 0.2)], col, line=1.2,
                 tension=0.5)
    elif cut != "curly":
        for k in range(3):
            F.line(ctx, [(-rx * (0.1 + 0.25 * k), cy - ry * 0.85),
                         (-rx * (0.35 + 0.25 * k), cy - ry * 0.3)],
                   1.0, dark, 0.7)
    if s.sideburns:
        F.smooth(ctx, [(-rx * 0.02, cy - ry * 0.1), (rx * 0.2, cy - ry * 0.05),
                       (rx * 0.26, cy + ry * 0.5),
                       (rx * 0.04, cy + ry * 0.66), (-rx * 0.1, cy + ry * 0.25)], col, line=1.2,
                 grad=_hair_grad(cy - ry * 0.1, cy + ry * 0.7, col, 0.8), tension=0.4)
    if long_:
        F.line(ctx, [(-rx * 0.8, cy + ry * 0.2),
                     (-rx * 0.85, cy + ry * 1.2)], 1.6, F.light(col, 0.45),
               0.9)
        F.line(ctx, [(-rx * 0.5, cy + ry * 0.3),
                     (-rx * 0.5, cy + ry * 1.2)], 1.0, F.shade(col, 0.5),
               0.8)
        F.line(ctx, [(-rx * 0.2, cy + ry * 0.4),
                     (-rx * 0.15, cy + ry * 1.15)], 1.0, F.shade(col, 0.5),
               0.8)


def _shaved(ctx, s, col, outline, low):
    """A shaved head: the stubble of his hair shows on the skull above the line low, darker at
    its edge, speckled."""
    ctx.save()
    _curve(ctx, outline + outline[:1])
    ctx.clip()
    rx, ry, cy = s.rx, s.ry, s.cy
    ctx.rectangle(-rx - 8, cy - ry - 4, 2 * rx + 16, low - (cy - ry - 4))
    ctx.set_source_rgba(*col, 0.5)
    ctx.fill()
    for k in range(24):
        x = -rx + (k * 7.3) % (2 * rx)
        y = cy - ry + 1.5 + (k * 3.7) % (low - cy + ry - 2)
        F.ellipse(ctx, x, y, 0.6, 0.6, F.shade(col, 0.6), line=0)
    ctx.restore()
    F.line(ctx, [(-rx, low + 2), (-rx * 0.5, low), (rx * 0.5, low), (rx, low + 2)], 1.0,
           F.shade(col, 0.7), 0.8)


def _bald_side(ctx, s, col):
    rx, ry, cy = s.rx, s.ry, s.cy
    kind = s.bald
    if kind == "shaved":
        _shaved(ctx, s, col, _side_outline(s), cy - ry * 0.4)
        return
    grad = _hair_grad(cy - ry * 0.4, cy + ry * 0.6, col, 0.7)
    if kind == "tufts":
        # a ragged tuft sticking out over and behind the ear
        F.smooth(ctx, [(-rx * 0.1, cy - ry * 0.32), (-rx * 0.55, cy - ry * 0.58),
                       (-rx - 3, cy - ry * 0.78),
                       (-rx - 1.5, cy - ry * 0.48), (-rx - 6, cy - ry * 0.36),
                       (-rx - 2, cy - ry * 0.12),
                       (-rx - 4.5, cy + ry * 0.2), (-rx * 0.92, cy + ry * 0.22),
                       (-rx * 0.5, cy - ry * 0.24),
                       (-rx * 0.2, cy - ry * 0.16)], col, line=1.2, grad=grad, tension=0.2)
    elif kind == "low":
        # a fringe behind the ear, round the back of the head to the nape
        F.smooth(ctx, [(-rx * 0.45, cy - ry * 0.18), (-rx * 0.85, cy - ry * 0.25),
                       (-rx * 1.05, cy + ry * 0.15),
                       (-rx * 0.85, cy + ry * 0.62), (-rx * 0.5, cy + ry * 0.74),
                       (-rx * 0.62, cy + ry * 0.35),
                       (-rx * 0.5, cy + ry * 0.12)], col, line=1.3, grad=grad, tension=0.45)
    else:
        # the fringe from the temple round the back of the head
        F.smooth(ctx, [(-rx * 0.05, cy - ry * 0.2), (-rx * 0.6, cy - ry * 0.4),
                       (-rx * 1.06, cy - ry * 0.05),
                       (-rx * 0.85, cy + ry * 0.55), (-rx * 0.45, cy + ry * 0.62),
                       (-rx * 0.55, cy + ry * 0.2), (-rx * 0.2, cy + ry * 0.05),
                       (rx * 0.05, cy + ry * 0.05)],
                 col, line=1.3, grad=grad, tension=0.5)
    if kind == "combover":
        for k, reach in ((0, 0.45), (1, 0.6)):
            y = cy - ry * (0.62 + 0.2 * k)
            _stroke(ctx, [(-rx * 0.8, y + 2), (-rx * 0.1, y - 1.5 - k),
                          (rx * reach, y + 1)], 1.1, col)
    else:
        F.ellipse(ctx, rx * 0.1, cy - ry * 0.72, 5.5, 2.2, (1, 1, 1), line=0)


def _hair_back(ctx, s, col, style):
    rx, ry, cy = s.rx, s.ry, s.cy
    dark = F.shade(col, 0.7)
    if style == 0:
        # from behind: the fringe runs round the back of the head from ear to ear, down to the
        # nape, under the scalp's shine
        out = 4.0 if s.bald == "tufts" else 0.0
        F.smooth(ctx, [(-rx * 1.03 - out, cy - ry * 0.15), (-rx * 0.55, cy + ry * 0.12),
                       (0, cy + ry * 0.2),
                       (rx * 0.55, cy + ry * 0.12), (rx * 1.03 + out, cy - ry * 0.15),
                       (rx * 0.98, cy + ry * 0.4),
                       (rx * 0.5, cy + ry * 0.88), (0, cy + ry * 0.97), (-rx * 0.5, cy + ry * 0.88),
                       (-rx * 0.98, cy + ry * 0.4)],
                 col, line=1.3, grad=F.radial(0, cy + ry * 0.5, ry * 0.9, col), tension=0.4)
        for x in (-0.7, -0.35, 0.0, 0.35, 0.7):
            top = cy + ry * (0.22 + 0.1 * (1 - abs(x)) - 0.2 * abs(x))
            F.line(ctx, [(rx * x, top + 1.5), (rx * x * 0.9, top + ry * 0.42)], 1.0, dark, 0.6)
        F.ellipse(ctx, -rx * 0.25, cy - ry * 0.5, 6.0, 3.0, (1, 1, 1), line=0)
        return
    # down to the nape: short hair tapers into the neck, long hair falls over it
    long_ = style == 2
    low = ry * (1.3 if long_ else 0.97)
    side = ry * (1.0 if long_ else 0.45)
    out = rx * (1.12 if long_ else 1.0) + (1.5 if s.cut in ("curly", "wispy") else 0)
    pts = [(0, cy - ry * 1.06), (rx * 0.86, cy - ry * 0.8), (rx * 1.06, cy - ry * 0.1),
           (out, cy + side), (rx * 0.55, cy + low - 1.5), (0, cy + low + 1.0),
           (-rx * 0.55, cy + low - 1.5), (-out, cy + side), (-rx * 1.06, cy - ry * 0.1),
           (-rx * 0.86, cy - ry * 0.8)]
    if s.cut == "curly":
        pts = _bumps(pts, 1.4)
    F.smooth(ctx, pts, col, line=1.4, grad=_hair_grad(cy - ry, cy + low, col,
                                                      0.55 if long_ else 0.8),
             tension=0.45)
    # the crown's whorl and strands down the back
    F.line(ctx, [(-2, cy - ry * 0.55), (1, cy - ry * 0.65), (3, cy - ry * 0.5)], 1.0, dark, 0.8)
    for x in (-0.55, -0.2, 0.2, 0.55):
        F.line(ctx, [(rx * x * 0.8, cy - ry * 0.3), (rx * x, cy + low * 0.85)], 1.0, dark, 0.6)


def draw_hair(ctx, d, style, bushy, htype):
    """Hair style 0 bald (a fringe, the scalp shining), 1 short, 2 long past the jaw; bushy:
    thick eyebrows. The strange guest (type 14) has no hair at all."""
    if htype == 14:
        return
    s = SHAPES.get(htype, SHAPES[1])
    col = hair_colour(htype, style)
    if d in ("r", "l"):
        if style == 0:
            _bald_side(ctx, s, col)
        else:
            _hair_side(ctx, s, col, style)
        _brows(ctx, d, s, brow_colour(htype), bushy)
    elif d == "d":
        if style == 0:
            _bald_front(ctx, s, col)
        else:
            _hair_front(ctx, s, col, style)
        _brows(ctx, d, s, brow_colour(htype), bushy)
    else:
        _hair_back(ctx, s, col, style)


def _brows(ctx, d, s, col, bushy):
    """The brows over the eyes, under the hair line, in the colour col: thin, a firm line, or
    bushy: thick and shaggy, jutting and drawn low over the eyes, so that a bushy-browed man
    glowers."""
    rx, ry, cy = s.rx, s.ry, s.cy
    dark = col
    side = d in ("r", "l")
    if side:
        spans = [(rx * 0.02, rx * 1.02 + 0.5, 1)]
    else:
        spans = [(rx * 0.02, rx * 0.84, 1), (-rx * 0.02, -rx * 0.84, -1)]
    for x0, x1, e in spans:
        w = x1 - x0
        if not bushy:
            F.line(ctx, [(x0 + w * 0.28, cy - ry * 0.36), (x0 + w * 0.55, cy - ry * 0.45),
                         (x0 + w * 0.85, cy - ry * 0.39)], 1.6, dark)
            continue
        if side:
            top, low = cy - ry * 0.72, cy - ry * 0.2
        else:
            # an arched band over each eye, its ragged lower edge down to the lid
            top, low = cy - ry * 0.64, cy - ry * 0.25
        under = [(x0 + w * k, low + (0.8 if i % 2 else -0.6) - (1.2 if 0.3 < k < 0.8 else 0))
                 for i, k in enumerate((0.85, 0.7, 0.55, 0.4, 0.25))]
        F.smooth(ctx, [(x0, low - 1), (x0 + w * 0.25, top + 1.5), (x0 + w * 0.6, top),
                       (x1, top + 2.5),
                       (x1 - w * 0.02, low - 0.5)] + under, dark, line=1.1, tension=0.3)
        # the hairs sticking out at the top
        for k in (0.3, 0.55, 0.8):
            x = x0 + w * k
            F.line(ctx, [(x - 1.0 * e, top + 2.0), (x + 0.6 * e, top - 0.6)], 0.9, dark)


# ---------------------------------------------------------------- whiskers

def _tache_side(ctx, s, col):
    """The moustache from the side, over the mouth, in the type's cut."""
    rx, ry, cy = s.rx, s.ry, s.cy
    mx = rx + 1.0 + s.nose * 0.6
    y = cy + ry * 0.3
    if s.tache == "handlebar":
        F.smooth(ctx, [(mx - 9, y - 1), (mx - 1, y - 2), (mx + 4, y + 2), (mx + 2, y + 6),
                       (mx - 4, y + 5), (mx - 7.5, y + 5.5), (mx - 11, y + 2.5), (mx - 12.5, y - 3),
                       (mx - 10, y - 4)], col, line=1.2, tension=0.45)
    elif s.tache == "horseshoe":
        F.smooth(ctx, [(mx - 10, y - 0.5), (mx - 1, y - 1.5), (mx + 3.5, y + 2),
                       (mx + 1.5, y + 4.5),
                       (mx - 3.5, y + 4), (mx - 4, y + 12), (mx - 8.5, y + 12), (mx - 11, y + 3)],
                 col, line=1.2, tension=0.4)
    elif s.tache == "brush":
        F.smooth(ctx, [(mx - 10.5, y - 2), (mx - 1, y - 3), (mx + 4.5, y + 1.5), (mx + 3.5, y + 7),
                       (mx - 9.5, y + 7), (mx - 12, y + 2)], col, line=1.2, tension=0.35)
    else:
        # walrus: full, its end drooping past the corner of the mouth
        F.smooth(ctx, [(mx - 10, y - 0.5), (mx - 1, y - 1.5), (mx + 3.5, y + 1.8), (mx + 2, y + 6),
                       (mx - 4, y + 5), (mx - 8, y + 9.5), (mx - 12, y + 6)],
                 col, line=1.2, tension=0.45)


def _tache_front(ctx, s, col):
    ry, cy = s.ry, s.cy
    y = cy + ry * 0.34
    for e in (-1, 1):
        if s.tache == "handlebar":
            pts = [(0, y), (e * 5, y - 0.5), (e * 9, y + 1.5), (e * 12, y - 1.5), (e * 12.5, y - 4),
                   (e * 13.5, y - 1), (e * 10, y + 4), (e * 5, y + 3.5), (e * 1, y + 3)]
        elif s.tache == "horseshoe":
            pts = [(0, y), (e * 5, y - 0.5), (e * 8.5, y + 2), (e * 9, y + 11), (e * 6.5, y + 11),
                   (e * 5.5, y + 4), (e * 1, y + 3)]
        elif s.tache == "brush":
            pts = [(0, y - 0.5), (e * 5, y - 1), (e * 9, y + 1), (e * 9, y + 4.5), (e * 1, y + 4.5)]
        else:
            pts = [(0, y - 0.5), (e * 5, y - 1), (e * 10, y + 2), (e * 11.5, y + 8),
                   (e * 7, y + 5.5),
                   (e * 1, y + 4)]
        F.smooth(ctx, pts, col, line=1.2, tension=0.45)


def draw_whiskers(ctx, d, kind, htype):
    """Whiskers 0 none, 1 a moustache, 2 a beard along the jaw with the moustache; the mouth and
    the eyes stay free. From behind only a beard shows, as a tuft beyond each cheek."""
    if kind == 0 or htype == 14:
        return
    s = SHAPES.get(htype, SHAPES[1])
    rx, ry, cy = s.rx, s.ry, s.cy
    col = whisker_colour(htype)
    ck = s.cheeks
    if d in ("r", "l"):
        if kind == 2:
            ch = s.chin + (1.5 if s.chin_kind == "square" else 0)
            if s.beard == "spade":
                low = [(rx * 0.95 + ch, cy + ry * 0.7), (rx * 0.9 + ch, cy + ry * 1.1),
                       (rx * 0.75 + ch, cy + ry * 1.5), (rx * 0.3, cy + ry * 1.1)]
            elif s.beard == "square":
                low = [(rx * 1.0 + ch, cy + ry * 0.68), (rx * 1.0 + ch, cy + ry * 1.25),
                       (rx * 0.2, cy + ry * 1.28)]
            else:
                low = [(rx * 0.98 + ch, cy + ry * 0.7), (rx * 0.92 + ch, cy + ry * 1.22),
                       (rx * 0.3, cy + ry * 1.28)]
            pts = ([(-rx * 0.05, cy + ry * 0.2), (rx * 0.3, cy + ry * 0.5),
                    (rx * 0.55, cy + ry * 0.66)]
                   + low + [(-rx * 0.35 - ck * 0.3, cy + ry * 0.78)])
            F.smooth(ctx, pts, col, line=1.3, grad=_hair_grad(cy + ry * 0.2, cy + ry * 1.3, col,
                                                              0.7),
                     tension=0.4 if s.beard == "square" else 0.45)
        _tache_side(ctx, s, col)
    elif d == "d":
        if kind == 2:
            jw = rx * 0.8 * s.jaw + ck * 0.5
            if s.beard == "spade":
                low = [(jw, cy + ry * 0.95), (0, cy + ry * 1.55 + s.chin * 0.4)]
            elif s.beard == "square":
                low = [(rx * 0.98 + ck, cy + ry * 1.0), (jw * 0.7, cy + ry * 1.3),
                       (0, cy + ry * 1.3)]
            else:
                low = [(jw + 1, cy + ry * 0.9), (0, cy + ry * 1.25 + s.chin * 0.4)]
            half = [(0, cy + ry * 0.68), (rx * 0.6, cy + ry * 0.62),
                    (rx * 0.98 + ck, cy + ry * 0.2)] + low
            F.smooth(ctx, _mirrored(half), col, line=1.3,
                     grad=_hair_grad(cy + ry * 0.2, cy + ry * 1.3, col, 0.7),
                     tension=0.4 if s.beard == "square" else 0.45)
            # the lower lip shows in the beard
            F.line(ctx, [(-3, cy + ry * 0.56), (0, cy + ry * 0.62), (3, cy + ry * 0.56)], 1.3, LIPS)
        _tache_front(ctx, s, col)
    elif kind == 2:
        # the beard's edge along the jaw, under each ear
        for e in (-1, 1):
            F.smooth(ctx, [(e * rx * 0.9, cy + ry * 0.32), (e * (rx + 1.2 + ck), cy + ry * 0.62),
                           (e * rx * 0.8, cy + ry * 0.98), (e * rx * 0.62, cy + ry * 0.8)],
                     col, line=1.2, tension=0.4)


# ---------------------------------------------------------------- hats

# Hats by kind: colour, shape. The letters are the ones pictures of the story ask for by name.
HATS = {"a": (rgb("8a5a30"), "cowboy"), "b": (rgb("4a4440"), "cowboy"), "c": (rgb("c8a878"),
                                                                              "cowboy"),
        "d": (rgb("2a2a2a"), "bowler"), "e": (rgb("6a4a2a"), "bowler"), "f": (rgb("1a1a1e"), "top"),
        "g": (rgb("d8b048"), "sombrero"), "h": (rgb("6a2a2a"), "cap"), "i": (rgb("f0e8d8"),
                                                                             "cowboy"),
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
            F.smooth(ctx, [(-brim + 2, base - 4), (0, base + 1.5), (brim, base - 3.5),
                           (brim - 2, base - 1),
                           (0, base + 3.5),
                           (-brim + 1, base - 1.5)], colour, line=1.6, tension=0.45)
        else:
            F.ellipse(ctx, 0, base, brim, bh, colour, line=1.6, grad=F.radial(0, base, brim,
                                                                              colour))
        top = base - crown
        pinch = 3 if kind in ("cowboy", "sheriff") else 0
        F.smooth(ctx, [(-cw, base), (-cw + 1.5, top + 3), (-cw * 0.4, top + pinch),
                       (0, top + pinch + 2),
                       (cw * 0.4, top + pinch), (cw - 1.5, top + 3), (cw, base)], colour,
                 line=1.6, grad=F.side_grad(-cw, cw, colour), tension=0.35)
        F.poly(ctx, [(-cw + 0.5, base - 4), (cw - 0.5, base - 4), (cw - 0.2, base - 1),
                     (-cw + 0.2, base - 1)],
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
            F.poly(ctx, [(-rx - 7, base - 1), (rx + 8, base - 1), (rx + 7, base + 1.5),
                         (-rx - 6, base + 1.5)],
                   colour, line=1.4)
        else:
            F.ellipse(ctx, 0, base, rx + 8, 3.5, colour, line=1.5)
        top = base - crown
        F.poly(ctx, [(-cw + 0.5, base - 1), (-cw - 0.5, top), (cw + 0.5, top),
                     (cw - 0.5, base - 1)],
               colour, line=1.6, grad=F.side_grad(-cw, cw, colour))
        F.ellipse(ctx, 0, top, cw + 0.5, 2.2 if side else 3.0, F.light(colour, 0.15), line=1.3)
        F.poly(ctx, [(-cw, base - 6), (cw, base - 6), (cw - 0.3, base - 2), (-cw + 0.3, base - 2)],
               rgb("3a3a40") if kind == "stovepipe" else band, line=1.0)
    elif kind == "bowler":
        if side:
            F.smooth(ctx, [(-rx - 4, base), (0, base + 2), (rx + 6, base - 1),
                           (rx + 5, base + 1.5), (0, base + 3.5),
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
        F.poly(ctx, [(-cw, base - 4), (cw, base - 4), (cw, base - 1),
                     (-cw, base - 1)], band, line=1.0)
    elif kind == "boater":
        if side:
            F.poly(ctx, [(-rx - 8, base - 1), (rx + 9, base - 1), (rx + 9, base + 1.5),
                         (-rx - 8, base + 1.5)],
                   colour, line=1.4)
        else:
            F.ellipse(ctx, 0, base, rx + 10, 4.5, colour, line=1.5)
        F.poly(ctx, [(-cw, base - 1), (-cw, base - 9), (cw, base - 9), (cw, base - 1)], colour,
               line=1.5, grad=F.side_grad(-cw, cw, colour))
        F.ellipse(ctx, 0, base - 9, cw, 1.8 if side else 2.6, F.light(colour, 0.2), line=1.2)
        F.poly(ctx, [(-cw, base - 5), (cw, base - 5), (cw, base - 2),
                     (-cw, base - 2)], rgb("b8372a"),
               line=1.0)
    elif kind in ("cap", "flatcap"):
        flat = kind == "flatcap"
        F.smooth(ctx, [(-cw - 0.5, base + 1), (-cw + 1, base - 9), (0, base - (10 if flat else 12)),
                       (cw - 1, base - 9), (cw + 0.5, base + 1)], colour, line=1.5,
                 grad=F.side_grad(-cw, cw, colour), tension=0.4)
        if side:
            F.poly(ctx, [(cw - 2, base - 1), (cw + 11, base + 1), (cw + 9, base + 3),
                         (cw - 2, base + 2)],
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
        F.smooth(ctx, [(-rx - 0.5, y0), (rx + 0.5, y0), (rx + 0.5, y1),
                       (-rx - 0.5, y1)], black, line=1.2,
                 tension=0.2)
        F.ellipse(ctx, 0, (y0 + y1) / 2, 3, 3, black, line=1.1)
        F.poly(ctx, [(0, (y0 + y1) / 2), (7, y1 + 9), (3, y1 + 10)], black, line=1.1)
        F.poly(ctx, [(0, (y0 + y1) / 2), (-4, y1 + 10), (-7, y1 + 8)], black, line=1.1)
        return
    if d in ("r", "l"):
        F.smooth(ctx, [(-rx * 0.2, y0), (rx + 1.5, y0 - 0.5), (rx + 2, y1),
                       (-rx * 0.2, y1 + 0.5)], black,
                 line=1.2, tension=0.2)
        F.ellipse(ctx, -rx * 0.3, (y0 + y1) / 2, 2.5, 2.5, black, line=1.0)
        F.poly(ctx, [(-rx * 0.3, (y0 + y1) / 2), (-rx - 7, y1 + 4),
                     (-rx - 5, y1 + 7)], black, line=1.0)
        _eye(ctx, rx * 0.55, cy - ry * 0.12)
    else:
        F.smooth(ctx, [(-rx - 0.5, y0), (rx + 0.5, y0), (rx + 0.5, y1), (0, y1 - 1.5),
                       (-rx - 0.5, y1)],
                 black, line=1.2, tension=0.2)
        for e in (-1, 1):
            _eye(ctx, e * rx * 0.36, cy - ry * 0.1, look=0.0)
