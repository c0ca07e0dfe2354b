"""Sound output shared by the sound and music generators: WAV reading and writing, loudness
measured the EBU R128 way (K-weighted, gated integrated loudness, the loudest 400 ms momentary
loudness and the true peak), a look-ahead peak limiter, silence trimming, and the step that sets
a sound to its loudness and encodes it to Ogg Vorbis.

Every sound of the game is set to a loudness, not to a peak: music to MUSIC_LOUDNESS
(integrated), an effect to the level of its class in the list files. No true peak goes above
PEAK_CEILING after the Vorbis encoding: the encoded file is decoded and measured, and set lower
when the encoder's ripple took it over. oggenc runs with a fixed stream serial and no sample is
dithered, so the same input gives the same bytes."""

import math
import os
import subprocess
import wave

import numpy as np

RATE = 44100              # the rate the game mixes at: its effects need no conversion
MUSIC_LOUDNESS = -16.0     # LUFS, integrated, for every piece of music
PEAK_CEILING = -1.0        # dBTP, the highest true peak a finished file may have
LIMIT_CEILING = -2.0       # dBTP, where the limiter holds the peaks before encoding
SILENCE_DB = -50.0         # dBFS: quieter than this, a stretch at a piece's start or end is silence
MAX_SQUEEZE = 8.0          # dB a sound may be pushed into the limiter to reach its loudness
MOMENTARY_FRAME = 0.4      # seconds: the momentary loudness window
MOMENTARY_HOP = 0.1


# ---- WAV files ----------------------------------------------------------------------------

def write_wav(path, samples, rate=RATE):
    """Writes float samples (-1..1) as 16-bit PCM: a 1-D array or list is mono, an (n, channels)
    array has its channels interleaved."""
    x = np.asarray(samples, dtype=np.float64)
    channels = 1 if x.ndim == 1 else x.shape[1]
    pcm = np.round(np.clip(x, -1.0, 1.0) * 32767.0).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(pcm.tobytes())


def read_wav(path):
    """The samples of a 16-bit PCM WAV file as an (n, channels) float array, and its rate."""
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2:
            raise SystemExit("audio: %s is not 16-bit PCM" % path)
        channels, rate = w.getnchannels(), w.getframerate()
        data = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2")
    return data.reshape(-1, channels).astype(np.float64) / 32768.0, rate


def as_frames(x):
    x = np.asarray(x, dtype=np.float64)
    return x.reshape(-1, 1) if x.ndim == 1 else x


# ---- filters ------------------------------------------------------------------------------

def fast_size(n):
    """The least length >= n whose only prime factors are 2, 3 and 5 (a quick transform)."""
    best = 1 << int(math.ceil(math.log2(max(1, n))))
    p5 = 1
    while p5 < best:
        p35 = p5
        while p35 < best:
            size = p35
            while size < n:
                size *= 2
            best = min(best, size)
            p35 *= 3
        p5 *= 5
    return best


def iir(x, b, a, tail=0.5, rate=RATE):
    """The causal IIR filter b/a (coefficients of z^-k) run over x along its first axis, by
    multiplying spectra: the input is padded by `tail` seconds so that the filter's ringing does
    not wrap round."""
    x = np.asarray(x, dtype=np.float64)
    n = x.shape[0]
    size = fast_size(n + int(tail * rate) + 1)
    w = np.exp(-1j * np.pi * np.arange(size // 2 + 1) / (size // 2))
    response = np.polyval(np.asarray(b, dtype=np.float64)[::-1], w) / \
        np.polyval(np.asarray(a, dtype=np.float64)[::-1], w)
    # The transforms run along contiguous rows: one per channel.
    spectrum = np.fft.rfft(np.ascontiguousarray(x.T), size)
    return np.fft.irfft(spectrum * response, size)[..., :n].T


def k_weighting(rate):
    """The two K-weighting biquads (high shelf, then high-pass) for a sample rate, from their
    analogue prototypes."""
    f0, gain, q = 1681.974450955533, 3.999843853973347, 0.7071752369554196
    k = math.tan(math.pi * f0 / rate)
    vh = 10 ** (gain / 20.0)
    vb = vh ** 0.4996667741545416
    a0 = 1 + k / q + k * k
    shelf = ([(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0],
             [1.0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0])
    f0, q = 38.13547087602444, 0.5003270373238773
    k = math.tan(math.pi * f0 / rate)
    a0 = 1 + k / q + k * k
    highpass = ([1.0, -2.0, 1.0], [1.0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0])
    return shelf, highpass


TP_FACTOR = 4          # true peaks are looked for at 4 points per sample interval
TP_TAPS = 16           # the interpolator reaches 16 samples either side


def peak_curve(x, floor):
    """For every sample of x (n, channels), the largest magnitude over the channels at the
    sample and at the points between it and the next one (band-limited interpolation: a
    Hann-windowed sinc). Only samples above `floor` and their neighbours are interpolated: a
    point between two samples overshoots them by a few dB at most."""
    mag = np.max(np.abs(x), axis=1)
    out = mag.copy()
    idx = np.nonzero(mag > floor)[0]
    idx = np.unique(np.concatenate([idx, idx - 1]))
    idx = idx[idx >= 0]
    if not len(idx):
        return out
    padded = np.vstack([np.zeros((TP_TAPS, x.shape[1])), x, np.zeros((TP_TAPS, x.shape[1]))])
    k = np.arange(-TP_TAPS + 1, TP_TAPS + 1)
    filters = []
    for p in range(1, TP_FACTOR):
        d = p / TP_FACTOR - k
        filters.append(np.sinc(d) * (0.5 + 0.5 * np.cos(np.pi * d / (TP_TAPS + 1))))
    h = np.array(filters)                                          # (phases, taps)
    for part in range(0, len(idx), 32768):
        at = idx[part:part + 32768]
        windows = padded[(at + TP_TAPS)[:, None] + k[None, :]]    # (m, taps, channels)
        between = np.abs(np.einsum("mkc,pk->mpc", windows, h)).max(axis=(1, 2))
        out[at] = np.maximum(out[at], between)
    return out


# ---- loudness -----------------------------------------------------------------------------

class Loudness:
    """integrated (LUFS, gated), momentary_max (LUFS, loudest 400 ms window at 100 ms steps),
    true_peak (dBTP)."""

    def __init__(self, integrated, momentary_max, true_peak):
        self.integrated = integrated
        self.momentary_max = momentary_max
        self.true_peak = true_peak


def true_peak(x, rate=RATE):
    """The true peak of x in dBTP."""
    x = as_frames(x)
    if not len(x):
        return -200.0
    sample_peak = float(np.max(np.abs(x)))
    peak = float(np.max(peak_curve(x, sample_peak * 0.6)))
    return 20 * math.log10(max(peak, 1e-10))


def loudness(x, rate, peak=True):
    """The Loudness of samples x (mono or (n, channels)) at a sample rate; a sound shorter
    than the momentary window is measured as though silence followed it. Without `peak` the
    true peak is not looked for (None)."""
    x = as_frames(x)
    frame, hop = int(MOMENTARY_FRAME * rate), int(MOMENTARY_HOP * rate)
    if x.shape[0] < frame:
        x = np.vstack([x, np.zeros((frame - x.shape[0], x.shape[1]))])
    (b1, a1), (b2, a2) = k_weighting(rate)
    y = iir(x, np.convolve(b1, b2), np.convolve(a1, a2), tail=0.1, rate=rate)
    energy = np.concatenate([[0.0], np.cumsum(np.sum(y * y, axis=1))])
    starts = np.arange(0, x.shape[0] - frame + 1, hop)
    blocks = (energy[starts + frame] - energy[starts]) / frame
    levels = -0.691 + 10 * np.log10(np.maximum(blocks, 1e-20))
    gated = blocks[levels > -70.0]
    integrated = -70.0
    if len(gated):
        relative = -0.691 + 10 * math.log10(np.mean(gated)) - 10.0
        gated = blocks[(levels > -70.0) & (levels > relative)]
        if len(gated):
            integrated = -0.691 + 10 * math.log10(np.mean(gated))
    return Loudness(integrated, float(np.max(levels)), true_peak(x, rate) if peak else None)


# ---- shaping ------------------------------------------------------------------------------

def running_min(x, width):
    """Minimum of x over [i - width + 1, i] for every i (the window is cut at the start), in
    linear time: prefix and suffix minima of blocks of `width`."""
    n = len(x)
    pad = (-(n + width - 1)) % width
    padded = np.concatenate([np.full(width - 1, np.inf), x, np.full(pad, np.inf)])
    blocks = padded.reshape(-1, width)
    prefix = np.minimum.accumulate(blocks, axis=1).ravel()
    suffix = np.minimum.accumulate(blocks[:, ::-1], axis=1)[:, ::-1].ravel()
    return np.minimum(suffix[:n], prefix[width - 1:width - 1 + n])


def box(x, width):
    """Moving average of x over [i - width + 1, i] (zero before the start)."""
    c = np.concatenate([np.zeros(width), np.cumsum(x)])
    return (c[width:] - c[:-width]) / width


def limit(x, rate, ceiling_db=LIMIT_CEILING, attack=0.003, hold=0.02):
    """x with its true peaks held below ceiling_db: the gain falls over `attack` seconds before
    each peak, stays down `hold` seconds around it and comes back as smoothly; away from the
    peaks it is 1. Returns the limited copy, or x itself when no peak reaches the ceiling."""
    x = as_frames(x)
    ceiling = 10 ** (ceiling_db / 20.0)
    peaks = peak_curve(x, ceiling * 0.6)
    need = np.minimum(1.0, ceiling / np.maximum(peaks, 1e-10))
    if np.all(need >= 1.0):
        return x
    return x * smooth_gain(need, max(1, int(attack * rate)), max(1, int(hold * rate)))[:, None]


def smooth_gain(need, attack, hold):
    """A gain curve never above `need` anywhere: the minimum of need over a window reaching
    attack + hold samples either side, smoothed by two moving averages of `attack` samples
    (their reach lies inside that window, so no peak escapes)."""
    reach = attack + hold
    n = len(need)
    padded = np.concatenate([np.ones(reach), need, np.ones(reach)])
    low = running_min(padded, 2 * reach + 1)[2 * reach:]      # min over [i - reach, i + reach]
    # The ends are carried on with their own values, which bind the samples near them too.
    smooth = box(box(np.concatenate([np.full(2 * attack, low[0]), low,
                                     np.full(2 * attack, low[-1])]), attack), attack)
    return smooth[3 * attack - 1:3 * attack - 1 + n]


def trim_silence(x, rate, keep=0.05, fade=0.05):
    """x without its silent start and end (below SILENCE_DB); `keep` seconds of the quiet
    ring-out stay after the last sound, faded out over the last `fade` seconds."""
    x = as_frames(x)
    loud = np.nonzero(np.max(np.abs(x), axis=1) > 10 ** ((SILENCE_DB - 1) / 20.0))[0]
    if not len(loud):
        return x
    start = max(0, loud[0] - int(0.005 * rate))
    end = min(x.shape[0], loud[-1] + int(keep * rate))
    out = x[start:end].copy()
    n = min(out.shape[0], int(fade * rate))
    out[out.shape[0] - n:] *= np.linspace(1.0, 0.0, n)[:, None]
    return out


def silent_ends(x, rate):
    """Seconds of silence (below SILENCE_DB) at the start and at the end of x."""
    x = as_frames(x)
    loud = np.nonzero(np.max(np.abs(x), axis=1) > 10 ** (SILENCE_DB / 20.0))[0]
    if not len(loud):
        return x.shape[0] / rate, x.shape[0] / rate
    return loud[0] / rate, (x.shape[0] - 1 - loud[-1]) / rate


# ---- the finishing step -------------------------------------------------------------------

def sox_effects(wav_in, effects):
    """wav_in run through sox effects (trim, fade...), as an (n, channels) array and its rate."""
    if not effects:
        return read_wav(wav_in)
    tmp = wav_in + ".fx.wav"
    subprocess.run(["sox", "-R", "-D", wav_in, "-b", "16", tmp, *effects], check=True)
    x, rate = read_wav(tmp)
    os.remove(tmp)
    return x, rate


def set_loudness(x, rate, target, measure="integrated"):
    """x scaled so that its loudness (integrated, or the momentary maximum) is target LUFS,
    with its peaks limited below LIMIT_CEILING."""
    x = as_frames(x)

    def level_of(y):
        found = loudness(y, rate, peak=False)
        return found.integrated if measure == "integrated" else found.momentary_max

    plain = target - level_of(x)
    scaled = x * 10 ** (plain / 20.0)
    gain, y = plain, limit(scaled, rate)
    if y is scaled:
        return y
    # Limiting a sharp sound's peaks takes some of its loudness: the gain is raised again until
    # the limited sound reaches the target, but never more than MAX_SQUEEZE dB.
    for _ in range(5):
        # Where the limiter took next to nothing (a few peaks of a long piece), the loudness
        # stands: the limited sound keeps all but 0.05 dB of its power.
        kept = np.sum(y * y) / max(1e-30, float(np.sum(scaled * scaled)))
        if _ == 0 and kept > 10 ** (-0.005):
            break
        short = target - level_of(y)
        if short < 0.1:
            break
        gain = min(gain + short, plain + MAX_SQUEEZE)
        y = limit(x * 10 ** (gain / 20.0), rate)
    return y


def encode(x, rate, ogg_out, serial, quality):
    """x written to ogg_out; when the decoded file peaks above PEAK_CEILING the samples are
    limited further and encoded again. Returns the decoded samples."""
    ceiling = LIMIT_CEILING
    for _ in range(4):
        tmp = ogg_out + ".pcm.wav"
        write_wav(tmp, x, rate)
        subprocess.run(["oggenc", "-Q", "-q", str(quality), "-s", str(serial), "-o", ogg_out,
                        tmp], check=True)
        subprocess.run(["oggdec", "-Q", "-o", tmp, ogg_out], check=True)
        decoded, _ = read_wav(tmp)
        os.remove(tmp)
        over = true_peak(decoded, rate) - (PEAK_CEILING - 0.2)
        if over <= 0:
            return decoded
        ceiling -= over + 0.2
        x = limit(x, rate, ceiling)
    raise SystemExit("audio: %s keeps peaking above %g dBTP" % (ogg_out, PEAK_CEILING))


def finish(wav_in, ogg_out, serial, quality=4, effects=(), target=None, measure="momentary",
           trim=False, tail_fade=0.0):
    """Runs wav_in through sox effects, sets it to target LUFS (integrated or the momentary
    maximum), trims its silent ends when asked (then fades its last tail_fade seconds) and
    encodes it to ogg_out. wav_in is removed."""
    x, rate = sox_effects(wav_in, effects)
    os.remove(wav_in)
    if target is not None:
        x = set_loudness(x, rate, target, measure)
    if trim:
        x = trim_silence(x, rate, fade=max(0.05, tail_fade))
    encode(x, rate, ogg_out, serial, quality)


# ---- the list files of the effects --------------------------------------------------------

class SoundList:
    """A list file of sound effects:

        level <class> <LUFS> [integrated]    a loudness class: its target, as the loudest
                                             momentary loudness or (for a loop) integrated
        pick <name> <name>...                samples the game picks from at random: each must
                                             sound unlike the others
        <name> <recipe> <class> [loop]       a sample

    levels maps a class to (target, measure); samples holds (line, name, recipe, class,
    words after the class); picks the lists of names."""

    def __init__(self, path):
        self.levels, self.samples, self.picks = {}, [], []
        with open(path, encoding="utf-8") as f:
            for number, line in enumerate(f, 1):
                words = line.split("#", 1)[0].split()
                where = "%s:%d" % (path, number)
                if not words:
                    continue
                if words[0] == "level":
                    if len(words) not in (3, 4) or (len(words) == 4 and words[3] != "integrated"):
                        raise SystemExit("%s: say level <class> <LUFS> [integrated]" % where)
                    self.levels[words[1]] = (float(words[2]),
                                             "integrated" if len(words) == 4 else "momentary")
                elif words[0] == "pick":
                    self.picks.append(words[1:])
                elif len(words) < 3:
                    raise SystemExit("%s: say <name> <recipe> <class> [loop]" % where)
                elif words[2] not in self.levels:
                    raise SystemExit("%s: no level line for class %s" % (where, words[2]))
                else:
                    self.samples.append((number, words[0], words[1], words[2], words[3:]))
        names = {s[1] for s in self.samples}
        for pick in self.picks:
            for name in pick:
                if name not in names:
                    raise SystemExit("%s: pick names %s, which is not listed" % (path, name))

    def target(self, sound_class):
        return self.levels[sound_class]
