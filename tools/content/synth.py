"""The sound generators' building blocks, on numpy arrays of mono samples at audio.RATE:
decaying partials, noise, filters, envelopes, band-limited oscillators, voices shaped by
formants, a room's reverberation and a mixing track.

Every oscillator is band-limited: it is a sum of harmonics, and each harmonic fades out before
it reaches 0.45 of the sample rate, so that nothing folds back below the Nyquist frequency.
Noise comes from a numpy generator seeded from the recipe's own random.Random, so that a sound
is the same on every build."""

import math

import numpy as np

import audio

RATE = audio.RATE
TAU = 2 * math.pi
TOP = 0.45 * RATE          # the highest frequency any oscillator or partial reaches


def times(seconds):
    return np.arange(int(seconds * RATE)) / RATE


def silence(seconds):
    return np.zeros(int(seconds * RATE))


class Track:
    """A mix that grows as sounds are added at their start times."""

    def __init__(self, seconds=0.0):
        self.samples = silence(seconds)

    def add(self, sound, at=0.0, gain=1.0):
        sound = np.asarray(sound, dtype=np.float64)
        start = int(round(at * RATE))
        end = start + len(sound)
        if end > len(self.samples):
            self.samples = np.concatenate([self.samples, np.zeros(end - len(self.samples))])
        self.samples[start:end] += gain * sound
        return self

    def seconds(self):
        return len(self.samples) / RATE


def add_circular(loop, sound, at, gain=1.0):
    """Adds sound into loop from `at` seconds on, wrapping round its end: a loop built this way
    has no seam."""
    start = int(round(at * RATE)) % len(loop)
    idx = (start + np.arange(len(sound))) % len(loop)
    np.add.at(loop, idx, gain * np.asarray(sound))


def partials(seconds, parts, attack=0.002):
    """Decaying sines: (frequency, amplitude, decay per second); a partial above TOP is left
    out. What still rings at the end fades out over its last fifth (at most 30 ms), so that
    it is not cut off with a click."""
    t = times(seconds)
    out = np.zeros(len(t))
    for f, amp, decay in parts:
        if f < TOP:
            out += amp * np.exp(-decay * t) * np.sin(TAU * f * t)
    out *= np.minimum(1.0, t / max(attack, 1.0 / RATE))
    n = min(len(out) // 5, int(0.03 * RATE))
    if n:
        out[len(out) - n:] *= 0.5 + 0.5 * np.cos(np.pi * np.arange(n) / n)
    return out


def noise(rng, seconds):
    gen = np.random.default_rng(rng.getrandbits(64))
    return gen.uniform(-1.0, 1.0, int(seconds * RATE))


def smooth_noise(rng, seconds, rate_hz):
    """A slowly wandering value around 0 (about -1..1) that changes rate_hz times a second."""
    points = int(seconds * rate_hz) + 2
    gen = np.random.default_rng(rng.getrandbits(64))
    knots = gen.uniform(-1.0, 1.0, points)
    return np.interp(times(seconds), np.arange(points) / rate_hz, knots)


def lowpass(x, cutoff):
    """A one-pole low-pass."""
    k = 1 - math.exp(-TAU * cutoff / RATE)
    return audio.iir(x, [k], [1.0, -(1 - k)])


def highpass(x, cutoff):
    return np.asarray(x) - lowpass(x, cutoff)


def bandpass(x, centre, q):
    """A two-pole resonant band-pass (constant peak gain)."""
    w = TAU * centre / RATE
    alpha = math.sin(w) / (2 * q)
    a0 = 1 + alpha
    return audio.iir(x, [alpha / a0, 0.0, -alpha / a0],
                     [1.0, -2 * math.cos(w) / a0, (1 - alpha) / a0])


def formants(x, peaks):
    """Sum of band-passes: (centre Hz, q, gain)."""
    out = np.zeros(len(x))
    for centre, q, gain in peaks:
        out += gain * bandpass(x, centre, q)
    return out


def envelope(x, attack, decay):
    """Attack in seconds, then exponential decay (per second)."""
    x = np.asarray(x, dtype=np.float64)
    i = np.arange(len(x))
    a = max(1, int(attack * RATE))
    return x * np.where(i < a, i / a, np.exp(-decay * (i - a) / RATE))


def shaped(x, points):
    """Piecewise-linear amplitude: (seconds, level) points."""
    x = np.asarray(x, dtype=np.float64)
    t = np.arange(len(x)) / RATE
    return x * np.interp(t, [p[0] for p in points], [p[1] for p in points])


def fade_out(x, seconds):
    x = np.array(x, dtype=np.float64)
    n = min(len(x), int(seconds * RATE))
    if n:
        x[len(x) - n:] *= np.linspace(1.0, 0.0, n)
    return x


def glide(points):
    """A frequency curve through (seconds, Hz) points, linear between them, held after the
    last; called with an array of times."""
    ts = [p[0] for p in points]
    fs = [p[1] for p in points]
    return lambda t: np.interp(t, ts, fs)


def frequency(freq_at, seconds, vibrato=(0.0, 0.0), jitter=None):
    """The frequency curve of an oscillator: freq_at over time, with a vibrato (rate in Hz,
    depth as a fraction) and an optional array of further relative wobble."""
    t = times(seconds)
    vrate, vdepth = vibrato
    f = freq_at(t) * (1 + vdepth * np.sin(TAU * vrate * t))
    if jitter is not None:
        f = f * (1 + jitter[:len(f)])
    return f


def harmonic_sum(f, weight, top=TOP):
    """Sum over harmonics k of weight(k, k * f) * sin(k * phase), for a frequency curve f; each
    harmonic fades out over the last tenth below `top`."""
    top = min(top, TOP)
    phase = TAU * np.cumsum(f) / RATE
    out = np.zeros(len(f))
    if not len(f):
        return out
    for k in range(1, int(top / max(1.0, float(np.min(f)))) + 1):
        h = k * f
        fade = np.clip((top - h) / (0.1 * top), 0.0, 1.0)
        if not fade.any():
            break
        out += fade * weight(k, h) * np.sin(k * phase)
    return out


def osc(freq_at, seconds, shape="saw", vibrato=(0.0, 0.0), jitter=None, top=TOP):
    """A band-limited oscillator whose frequency follows freq_at: "saw", "pulse" (30 % duty)
    or "sine"."""
    f = frequency(freq_at, seconds, vibrato, jitter)
    if shape == "sine":
        return np.sin(TAU * np.cumsum(f) / RATE)
    if shape == "saw":
        return harmonic_sum(f, lambda k, h: -2.0 / (math.pi * k), top)
    if shape == "pulse":
        # A 30 % pulse as a sum of sines: each harmonic's amplitude and the phase shift that
        # puts its edges in place are folded into two sine terms.
        duty = 0.3
        phase = TAU * np.cumsum(f) / RATE
        out = np.zeros(len(f))
        for k in range(1, int(min(top, TOP) / max(1.0, float(np.min(f)))) + 1):
            fade = np.clip((min(top, TOP) - k * f) / (0.1 * min(top, TOP)), 0.0, 1.0)
            if not fade.any():
                break
            amp = 1.43 * 2 / (math.pi * k) * math.sin(math.pi * k * duty)
            out += fade * amp * np.cos(k * (phase - math.pi * duty))
        return out
    raise ValueError("osc: unknown shape %s" % shape)


def resonance(h, peaks):
    """The gain of a set of formants at frequencies h: (centre Hz, bandwidth Hz, gain)."""
    g = np.zeros_like(h, dtype=np.float64)
    for centre, width, gain in peaks:
        g += gain / (1.0 + ((h - centre) / (0.5 * width)) ** 2)
    return g


def voice(freq_at, seconds, peaks, vibrato=(0.0, 0.0), jitter=None, tilt=1.0, top=TOP):
    """A voiced sound: harmonics of a glottal source (falling as 1 / k^tilt) shaped by
    formants whose gains are read at each harmonic's own frequency, so the vowel stays put
    while the pitch moves."""
    f = frequency(freq_at, seconds, vibrato, jitter)
    return harmonic_sum(f, lambda k, h: resonance(h, peaks) / k ** tilt, top)


def room(x, seconds=0.45, wet=0.3, rng=None, seed=7, circular=False):
    """x in a room: a reverberation tail of exponentially decaying noise (60 dB down after
    `seconds`), mixed under the dry sound. With `circular` the tail wraps round the end of x,
    for a loop."""
    import random
    gen = rng if rng is not None else random.Random(seed)
    n = int(seconds * RATE)
    tail = noise(gen, seconds) * np.exp(-6.9 * np.arange(n) / n)
    tail = lowpass(tail, 3500)
    tail /= math.sqrt(np.sum(tail * tail))
    x = np.asarray(x, dtype=np.float64)
    size = len(x) if circular else len(x) + n
    wetted = np.fft.irfft(np.fft.rfft(x, size) * np.fft.rfft(tail, size), size)
    out = np.concatenate([x, np.zeros(size - len(x))]) if not circular else x.copy()
    return out + wet * wetted


def knock(rng, body, length=0.12, bright=1.0):
    """A knock on wood: a dull noise click and the wood's body tone."""
    n = envelope(lowpass(noise(rng, length), 2200 * bright), 0.001, 60)
    return 1.2 * n + partials(length, [(body, 0.7, 40), (body * 2.3, 0.3, 55)])
