"""The shell's sound effects, synthesized: the buttons, the cash register and the typewriter of
the name entry.

    sounds <list file>

The list file (content/sound/gen/sounds.txt) has the form levelsounds.py reads: loudness
classes, pick sets and "<sample name> <recipe> <class>" lines; every sample becomes <name>.ogg,
44100 Hz mono, set to its class's loudness.
"""

import numpy as np

import levelsounds
from synth import (RATE, Track, bandpass, envelope, fade_out, highpass, knock, lowpass, noise,
                   partials)


def click(rng):
    """A short wooden knock: a noise burst through a simple low-pass, with a body tone."""
    n = envelope(lowpass(noise(rng, 0.1), 1500), 0.0005, 90)
    return 1.6 * n + partials(0.1, [(1750, 0.5, 45), (820, 0.4, 35)])


def tink(rng):
    """A light brass tap for the pointer passing over a button."""
    return 0.6 * partials(0.12, [(2350, 0.6, 38), (3910, 0.3, 60), (5200, 0.1, 90)])


def coin(rng, f):
    """A silver dollar landing on the counter: a bright inharmonic ring and its chink."""
    ring = partials(0.5, [(f, 1.0, 9), (f * 2.32, 0.7, 12), (f * 3.86, 0.45, 16),
                          (f * 5.1, 0.25, 22)], attack=0.0005)
    chink = envelope(highpass(noise(rng, 0.015), 4000), 0.0003, 300)
    return ring + 0.5 * np.concatenate([chink, np.zeros(len(ring) - len(chink))])


def register(rng):
    """The cash register taking a payment: key clatter, the drawer rolling out, the bell, and
    the coins dropped into the drawer, bouncing and settling."""
    out = Track(1.5)
    # Three key clacks.
    for start in (0.0, 0.07, 0.13):
        clack = envelope(lowpass(noise(rng, 0.05), 2400), 0.0005, 80)
        out.add(0.7 * clack + 0.3 * partials(0.05, [(1300, 1, 90)]), start)
    # The drawer: rumbling noise with a rising-and-falling swell.
    length = 0.35
    t = np.arange(int(length * RATE)) / RATE
    drawer = lowpass(noise(rng, length), 290)
    out.add(1.8 * drawer * np.sin(np.pi * t / length) * (1 + 0.5 * np.sin(2 * np.pi * 38 * t)),
            0.2)
    # The bell: an inharmonic brass ring that decays slowly.
    out.add(0.55 * partials(1.15, [(2637, 1.0, 4.5), (5274 * 1.01, 0.45, 7),
                                   (3951 * 1.003, 0.3, 6), (7910, 0.15, 11)]), 0.33)
    # The coins: three dropped one after the other, each bouncing twice as it settles.
    at = 0.52
    for k in range(3):
        f = rng.uniform(3100, 3900)
        for bounce, gain in enumerate((0.55, 0.3, 0.15)):
            out.add(coin(rng, f * (1 + 0.01 * bounce)), at, gain)
            at += 0.045 / (bounce + 1)
        at += rng.uniform(0.05, 0.09)
    return fade_out(out.samples[:int(1.5 * RATE)], 0.08)


def key_strike(rng):
    """A typewriter key: the type bar strikes the platen, bright and sharp."""
    out = Track().add(envelope(highpass(noise(rng, 0.04), 2500), 0.0003, 160), 0, 0.8)
    out.add(partials(0.06, [(3100, 0.5, 95), (4700, 0.3, 120)]), 0.001)
    out.add(silence_pad(0.09 - out.seconds()), out.seconds())
    return out.samples


def key_thock(rng):
    """A heavier key: the key top bottoms out with a dull thock on the frame before the
    strike."""
    out = Track().add(knock(rng, 180, 0.06, 0.6), 0, 1.2)
    out.add(envelope(bandpass(noise(rng, 0.04), 1500, 1.2), 0.0005, 120), 0.018, 0.6)
    out.add(silence_pad(0.1 - out.seconds()), out.seconds())
    return lowpass(out.samples, 3000)


def key_rattle(rng):
    """A key whose type bar falls back rattling: the strike, then a quick patter of metal."""
    out = Track().add(envelope(bandpass(noise(rng, 0.03), 700, 1.5), 0.0003, 150))
    out.add(partials(0.05, [(620, 0.6, 80), (1340, 0.3, 90)]))
    for k in range(4):
        out.add(partials(0.03, [(rng.uniform(5200, 6800), 0.3, 150)]), 0.02 + 0.014 * k,
                0.5 - 0.1 * k)
    out.add(silence_pad(0.1 - out.seconds()), out.seconds())
    return out.samples


def silence_pad(seconds):
    return np.zeros(max(0, int(seconds * RATE)))


RECIPES = {"click": click, "tink": tink, "register": register, "key_strike": key_strike,
           "key_thock": key_thock, "key_rattle": key_rattle}


def generate(out_dir, src_dir, args):
    levelsounds.render(RECIPES, out_dir, src_dir, args[0], 1, 7919)
