"""The poses and cycles of the cast: for every sequence the game plays, its frames as skeleton
poses, its speed, looping and frame properties. Side poses face right; the left facing is their
mirror. Front poses (facings up and down) are FrontPose records."""

import math

from figure import FrontPose, HIP_H, Pose, SEAT_H, SIT_HIP_X

STRIDE = 18.0   # half a step: the planted foot travels 2 * STRIDE per step
WALK_FRAMES = 12
WALK_LEAN = 4.0  # the body leans into the walk


def _foot_phase(ph):
    """A foot's place, lift and toe angle at its walk phase 0..1: planted and moving back at an
    even pace for the first half (so it does not slide on the floor at the walk's speed), the heel
    rising as it pushes off; lifted and swung forward for the second, the toe up as it lands."""
    if ph < 0.5:
        x = STRIDE - 4 * STRIDE * ph
        toe = 0.0 if ph < 0.3 else -28.0 * (ph - 0.3) / 0.2
        return x, 0.0, toe
    t = (ph - 0.5) * 2
    x = -STRIDE + 2 * STRIDE * (t * t * (3 - 2 * t))
    y = -11.0 * math.sin(math.pi * min(1.0, t * 1.15))
    toe = -18.0 * (1 - t) * (1 - t) + 12.0 * t * t
    return x, y, toe


def walk_pose(i, arms_swing=True, carry=None):
    """Frame i of the two-step walk cycle: the feet roll from heel to toe, the swinging leg bends
    its knee, the hips dip as a foot lands and rise over the planted one, the arms swing against
    the legs."""
    feet, toes = {}, {}
    for which, phase0 in (("near", 0.0), ("far", 0.5)):
        x, y, toe = _foot_phase((i / WALK_FRAMES + phase0) % 1.0)
        feet[which] = (x, y)
        toes[which] = toe
    a = 2 * math.pi * i / WALK_FRAMES
    bob = 2.2 * math.cos(2 * a) + 0.6       # lowest as a foot lands, highest over the planted one
    sw = 22 * math.cos(a)
    arms = {"near": (-sw, 12.0 + max(0.0, sw) * 0.9), "far": (sw, 12.0 + max(0.0, -sw) * 0.9)} \
        if arms_swing else None
    p = Pose(hip=(0.0, -HIP_H + bob), lean=WALK_LEAN, feet=feet, arms=arms)
    p.toe = toes
    if carry:
        for arm, fill in carry.items():
            p.arms[arm] = (-8.0, 86.0)
            p.hold[arm] = fill
    return p


def stand_pose(carry=None):
    p = Pose()
    if carry:
        for a, fill in carry.items():
            p.arms[a] = (-5.0, 80.0)
            p.hold[a] = fill
    return p


SIT_FEET = lambda hip: {"near": (hip[0] + 30, 0.0), "far": (hip[0] + 26, 0.0)}


def seated(lean=6.0, arms=None, hold=None):
    hip = (SIT_HIP_X, -SEAT_H)
    return Pose(hip=hip, lean=lean, feet=SIT_FEET(hip),
                arms=arms or {"near": (40.0, 35.0), "far": (45.0, 35.0)}, hold=hold)


def sitdown_pose(i):
    """Frame i of 0..8: standing at the chair, then lowering onto it as the chair slides in."""
    t = 0.0 if i < 2 else min(1.0, (i - 1) / 6.0)
    t = t * t * (3 - 2 * t)
    hx = SIT_HIP_X * t
    hy = -HIP_H + (HIP_H - SEAT_H) * t
    lean = 18 * math.sin(math.pi * t) + 6 * t
    sit_feet = SIT_FEET((SIT_HIP_X, -SEAT_H))
    feet = {k: (2.0 * (1 - t) + v[0] * t if k == "near" else -2.0 * (1 - t) + v[0] * t, 0.0)
            for k, v in sit_feet.items()}
    arms = {"near": (4 + 36 * t, 8 + 27 * t), "far": (-4 + 49 * t, 8 + 27 * t)}
    return Pose(hip=(hx, hy), lean=lean, feet=feet, arms=arms)


CHAIRPOS = [1.0, 1.0, 1.0, 1.0, 0.8, 0.55, 0.3, 0.1, 0.0]


# ---------------------------------------------------------------- timed movements

# The movements the customers' states wait for are long enough to be read and answered: an order's
# balloon shows while its ask plays and an insult's while the insult plays, and the thief takes
# the till's money once per theft. They are written as key poses, each held for a number of frames
# at the movement's speed (a hold repeats its picture, which the pack stores once).

PACE_FPS = 10


class Key:
    """One key pose of a timed movement: its parameters, how many frames it is held and the frame
    properties its first frame carries."""

    def __init__(self, hold, marks=(), **params):
        self.hold = hold
        self.marks = tuple(marks)
        self.params = params


def expand(keys, held=False):
    """The frames of a timed movement, their properties (the marks on the first frame of their
    key only, so that a marker is passed once) and their durations in frames of the movement's
    speed: every key's parameters once per frame it is held, or with held once, as one frame that
    lasts the key's hold."""
    frames, props, durations = [], [], []
    for key in keys:
        for n in range(1 if held else key.hold):
            frames.append(key.params)
            props.append({m: "" for m in key.marks} if n == 0 else {})
            durations.append(key.hold if held else 1)
    return frames, props, durations


def _seated_with(near=None, far=None, lean=6.0):
    p = seated(lean=lean)
    if near is not None:
        p.arms["near"] = near
    if far is not None:
        p.arms["far"] = far
    return p


REST_FAR = (45.0, 35.0)
REST_NEAR = (40.0, 35.0)

# Asking for a drink, about 2 s each, each key one frame that lasts its hold in frames of ASK_FPS
# (the game ends a frame at the first of its steps that reaches the frame's end and starts the next
# frame from there, so each frame lasts up to a step longer: one frame per key keeps the ask near
# its length at any frame rate, where a frame per 1/30 s would stretch it by half at 60 frames a
# second). The call comes early ("sound");
# the gesture is held while the order's balloon shows, then the arm settles back onto the table
# and ends at rest, as he sits waiting. The customer's state waits for his arms and legs to stop:
# the legs hold still in a sequence of one frame (cast.py), so the state waits for the arms alone;
# and a serve cuts the arms at their "endseq" frame, the last one, jumping them to just before it.
# So a customer served at any moment of his ask drops his gesture there and stops asking within
# two of these frames, and drinks after his pause between drinks as if he had been served sitting
# still. The body keeps one lean all through: only the arms move, and they must still meet the
# shoulders wherever they jump to.
ASK_FPS = 30

ASK_KEYS = [
    # 0: a raised hand, a finger wagged: "Over here, please."
    [Key(3, far=REST_FAR),
     Key(3, far=(75, 30)),
     Key(3, far=(110, 10)),
     Key(3, ("sound",), far=(135, -8)),
     Key(6, far=(145, -20)),
     Key(6, far=(145, -8)),
     Key(6, far=(145, -22)),
     Key(6, far=(145, -8)),
     Key(6, far=(145, -22)),
     Key(9, far=(145, -20)),
     Key(2, far=(125, 2)),
     Key(2, far=(100, 20)),
     Key(2, far=(78, 30)),
     Key(1, far=(60, 34)),
     Key(1, ("endseq",), far=REST_FAR)],
    # 1: the hand waved high, then held up: "Hey! A beer here!"
    [Key(3, far=REST_FAR),
     Key(3, far=(95, 25)),
     Key(3, ("sound",), far=(115, 30)),
     Key(3, far=(120, 20)),
     Key(3, far=(120, 40)),
     Key(3, far=(120, 20)),
     Key(3, far=(120, 40)),
     Key(3, far=(120, 20)),
     Key(3, far=(120, 40)),
     Key(9, far=(122, 28)),
     Key(3, far=(120, 20)),
     Key(3, far=(120, 40)),
     Key(3, far=(120, 20)),
     Key(3, far=(120, 40)),
     Key(6, far=(122, 28)),
     Key(2, far=(108, 28)),
     Key(2, far=(92, 30)),
     Key(2, far=(74, 32)),
     Key(1, far=(58, 34)),
     Key(1, ("endseq",), far=REST_FAR)],
    # 2: both fists banged on the table, then a fist shaken at the bar: "Where's my drink?!"
    [Key(3, far=REST_FAR, near=REST_NEAR),
     Key(3, far=(98, 25), near=(88, 25)),
     Key(3, ("sound",), far=(55, 40), near=(50, 40)),
     Key(3, far=(98, 25), near=(88, 25)),
     Key(6, far=(55, 40), near=(50, 40)),
     Key(3, far=(52, 38), near=(100, 40)),
     Key(3, far=(52, 38), near=(85, 45)),
     Key(3, far=(52, 38), near=(100, 40)),
     Key(3, far=(52, 38), near=(85, 45)),
     Key(3, far=(52, 38), near=(100, 40)),
     Key(3, far=(52, 38), near=(85, 45)),
     Key(3, far=(52, 38), near=(100, 40)),
     Key(3, far=(52, 38), near=(85, 45)),
     Key(12, far=(52, 38), near=(100, 40)),
     Key(2, far=(50, 37), near=(85, 40)),
     Key(2, far=(48, 36), near=(68, 38)),
     Key(1, far=(46, 35), near=(52, 37)),
     Key(1, ("endseq",), far=REST_FAR, near=REST_NEAR)],
]


def ask_pose(params):
    return _seated_with(params.get("near"), params.get("far"), params.get("lean", 6.0))


# An insult, about 2.2 s: fists up, a jab with each hand as he leans in, a fist shaken high, and
# a stand in his guard while his words sink in.
FIGHT_GUARD = {"near": (70, 100), "far": (80, 100)}
FIGHT_KEYS = [
    Key(3, lean=4),
    Key(1, near=(85, 20), lean=9, step=1),
    Key(2, near=(90, 8), lean=11, step=1),
    Key(1, lean=6),
    Key(2, far=(95, 10), lean=12, step=1),
    Key(1, lean=6),
    Key(1, near=(110, 30), lean=7),
    Key(1, near=(104, 18), lean=8),
    Key(1, near=(110, 30), lean=7),
    Key(1, near=(104, 18), lean=8),
    Key(2, lean=4),
    Key(3, lean=2),
    Key(3, lean=4),
]


def fight_pose(params):
    step = params.get("step", 0)
    p = Pose(feet={"near": (10.0 + 5.0 * step, 0.0), "far": (-10.0, 0.0)})
    p.arms["near"] = params.get("near", FIGHT_GUARD["near"])
    p.arms["far"] = params.get("far", FIGHT_GUARD["far"])
    p.lean = params.get("lean", 4)
    return p


def drink_pose(i, n, take, leave, fill):
    """Reach for the mug at the table, take it, lift it to the mouth, put it back. The near arm
    drinks, so that the mug at the mouth is seen in front of the face."""
    p = seated()
    if i < take:
        a = 45 + (25 * i / max(1, take))
        p.arms["near"] = (a, 35 - 15 * i / max(1, take))
    elif i < leave:
        mid = (leave - take)
        t = (i - take) / max(1, mid - 1) if mid > 1 else 1
        up = math.sin(math.pi * min(1.0, t * 1.3)) if t < 1 else 0.3
        # from the table (70, 20) to the mouth (88, 130): the hand ends a little in front of and
        # below the mouth, so that the mug's rim reaches the lips
        p.arms["near"] = (70 + 18 * up, 20 + 110 * up)
        p.hold["near"] = fill
    else:
        p.arms["near"] = (60, 25)
    return p


def throw_pose(i):
    p = seated()
    a = [(55, 30), (70, 20), (20, 30), (-40, 40), (-70, 50), (150, 10), (120, 20), (60, 30)][i]
    p.arms["far"] = a
    if 1 <= i <= 4:
        p.hold["far"] = "e"
    p.lean = 6 + [0, 0, -4, -8, -10, 8, 6, 6][i]
    return p


# ---------------------------------------------------------------- front and back

def front_walk(i):
    """Frame i of the walk seen from the front or the back: each foot lifts in turn with its
    knee bent, the hips dip at each step and sway over the standing leg, the arms swing against
    the legs."""
    ph = i / WALK_FRAMES * 2 * math.pi
    lift = (max(0.0, 12 * math.sin(ph)), max(0.0, -12 * math.sin(ph)))
    sw = 10 * math.sin(ph)
    bob = 2.0 * math.cos(2 * ph) + 0.5
    return FrontPose(lift=lift, swing=(-sw, sw), bob=bob, sway=2.5 * math.sin(ph))


def front_stand():
    return FrontPose()


def front_reach(i, n, at, hand_side, before=None, after=None):
    """Reaching out with one hand (a tap, a sink): raised towards the middle frame."""
    up = math.sin(math.pi * i / (n - 1))
    arms_up = [0.0, 0.0]
    arms_up[hand_side] = up
    hold = {}
    if before is not None and i < at:
        hold[hand_side] = before
    if after is not None and i >= at:
        hold[hand_side] = after
    return FrontPose(arms_up=tuple(arms_up), hold=hold)


def steal_pose(reach, grab=0.0, near=None, far=None, lean=None):
    """The thief reaching forward into the till (reach 0..1), his hands grabbing by turns (grab,
    a few degrees either way); near or far given instead put that arm elsewhere."""
    p = Pose(lean=(4 + 8 * reach) if lean is None else lean)
    p.arms["near"] = near or (4 + 76 * reach + grab * reach, 8 + 30 * reach)
    p.arms["far"] = far or (-4 + 60 * reach - grab * reach, 8 + 40 * reach)
    return p


# Creeping up to the till and reaching in, about 1 s.
STARTSTEAL_KEYS = [Key(2, reach=0.0), Key(1, reach=0.15), Key(1, reach=0.35), Key(1, reach=0.55),
                   Key(1, reach=0.75), Key(1, reach=0.9), Key(3, reach=1.0)]
# One theft, about 2 s: grabbing at the notes, pulling a fistful out, stuffing it into his shirt
# with a look round, and back into the till.
STEAL_KEYS = [Key(1, reach=1.0), Key(1, reach=1.0, grab=12), Key(1, reach=1.0),
              Key(1, reach=1.0, grab=-10), Key(1, reach=1.0), Key(1, reach=1.0, grab=12),
              Key(2, reach=0.55),
              Key(1, reach=0.3, near=(20, 110), lean=4),
              Key(3, reach=0.3, near=(22, 138), lean=2),
              Key(3, reach=0.3, near=(22, 138), lean=0),
              Key(2, reach=0.65),
              Key(3, reach=1.0)]
# Backing off from the till, about 0.5 s.
ENDSTEAL_KEYS = [Key(1, reach=1.0), Key(1, reach=0.67), Key(1, reach=0.33), Key(2, reach=0.0)]


def thief_pose(params):
    return steal_pose(params.get("reach", 0.0), params.get("grab", 0.0), params.get("near"),
                      params.get("far"), params.get("lean"))
