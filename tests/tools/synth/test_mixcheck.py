#!/usr/bin/python3
"""The mix check's own measures: its loudness meter must read what a meter reads, and it must
count a placement that clips as clipped (and one that does not as clean), or the check that
guards the game's mix proves nothing.

    tests/tools/synth/test_mixcheck.py
"""
import math
import os
import subprocess
import sys
import tempfile
import unittest

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
SYNTH = os.path.join(HERE, "..", "..", "..", "tools", "synth")
sys.path.insert(0, SYNTH)
import mixcheck  # noqa: E402


def sine(hz, amplitude, seconds):
    t = np.arange(int(seconds * mixcheck.RATE)) / mixcheck.RATE
    return amplitude * np.sin(2 * math.pi * hz * t)


def write_ogg(path, samples):
    raw = samples.astype("<f4").tobytes()
    subprocess.run(["sox", "-t", "f32", "-r", str(mixcheck.RATE), "-c", "1", "-", path],
                   input=raw, check=True)


class Meter(unittest.TestCase):
    def test_tones_read_as_on_a_meter(self):
        # (hz, amplitude, seconds, music?, LUFS): 1 kHz at full scale reads -3.0, half of it
        # 6 dB less; 8 kHz is lifted 4 dB by the weighting; a 50 ms tap is weighed over its
        # own length.
        cases = [(1000, 1.0, 4, True, -3.0), (1000, 0.5, 4, True, -9.0),
                 (8000, 1.0, 4, True, 0.34), (1000, 0.5, 1, False, -9.0),
                 (1000, 0.5, 0.05, False, -9.0)]
        for hz, amp, secs, music, want in cases:
            x = sine(hz, amp, secs)
            got = mixcheck.music_loudness(x)[0] if music else mixcheck.effect_loudness(x)
            self.assertAlmostEqual(got, want, delta=0.4 if secs < 0.1 else 0.15,
                                   msg=f"{hz} Hz at {amp} for {secs} s")

    def test_a_flat_loop_has_no_range_and_a_loop_with_a_drop_has(self):
        flat = sine(440, 0.5, 12)
        dropped = flat.copy()
        dropped[: len(flat) // 3] *= 0.25  # 12 dB down for a third of the loop
        self.assertLess(mixcheck.music_loudness(flat)[1], 0.5)
        self.assertGreater(mixcheck.music_loudness(dropped)[1], 8.0)


class Clipping(unittest.TestCase):
    def run_check(self, folder, master, headroom=2.0, placements=40):
        return subprocess.run([sys.executable, os.path.join(SYNTH, "mixcheck.py"), folder, "--master",
                               str(master), "--placements", str(placements), "--headroom", str(headroom),
                               "--check"],
                              capture_output=True, text=True)

    def test_a_sum_over_full_scale_clips_and_under_it_does_not(self):
        with tempfile.TemporaryDirectory() as d:
            # A steady tone as the music, a burst of another tone as the effect: wherever the
            # burst lands, the two crests meet somewhere in its loud middle, near 0.45 + 0.45.
            write_ogg(os.path.join(d, "music.ogg"), sine(441, 0.45, 12))
            write_ogg(os.path.join(d, "burst.ogg"), sine(1000, 0.45, 0.3) *
                      np.hanning(int(0.3 * mixcheck.RATE)))
            loud = self.run_check(d, 1.3)   # about 1.15 at the crests: (nearly) all clip
            quiet = self.run_check(d, 1.0)  # 0.9 at most: none does
        def share(out):  # the clipped share on the burst's row of the placements table
            rows = [ln.split() for ln in out.splitlines() if ln.split()[:1] == ["burst"]]
            return float(next(r for r in rows if r[1].endswith("%"))[1].rstrip("%"))
        self.assertEqual(loud.returncode, 1, loud.stdout)
        self.assertGreater(share(loud.stdout), 90.0, loud.stdout)
        self.assertEqual(quiet.returncode, 0, quiet.stdout + quiet.stderr)
        self.assertEqual(share(quiet.stdout), 0.0, quiet.stdout)

    def test_two_effects_at_once_are_held_to_the_mix_headroom(self):
        with tempfile.TemporaryDirectory() as d:
            # Alone the burst peaks near 0.45 + 0.45: clean. Two bursts close together, their
            # tones in step, over the music reach about 1.35: a plain sum clips, a mix with twice
            # the room does not.
            write_ogg(os.path.join(d, "music.ogg"), sine(441, 0.45, 12))
            write_ogg(os.path.join(d, "burst.ogg"), sine(1000, 0.45, 0.3) *
                      np.hanning(int(0.3 * mixcheck.RATE)))
            plain = self.run_check(d, 1.0, headroom=1.0, placements=400)
            roomy = self.run_check(d, 1.0, headroom=2.0, placements=400)
        self.assertEqual(plain.returncode, 1, plain.stdout)
        self.assertIn("FAIL burst + burst over music", plain.stdout)
        self.assertNotIn("FAIL burst over music", plain.stdout)
        self.assertEqual(roomy.returncode, 0, roomy.stdout + roomy.stderr)


if __name__ == "__main__":
    unittest.main()
