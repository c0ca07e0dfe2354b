"""The cast's heads: faces, hair, whiskers and hats in the three drawn facings (right, up from
behind, down from the front; the left facing is the right one mirrored).

A head is drawn around its neck point (0, 0), the joint with the torso's neck; the face above it.
Every head type has the same height, so that one hat picture fits them all. The layers the game
stacks: the face (skin layer: skull, ears, eyes, nose, mouth, the neck), then the hair with brows
and whiskers, with the hat drawn onto it.

The wanted man is known by his face alone, so every field of a look shows at a glance, bare
headed, from the side and from the front, over every saloon's floor (content.wanted_faces
measures it). Each head type is a man of his own: besides his skin and a colour of hair far from
those of the other types of his skin, he has the outline of his own head (wide or narrow, a broad
dome or a pear, a square, pointed, weak, jutting or double chin, jowls), nose (round, a drinker's
red bulb, long, hooked, a button, broad), ears, marks (freckles, rosy cheeks, wrinkles, a scar,
a black eye), mouth and cut of hair (parted, a fringe, slicked, curly, cropped, a quiff, a widow's
peak, wisps, spikes) and, when bald, his own fringe. The fields of a look:
- hair: bald (the crown bare skin, what hair he keeps low at the sides and the back), short (it
  ends at the ears, well above the jaw) or long (it falls past the jaw to the shoulders and hides
  the ears);
- whiskers: a moustache on the upper lip, no lower than the corners of the mouth (from the side
  it hangs from under the nose, no further forward than the nose's tip), or a beard over jaw
  and chin with it;
- brows: thin (a fine line arched over the eye) or bushy (a bold tuft low over the lid, from the
  side arched over the eye on the brow ridge, no further forward than the forehead).
Brows and whiskers are drawn in a shade of the hair that stands out from the skin under them (the
brows from the hair over them too).

Seen from behind a head shows its hair (or a bald man's fringe and the shine of his scalp), its
ears and the nape of the neck; a beard only shows as a tuft beyond the jaw on either side.
"""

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
HAIR = {"black": rgb("161012"), "brown": rgb("5a3418"), "crimson": rgb("b82818"),
        "carrot": rgb("ec8224"), "golden": rgb("f0c840"), "silver": rgb("c4c8d0"),
        "white": rgb("f4f4f2"), "salt": rgb("6a6660"), "tow": rgb("f0e8c8"),
        "red": rgb("c8401e"), "copper": rgb("e09850"), "straw": rgb("e8d070")}
# Every head type has its own hair colour: the seven types of skin 1 each one of the seven
# common colours, and the types of the other skins one that none of the types of the skins next
# to theirs wears (salt-and-pepper, sandy, copper, flaxen, fiery red on the middle skin, white on
# the darkest). The wanted man on the poster is known by his face, and a head of another type
# must not wear it.
HEAD_HAIR = {1: "brown", 2: "black", 3: "salt", 4: "copper", 5: "crimson", 6: "carrot",
             7: "red", 8: "tow", 9: "golden", 10: "white", 11: "silver", 12: "white", 13: "straw",
             "sheriff": "black", "undertaker": "silver"}
EYE_WHITE = rgb("fbf7ee")
PUPIL = rgb("1e140c")
LIPS = rgb("8a3a2a")
BLUSH = rgb("e07a6a")
TEETH = rgb("fbf4e2")
PLASTER = rgb("f4ecd8")
FRECKLE = rgb("b8602a")
BRUISE = rgb("4a2240")


class Shape:
    """The build of a head type.

    rx: half the skull's width; chin: how far the chin juts (from the side) and drops (from the
    front); nose: the nose's size; jaw: the jaw's width; crown: the top of the skull from -1
    narrow (a pear of a head, a sloping brow) to 1 broad (a high square dome). The rest makes
    each type a man of his own; the defaults are a plain face (the heroine's head is one):
    - nose_kind: "round", "bulb" (a drinker's: big and red), "long", "hook", "button" or
      "broad"; red: how red the nose is;
    - ears: their size (1 plain, more: they stand out); cheeks: jowls, the lower face this many
      pixels wider; chin_kind: "round", "square", "pointed", "double", "receding" (a weak
      chin) or "jutting" (up towards the nose, the mouth sunken);
    - cut: the hair's cut ("plain", "parted", "fringe", "slick", "curly", "crop", "quiff",
      "peak", "wispy", "spiky"); bald: the hair a bald man keeps low at the sides and the back,
      his crown bare ("ring", "tufts" over the ears, "low" at the nape); sideburns: mutton
      chops down the cheeks with his hair or his fringe;
    - marks: any of "freckles", "rosy", "wrinkles", "scar", "plaster" (over a broken nose),
      "shiner" (a black eye); mouth: "smile", "grin", "flat" or "frown";
    - tache: the moustache on the upper lip ("walrus", "handlebar", "chevron", "brush");
      beard: "full", "spade" (to a point below the chin) or "square";
    - eye: "ring" (white-rimmed, the heroine's), "dot" (a dark eye under its lid) or "squint"
      (a dark slit); eye_size; eye_x: the eyes' distance from the middle of the face, a
      fraction of rx."""

    def __init__(self, rx, chin, nose, jaw, nose_kind="round", red=0.15, ears=1.0, cheeks=0.0,
                 chin_kind="round", cut="plain", bald="ring", marks=(), mouth="smile",
                 tache="walrus", beard="full", sideburns=False, eye="ring", eye_size=1.0,
                 eye_x=0.36, crown=0.0):
        self.rx = rx
        self.crown = crown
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
    # the cowhand: a lantern jaw jutting, eyes narrowed against the sun, ears that stand out,
    # his hair parted at the side
    1: _man(15.0, 3, 1.1, 1.15, chin_kind="square", ears=1.45, eye="squint", cut="parted",
            bald="ring", tache="brush"),
    # the gambler: long and narrow, wide at the temples down to a pointed chin, a long thin
    # nose, hair slicked to a parting
    2: _man(13.0, 3, 1.5, 0.7, nose_kind="long", chin_kind="pointed", ears=0.75, cut="slick",
            bald="ring", mouth="flat", tache="handlebar", beard="spade", crown=0.8),
    # the bruiser: broad and square from the crown to the jaw, a broad broken nose, a black eye,
    # small ears, cropped hair
    3: _man(17.5, 0, 1.3, 1.3, nose_kind="broad", chin_kind="square", ears=0.7, cut="crop",
            bald="ring", mouth="flat", marks=("scar", "plaster", "shiner"), tache="brush",
            beard="square",
            eye_size=0.85, crown=1.0),
    # the lad: a round freckled face, a button nose, ears that stand out, curls
    4: _man(15.5, 0, 0.8, 0.9, nose_kind="button", ears=1.5, cut="curly", bald="tufts",
            marks=("freckles",), mouth="grin", eye_size=1.1, crown=0.3),
    # the dandy: a high domed brow over a narrow face and a weak chin, a small nose, rosy
    # cheeks, a quiff
    5: _man(15.5, 0, 0.7, 0.55, ears=0.8, chin_kind="receding", cut="quiff", bald="low",
            marks=("rosy",), tache="handlebar", eye_size=1.0, mouth="smile", beard="spade",
            crown=1.0),
    # the big fellow: a pear of a head, fat jowls and a double chin, a red bulb of a nose
    6: _man(17.0, 0, 1.8, 1.15, nose_kind="bulb", red=0.55, cheeks=3.5, chin_kind="double",
            ears=0.85, cut="fringe", bald="tufts", mouth="grin", eye_size=0.85, tache="walrus",
            crown=-1.0),
    # the vaquero: high cheekbones, a pointed chin, a hooked nose, a widow's peak
    7: _man(15.0, 2, 1.4, 0.85, nose_kind="hook", chin_kind="pointed", cheeks=1.0, cut="peak",
            bald="low", mouth="flat", tache="chevron", crown=0.3),
    # the farmer: a pear of a face, big ears, a round nose, tousled spikes
    8: _man(14.5, 1, 1.4, 1.1, cheeks=3.5, ears=1.6, cut="spiky", bald="ring", mouth="grin",
            marks=("rosy",), red=0.4, tache="walrus", beard="square", crown=-1.0),
    # the kid: a round chubby face, big eyes, a button nose, a fringe
    9: _man(16.5, 0, 0.7, 1.0, nose_kind="button", cut="fringe", bald="ring", eye_size=1.35,
            cheeks=1.5, ears=1.15, marks=("rosy",), tache="brush", crown=0.8),
    # the smith: broad, a square jaw, a broad nose, tight curls
    10: _man(17.0, 1, 1.4, 1.15, nose_kind="broad", chin_kind="square", ears=1.1, cut="curly",
             bald="ring", mouth="smile", tache="walrus", beard="square", crown=0.6),
    # the colonel: a long stern face, a big hooked nose, wrinkles, hair parted, mutton-chop
    # side-whiskers that he keeps when bald
    11: _man(15.5, 2, 1.8, 1.1, nose_kind="hook", chin_kind="square", cut="parted",
             sideburns=True, ears=1.1,
             bald="low", marks=("wrinkles",), mouth="frown", tache="walrus", beard="spade",
             crown=0.2),
    # the grandpa: a nutcracker of a face, the chin jutting up to a big red nose over a sunken
    # mouth, big ears, rosy cheeks, wrinkles, wisps of hair
    12: _man(14.5, 2, 2.0, 0.85, red=0.7, cheeks=0.0, chin_kind="jutting", ears=1.6, cut="wispy",
             bald="tufts", marks=("rosy", "wrinkles"), mouth="flat", tache="walrus", crown=-0.5),
    # the Swede: a square jaw, a long straight nose, spiky fair hair
    13: _man(16.5, 2, 1.5, 1.25, nose_kind="long", chin_kind="square", cut="spiky", bald="low",
             mouth="flat", tache="brush", beard="square", crown=0.8),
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
    cr = s.crown
    back = [(-rx * 0.55 - ck * 0.3, cy + ry * 0.62), (-rx, cy + ry * 0.05),
            (-rx * (0.85 + 0.1 * cr), cy - ry * (0.62 + 0.08 * cr))]
    front = [(-rx * 0.25, cy - ry), (rx * (0.45 + 0.15 * cr), cy - ry * (0.93 - 0.03 * cr)),
             (rx * (0.92 + 0.04 * cr), cy - ry * 0.5), (rx + 0.5, cy - ry * 0.1),
             (rx * 0.98 + ck * 0.4, cy + ry * 0.3)]
    kind = s.chin_kind
    if kind == "square":
        low = [(rx * 0.86 + ch, cy + ry * 0.7), (rx * 0.8 + ch, cy + ry * 0.97),
               (rx * 0.2, cy + ry * 1.0), (-rx * 0.45, cy + ry * 0.86)]
        back = back[1:]
    elif kind == "pointed":
        low = [(rx * 0.8 + ch, cy + ry * 0.78), (rx * 0.62 + ch, cy + ry * 1.02),
               (rx * 0.15, cy + ry * 0.74)]
    elif kind == "receding":
        # a weak chin, sloping back from the lip into the neck
        low = [(rx * 0.8, cy + ry * 0.66), (rx * 0.5, cy + ry * 0.84), (rx * 0.05, cy + ry * 0.9)]
    elif kind == "jutting":
        # the old-timer's: a sunken mouth, the chin jutting up towards the nose
        low = [(rx * 0.74, cy + ry * 0.56), (rx * 0.92 + ch, cy + ry * 0.8),
               (rx * 0.7 + ch, cy + ry * 1.02), (rx * 0.15, cy + ry * 0.86)]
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
    cr = s.crown
    top = [(0, cy - ry), (rx * (0.8 + 0.14 * cr), cy - ry * (0.78 - 0.08 * cr)),
           (rx, cy - ry * 0.1)]
    kind = s.chin_kind
    if kind == "square":
        low = [(rx * 0.97 + ck, cy + ry * 0.45), (jw + 0.5, cy + ry * 0.9 + ch * 0.3),
               (jw * 0.45, cy + ry + ch * 0.7), (0, cy + ry + ch * 0.7)]
    elif kind in ("pointed", "receding"):
        low = [(rx * 0.9 + ck, cy + ry * 0.35), (jw * 0.75, cy + ry * 0.82),
               (0, cy + ry + 1.0 + ch * 0.4)]
    elif kind == "double":
        low = [(rx * 0.96 + ck, cy + ry * 0.4), (jw + ck * 0.5, cy + ry * 0.8),
               (jw * 0.55, cy + ry * 1.02), (0, cy + ry * 1.08 + ch * 0.4)]
    else:
        low = [(rx * 0.92 + ck, cy + ry * 0.38), (jw + ck * 0.5, cy + ry * 0.78),
               (0, cy + ry + ch * 0.4)]
    return _mirrored(top + low)


def _nose_side_shape(s):
    """The nose from the side: ("ellipse", x, y, rx, ry) or ("outline", points, tension)."""
    rx, ry, cy, n = s.rx, s.ry, s.cy, s.nose
    ny = cy + ry * 0.12
    kind = s.nose_kind
    if kind == "long":
        return ("outline", [(rx - 0.5, ny - 6), (rx + 5 + n * 2.2, ny + 1.5),
                            (rx + 3 + n, ny + 3.2), (rx + 0.5, ny + 3)], 0.3)
    if kind == "hook":
        return ("outline", [(rx - 0.5, ny - 7), (rx + 3.5 + n, ny - 3.5),
                            (rx + 5 + n * 1.6, ny + 1.5), (rx + 3.5 + n, ny + 4),
                            (rx + 0.5, ny + 3)], 0.4)
    if kind == "button":
        return ("ellipse", rx + 2, ny - 0.5, 2.4 + n, 2.1 + n * 0.5)
    if kind == "bulb":
        return ("ellipse", rx + 2.5 + n, ny + 1.5, 3.6 + n * 1.3, 3.6 + n)
    if kind == "broad":
        return ("ellipse", rx + 1.5 + n * 0.8, ny + 1, 3.2 + n, 3.0 + n * 0.5)
    return ("ellipse", rx + 1.5 + n * 1.2, ny, 3.0 + n * 1.2, 3.4 + n * 0.7)


def _nose_tip(s):
    """The nose's tip from the side (the x furthest forward) and its lowest y."""
    shape = _nose_side_shape(s)
    if shape[0] == "ellipse":
        _, x, y, w, h = shape
        return x + w, y + h
    pts = shape[1]
    return max(x for x, _ in pts), max(y for _, y in pts)


def _nose_side(ctx, s, skin):
    col = mix(skin, BLUSH, s.red)
    shape = _nose_side_shape(s)
    if shape[0] == "outline":
        F.smooth(ctx, shape[1], col, line=1.3, tension=shape[2])
        return
    _, x, y, w, h = shape
    kind = s.nose_kind
    if kind == "button":
        F.ellipse(ctx, x, y, w, h, col, line=1.2, grad=F.radial(x, y, 3, col))
    elif kind == "bulb":
        F.ellipse(ctx, x, y, w, h, col, line=1.4, grad=F.radial(x, y, 5 + s.nose, col))
    elif kind == "broad":
        F.ellipse(ctx, x, y, w, h, col, line=1.3, grad=F.radial(x, y, 4 + s.nose, col))
        F.line(ctx, [(x - 1.5, y + 1.5), (x + 0.5, y + 2)], 1.0, F.shade(skin, 0.45))
    else:
        F.ellipse(ctx, x, y, w, h, col, line=1.4, grad=F.radial(x, y, 4 + s.nose, col))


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
    if s.chin_kind == "jutting":
        # sunken between the nose and the chin
        F.line(ctx, [(rx * 0.48, y + ry * 0.02), (rx * 0.72, y + ry * 0.06)], 1.3, LIPS)
    elif s.mouth == "grin":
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
    if "shiner" in s.marks:
        F.ellipse(ctx, rx * 0.55, cy - ry * 0.1, 4.8, 4.0, mix(skin, BRUISE, 0.75), line=0)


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
    if "shiner" in s.marks:
        F.ellipse(ctx, rx * s.eye_x, cy - ry * 0.08, 4.6, 4.0, mix(skin, BRUISE, 0.75), line=0)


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


def skin_colour(htype):
    return SKINS[HEAD_SKIN.get(htype, "1")]


def _lab(c):
    """The CIELAB colour (L*, a*, b*; D65 white) of an sRGB colour (0..1 a channel)."""
    r, g, b = (v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4 for v in c)
    xyz = ((0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047, 0.2126 * r + 0.7152 * g + 0.0722 * b,
           (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883)
    fx, fy, fz = (t ** (1 / 3) if t > 0.008856 else 7.787 * t + 16 / 116 for t in xyz)
    return 116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)


def _apart(a, b):
    """How different two colours look: their distance in CIELAB (Delta E*ab)."""
    return math.dist(_lab(a), _lab(b))


def _shades(col):
    """The colour from much darker to much lighter, in small steps, the colour itself among
    them."""
    return ([F.shade(col, k / 20) for k in range(4, 20)] + [col]
            + [F.light(col, k / 20) for k in range(1, 15)])


# How far (Delta E) whiskers lie from the skin they grow on: a beard or a moustache shows as a
# shape of its own, never as a shadow on the face.
WHISKERS_APART = 36


def whisker_colour(htype):
    """The colour of the type's whiskers: of the shades of his hair, the nearest to it that lies
    well apart from his skin (fair whiskers on a fair face a shade darker)."""
    col = hair_colour(htype)
    skin = skin_colour(htype)
    shades = _shades(col)
    apart = [c for c in shades if _apart(c, skin) >= WHISKERS_APART]
    if not apart:
        return max(shades, key=lambda c: _apart(c, skin))
    return min(apart, key=lambda c: _apart(c, col))


def brow_colour(htype):
    """The colour of the type's brows: the shade of his whiskers' colour nearest to it that stands
    well apart from the skin under them and clearly apart from the hair over them (a strip of
    forehead lies between them): dark brows under black hair a shade lighter than it, pale brows
    on a dark face under white hair a shade greyer, darker brows under fair hair on a fair face."""
    skin = skin_colour(htype)
    hair = hair_colour(htype)
    col = whisker_colour(htype)
    shades = _shades(col)
    apart = [c for c in shades if _apart(c, skin) >= 60 and _apart(c, hair) >= 16]
    if not apart:
        return max(shades, key=lambda c: min(_apart(c, skin), 3 * _apart(c, hair)))
    return min(apart, key=lambda c: _apart(c, col))


def _ends(col):
    """How much darker long hair grows towards its ends (a share of its colour): dark and
    middling hair darker, so that it shows over a floor of its own colour, fair hair only a
    little, so that it stays fair over a grey floor."""
    return 0.88 if _lab(col)[0] > 70 else 0.75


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


# Where the hair meets the forehead, as a fraction of the skull's half height above its middle:
# never lower than this over the brows, so that a strip of forehead shows between the brows and
# the hair in every cut.
HAIRLINE = 0.62
# The brows, as fractions of the skull's half height above its middle (the eyes lie at about
# 0.1): a thin brow is a fine line arched over the eye, a bushy one a heavy band under it, from
# the lid up to just below that line, so that the two differ in every pixel of the band.
BROW_THIN = 0.53
BROW_TOP, BROW_LOW = 0.47, 0.19
# From the side, where one brow shows: a thin brow high on the forehead (on a bald head a little
# lower, off his bare crown), a bushy one from over the lid up to just under that line, so that
# the two differ in every pixel of the tuft.
BROW_THIN_SIDE, BROW_THIN_BALD, BROW_TOP_SIDE = 0.64, 0.62, 0.54
# Short hair ends at the ear, long hair falls this far (a fraction of the skull's half height
# below its middle) over the nape and the shoulders, well past the jaw.
LONG_END = 1.55


def _hairline_front(s):
    """The hair's lower edge over the forehead, from the right temple to the left."""
    rx, ry, cy = s.rx, s.ry, s.cy
    cut = s.cut
    h = HAIRLINE
    if cut == "parted":
        # a forelock swept over the forehead from a parting high on the left
        return [(rx * 0.86, cy - ry * 0.45), (rx * 0.6, cy - ry * (h + 0.02)),
                (rx * 0.1, cy - ry * (h + 0.06)), (-rx * 0.25, cy - ry * 0.74),
                (-rx * 0.45, cy - ry * 0.84), (-rx * 0.82, cy - ry * 0.6)]
    if cut in ("plain", "quiff"):
        return [(rx * 0.84, cy - ry * 0.48), (rx * 0.3, cy - ry * (h + 0.08)), (0, cy - ry * h),
                (-rx * 0.35, cy - ry * (h + 0.1)), (-rx * 0.84, cy - ry * 0.48)]
    halves = {
        "fringe": [(0.88, 0.45), (0.6, h + 0.02), (0.3, h), (0, h + 0.04)],
        "slick": [(0.84, 0.5), (0.45, 0.66), (0.08, 0.74), (0, 0.9)],
        "peak": [(0.86, 0.5), (0.62, 0.8), (0.28, 0.72), (0, h - 0.08)],
        "crop": [(0.88, 0.55), (0.4, 0.7), (0, 0.72)],
        "wispy": [(0.9, 0.38), (0.7, 0.66), (0.3, 0.82), (0, 0.86)],
        "spiky": [(0.86, 0.48), (0.55, h + 0.04), (0.4, h), (0.2, h + 0.06), (0, h)],
        "curly": [(0.86, 0.5), (0.55, 0.7), (0.2, 0.72)],
    }
    return _across([(rx * x, cy - ry * y) for x, y in halves[cut]])


def _hair_front(ctx, s, col, style):
    """Short or long hair from the front. Long hair falls in two heavy locks past the jaw on
    either side of the face to the shoulders, hiding the ears; short hair ends at the ears and
    shows them."""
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
        out = max(rx * 1.3 + 1.5, 21.0) + (2 if cut in ("curly", "wispy") else 0) + s.cheeks
        low = cy + ry * LONG_END
        side = [(out, cy + ry * 0.45), (out + 0.5, low - 2), (out - 2.5, low),
                (rx * 0.62, low - 0.5), (rx * 0.66 + s.cheeks, cy + ry * 0.55),
                (rx * 0.8, cy - ry * 0.1)]
    else:
        low = cy - ry * 0.05
        side = [(wide - 0.5, low), (rx * 0.9, cy - ry * 0.1), (rx * 0.84, cy - ry * 0.38)]
    right = crown + side
    hairline = _hairline_front(s)
    mirrored = [(-x, y) for x, y in reversed(right[1:])]
    pts = right + hairline[1:-1] + mirrored
    if cut == "curly":
        pts = _bumps(pts, 1.4)
    bottom = low if long_ else cy + ry * 0.1
    F.smooth(ctx, pts, col, line=1.4,
             grad=_hair_grad(top, bottom, col, _ends(col) if long_ else 0.8),
             tension=0.4)
    dark = F.shade(col, 0.62)
    if cut == "slick":
        for e in (-1, 1):
            _stroke(ctx, [(e * rx * 0.15, cy - ry * 0.95), (e * rx * 0.6, cy - ry * 0.84),
                          (e * rx * 0.9, cy - ry * 0.45)], 1.2, F.light(col, 0.45))
    elif cut == "parted":
        F.line(ctx, [(-rx * 0.45, cy - ry * 0.86), (-rx * 0.3, cy - ry * 1.04)], 1.1, dark)
        F.line(ctx, [(-rx * 0.1, cy - ry * 0.95), (rx * 0.4, cy - ry * 0.7)], 1.0, dark)
    elif cut == "quiff":
        F.smooth(ctx, [(-rx * 0.55, cy - ry * 0.76), (-rx * 0.2, cy - ry * 1.1),
                       (rx * 0.45, cy - ry * 1.12), (rx * 0.7, cy - ry * 0.84),
                       (rx * 0.35, cy - ry * 0.72), (-rx * 0.1, cy - ry * 0.68)],
                 F.light(col, 0.15), line=1.2, tension=0.45)
        F.line(ctx, [(-rx * 0.2, cy - ry * 0.92), (rx * 0.3, cy - ry * 0.97)], 1.0, dark)
    elif cut == "crop":
        for x in (-0.6, -0.3, 0.0, 0.3, 0.6):
            for y in (0.8, 0.94):
                F.ellipse(ctx, rx * x + y * 2 - 1.5, cy - ry * y, 0.6, 0.6, dark, line=0)
    elif cut == "wispy":
        for e in (-1, 1):
            F.smooth(ctx, [(e * rx * 0.75, cy - ry * 0.75), (e * (rx + 4.5), cy - ry * 0.55),
                           (e * (rx + 5.5), cy - ry * 0.1), (e * (rx + 2.5), cy + ry * 0.1),
                           (e * rx * 0.95, cy - ry * 0.25)], col, line=1.2, tension=0.5)
    elif cut in ("plain", "fringe", "spiky", "peak"):
        for x in (-0.45, 0.05, 0.5):
            F.line(ctx, [(rx * x, cy - ry * 0.98),
                         (rx * (x + 0.08), cy - ry * 0.72)], 1.0, dark, 0.8)
    _sideburns_front(ctx, s, col)
    if long_:
        # a sheen down each lock and the strands between
        for e in (-1, 1):
            x = (out + rx * 0.66 + s.cheeks) / 2
            F.line(ctx, [(e * (x + 1.0), cy + ry * 0.1), (e * (x + 1.2), low - 3)], 1.8,
                   F.light(col, 0.5), 0.9)
            for dx, y0 in ((-2.0, 0.45), (3.2, 0.5)):
                F.line(ctx, [(e * (x + dx), cy + ry * y0), (e * (x + dx + 0.3), low - 2.5)],
                       1.0, F.shade(col, 0.55), 0.8)


def _sideburns_front(ctx, s, col):
    """Side-whiskers from the front: broad mutton chops down the cheeks to the jaw, with his
    hair or his bald man's fringe; the chin stays bare."""
    if not s.sideburns:
        return
    rx, ry, cy = s.rx, s.ry, s.cy
    for e in (-1, 1):
        F.smooth(ctx, [(e * (rx + 0.5), cy - ry * 0.25), (e * (rx + 1.5), cy + ry * 0.4),
                       (e * rx * 0.82, cy + ry * 0.8), (e * rx * 0.56, cy + ry * 0.62),
                       (e * rx * 0.66, cy + ry * 0.2), (e * rx * 0.82, cy - ry * 0.2)], col,
                 line=1.2, grad=_hair_grad(cy - ry * 0.2, cy + ry * 0.8, col, 0.8), tension=0.4)


def _sideburns_side(ctx, s, col):
    """Side-whiskers from the side: a broad mutton chop in front of the ear down to the jaw."""
    if not s.sideburns:
        return
    rx, ry, cy = s.rx, s.ry, s.cy
    F.smooth(ctx, [(-rx * 0.02, cy - ry * 0.2), (rx * 0.22, cy - ry * 0.1),
                   (rx * 0.42, cy + ry * 0.55), (rx * 0.18, cy + ry * 0.78),
                   (-rx * 0.12, cy + ry * 0.45), (-rx * 0.1, cy + ry * 0.1)], col, line=1.2,
             grad=_hair_grad(cy - ry * 0.2, cy + ry * 0.8, col, 0.8), tension=0.4)


def _scalp_shine(ctx, x, y, w, h, skin):
    """The shine of a bald scalp: the lightest tint of the skin that still reads as that skin (a
    glance apart from it, not more), so that the crown reads as bare skin on every face."""
    tints = [F.light(skin, k / 20) for k in range(1, 15)]
    shine = max((c for c in tints if _apart(c, skin) <= 14), key=sum, default=skin)
    F.ellipse(ctx, x, y, w, h, shine, line=0)


def _bald_front(ctx, s, col, skin):
    """A bald man from the front: his crown bare, shining; the hair he keeps low at the sides,
    hugging the skull above and beside the ears (big ears stand out past it), in the cut of his
    type."""
    rx, ry, cy = s.rx, s.ry, s.cy
    kind = s.bald
    grad = _hair_grad(cy - ry * 0.5, cy + ry * 0.45, col, 0.72)
    for e in (-1, 1):
        if kind == "tufts":
            # ragged tufts that stick out over the ears
            pts = [(e * rx * 0.78, cy - ry * 0.5), (e * (rx + 3), cy - ry * 0.66),
                   (e * (rx + 2.5), cy - ry * 0.5), (e * (rx + 7), cy - ry * 0.44),
                   (e * (rx + 3), cy - ry * 0.3), (e * (rx + 5.5), cy - ry * 0.12),
                   (e * (rx + 1), cy - ry * 0.1), (e * (rx + 0.5), cy + ry * 0.2),
                   (e * rx * 0.9, cy + ry * 0.1), (e * rx * 0.86, cy - ry * 0.25)]
            F.smooth(ctx, pts, col, line=1.2, grad=grad, tension=0.2)
        elif kind == "low":
            # a short fringe down the sides of the skull, low at the temples
            pts = [(e * rx * 0.86, cy - ry * 0.3), (e * (rx + 1.2), cy - ry * 0.34),
                   (e * (rx + 1.8), cy + ry * 0.1), (e * (rx + 1.0), cy + ry * 0.42),
                   (e * rx * 0.9, cy + ry * 0.2)]
            F.smooth(ctx, pts, col, line=1.3, grad=grad, tension=0.4)
        else:
            # ring: a thick fringe from the temple over the ear and down the side of the skull
            pts = [(e * rx * 0.72, cy - ry * 0.52), (e * (rx + 1.5), cy - ry * 0.5),
                   (e * (rx + 2.4), cy - ry * 0.28), (e * (rx + 0.8), cy + ry * 0.05),
                   (e * (rx + 0.4), cy + ry * 0.42), (e * rx * 0.84, cy + ry * 0.36),
                   (e * rx * 0.8, cy - ry * 0.22)]
            F.smooth(ctx, pts, col, line=1.3, grad=grad, tension=0.45)
    _sideburns_front(ctx, s, col)
    _scalp_shine(ctx, -rx * 0.3, cy - ry * 0.72, 4.5, 2.2, skin)


def _hair_side(ctx, s, col, style):
    """Short or long hair from the side, the face to the right. Short hair ends at the ear, well
    above the jaw; long hair falls past the jaw over the nape to the shoulders and hides the ear."""
    rx, ry, cy = s.rx, s.ry, s.cy
    cut = s.cut
    long_ = style == 2
    tight = cut == "crop"
    top = cy - ry * (1.03 if tight else 1.08)
    # the front hairline: where the hair meets the forehead
    if cut == "fringe":
        # combed forward over the top of the forehead, clear of the brows
        brow = [(rx * 0.92, cy - ry * (HAIRLINE + 0.12)), (rx * 0.12, cy - ry * 0.72),
                (rx * 0.5, cy - ry * (HAIRLINE + 0.1))]
    elif cut in ("peak", "wispy"):
        brow = [(rx * 0.4, cy - ry * 0.9), (rx * 0.12, cy - ry * 0.66)]
    elif cut == "slick":
        brow = [(rx * 0.6, cy - ry * 0.84), (rx * 0.12, cy - ry * 0.7)]
    elif cut == "parted":
        brow = [(rx * 0.8, cy - ry * 0.76), (rx * 0.12, cy - ry * 0.74)]
    else:
        brow = [(rx * 0.62, cy - ry * 0.86), (rx * 0.12, cy - ry * 0.7)]
    if cut == "spiky":
        crown = [(rx * 0.7, cy - ry * 0.95), (rx * 0.45, top - 0.5), (rx * 0.2, top + 2.5),
                 (-rx * 0.05, top), (-rx * 0.3, top + 3), (-rx * 0.6, top + 1.5),
                 (-rx * 0.95, cy - ry * 0.55), (-rx * 1.06, cy - ry * 0.2)]
    elif cut == "quiff":
        crown = [(rx * 1.05, cy - ry * 0.87), (rx * 0.6, top - 0.5), (-rx * 0.3, cy - ry * 0.98),
                 (-rx * 1.06, cy - ry * 0.2)]
        brow = [(rx * 0.75, cy - ry * 0.78), (rx * 0.12, cy - ry * 0.72)]
    elif tight:
        crown = [(rx * 0.2, top), (-rx * 0.6, cy - ry * 0.92), (-rx * 1.02, cy - ry * 0.2)]
    else:
        crown = [(rx * 0.2, top), (-rx * 0.6, cy - ry * 0.95), (-rx * 1.06, cy - ry * 0.2)]
    wide = 1.5 if cut in ("curly", "wispy") else 0.0
    if long_:
        low = cy + ry * LONG_END
        back = [(-rx * 1.16 - wide, cy + ry * 0.35), (-rx * 1.2 - wide, low - 2),
                (-rx * 1.0, low), (-rx * 0.35, low - 0.5), (-rx * 0.1, cy + ry * 0.8),
                (rx * 0.16, cy + ry * 0.12)]
    elif tight:
        back = [(-rx * 0.98, cy + ry * 0.18), (-rx * 0.6, cy + ry * 0.22),
                (-rx * 0.42, cy - ry * 0.02), (-rx * 0.05, cy - ry * 0.22),
                (rx * 0.08, cy + ry * 0.0)]
    else:
        low = cy + ry * 0.2
        back = [(-rx * 1.0 - wide, low), (-rx * 0.62, low + 1.5), (-rx * 0.42, cy + ry * 0.08),
                (-rx * 0.08, cy - ry * 0.12), (rx * 0.1, cy + ry * 0.1)]
    if cut == "wispy" and not long_:
        back[0] = (-rx * 1.2, cy + ry * 0.12)
    pts = brow[:1] + crown + back + brow[1:]
    if cut == "curly":
        pts = _bumps(pts, 1.4)
    bottom = cy + ry * (LONG_END if long_ else 0.2)
    F.smooth(ctx, pts, col, line=1.4,
             grad=_hair_grad(top, bottom, col, _ends(col) if long_ else 0.8),
             tension=0.45)
    dark = F.shade(col, 0.62)
    if cut == "slick":
        _stroke(ctx, [(rx * 0.5, cy - ry * 0.95), (-rx * 0.3, cy - ry * 0.9),
                      (-rx * 0.85, cy - ry * 0.4)], 1.2, F.light(col, 0.45))
    elif cut == "crop":
        for x, y in ((0.3, 0.9), (0.0, 0.8), (-0.3, 0.85), (-0.6, 0.6), (-0.2, 0.55),
                     (-0.75, 0.2)):
            F.ellipse(ctx, rx * x, cy - ry * y, 0.6, 0.6, dark, line=0)
    elif cut == "wispy":
        F.smooth(ctx, [(-rx * 0.3, cy - ry * 0.5), (-rx * 1.2, cy - ry * 0.75),
                       (-rx * 1.4, cy - ry * 0.1), (-rx * 1.2, cy + ry * 0.25),
                       (-rx * 0.6, cy + ry * 0.1)], col, line=1.2, tension=0.5)
    elif cut != "curly":
        for k in range(3):
            F.line(ctx, [(-rx * (0.1 + 0.25 * k), cy - ry * 0.85),
                         (-rx * (0.35 + 0.25 * k), cy - ry * 0.3)], 1.0, dark, 0.7)
    _sideburns_side(ctx, s, col)
    if long_:
        F.line(ctx, [(-rx * 0.85, cy + ry * 0.2), (-rx * 0.9, low - 2.5)], 1.8,
               F.light(col, 0.5), 0.9)
        for x0, x1, y0 in ((-0.5, -0.52, 0.3), (-0.2, -0.2, 0.5)):
            F.line(ctx, [(rx * x0, cy + ry * y0), (rx * x1, low - 2)], 1.0, F.shade(col, 0.5),
                   0.8)


def _bald_side(ctx, s, col, skin):
    """A bald man from the side, the face to the right: his crown bare, shining; the hair he
    keeps low round the back of the head, behind and over the ear, in the cut of his type."""
    rx, ry, cy = s.rx, s.ry, s.cy
    kind = s.bald
    grad = _hair_grad(cy - ry * 0.45, cy + ry * 0.6, col, 0.72)
    if kind == "tufts":
        # ragged tufts sticking out behind the ear
        pts = [(-rx * 0.3, cy - ry * 0.36), (-rx * 0.7, cy - ry * 0.46), (-rx - 3, cy - ry * 0.56),
               (-rx - 1.5, cy - ry * 0.3), (-rx - 6, cy - ry * 0.16), (-rx - 2, cy + ry * 0.04),
               (-rx - 4.5, cy + ry * 0.32), (-rx * 0.92, cy + ry * 0.34),
               (-rx * 0.55, cy + ry * 0.05), (-rx * 0.4, cy - ry * 0.2)]
        F.smooth(ctx, pts, col, line=1.2, grad=grad, tension=0.2)
    elif kind == "low":
        # a short fringe at the nape, under the bulge of the skull
        pts = [(-rx * 0.5, cy + ry * 0.02), (-rx * 0.85, cy - ry * 0.06),
               (-rx * 1.05, cy + ry * 0.2), (-rx * 0.85, cy + ry * 0.62),
               (-rx * 0.52, cy + ry * 0.72), (-rx * 0.6, cy + ry * 0.35)]
        F.smooth(ctx, pts, col, line=1.3, grad=grad, tension=0.45)
    else:
        # ring: a thick band from the temple over the ear and down behind it round the back of
        # the head to the nape; the ear shows in front of it
        ex = -rx * 0.18 - 3.6 * s.ears     # the back of the ear
        et = cy + ry * 0.08 - 5.2 * s.ears  # its top
        pts = [(rx * 0.12, cy - ry * 0.34), (-rx * 0.45, cy - ry * 0.48),
               (-rx * 1.05, cy - ry * 0.24), (-rx * 1.07, cy + ry * 0.25),
               (-rx * 0.72, cy + ry * 0.66), (ex + 0.5, cy + ry * 0.5), (ex, et + 3),
               (-rx * 0.18, et - 0.5), (rx * 0.12, cy - ry * 0.2)]
        F.smooth(ctx, pts, col, line=1.3, grad=grad, tension=0.45)
    _sideburns_side(ctx, s, col)
    _scalp_shine(ctx, rx * 0.08, cy - ry * 0.74, 5.0, 2.2, skin)


def _hair_back(ctx, s, col, style):
    rx, ry, cy = s.rx, s.ry, s.cy
    dark = F.shade(col, 0.7)
    if style == 0:
        # from behind: the fringe runs round the back of the head from ear to ear, low, down to
        # the nape, under the bare crown's shine
        out = 4.0 if s.bald == "tufts" else 0.0
        F.smooth(ctx, [(-rx * 1.03 - out, cy - ry * 0.15), (-rx * 0.55, cy + ry * 0.12),
                       (0, cy + ry * 0.2), (rx * 0.55, cy + ry * 0.12),
                       (rx * 1.03 + out, cy - ry * 0.15), (rx * 0.98, cy + ry * 0.4),
                       (rx * 0.5, cy + ry * 0.88), (0, cy + ry * 0.97),
                       (-rx * 0.5, cy + ry * 0.88), (-rx * 0.98, cy + ry * 0.4)],
                 col, line=1.3, grad=F.radial(0, cy + ry * 0.5, ry * 0.9, col), tension=0.4)
        for x in (-0.7, -0.35, 0.0, 0.35, 0.7):
            top = cy + ry * (0.22 + 0.1 * (1 - abs(x)) - 0.2 * abs(x))
            F.line(ctx, [(rx * x, top + 1.5), (rx * x * 0.9, top + ry * 0.42)], 1.0, dark, 0.6)
        return
    # down to the nape: short hair tapers into the neck, long hair falls over it
    long_ = style == 2
    low = ry * (LONG_END if long_ else 0.97)
    side = ry * (1.0 if long_ else 0.45)
    out = rx * (1.16 if long_ else 1.0) + (1.5 if s.cut in ("curly", "wispy") else 0)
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
    """Hair style 0 bald (the crown bare, a fringe low at the sides and back), 1 short (to the
    ears), 2 long (past the jaw); bushy: thick eyebrows, else thin ones. The strange guest (type
    14) has no hair at all."""
    if htype == 14:
        return
    s = SHAPES.get(htype, SHAPES[1])
    col = hair_colour(htype, style)
    skin = skin_colour(htype)
    if d in ("r", "l"):
        if style == 0:
            _bald_side(ctx, s, col, skin)
        else:
            _hair_side(ctx, s, col, style)
        _brows(ctx, d, s, brow_colour(htype), bushy, skin, style)
    elif d == "d":
        if style == 0:
            _bald_front(ctx, s, col, skin)
        else:
            _hair_front(ctx, s, col, style)
        _brows(ctx, d, s, brow_colour(htype), bushy, skin, style)
    else:
        _hair_back(ctx, s, col, style)


def _brows(ctx, d, s, col, bushy, skin, style):
    """The brows over the eyes, below the hair line, in the colour col: thin, a fine firm line
    arched over the eye, or bushy: a bold shaggy tuft on the brow ridge, low and heavy over the
    lid; from the front thickest over the nose and tapering outwards."""
    if d in ("r", "l"):
        _brow_side(ctx, s, col, bushy, skin, style)
        return
    rx, ry, cy = s.rx, s.ry, s.cy
    top, low = cy - ry * BROW_TOP, cy - ry * BROW_LOW
    # from over the nose (x0) outwards (x1)
    for x0, x1 in ((rx * 0.03, rx * 0.9), (-rx * 0.03, -rx * 0.9)):
        w = x1 - x0
        if not bushy:
            y = cy - ry * BROW_THIN
            F.line(ctx, [(x0 + w * 0.15, y + 0.8), (x0 + w * 0.55, y - 0.4), (x1, y + 0.5)],
                   1.5, col)
            continue
        # thick and low over the nose, its top edge tufted, tapering and rising towards the
        # temple
        e = 1 if w > 0 else -1
        pts = [(x0, low + 0.6), (x0 + w * 0.04, top + 0.6), (x0 + w * 0.3, top - 0.8),
               (x0 + w * 0.55, top - 0.8), (x0 + w * 0.78, top - 0.9), (x1 + 0.6 * e, top - 0.2),
               (x1 - w * 0.06, top + 2.6), (x0 + w * 0.6, low - 1.4), (x0 + w * 0.3, low - 0.4)]
        F.smooth(ctx, pts, col, line=0, tension=0.35)


def _outline_x(pts, y, tension):
    """The rightmost x at height y of the closed rounded outline F.smooth draws through the
    points."""
    n = len(pts)
    best = None
    for i in range(n):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 3, p1[1] + (p2[1] - p0[1]) * tension / 3)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 3, p2[1] - (p3[1] - p1[1]) * tension / 3)
        prev = p1
        for k in range(1, 25):
            t = k / 24
            u = 1 - t
            q = tuple(u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * e
                      for a, b, c, e in zip(p1, c1, c2, p2))
            if (prev[1] - y) * (q[1] - y) <= 0 and prev[1] != q[1]:
                x = prev[0] + (q[0] - prev[0]) * (y - prev[1]) / (q[1] - prev[1])
                best = x if best is None else max(best, x)
            prev = q
    return best


def _brow_side(ctx, s, col, bushy, skin, style):
    """A brow from the side, the face to the right, following the forehead: thin, a fine line
    arched high over the eye; bushy, a short bold tuft arched on the brow ridge, the eye showing
    under its arch, its head at the forehead (a hair past it) coming down beside the eye, its
    top tufted, its tail clear of the hair at the temple."""
    rx, ry, cy = s.rx, s.ry, s.cy
    outline = _side_outline(s)
    ex, ey = rx * 0.55, cy - ry * 0.12          # the eye
    if not bushy:
        # from the forehead high over the eye, its tail down behind it
        y = cy - ry * (BROW_THIN_SIDE if style else BROW_THIN_BALD)
        front = _outline_x(outline, y + 0.6, 0.55) - 1.0
        _stroke(ctx, [(front, y + 0.6), (ex + 1.5, y - 0.3), (ex - 2.5, y + 0.3),
                      (ex - 5.5, y + 2.2)], 2.0, col)
        return
    k = s.eye_size
    b = ey - 1.9 * k - 1.0                      # the arch's lower edge, a pixel over the lid
    t = cy - ry * BROW_TOP_SIDE                 # its top, under a thin brow's line
    xf = _outline_x(outline, ey - 4.0, 0.55) + 0.6      # its head, a hair past the brow
    back = max(ex - 7.0, rx * 0.16 + 1.0)       # its tail, clear of the hair at the temple
    pts = [(back, ey - 1.0),
           (back + 0.6, t + 3.0), (ex - 3.2, t + 1.4), (ex - 1.8, t + 1.2), (ex - 0.4, t - 0.6),
           (ex + 1.0, t + 0.2), (ex + 2.4, t - 1.0), (xf - 2.2, t + 0.2), (xf - 0.9, t + 0.4),
           (xf - 0.1, t + 2.4),
           (xf, ey - 1.8), (xf - 1.0, ey - 0.6),    # the head, down beside the eye
           (ex + 2.8 * k + 0.6, b + 0.6), (ex + 0.4, b), (ex - 2.6 * k - 0.4, b + 0.6),
           (back + 1.4, ey - 0.6)]
    # outlined when darker than the skin; a pale brow on a dark face shows by its own colour
    dark = _lab(col)[0] < _lab(skin)[0]
    F.smooth(ctx, pts, col, line=1.6 if dark else 0, tension=0.35)


# ---------------------------------------------------------------- whiskers

def _tache_side(ctx, s, col):
    """The moustache from the side: it hangs from under the nose over the upper lip, its front
    a little before the lip and behind the nose's tip, and runs back along the lip to the corner
    of the mouth, where its end droops (no lower than the corner) or curls up towards the cheek,
    in the type's cut."""
    rx, ry, cy = s.rx, s.ry, s.cy
    y0 = cy + ry * 0.22              # its top, behind the nose
    y1 = cy + ry * 0.52              # the mouth's line
    tip, under = _nose_tip(s)
    yt = min(max(y0, under - 1.2), y1 - 3.0)     # its top under the nose
    lip = _outline_x(_side_outline(s), y1 - 1.0, 0.55)
    xf = min(lip + 3.0, tip - 1.2)   # its front, a little before the lip
    corner = rx * 0.62               # the corner of the mouth
    dark = F.shade(col, 0.6)
    if s.tache == "handlebar":
        # waxed, slim along the lip, its end curling up towards the cheek
        pts = [(xf - 1.5, yt), (xf, yt + 1.4), (xf - 0.6, y1 - 0.6), (xf - 3.0, y1 - 0.2),
               (corner, y1 - 0.4), (rx * 0.38, y1 - 1.4), (rx * 0.22, y0 - 0.4),
               (rx * 0.3, y0 - 4.2), (rx * 0.48, y0 - 1.6), (rx * 0.52, y0 + 1.0),
               (rx * 0.8, y0 - 0.4)]
        F.smooth(ctx, pts, col, line=1.2, tension=0.4)
    elif s.tache == "brush":
        # a broad thick brush over the whole upper lip, its front at the lip, its lower edge
        # bristly
        xf -= 1.5
        pts = [(rx * 0.3, y0 - 1.2), (rx + 0.5, y0 - 0.2), (xf - 1.2, yt), (xf, yt + 1.0),
               (xf - 0.8, y1 - 0.6), (xf - 1.6, y1 + 0.2), (xf - 2.6, y1 - 0.6),
               (xf - 3.8, y1 + 0.2), (corner + 0.6, y1 - 0.6), (corner - 0.8, y1 + 0.2),
               (rx * 0.42, y1 - 0.6), (rx * 0.28, y1 - 1.2)]
        F.smooth(ctx, pts, col, line=1.2, tension=0.3)
        for x in (xf - 2.0, xf - 4.4, corner - 0.2):
            F.line(ctx, [(x, y0 + 1.6), (x - 0.3, y1 - 1.0)], 0.9, dark)
    elif s.tache == "chevron":
        # wide and thick, its lower edge straight down to the corner of the mouth
        pts = [(rx * 0.26, y0 - 1.2), (rx + 0.5, y0 - 0.2), (xf - 1.5, yt), (xf + 0.2, yt + 1.2),
               (xf - 0.6, y1 - 1.6), (corner - 0.5, y1 + 0.8), (rx * 0.26, y1 - 0.2)]
        F.smooth(ctx, pts, col, line=1.2, tension=0.25)
        for x in (xf - 2.2, corner + 0.8, rx * 0.4):
            _stroke(ctx, [(x + 0.6, y0 + 0.6), (x - 0.4, y1 - 0.6)], 0.9, dark)
    else:
        # walrus: full and bushy from the cheek to under the nose, hanging over the mouth, its
        # end drooping to the corner of the mouth
        pts = [(rx * 0.28, y0 - 1.2), (rx + 0.5, y0 - 0.2), (xf - 1.5, yt), (xf, yt + 1.6),
               (xf - 0.4, y1 - 0.2), (xf - 1.8, y1 + 0.6), (xf - 3.4, y1 - 0.2),
               (corner + 1.5, y1), (corner - 1.0, y1 + 1.3), (rx * 0.36, y1 + 0.2),
               (rx * 0.22, y0 + 2.0)]
        F.smooth(ctx, pts, col, line=1.2, tension=0.45)
        for x in (xf - 2.5, corner + 0.5):
            _stroke(ctx, [(x + 0.8, y0 + 1.4), (x, y1 - 0.8), (x - 0.8, y1)], 0.9, dark)
    if s.tache in ("walrus", "chevron"):
        # the lower lip under a moustache that hangs over the mouth
        y = y1 + 1.6
        F.line(ctx, [(rx * 0.7, y), (_outline_x(_side_outline(s), y, 0.55) - 0.8, y - 0.2)], 1.2,
               LIPS)


def _tache_front(ctx, s, col):
    """The moustache from the front, on the upper lip, its ends at the corners of the mouth and
    no lower."""
    ry, cy = s.ry, s.cy
    y0 = cy + ry * 0.36
    y1 = cy + ry * 0.55              # the mouth's line
    for e in (-1, 1):
        if s.tache == "handlebar":
            pts = [(0, y0), (e * 5, y0 - 0.5), (e * 8.5, y0 + 1.0), (e * 11, y0 - 2),
                   (e * 11, y0 - 4.5), (e * 12.8, y0 - 2.5), (e * 10.5, y0 + 3.2),
                   (e * 5, y1 + 0.2), (e * 1, y1 - 0.8)]
        elif s.tache == "brush":
            pts = [(0, y0 - 0.8), (e * 5, y0 - 1), (e * 7.5, y0 + 0.5), (e * 7.5, y1),
                   (e * 1, y1)]
        elif s.tache == "chevron":
            pts = [(0, y0 - 0.8), (e * 5, y0 - 1), (e * 9, y0 + 1.5), (e * 9.5, y1 + 0.8),
                   (e * 5, y1 + 0.3), (e * 1, y1 - 0.5)]
        else:
            # walrus
            pts = [(0, y0 - 1), (e * 5, y0 - 1.2), (e * 9.5, y0 + 1.2), (e * 10.5, y1 + 1),
                   (e * 6.5, y1 + 0.4), (e * 3, y1 + 1.0), (e * 0.5, y1 - 0.2)]
        F.smooth(ctx, pts, col, line=1.2, tension=0.45)


def draw_whiskers(ctx, d, kind, htype):
    """Whiskers 0 none, 1 a moustache on the upper lip, 2 a beard over the jaw and chin with the
    moustache; the mouth and the eyes stay free. From behind only a beard shows, as a tuft beyond
    each cheek."""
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
            pts = ([(-rx * 0.05, cy + ry * 0.15), (rx * 0.3, cy + ry * 0.5),
                    (rx * 0.55, cy + ry * 0.66)]
                   + low + [(-rx * 0.4 - ck * 0.3, cy + ry * 0.78)])
            F.smooth(ctx, pts, col, line=1.3,
                     grad=_hair_grad(cy + ry * 0.2, cy + ry * 1.3, col, 0.7),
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
                    (rx * 0.98 + ck, cy + ry * 0.15)] + low
            F.smooth(ctx, _mirrored(half), col, line=1.3,
                     grad=_hair_grad(cy + ry * 0.2, cy + ry * 1.3, col, 0.7),
                     tension=0.4 if s.beard == "square" else 0.45)
            # the lower lip shows in the beard
            F.line(ctx, [(-3, cy + ry * 0.6), (0, cy + ry * 0.66), (3, cy + ry * 0.6)], 1.3, LIPS)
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
            from art import fill_stroke, star_path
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
