#!/usr/bin/python3
"""The art checks' own measures, on pictures made here: a dark figure on a dark sky must read as
low contrast and the same figure with a light rim as high; two copies of a picture must be no
distance apart and two different figures well apart.

    tests/tools/art/test_checks.py
"""
import os
import sys
import unittest

import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                "tools", "art"))
from tivloart import checks  # noqa: E402

SKY = (0.10, 0.09, 0.30)   # a night sky
INK = (0.17, 0.10, 0.24)   # the monsters' outline
BODY = (0.30, 0.25, 0.55)  # a dark purple body
RIM = (0.84, 0.80, 1.00)   # the light rim


def disk_scene(rim):
    """A 200 x 440 backdrop (ground at 420) with a disk figure: body, outline, maybe a rim."""
    h, w = 440, 200
    yy, xx = np.mgrid[0:h, 0:w]
    r = np.hypot(xx - 100, yy - 300)
    back = np.empty((h, w, 3))
    back[:] = SKY
    scene = back.copy()
    outer = 60 + (4 if rim else 0)
    mask = r <= outer
    scene[r <= outer] = RIM if rim else INK
    scene[r <= 60] = INK
    scene[r <= 55] = BODY
    return scene, mask, back


def card_of(shape):
    pic = np.zeros((200, 200, 4))
    yy, xx = np.mgrid[0:200, 0:200]
    inside = shape(xx, yy)
    pic[inside] = (0.8, 0.3, 0.2, 1.0)
    return checks.card(pic)


class Contrast(unittest.TestCase):
    def test_a_dark_figure_sinks_and_a_rimmed_one_stands_out(self):
        edge, body = checks.contrast(*disk_scene(rim=False))
        self.assertLess(max(edge, body), 3.0)
        edge, body = checks.contrast(*disk_scene(rim=True))
        self.assertGreater(edge, 3.0)
        self.assertLess(body, 3.0)  # the body alone is as dark as before

    def test_the_ratio_is_symmetric_and_spans_1_to_21(self):
        self.assertAlmostEqual(checks.ratio(1.0, 0.0), 21.0)
        self.assertAlmostEqual(checks.ratio(0.0, 1.0), 21.0)
        self.assertAlmostEqual(checks.ratio(0.3, 0.3), 1.0)


class Distance(unittest.TestCase):
    def test_copies_are_no_distance_apart_and_other_shapes_are(self):
        disk = lambda x, y: np.hypot(x - 100, y - 120) < 60
        square = lambda x, y: (abs(x - 100) < 55) & (abs(y - 120) < 55)
        tall = lambda x, y: (abs(x - 100) < 30) & (abs(y - 110) < 80)
        self.assertEqual(checks.distance(card_of(disk), card_of(disk)), 0.0)
        near = checks.distance(card_of(disk), card_of(square))
        far = checks.distance(card_of(disk), card_of(tall))
        self.assertGreater(near, 0.0)
        self.assertGreater(far, near)


if __name__ == "__main__":
    unittest.main()
