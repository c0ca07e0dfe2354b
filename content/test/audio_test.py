#!/usr/bin/python3
"""The sound generators' loudness tools on small made-up signals whose answers are known:
the EBU R128 measure, the true-peak limiter, silence trimming and the list files' reader."""
import math
import os
import sys
import tempfile
import unittest

import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "tools", "content"))
import audio  # noqa: E402

RATE = 44100


def sine(freq, seconds, amplitude, phase=0.0, rate=RATE):
    t = np.arange(int(seconds * rate)) / rate
    return amplitude * np.sin(2 * math.pi * freq * t + phase)


class LoudnessTest(unittest.TestCase):
    def test_known_levels(self):
        # A full-scale 1 kHz sine on one channel reads -3.01 LUFS; on two, 0 LUFS; each 6 dB
        # down reads 6 LU less. A momentary maximum of a steady tone equals its integrated.
        cases = [(1, 1.0, -3.01), (1, 0.5, -9.03), (2, 0.5, -6.02), (1, 0.1, -23.01)]
        for channels, amplitude, expected in cases:
            x = np.tile(sine(997, 3.0, amplitude)[:, None], (1, channels))
            level = audio.loudness(x, RATE)
            self.assertAlmostEqual(level.integrated, expected, delta=0.1, msg=(channels, amplitude))
            self.assertAlmostEqual(level.momentary_max, expected, delta=0.1)

    def test_gating_ignores_silence(self):
        # Ten seconds of silence after five of tone do not lower the integrated loudness (only
        # the windows across the tone's end do, a little); ungated it would read 4.8 LU less.
        x = np.concatenate([sine(997, 5.0, 0.5), np.zeros(10 * RATE)])
        self.assertAlmostEqual(audio.loudness(x, RATE).integrated, -9.03, delta=0.2)

    def test_short_sound_is_measured(self):
        # Shorter than one 400 ms window: measured as though silence followed, not -70.
        level = audio.loudness(sine(997, 0.1, 1.0, rate=22050), 22050)
        self.assertAlmostEqual(level.momentary_max, -3.01 + 10 * math.log10(0.25), delta=0.2)

    def test_true_peak_between_samples(self):
        # A quarter-rate sine sampled 45 degrees off its crest: every sample is at 0.707 of the
        # true peak, which lies between them.
        x = sine(RATE / 4, 0.5, 1.0, math.pi / 4)
        self.assertAlmostEqual(float(np.max(np.abs(x))), 1 / math.sqrt(2), places=6)
        self.assertAlmostEqual(audio.true_peak(x, RATE), 0.0, delta=0.2)


class LimiterTest(unittest.TestCase):
    def test_peaks_held_and_the_rest_untouched(self):
        # A quiet tone with loud clicks, one at the very start: after limiting no true peak is
        # above the ceiling, and a second away from the clicks the tone is unchanged.
        x = sine(440, 4.0, 0.2)
        for at in (0.0, 1.0, 1.01, 3.0):
            i = int(at * RATE)
            x[i:i + 40] += 1.5 * np.hanning(40)
        y = audio.limit(x, RATE, ceiling_db=-2.0)[:, 0]
        self.assertLessEqual(audio.true_peak(y, RATE), -2.0 + 0.05)
        quiet = slice(int(2.0 * RATE), int(2.5 * RATE))
        np.testing.assert_allclose(y[quiet], x[quiet], atol=1e-12)

    def test_nothing_to_limit_returns_the_input(self):
        x = audio.as_frames(sine(440, 1.0, 0.3))
        self.assertIs(audio.limit(x, RATE), x)

    def test_set_loudness_reaches_the_target_under_the_ceiling(self):
        # A spiky sound (clicks over a quiet tone) is pushed into the limiter to reach -14 LUFS.
        x = sine(300, 1.0, 0.05, rate=22050)
        x[::2205] += 0.9
        y = audio.set_loudness(x, 22050, -20.0, "momentary")
        level = audio.loudness(y, 22050)
        self.assertAlmostEqual(level.momentary_max, -20.0, delta=0.3)
        self.assertLessEqual(level.true_peak, audio.LIMIT_CEILING + 0.05)


class TrimTest(unittest.TestCase):
    def test_silent_ends(self):
        x = np.concatenate([np.zeros(RATE), sine(440, 1.0, 0.5), np.zeros(2 * RATE)])
        lead, trail = audio.silent_ends(x, RATE)
        self.assertAlmostEqual(lead, 1.0, delta=0.01)
        self.assertAlmostEqual(trail, 2.0, delta=0.01)
        lead, trail = audio.silent_ends(audio.trim_silence(x, RATE), RATE)
        self.assertLess(lead, 0.01)
        self.assertLess(trail, 0.06)


class SoundListTest(unittest.TestCase):
    def read(self, text):
        with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
            f.write(text)
        try:
            return audio.SoundList(f.name)
        finally:
            os.remove(f.name)

    def test_reads_classes_samples_and_picks(self):
        sounds = self.read("level shot -15\nlevel crowd -30 integrated\n"
                           "gun01 gun_near shot\ngun03 rifle shot  # heavy\n"
                           "gente murmur crowd\npick gun01 gun03\n")
        self.assertEqual(sounds.target("shot"), (-15.0, "momentary"))
        self.assertEqual(sounds.target("crowd"), (-30.0, "integrated"))
        self.assertEqual([s[1] for s in sounds.samples], ["gun01", "gun03", "gente"])
        self.assertEqual(sounds.picks, [["gun01", "gun03"]])

    def test_errors_name_the_line(self):
        cases = [("gun01 gun_near shot\n", "no level line for class shot"),
                 ("level shot -15\ngun01 gun_near\n", "say <name> <recipe> <class>"),
                 ("level shot -15 peak\n", "say level <class> <LUFS> [integrated]"),
                 ("level shot -15\ngun01 gun_near shot\npick gun01 gun09\n", "gun09")]
        for text, message in cases:
            with self.assertRaises(SystemExit) as raised:
                self.read(text)
            self.assertIn(message, str(raised.exception))
            self.assertRegex(str(raised.exception), r"\.txt(:\d+)?:")


if __name__ == "__main__":
    unittest.main()
