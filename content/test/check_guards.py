#!/usr/bin/python3
"""The thief guards' pictures tell what they do: the flash of a guard's shot bursts from the end
of his weapon, and the dog's rifle lies on its rest clear of him while he sits up, dozes off,
sleeps and wakes.

Each guard is composed from the built pack as the game places him (src/world/thiefguard.cpp):
the mariachi's five layers with their feet at (50, 575), the dog's one layer at (55, 575) with
his rifle picture "perro_gun" at (35, 455), the flash "bang_hor" drawn from (96, 452) for the
mariachi and from (200, 458) for the dog.

- The shot: in every frame of "fire" that carries "bang", the flash's inner end (its first drawn
  column, halfway down) meets the weapon: the guard draws pixels in the few columns left of it
  and none in the flash's first columns to the right.
- The dog's rifle at rest: in every frame of "idle", "sleep", "sleeping" and "wakeup" no pixel of
  the dog (his frame, where the rifle picture draws nothing) lies within CLEARANCE pixels of a
  pixel of the rifle picture: a rifle against his snout reads as a pipe or a spyglass.

    check_guards.py RESPACK CHARACTERS.dat     exit status 0, or 1 with one line per finding
"""
import io
import subprocess
import sys

import cairo
import numpy

SCREEN_W, SCREEN_H = 800, 600
OPAQUE = 128          # alpha from which a pixel counts as drawn
CLEARANCE = 3         # pixels between the resting dog and his rifle
MUZZLE_REACH = 6      # columns left of the flash's inner end where the weapon must end
MUZZLE_TIP = 3        # columns the muzzle's outline may reach under the flash's tip
FLASH_FREE = 12       # columns right of it the guard leaves to the flash
MUZZLE_ROWS = 3       # rows above and below the flash's middle that are looked at

GUARDS = {
    "mariachi": {"anim": "mariachi.anim", "prefixes": ["torso_", "canana_", "lh_", "rh_", "ra_"],
                 "feet": (50, 575), "bang": (96, 452), "gun": None},
    "dog": {"anim": "dog.anim", "prefixes": [""], "feet": (55, 575), "bang": (200, 458),
            "gun": (35, 455)},
}
RESTING = ("idle", "sleep", "sleeping", "wakeup")


class Pack:
    def __init__(self, respack, pack):
        self.respack, self.pack = respack, pack
        self.names = set(subprocess.run([respack, "list", pack], check=True, capture_output=True,
                                        text=True).stdout.split()[::2])
        self.cache = {}

    def read(self, name):
        if name not in self.names:
            raise SystemExit("check_guards: %s holds no %s" % (self.pack, name))
        if name not in self.cache:
            self.cache[name] = subprocess.run([self.respack, "cat", self.pack, name], check=True,
                                              capture_output=True).stdout
        return self.cache[name]

    def alpha(self, name):
        """The picture's alpha channel as an array of rows."""
        s = cairo.ImageSurface.create_from_png(io.BytesIO(self.read(name + ".png")))
        s.flush()
        a = numpy.frombuffer(bytes(s.get_data()), numpy.uint8).reshape(
            s.get_height(), s.get_stride())
        return a[:, 3:s.get_width() * 4:4].copy()

    def offset(self, name):
        """Where the picture's stored pixels lie from its insertion point: its side file's
        "vcanvas" line, or the top left corner."""
        if name + ".spec" not in self.names:
            return 0, 0
        for line in self.read(name + ".spec").decode().splitlines():
            words = line.split()
            if words and words[0] == "vcanvas":
                return int(words[3]), int(words[4])
        return 0, 0


def sequences(text):
    """{sequence: [(picture, {property})...]} and {picture: (x, y) insertion point} of an
    animation script."""
    seqs, insert, current = {}, {}, None
    for line in text.splitlines():
        words = line.split()
        if not words or words[0].startswith("#"):
            continue
        if words[0] == "inspos":
            insert[words[3]] = (int(words[1]), int(words[2]))
        elif words[0] == "seq":
            current = seqs.setdefault(words[1], [])
        elif words[0] == "add":
            current.append((words[1], set()))
        elif words[0] == "prop":
            current[-1][1].add(words[1])
    return seqs, insert


def place(screen, alpha, x, y):
    """Draws the alpha mask on the screen mask with its top left corner at (x, y)."""
    h, w = alpha.shape
    x0, y0 = max(0, x), max(0, y)
    x1, y1 = min(SCREEN_W, x + w), min(SCREEN_H, y + h)
    if x0 < x1 and y0 < y1:
        part = alpha[y0 - y:y1 - y, x0 - x:x1 - x] >= OPAQUE
        screen[y0:y1, x0:x1] |= part


def layer_mask(pack, picture, insert, feet):
    screen = numpy.zeros((SCREEN_H, SCREEN_W), bool)
    ix, iy = insert.get(picture, (0, 0))
    place(screen, pack.alpha(picture), feet[0] - ix, feet[1] - iy)
    return screen


def grown(mask, r):
    """The mask grown by r pixels in every direction (a square of 2r + 1)."""
    out = mask.copy()
    for dy in range(-r, r + 1):
        for dx in range(-r, r + 1):
            shifted = numpy.zeros_like(mask)
            ys = slice(max(0, dy), SCREEN_H + min(0, dy))
            yd = slice(max(0, -dy), SCREEN_H + min(0, -dy))
            xs = slice(max(0, dx), SCREEN_W + min(0, dx))
            xd = slice(max(0, -dx), SCREEN_W + min(0, -dx))
            shifted[ys, xs] = mask[yd, xd]
            out |= shifted
    return out


def flash_end(alpha):
    """The inner end of the flash picture: its first drawn column, at the middle of its drawn
    rows."""
    ys, xs = numpy.nonzero(alpha >= OPAQUE)
    if not len(xs):
        raise SystemExit("check_guards: the flash picture is blank")
    return int(xs.min()), int((ys.min() + ys.max()) // 2)


def check_guard(pack, kind, guard, flash):
    findings = []
    seqs, insert = sequences(pack.read(guard["anim"]).decode())
    gun = None
    if guard["gun"]:
        gun = numpy.zeros((SCREEN_H, SCREEN_W), bool)
        dx, dy = pack.offset("perro_gun")
        place(gun, pack.alpha("perro_gun"), guard["gun"][0] + dx, guard["gun"][1] + dy)
    for name in ("fire",) + (RESTING if gun is not None else ()):
        frames = [seqs.get(p + name) for p in guard["prefixes"]]
        if any(f is None for f in frames):
            findings.append("%s: no sequence %s" % (kind, name))
            continue
        for i in range(max(len(f) for f in frames)):
            body = numpy.zeros((SCREEN_H, SCREEN_W), bool)
            props = set()
            for f in frames:
                picture, frame_props = f[min(i, len(f) - 1)]
                body |= layer_mask(pack, picture, insert, guard["feet"])
                props |= frame_props
            if name == "fire" and "bang" in props:
                drawn = body | gun if gun is not None else body
                bx, by = guard["bang"][0] + flash[0], guard["bang"][1] + flash[1]
                rows = slice(by - MUZZLE_ROWS, by + MUZZLE_ROWS + 1)
                if not drawn[rows, bx - MUZZLE_REACH:bx].any():
                    findings.append("%s: the flash of fire frame %d bursts at (%d, %d), where "
                                    "no weapon ends" % (kind, i, bx, by))
                elif drawn[rows, bx + MUZZLE_TIP:bx + FLASH_FREE].any():
                    findings.append("%s: in fire frame %d the guard draws over his flash at "
                                    "(%d, %d)" % (kind, i, bx, by))
            if name in RESTING:
                dog = body & ~gun
                near = dog & grown(gun, CLEARANCE)
                if near.any():
                    ys, xs = numpy.nonzero(near)
                    findings.append("%s: in %s frame %d he touches his rifle at (%d, %d)"
                                    % (kind, name, i, xs[0], ys[0]))
    return findings


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    pack = Pack(argv[1], argv[2])
    flash = flash_end(pack.alpha("bang_hor"))
    findings = []
    for kind, guard in GUARDS.items():
        findings.extend(check_guard(pack, kind, guard, flash))
    for line in findings:
        print(line)
    print("check_guards: %d findings" % len(findings))
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
