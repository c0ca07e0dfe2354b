"""The saloon day's sounds, synthesized: glass, bottles on wood and in crates, guns near and far,
the hurry-up bell, chairs, footsteps in sand, the batwing doors, punches, the undertaker's bell,
the sheriff's spurs, the cow, the crowd's murmur (a loop without a seam), telekinesis, and the
outdoor ambience (horse, gallop, a far gunfight, dogs, chickens, the rooster, the wolf), and the
fanfare of a day won.

    levelsounds <list file>

The list file (content/sound1/gen/levelsounds.txt) is read by audio.SoundList: loudness classes,
the sets the game picks from at random, and "<sample name> <recipe> <class>" lines. Every sample
becomes <name>.ogg, 44100 Hz mono, set to its class's loudness. Each recipe draws its noise from
a seed fixed by its line, so the bytes are the same on every build. The samples of a pick set
are made by different recipes, so that each sounds unlike the others.
"""

import math
import os
import random

import numpy as np

import audio
from synth import (RATE, TAU, Track, add_circular, bandpass, envelope, fade_out, formants,
                   glide, highpass, knock, lowpass, noise, osc, partials, resonance, room,
                   shaped, silence, smooth_noise, voice)


# ---- glass and bottles ----------------------------------------------------------------------

def tinkle(rng, base):
    f = base * rng.uniform(0.8, 1.5)
    return partials(rng.uniform(0.08, 0.25), [(f, 1, 30), (f * 2.76, 0.5, 45), (f * 5.4, 0.25, 70)])


def bottle_break(rng, long=False):
    """A bottle smashing: a crack of noise, then shards tinkling as they fall and skitter."""
    out = Track().add(envelope(highpass(noise(rng, 0.3), 1500), 0.001, 28))
    out.add(partials(0.2, [(820, 0.8, 25), (1450, 0.5, 30)]))
    shards = 26 if long else 16
    for k in range(shards):
        at = 0.02 + (rng.random() ** 1.6) * (0.9 if long else 0.6)
        out.add(tinkle(rng, rng.choice((2600, 3300, 4100, 5200))), at, rng.uniform(0.15, 0.45))
    return fade_out(out.samples, 0.05)


def glass_clink(rng, f, seconds=0.5):
    return partials(seconds, [(f, 1, 9), (f * 2.71, 0.5, 14), (f * 4.9, 0.3, 22)])


def bottle_box(rng, clinks):
    """A bottle dropped into a crate: a wooden thump, the bottles clinking against each other."""
    out = Track().add(knock(rng, 160, 0.2, 0.6))
    for k in range(clinks):
        out.add(glass_clink(rng, rng.uniform(1700, 2300)), 0.03 + 0.07 * k, 0.5 / (1 + 0.5 * k))
    return fade_out(out.samples, 0.05)


def bottle_down(rng):
    """A full bottle set down on the bar: a heavy wooden clunk under a short glassy ring."""
    out = Track().add(knock(rng, 210, 0.25, 0.6), 0, 1.3)
    out.add(partials(0.3, [(980, 0.5, 18), (980 * 1.93, 0.25, 25)]), 0.002)
    return fade_out(out.samples, 0.04)


def bottle_clink(rng):
    """A bottle knocked against a glass as it is set down: a bright glass-on-glass clink that
    rings, with only a light tap of the wood."""
    out = Track().add(knock(rng, 420, 0.08, 1.4), 0, 0.35)
    out.add(glass_clink(rng, 2480, 0.45), 0.004, 0.9)
    out.add(glass_clink(rng, 3310, 0.3), 0.06, 0.4)
    return fade_out(out.samples, 0.04)


# ---- guns ---------------------------------------------------------------------------------

def gunshot(rng, boom=80, tail=1.0, muffle=1.0, crack=0.9, echo=0.25):
    """A revolver shot: a hard crack, a boom underneath and the echo off the street."""
    out = Track(tail)
    out.add(envelope(highpass(noise(rng, 0.12), 700), 0.0005, 55), 0, crack * muffle)
    out.add(envelope(lowpass(noise(rng, 0.4), 900 * muffle), 0.001, 14))
    out.add(partials(0.4, [(boom, 1.2, 10), (boom * 1.6, 0.5, 16)]), 0, 0.8)
    out.add(envelope(lowpass(noise(rng, tail - 0.1), 600 * muffle), 0.05, 4.5), 0.09, echo)
    samples = out.samples[:int(tail * RATE)]
    if muffle < 1.0:
        samples = lowpass(samples, 1200 * muffle)
    return fade_out(samples, 0.1)


def rifle(rng):
    """A heavy gun: a deep boom with a dull crack, rolling off the hills for a long while."""
    out = Track().add(gunshot(rng, 58, 1.4, 1.0, crack=0.35, echo=0.5))
    out.add(partials(0.9, [(42, 1.0, 5), (67, 0.5, 7)]), 0, 0.7)
    roll = envelope(lowpass(noise(rng, 1.2), 250), 0.12, 3.2)
    out.add(roll, 0.18, 0.6)
    return fade_out(lowpass(out.samples, 2500), 0.15)


def pistol(rng):
    """A small pistol: a sharp, bright crack with little boom, and a bullet's ricochet whining
    off a rock."""
    out = Track().add(gunshot(rng, 140, 0.5, 1.0, crack=1.6, echo=0.12))
    whine = osc(glide([(0, 3400), (0.5, 1900)]), 0.5, "sine", vibrato=(37, 0.01))
    out.add(shaped(whine, [(0, 0), (0.02, 0.12), (0.15, 0.06), (0.5, 0)]), 0.1)
    return fade_out(highpass(out.samples, 300), 0.08)


# ---- animals and people -------------------------------------------------------------------

def bark(rng, pitch=480, length=0.22, peaks=((800, 4, 1.0), (1500, 5, 0.7), (2600, 6, 0.3))):
    """A dog's bark: a buzzing voice that jumps up and falls, through a dog's formants."""
    buzz = osc(glide([(0, pitch * 0.8), (0.04, pitch * 1.15), (length, pitch * 0.7)]), length,
               "pulse")
    buzz = buzz + 0.4 * noise(rng, length)
    return shaped(formants(buzz, list(peaks)), [(0, 0), (0.012, 1), (length * 0.5, 0.8),
                                                (length, 0)])


def big_bark(rng):
    """The guard's big dog: one deep, chesty bark."""
    out = Track().add(bark(rng, 330, 0.3, ((520, 4, 1.0), (1100, 5, 0.6), (2000, 6, 0.15))))
    out.add(silence(0.15), out.seconds())
    return lowpass(out.samples, 3000)


def growl_yap(rng):
    """The dog growls low and rough, then yaps twice, high and sharp."""
    length = 0.45
    rough = 1 + 0.5 * smooth_noise(rng, length, 40)
    growl = osc(glide([(0, 95), (length, 110)]), length, "pulse", jitter=0.06 * rough - 0.06)
    growl = formants(growl + 0.3 * noise(rng, length), [(420, 5, 1.0), (900, 5, 0.5)])
    out = Track().add(shaped(growl * rough, [(0, 0), (0.08, 0.6), (0.4, 0.8), (length, 0)]))
    peaks = ((1100, 4, 1.0), (2300, 5, 0.8), (3600, 6, 0.4))
    out.add(bark(rng, 620, 0.15, peaks), 0.42, 1.0)
    out.add(bark(rng, 660, 0.14, peaks), 0.66, 0.9)
    out.add(silence(0.1), out.seconds())
    return fade_out(out.samples, 0.03)


def bell(rng, f, seconds, decay=2.2):
    """A brass hand bell: inharmonic partials with a slow beat."""
    parts = [(f, 1.0, decay), (f * 2.0 * 1.003, 0.6, decay * 1.4), (f * 2.98, 0.4, decay * 1.8),
             (f * 4.16, 0.3, decay * 2.5), (f * 5.43, 0.2, decay * 3.2), (f * 0.5, 0.25, decay)]
    out = Track().add(partials(seconds, parts, attack=0.001))
    out.add(envelope(highpass(noise(rng, 0.02), 3000), 0.0005, 200), 0, 0.4)
    return fade_out(out.samples, 0.15)


def hurry_bell(rng):
    """The hurry-up bell: two quick strokes of a hand bell."""
    out = Track().add(bell(rng, 1180, 1.2))
    out.add(bell(rng, 1180, 1.0), 0.22, 0.8)
    return fade_out(out.samples, 0.2)


# ---- furniture and the floor --------------------------------------------------------------

def creak(rng, f0, f1, length, peaks):
    """Wood under strain: a sawing tone broken into grains, through the wood's resonances."""
    tone = osc(glide([(0, f0), (length, f1)]), length, "saw", vibrato=(23, 0.05))
    gen = np.random.default_rng(rng.getrandbits(64))
    grain = np.where(gen.random(len(tone)) < 0.25, 1.0, 0.35)
    return formants(tone * grain, peaks)


def chair_settle(rng):
    """A heavy chair taking a customer's weight: a low groan of the seat and a solid thump of
    its legs on the boards."""
    length = 0.34
    out = Track().add(shaped(creak(rng, 150, 190, length, [(500, 4, 1.0), (900, 5, 0.5)]),
                             [(0, 0), (0.03, 0.8), (length * 0.8, 0.6), (length, 0)]))
    out.add(knock(rng, 95, 0.2, 0.5), length * 0.8, 1.8)
    return fade_out(lowpass(out.samples, 2500), 0.03)


def chair_squeak(rng):
    """A light chair squeaking as it is pulled out and sat on: a high, thin squeak and a small
    tap."""
    length = 0.26
    out = Track().add(shaped(creak(rng, 420, 560, length, [(1900, 7, 1.0), (3400, 7, 0.6)]),
                             [(0, 0), (0.02, 0.8), (length * 0.7, 0.7), (length, 0)]))
    out.add(knock(rng, 300, 0.08, 1.5), length * 0.9, 0.5)
    return fade_out(highpass(out.samples, 400), 0.03)


def chair_rattle(rng):
    """A rickety chair: its loose legs clatter on the boards as it rocks and settles."""
    out = Track()
    at = 0.0
    for k in range(6):
        out.add(knock(rng, rng.uniform(380, 520), 0.07, 1.2), at, 0.9 / (1 + 0.3 * k))
        at += rng.uniform(0.045, 0.075)
    out.add(silence(0.05), out.seconds())
    return fade_out(bandpass(out.samples, 900, 0.7), 0.02)


def grit(rng, seconds, centre, width):
    scrape = bandpass(noise(rng, seconds), centre, width)
    gen = np.random.default_rng(rng.getrandbits(64))
    return scrape * np.where(gen.random(len(scrape)) < 0.5, 1.0, 0.3)


def sand_scrape(rng):
    """Boots shuffling over the sand on the floor: two soft gritty scrapes."""
    out = Track()
    for at in (0.0, 0.2):
        out.add(shaped(grit(rng, 0.18, rng.uniform(1600, 2000), 1.0),
                       [(0, 0), (0.03, 1), (0.1, 0.5), (0.18, 0)]), at)
    return out.samples


def sand_stomp(rng):
    """A boot set down heavily in the sand: a dull thud of the heel and a fine hiss of sand."""
    out = Track().add(knock(rng, 85, 0.16, 0.35), 0, 1.4)
    out.add(shaped(grit(rng, 0.3, 5200, 1.5), [(0, 0), (0.02, 0.6), (0.12, 0.3), (0.3, 0)]),
            0.01, 0.6)
    out.add(silence(0.1), out.seconds())
    return out.samples


def door(rng, opening):
    """The batwing doors: a rising hinge squeal as they swing open; closing, they flap back and
    forth with fading knocks."""
    if opening:
        squeal = osc(glide([(0, 520), (0.35, 880), (0.5, 760)]), 0.5, "saw", vibrato=(31, 0.03))
        out = Track().add(shaped(formants(squeal, [(1200, 8, 1), (2400, 8, 0.4)]),
                                 [(0, 0), (0.06, 0.7), (0.4, 0.5), (0.5, 0)]))
        out.add(knock(rng, 120, 0.15, 0.5), 0.45, 0.9)
    else:
        out = Track()
        for k in range(4):
            out.add(knock(rng, 130 + 15 * k, 0.14, 0.6), 0.16 * k, 1.0 / (1 + k * 0.9))
        squeak = osc(glide([(0, 700), (0.2, 600)]), 0.2, "saw", vibrato=(29, 0.03))
        out.add(shaped(bandpass(squeak, 1300, 6), [(0, 0), (0.05, 0.3), (0.2, 0)]), 0.05)
    return fade_out(out.samples, 0.04)


def wood_hit(rng):
    """A fist on the bar: a heavy wooden knock with a hollow ring."""
    out = Track().add(knock(rng, 110, 0.35, 0.7))
    out.add(partials(0.3, [(220, 0.5, 12), (370, 0.3, 18)]))
    return fade_out(out.samples, 0.05)


def punch(rng):
    thud = envelope(lowpass(noise(rng, 0.14), 500), 0.001, 35)
    slap = np.concatenate([envelope(highpass(noise(rng, 0.04), 1800), 0.0005, 120),
                           np.zeros(len(thud))])[:len(thud)]
    return 1.4 * thud + 0.5 * slap + partials(0.14, [(75, 1, 30)])


def grunt(rng, pitch):
    v = voice(glide([(0, pitch), (0.18, pitch * 0.75)]), 0.18,
              [(650, 160, 1.0), (1100, 200, 0.6)], tilt=0.8)
    return shaped(v, [(0, 0), (0.02, 1), (0.18, 0)])


def fight(rng):
    """A brawl: punches, grunts and a chair going over."""
    out = Track()
    for k, at in enumerate((0.0, 0.22, 0.36, 0.64, 0.8, 1.05)):
        out.add(punch(rng), at, rng.uniform(0.7, 1.0))
        if k % 2 == 0:
            out.add(grunt(rng, rng.uniform(110, 160)), at + 0.05, 0.35)
    out.add(knock(rng, 150, 0.3, 0.6), 1.25, 0.8)
    out.add(knock(rng, 190, 0.2, 0.6), 1.38, 0.5)
    return fade_out(out.samples, 0.08)


def funeral_bell(rng):
    """The undertaker's arrival: a low church bell tolling twice."""
    out = Track().add(bell(rng, 196, 2.4, decay=1.3))
    out.add(bell(rng, 196, 1.4, decay=1.6), 1.05, 0.7)
    return fade_out(out.samples, 0.4)


def spurs(rng):
    """The sheriff walks in: boot heels and the ring of his spurs, then a short whistle."""
    out = Track()
    for k in range(4):
        at = 0.28 * k
        out.add(knock(rng, 170, 0.1, 1.2), at, 0.7)
        for j in range(3):
            out.add(partials(0.25, [(3300 + 400 * j, 0.4, 18), (5100 + 300 * j, 0.2, 25)]),
                    at + 0.03 + 0.025 * j, 0.5)
    whistle = osc(glide([(0, 1400), (0.15, 2100), (0.3, 1800), (0.5, 1300)]), 0.5, "sine",
                  vibrato=(6, 0.01))
    out.add(shaped(whistle, [(0, 0), (0.05, 0.45), (0.4, 0.35), (0.5, 0)]), 1.15)
    return fade_out(out.samples, 0.05)


def moo(rng):
    """The cow: a long, low moo that swells and sags, nasal at the start and open after."""
    length = 1.4
    tone = osc(glide([(0, 105), (0.3, 128), (1.0, 118), (length, 92)]), length, "saw",
               vibrato=(5, 0.015))
    tone = tone + 0.25 * lowpass(noise(rng, length), 1500)
    nasal = formants(tone, [(300, 5, 1.0), (1000, 6, 0.3)])
    opened = formants(tone, [(620, 4, 1.0), (1150, 5, 0.6), (2400, 6, 0.15)])
    k = np.minimum(1.0, np.arange(len(tone)) / (0.35 * RATE))
    return shaped(nasal * (1 - k) + opened * k,
                  [(0, 0), (0.12, 0.8), (0.5, 1.0), (1.1, 0.8), (length, 0)])


# ---- the crowd ----------------------------------------------------------------------------

# Vowels as their first three formants (Hz); a talker's formants are scaled by his or her size.
VOWELS = [(730, 1090, 2440), (530, 1840, 2480), (270, 2290, 3010), (570, 840, 2410),
          (300, 870, 2240), (500, 1500, 2500), (660, 1720, 2410), (440, 1020, 2240)]
MURMUR_LOOP = 8.0


def syllable(rng, pitch, length, size, stress):
    """One spoken syllable: a consonant's short burst of breath, then a vowel whose pitch
    rises or falls a little; formants glide towards the next vowel."""
    a, b = rng.choice(VOWELS), rng.choice(VOWELS)
    f1 = glide([(0, a[0] * size), (length, b[0] * size)])
    f2 = glide([(0, a[1] * size), (length, b[1] * size)])
    shape = rng.uniform(0.85, 1.12)
    t = np.arange(int(length * RATE)) / RATE
    c1, c2 = f1(t), f2(t)
    f = glide([(0, pitch * stress), (length, pitch * stress * shape)])
    fv = f(t)
    phase = TAU * np.cumsum(fv) / RATE
    out = np.zeros(len(t))
    # Harmonics up to 3.6 kHz: a voice across a room has lost its hiss.
    for k in range(1, int(3600 / pitch) + 1):
        h = k * fv
        gain = (1.0 / (1 + ((h - c1) / 90) ** 2) + 0.7 / (1 + ((h - c2) / 130) ** 2)
                + 0.25 / (1 + ((h - a[2] * size) / 200) ** 2))
        out += gain / k ** 0.7 * np.clip((3600 - h) / 400, 0, 1) * np.sin(k * phase)
    out = shaped(out, [(0, 0), (0.025, 1), (length - 0.04, 0.85), (length, 0)])
    if rng.random() < 0.6:
        burst = bandpass(noise(rng, 0.05), rng.choice((2500, 3500, 4500)), 1.5)
        out[:len(burst)] += 0.12 * envelope(burst, 0.005, 60)
    return out


def talker(rng, loop, pitch, level, size):
    """One customer talking on and off through the whole loop: phrases of syllables whose
    pitch falls towards the end, and pauses between them."""
    at = rng.uniform(0, MURMUR_LOOP)
    spoken = 0.0
    while spoken < MURMUR_LOOP * 0.75:
        count = rng.randint(3, 9)
        for s in range(count):
            length = rng.uniform(0.09, 0.24)
            stress = 1.15 if rng.random() < 0.25 else 1.0
            fall = 1.0 - 0.15 * s / count
            add_circular(loop, syllable(rng, pitch * fall, length, size, stress), at,
                         level * rng.uniform(0.6, 1.0))
            at += length + rng.uniform(0.0, 0.05)
            spoken += length
        at += rng.uniform(0.35, 1.2)


def laugh(rng, pitch, size):
    """A hearty laugh: breathy "ha"s that rise and then tumble down, fading."""
    out = Track()
    count = rng.randint(5, 7)
    for k in range(count):
        length = rng.uniform(0.08, 0.11)
        p = pitch * (1.0 + 0.25 * math.sin(math.pi * k / count) - 0.12 * k / count)
        ha = voice(glide([(0, p * 1.05), (length, p * 0.92)]), length,
                   [(800 * size, 150, 1.0), (1250 * size, 180, 0.6), (2500 * size, 250, 0.2)],
                   tilt=0.8, top=4000)
        breath = bandpass(noise(rng, length), 1200 * size, 1.0)
        ha = shaped(ha + 0.5 * breath, [(0, 0), (0.01, 1), (length * 0.6, 0.7), (length, 0)])
        out.add(ha, k * (length + 0.06), 1.0 - 0.1 * k)
    return out.samples


def looped(effect, loop):
    """An effect (a filter) run over a loop as though it played round and round: over two
    passes, keeping the second, which begins with the state the first one ended in."""
    return effect(np.concatenate([loop, loop]))[len(loop):]


def murmur(rng):
    """The crowd: customers talking at once at their tables, a laugh now and then and a glass
    clinking, across a wooden room. A few talkers sit near, clear and dry; the rest blur into
    the room's babble. It is built on a loop of MURMUR_LOOP seconds, every sound and the room's
    echo wrapping round its end, so the loop has no seam."""
    far = np.zeros(int(MURMUR_LOOP * RATE))
    near = np.zeros(len(far))
    for k in range(13):
        woman = k % 3 == 0
        pitch = rng.uniform(175, 240) if woman else rng.uniform(95, 145)
        size = rng.uniform(1.1, 1.2) if woman else rng.uniform(0.92, 1.02)
        if k < 3:
            talker(rng, near, pitch, rng.uniform(0.8, 1.0), size)
        else:
            talker(rng, far, pitch, rng.uniform(0.3, 0.7), size)
    for at, pitch, size in ((1.3, 150, 1.0), (5.2, 230, 1.15)):
        add_circular(near, laugh(rng, pitch, size), at, 1.6)
    bed = lowpass(lowpass(noise(rng, MURMUR_LOOP), 400), 400)
    far += bed / max(1e-9, np.max(np.abs(bed))) * 0.04 * np.max(np.abs(far))
    room_far = room(looped(lambda x: lowpass(x, 1800), far), 0.6, 0.6, rng, circular=True)
    near = looped(lambda x: lowpass(x, 3400), near)
    for at in (0.6, 3.4, 3.55, 6.7):
        add_circular(near, glass_clink(rng, rng.uniform(2300, 3100), 0.6), at, 0.35)
    return room_far + room(near, 0.4, 0.25, rng, circular=True)


# ---- telekinesis and the street -----------------------------------------------------------

def telekinesis(rng):
    """A bottle lifted by the mind: a rising shimmer with a hollow whoosh."""
    length = 0.9
    sweep = glide([(0, 300), (length, 1400)])
    tone = osc(sweep, length, "sine", vibrato=(11, 0.04))
    fifth = osc(lambda t: sweep(t) * 1.5, length, "sine", vibrato=(13, 0.05))
    whoosh = bandpass(noise(rng, length), 1200, 1.2)
    out = Track().add(0.5 * tone + 0.3 * fifth + 0.6 * whoosh)
    for k in range(10):
        out.add(partials(0.2, [(rng.uniform(3000, 6000), 0.25, 20)]), 0.3 + 0.05 * k)
    return shaped(out.samples, [(0, 0), (0.25, 0.8), (0.7, 1.0), (length, 0)])


def neigh(rng):
    """A horse outside: a shrill whinny that quavers irregularly, breaks down into a run of
    falling "huh-huh-huh" pulses, and ends in a fluttering snort."""
    length = 1.25
    f = glide([(0, 420), (0.12, 1050), (0.45, 980), (0.7, 760), (length, 330)])
    t = np.arange(int(length * RATE)) / RATE
    # The whinny's shake: a fast, uneven warble of the pitch.
    rate_hz = 12 + 4 * smooth_noise(rng, length, 6)
    wander = TAU * np.cumsum(rate_hz) / RATE
    depth = 0.06 + 0.05 * np.abs(smooth_noise(rng, length, 3))
    # A break in the voice: the pitch jumps up and back for a moment.
    crack = 0.12 * np.exp(-((t - 0.36) / 0.025) ** 2)
    quaver = depth * np.sin(wander) + 0.03 * smooth_noise(rng, length, 35) + crack
    peaks = [(950, 260, 1.0), (1950, 320, 0.55), (3100, 400, 0.25)]
    whinny = voice(f, length, peaks, jitter=quaver, tilt=0.7)
    breath = formants(noise(rng, length), [(950, 3, 0.6), (2000, 3, 0.4)])
    whinny = whinny * (1 + 0.4 * np.sin(wander + 1.0) * np.abs(smooth_noise(rng, length, 5)))
    # The break: past 0.7 s the voice comes in pulses, each a little slower than the last.
    pulses = np.where(t < 0.7, 1.0, 0.5 + 0.5 * np.cos(TAU * 11 * (t - 0.7) * (1 - 0.3 * (t - 0.7))))
    body = (whinny + 0.35 * breath * np.clip((t - 0.55) * 2, 0.25, 1.0)) * pulses
    out = Track().add(shaped(body, [(0, 0), (0.08, 0.9), (0.5, 1.0), (0.9, 0.7), (length, 0)]))
    snort_len = 0.3
    flutter = 0.6 + 0.4 * np.sin(TAU * 32 * np.arange(int(snort_len * RATE)) / RATE)
    snort = bandpass(lowpass(noise(rng, snort_len), 1200), 500, 1.2) * flutter
    out.add(envelope(snort, 0.015, 10), length + 0.08, 0.5 * np.max(np.abs(out.samples)) /
            max(1e-9, np.max(np.abs(snort))))
    return fade_out(lowpass(out.samples, 4500), 0.05)


def hoof(rng):
    return knock(rng, rng.uniform(95, 120), 0.1, 0.5)


def gallop(rng):
    """A rider passes along the street: three-beat hoof falls swelling and fading."""
    length = 3.0
    out = Track(length)
    t = 0.0
    while t < length - 0.2:
        for k, dt in enumerate((0.0, 0.09, 0.17)):
            level = math.sin(math.pi * (t + dt) / length) ** 1.5
            out.add(hoof(rng), t + dt, level * (0.8 if k else 1.0))
        t += 0.36
    return fade_out(lowpass(out.samples[:int(length * RATE)], 2500), 0.1)


def far_gunfight(rng):
    """A gunfight down the street: shots dulled by distance, at ragged intervals."""
    out = Track(2.4)
    t = 0.0
    for k in range(7):
        out.add(gunshot(rng, boom=70, tail=0.6, muffle=0.4), t, rng.uniform(0.5, 1.0))
        t += rng.choice((0.13, 0.25, 0.3, 0.45))
    return fade_out(out.samples[:int(2.4 * RATE)], 0.3)


def far_dog(rng):
    out = Track()
    for k, at in enumerate((0.0, 0.3, 0.75)):
        out.add(bark(rng, rng.uniform(380, 440), 0.2), at, 1.0 - 0.2 * k)
    out.add(silence(0.1), out.seconds())
    return fade_out(lowpass(out.samples, 1800), 0.1)


def cluck(rng, pitch):
    """A hen's low "buk": a short, hollow throat sound."""
    length = 0.09
    v = osc(glide([(0, pitch * 1.2), (length, pitch)]), length, "pulse")
    v = formants(v, [(650, 4, 1.0), (1400, 5, 0.35)])
    return shaped(v, [(0, 0), (0.01, 1), (length, 0)])


def chicken(rng):
    """Hens in the yard: runs of clucks and a rising 'b-gawk'."""
    out = Track()
    t = 0.0
    for k in range(5):
        out.add(cluck(rng, rng.uniform(300, 380)), t, 0.8)
        t += rng.uniform(0.12, 0.2)
    gawk = osc(glide([(0, 700), (0.25, 1000), (0.35, 800)]), 0.35, "pulse")
    gawk = shaped(formants(gawk, [(1300, 5, 1), (2600, 6, 0.4)]), [(0, 0), (0.03, 1), (0.35, 0)])
    out.add(gawk, t + 0.05)
    out.add(silence(0.05), out.seconds())
    return fade_out(out.samples, 0.05)


def rooster(rng):
    """The rooster: cock-a-doodle-doo, four syllables, the last long and falling."""
    out = Track()
    t = 0.0
    for f0, f1, length in ((600, 700, 0.12), (720, 760, 0.12), (820, 880, 0.16),
                           (900, 620, 0.7)):
        v = osc(glide([(0, f0), (length * 0.3, f1 * 1.05), (length, f1)]), length, "saw",
                vibrato=(24, 0.04))
        v = formants(v, [(1400, 4, 1), (2700, 6, 0.5)])
        out.add(shaped(v, [(0, 0), (0.02, 1), (length - 0.04, 0.8), (length, 0)]), t)
        t += length + 0.03
    return fade_out(out.samples, 0.05)


def howl_voice(rng, f, length, wobble):
    """One wolf's howl: a nearly pure, breathy tone that wavers as it holds and swells."""
    drift = wobble * smooth_noise(rng, length, 3) + 0.006 * smooth_noise(rng, length, 12)
    tone = voice(f, length, [(650, 500, 1.0), (1300, 500, 0.2)], vibrato=(5.5, 0.012),
                 jitter=drift, tilt=1.6, top=5000)
    breath = bandpass(noise(rng, length), 800, 2)
    swell = 0.8 + 0.2 * smooth_noise(rng, length, 2)
    return (tone + 0.08 * breath) * swell


def howl(rng):
    """Wolves far off in the hills: one howls, sliding up and holding, breaking and falling
    away; a second answers higher, and the hills give back their echo."""
    first = howl_voice(rng, glide([(0, 300), (0.45, 540), (1.0, 600), (1.5, 570), (1.7, 610),
                                   (2.3, 520), (2.6, 360)]), 2.6, 0.02)
    out = Track().add(shaped(first, [(0, 0), (0.35, 0.8), (1.5, 1.0), (2.2, 0.7), (2.6, 0)]))
    second = howl_voice(rng, glide([(0, 480), (0.3, 720), (0.9, 760), (1.3, 700), (1.6, 520)]),
                        1.6, 0.025)
    out.add(shaped(second, [(0, 0), (0.25, 0.6), (1.0, 0.55), (1.6, 0)]), 1.5, 0.7)
    return fade_out(room(lowpass(out.samples, 2500), 1.2, 0.35, rng)[:int(3.6 * RATE)], 0.4)


# ---- a day won ----------------------------------------------------------------------------

def pluck(f, length=0.5):
    return partials(length, [(f, 1, 6), (2 * f, 0.5, 9), (3 * f, 0.25, 12), (4 * f, 0.1, 16)])


def success(rng):
    """A day won: a banjo-bright arpeggio up to a held chord."""
    out = Track()
    notes = (523.25, 659.25, 783.99, 1046.5)
    for k, f in enumerate(notes):
        out.add(pluck(f, 0.4), 0.1 * k, 0.8)
    for f in notes:
        out.add(pluck(f, 1.0), 0.45, 0.5)
    out.add(bell(rng, 2093, 0.8, decay=5), 0.45, 0.2)
    return fade_out(out.samples, 0.2)


def two_shots(rng):
    out = Track().add(gunshot(rng, 80, 1.0))
    out.add(gunshot(rng, 70, 1.0), 0.32, 0.9)
    return out.samples


RECIPES = {
    "break_short": lambda r: bottle_break(r, False),
    "break_long": lambda r: bottle_break(r, True),
    "box_one": lambda r: bottle_box(r, 2),
    "box_rattle": lambda r: bottle_box(r, 4),
    "bottle_down": bottle_down,
    "bottle_clink": bottle_clink,
    "gun_near": lambda r: gunshot(r, 80, 1.0),
    "rifle": rifle,
    "pistol": pistol,
    "big_bark": big_bark,
    "growl_yap": growl_yap,
    "two_shots": two_shots,
    "hurry_bell": hurry_bell,
    "chair_settle": chair_settle,
    "chair_squeak": chair_squeak,
    "chair_rattle": chair_rattle,
    "sand_scrape": sand_scrape,
    "sand_stomp": sand_stomp,
    "door_open": lambda r: door(r, True),
    "door_close": lambda r: door(r, False),
    "wood_hit": wood_hit,
    "fight": fight,
    "funeral_bell": funeral_bell,
    "spurs": spurs,
    "moo": moo,
    "murmur": murmur,
    "telekinesis": telekinesis,
    "neigh": neigh,
    "gallop": gallop,
    "far_gunfight": far_gunfight,
    "far_dog": far_dog,
    "chicken": chicken,
    "rooster": rooster,
    "howl": howl,
    "success": success,
}


def render(recipes, out_dir, src_dir, list_name, first_serial, seed_step):
    """Makes every sample of a list file with the recipes, each set to its class's loudness."""
    sounds = audio.SoundList(os.path.join(src_dir, list_name))
    for serial, (line, name, recipe, sound_class, rest) in enumerate(sounds.samples,
                                                                     first_serial):
        if recipe not in recipes:
            raise SystemExit("%s:%d: no recipe %s" % (list_name, line, recipe))
        samples = recipes[recipe](random.Random(serial * seed_step))
        target, measure = sounds.target(sound_class)
        wav = os.path.join(out_dir, name + ".wav")
        audio.write_wav(wav, np.asarray(samples) / max(1e-9, float(np.max(np.abs(samples)))))
        audio.finish(wav, os.path.join(out_dir, name + ".ogg"), serial, target=target,
                     measure=measure)


def generate(out_dir, src_dir, args):
    render(RECIPES, out_dir, src_dir, args[0], 300, 104729)
