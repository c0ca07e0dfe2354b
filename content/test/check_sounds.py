#!/usr/bin/python3
"""Every sound of the built packs at its loudness, clean at its ends and unlike its neighbours:
each .ogg entry of the packs is decoded and measured by ffmpeg's ebur128 filter (EBU R128), and
a table of them all is printed.

    check_sounds.py RESPACK --lists LIST.txt... --packs PACK.dat...

The list files are the effects' lists (tools/content/audio.py, SoundList): they give each
effect its loudness class. Every other entry is music. The check fails when

- a piece of music is not within 1 LU of the music's integrated loudness, or starts or ends
  with more than MAX_SILENCE seconds of silence;
- an effect is not within 1 LU of its class's level (the loudest momentary loudness, or the
  integrated loudness for a class so marked);
- any true peak is above the ceiling (-1 dBTP);
- a loop (music, or an effect measured integrated) jumps at its seam: the step from its last
  sample to its first is larger than any but the largest thousandth of its own steps;
- two samples of a pick set have octave-band spectra (in dB) that correlate above
  MAX_CORRELATION: the game picks one of them at random, and each should sound its own;
- a listed effect is missing from the packs.

Exit status 0, or 1 with the failures listed under the table.
"""
import argparse
import concurrent.futures
import os
import re
import subprocess
import sys

import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "tools", "content"))
import audio  # noqa: E402

TOLERANCE = 1.0          # LU either side of a target
MAX_SILENCE = 0.3        # seconds of silence allowed at a piece of music's start or end
MAX_CORRELATION = 0.97   # octave-band spectra of two samples of one pick set
OCTAVE_EDGES = 44.2 * 2.0 ** np.arange(0, 9)   # octaves around 63 Hz .. 8 kHz
BAND_FLOOR = -60.0       # dB under the loudest band: quieter bands count as this


def measure(path):
    """(ebur128's integrated loudness, its loudest momentary loudness, its true peak, the
    decoded samples as (n, channels), the sample rate) of a sound file. Short sounds are
    padded with silence to fill one momentary window."""
    result = subprocess.run(
        ["ffmpeg", "-hide_banner", "-nostats", "-threads", "1", "-filter_threads", "1",
         "-i", path, "-filter_complex",
         "[0:a]asplit[m][p];[m]apad=whole_dur=0.5,ebur128=peak=true:framelog=info[out]",
         "-map", "[out]", "-f", "null", "-", "-map", "[p]", "-f", "f32le", "-"],
        check=True, capture_output=True)
    log = result.stderr.decode("utf-8", "replace")
    stream = re.search(r"Audio: \w+, (\d+) Hz, (mono|stereo)", log)
    rate, channels = int(stream.group(1)), 1 if stream.group(2) == "mono" else 2
    momentary = [float(m) for m in re.findall(r"M:\s*(-?[\d.]+)", log)]
    integrated = float(re.findall(r"I:\s*(-?[\d.]+) LUFS", log)[-1])
    peak = float(re.findall(r"Peak:\s*(-?[\d.inf]+) dBFS", log)[-1])
    samples = np.frombuffer(result.stdout, dtype="<f4").astype(np.float64)
    return integrated, max(momentary), peak, samples.reshape(-1, channels), rate


def octave_bands(samples, rate):
    """The sound's power in octave bands, in dB under its loudest band (floored)."""
    mono = np.mean(samples, axis=1)
    size = 2048
    if len(mono) < size:
        mono = np.concatenate([mono, np.zeros(size - len(mono))])
    frames = np.lib.stride_tricks.sliding_window_view(mono, size)[::size // 4]
    power = np.mean(np.abs(np.fft.rfft(frames * np.hanning(size), axis=1)) ** 2, axis=0)
    freq = np.fft.rfftfreq(size, 1.0 / rate)
    bands = np.array([power[(freq >= lo) & (freq < hi)].sum()
                      for lo, hi in zip(OCTAVE_EDGES, OCTAVE_EDGES[1:])])
    db = 10 * np.log10(np.maximum(bands, 1e-30))
    return np.maximum(db - db.max(), BAND_FLOOR)


def seam_jump(samples):
    """(the step from the last sample to the first, the largest step but a thousandth)."""
    steps = np.max(np.abs(np.diff(samples, axis=0)), axis=1)
    jump = float(np.max(np.abs(samples[-1] - samples[0])))
    return jump, float(np.quantile(steps, 0.999)) if len(steps) else 0.0


def pack_entries(respack, pack, scratch):
    """The .ogg entries of a pack, each written to a file in scratch: (name, path)."""
    listing = subprocess.run([respack, "list", pack], check=True, capture_output=True,
                             text=True).stdout.split()
    entries = []
    for entry in sorted(n for n in listing if n.endswith(".ogg")):
        path = os.path.join(scratch, os.path.basename(pack) + "." + entry)
        with open(path, "wb") as f:
            f.write(subprocess.run([respack, "cat", pack, entry], check=True,
                                   capture_output=True).stdout)
        entries.append((entry[:-4], path))
    return entries


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("respack")
    parser.add_argument("--lists", nargs="+", required=True)
    parser.add_argument("--packs", nargs="+", required=True)
    parser.add_argument("--scratch", default=None)
    args = parser.parse_args(argv[1:])

    classes, picks = {}, []
    for path in args.lists:
        sounds = audio.SoundList(path)
        for _, name, _, sound_class, _ in sounds.samples:
            classes[name] = (sound_class,) + sounds.target(sound_class)
        picks += sounds.picks

    scratch = args.scratch or os.path.join(os.path.dirname(os.path.abspath(args.packs[0])),
                                           "soundcheck")
    os.makedirs(scratch, exist_ok=True)
    entries = []
    for pack in args.packs:
        entries += [(os.path.basename(pack), name, path)
                    for name, path in pack_entries(args.respack, pack, scratch)]
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        measured = list(pool.map(lambda e: measure(e[2]), entries))
    picked = {name for pick in picks for name in pick}

    failures, bands, seen = [], {}, set()
    print("%-18s %-10s %-10s %7s %7s %7s %6s %6s %5s %5s" % (
        "sound", "pack", "class", "target", "LUFS", "dBTP", "secs", "lead", "trail", "seam"))
    for (pack, name, path), (integrated, momentary, peak, samples, rate) in zip(entries,
                                                                                measured):
        os.remove(path)
        sound_class, target, kind = classes.get(name, ("music", audio.MUSIC_LOUDNESS,
                                                       "integrated"))
        level = integrated if kind == "integrated" else momentary
        lead, trail = audio.silent_ends(samples, rate)
        loops = kind == "integrated"
        jump, usual = seam_jump(samples)
        marks = []
        if abs(level - target) > TOLERANCE:
            marks.append("loudness %.1f, not %.0f +-%.0f LU" % (level, target, TOLERANCE))
        if peak > audio.PEAK_CEILING:
            marks.append("true peak %.1f dBTP above %.0f" % (peak, audio.PEAK_CEILING))
        if sound_class == "music" and max(lead, trail) > MAX_SILENCE:
            marks.append("%.2f s of silence at the start, %.2f s at the end" % (lead, trail))
        if loops and jump > max(usual, 1e-3):
            marks.append("the seam jumps by %.3f (its steps reach %.3f)" % (jump, usual))
        print("%-18s %-10s %-10s %7.1f %7.1f %7.1f %6.2f %6.2f %5.2f %5s %s" % (
            name, pack, sound_class, target, level, peak, len(samples) / rate, lead, trail,
            ("%.3f" % jump) if loops else "-", " <- " + "; ".join(marks) if marks else ""))
        failures += ["%s: %s" % (name, m) for m in marks]
        if name in picked:
            bands[name] = octave_bands(samples, rate)
        seen.add(name)

    for name in sorted(set(classes) - seen):
        failures.append("%s: listed but in none of the packs" % name)
    print("\npick sets: octave-band correlation of each pair (at most %.2f)" % MAX_CORRELATION)
    for pick in picks:
        for i, a in enumerate(pick):
            for b in pick[i + 1:]:
                if a not in bands or b not in bands:
                    continue
                r = float(np.corrcoef(bands[a], bands[b])[0, 1])
                over = r > MAX_CORRELATION
                print("  %-16s %-16s %6.3f%s" % (a, b, r, "  <- too alike" if over else ""))
                if over:
                    failures.append("%s and %s sound alike (r %.3f)" % (a, b, r))
    if failures:
        print("\n%d failures:" % len(failures))
        for f in failures:
            print("  " + f)
        return 1
    print("\nall %d sounds pass" % len(entries))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
