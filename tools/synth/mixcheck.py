#!/usr/bin/python3
"""How the game's sounds sit together: loudness of each sound, and every effect mixed over
every music at many random places, as the players mix them (a plain sum, times the master
gain), counting the placements that clip.

    tools/synth/mixcheck.py SOUNDS [--synth TIVLO_SYNTH] [--players ROOT] [--check]
                            [--placements N] [--seed S] [--headroom H] [--mp3 DIR] [--markdown]

SOUNDS is a folder of the game's .ogg files (the build writes them to build/assets/sounds).
Every file is decoded by sox. With --synth, the loudness targets come from the synthesiser's
own table (`tivlo-synth --loudness`) and each sound is held to its row; with --players, the
master gain is read from both players' sources (they must agree) instead of --master.
--check exits 1 when a placement clips, a sound misses its target (by more than 0.5 LU) or
goes over its peak ceiling, a music's loudness range is under 3 LU, or the players disagree.

Two effects at once (every pair, the second 0 to 300 ms after the first) may pass full scale:
the players' limiters hold those peaks. The desktop mixes its channels at the master gain over
H (kMixHeadroom, read with --players; --headroom H otherwise, 1 by default: a plain sum),
where SDL_mixer's 16-bit sum saturates at full scale, and its limiter gives the level back; a
pair clips when the mix before the limiter reaches H times full scale, and --check holds every
pair over each music to none. The share of placements the limiter acts on is reported.
--mp3 DIR also compares the MP3 copies of the browser build with the Ogg files (their start
delay and length).

Loudness is BS.1770 K-weighted, in LUFS. Music: integrated over one pass of the loop (gated);
its short-term range (3 s windows, 10th to 95th percentile) says how much it moves. Effects:
the loudest 400 ms window (the momentary loudness), or the sound's whole length when it is
shorter than that, so a short tap is weighed over the time it actually sounds.
"""

import argparse
import math
import os
import re
import subprocess
import sys

import numpy as np

RATE = 44100
# A music loop has a quieter section and a fuller one: its short-term loudness moves by this
# much at least (a loop at one flat loudness is felt every time it comes round).
MIN_MUSIC_RANGE = 3.0


def decode(path):
    raw = subprocess.run(["sox", path, "-t", "f32", "-e", "floating-point", "-c", "1",
                          "-r", str(RATE), "-"], check=True, capture_output=True).stdout
    return np.frombuffer(raw, dtype="<f4").astype(np.float64)


def biquad(x, b, a):
    """One filter stage, direct form I, as a plain loop (the sounds are short)."""
    b0, b1, b2 = (v / a[0] for v in b)
    a1, a2 = a[1] / a[0], a[2] / a[0]
    x1 = x2 = y1 = y2 = 0.0
    out = [0.0] * len(x)
    for i, v in enumerate(x.tolist()):
        r = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, v, y1, r
        out[i] = r
    return np.array(out)


def k_weight(x, rate=RATE):
    """The two stages of a loudness meter, designed for `rate` from the analogue shapes behind
    the meters' 48 kHz coefficients: a +4 dB high shelf above about 1.7 kHz, a 38 Hz high pass."""
    k = math.tan(math.pi * 1681.974450955533 / rate)
    q = 0.7071752369554196
    vh = 10 ** (3.999843853973347 / 20)
    vb = vh ** 0.4996667741545416
    a0 = 1 + k / q + k * k
    x = biquad(x, [(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0,
                   (vh - vb * k / q + k * k) / a0],
               [1.0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0])
    k = math.tan(math.pi * 38.13547087602444 / rate)
    q = 0.5003270373238773
    a0 = 1 + k / q + k * k
    return biquad(x, [1.0, -2.0, 1.0], [1.0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0])


def lufs(mean_square):
    return -0.691 + 10 * math.log10(max(mean_square, 1e-20))


def window_powers(kw, window, hop, wrap):
    """Mean square of K-weighted signal over windows of `window` frames every `hop` frames."""
    sq = kw * kw
    if wrap:
        sq = np.concatenate([sq, sq[:window]])
    c = np.concatenate([[0.0], np.cumsum(sq)])
    starts = np.arange(0, len(sq) - window + 1 if not wrap else len(kw), hop)
    return (c[starts + window] - c[starts]) / window


def music_loudness(x):
    """Integrated loudness of a loop (gated as BS.1770 says), and its short-term range."""
    kw = k_weight(np.concatenate([x, x]))[len(x):]  # filters settled by a first pass
    block = window_powers(kw, int(0.4 * RATE), int(0.1 * RATE), True)
    gated = block[np.array([lufs(p) for p in block]) > -70]
    rel = lufs(gated.mean()) - 10
    gated = gated[np.array([lufs(p) for p in gated]) > rel]
    integrated = lufs(gated.mean())
    short = np.array([lufs(p) for p in window_powers(kw, 3 * RATE, RATE // 10, True)])
    lo, hi = np.percentile(short, [10, 95])
    return integrated, hi - lo


def effect_loudness(x):
    kw = k_weight(np.concatenate([x, np.zeros(RATE // 10)]))
    window = min(int(0.4 * RATE), len(x))
    return lufs(window_powers(kw, window, max(1, RATE // 200), False).max())


def dbfs(v):
    return 20 * math.log10(max(v, 1e-12))


def master_gain(root):
    """The players' master gain: the desktop's Mix_MasterVolume level and the browser's."""
    desk = open(os.path.join(root, "src/platform/sdl/audio.h"), encoding="utf-8").read()
    web = open(os.path.join(root, "src/platform/web/shell/host.js"), encoding="utf-8").read()
    m = re.search(r"kMasterVolume\s*=\s*(\d+)\s*;", desk)
    w = re.search(r"MASTER_GAIN\s*=\s*([0-9.]+)\s*;", web)
    if not m or not w:
        sys.exit("mixcheck: no master gain found in the players' sources")
    return int(m.group(1)) / 128.0, float(w.group(1))


def desktop_limiter(root):
    """The desktop mix's headroom (kMixHeadroom) and its limiter's threshold."""
    desk = open(os.path.join(root, "src/platform/sdl/audio.h"), encoding="utf-8").read()
    h = re.search(r"kMixHeadroom\s*=\s*(\d+)\s*;", desk)
    t = re.search(r"kLimiterThreshold\s*=\s*([0-9.]+)\s*;", desk)
    if not h or not t:
        sys.exit("mixcheck: no mix headroom or limiter threshold found in the desktop's sources")
    return float(h.group(1)), float(t.group(1))


def targets(synth):
    """name -> (kind, target LUFS, peak ceiling) from the synthesiser's loudness table."""
    out = subprocess.run([synth, "--loudness"], check=True, capture_output=True,
                         text=True).stdout
    rows = {}
    for line in out.splitlines():
        name, kind, target, ceiling = line.split()
        rows[name] = (kind, float(target), float(ceiling))
    return rows


def start_delay(ref, other):
    """Frames by which `other` starts later than `ref` (cross-correlation of their openings)."""
    n = min(len(ref), len(other), RATE)
    a, b = ref[:n], other[:n + 4096] if len(other) >= n + 4096 else other
    best, lag = -1.0, 0
    for d in range(0, 4096):
        seg = b[d:d + n]
        if len(seg) < n:
            break
        v = float(np.dot(a[:len(seg)], seg))
        if v > best:
            best, lag = v, d
    return lag


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("sounds")
    ap.add_argument("--synth")
    ap.add_argument("--players")
    ap.add_argument("--master", type=float, default=1.0)
    ap.add_argument("--placements", type=int, default=400)
    ap.add_argument("--seed", type=int, default=17)
    ap.add_argument("--headroom", type=float, default=1.0)
    ap.add_argument("--check", action="store_true")
    ap.add_argument("--mp3")
    ap.add_argument("--markdown", action="store_true")
    args = ap.parse_args()

    names = sorted(f[:-4] for f in os.listdir(args.sounds) if f.endswith(".ogg"))
    rows = targets(args.synth) if args.synth else {}
    gain = args.master
    failures = []
    if args.players:
        desk, web = master_gain(args.players)
        if abs(desk - web) > 1e-3:
            failures.append(f"the players' master gains differ: desktop {desk}, browser {web}")
        gain = desk
    room, threshold = args.headroom, None
    if args.players:
        room, threshold = desktop_limiter(args.players)

    sounds = {n: decode(os.path.join(args.sounds, n + ".ogg")) for n in names}
    music = [n for n in names if len(sounds[n]) > 10 * RATE]
    effects = [n for n in names if n not in music]
    if rows:
        music = [n for n in names if rows.get(n, ("",))[0] == "music"]
        effects = [n for n in names if rows.get(n, ("",))[0] == "effect"]
        for n in names:
            if n not in rows:
                failures.append(f"{n}: no row in the synthesiser's loudness table")

    loud = {}
    for n in music:
        loud[n] = music_loudness(sounds[n])
    for n in effects:
        loud[n] = (effect_loudness(sounds[n]), None)
    ref = loud[music[0]][0] if music else 0.0
    ref_name = music[0] if music else "-"
    if "soundcombat" in loud:
        ref, ref_name = loud["soundcombat"][0], "soundcombat"

    md = args.markdown
    sep = " | " if md else "  "
    def line(cells):
        print(("| " + sep.join(cells) + " |") if md else sep.join(cells))

    print(f"master gain {gain:.4f} ({dbfs(gain):+.1f} dB); loudness relative to {ref_name}")
    print()
    head = ["sound", "LUFS", f"vs {ref_name}", "peak dBFS", "target", "range LU"]
    line([f"{h:>18}" if i == 0 else f"{h:>9}" for i, h in enumerate(head)])
    if md:
        line(["---:"] * len(head))
    for n in music + effects:
        value, spread = loud[n]
        peak = float(np.abs(sounds[n]).max())
        tgt = ""
        if n in rows:
            kind, target, ceiling = rows[n]
            tgt = f"{target:.1f}"
            if abs(value - target) > 0.5:
                failures.append(f"{n}: {value:.1f} LUFS, its target is {target:.1f}")
            if peak > ceiling:
                failures.append(f"{n}: peak {peak:.3f} over its ceiling {ceiling:.3f}")
            if kind == "music" and spread < MIN_MUSIC_RANGE:
                failures.append(f"{n}: its loudness moves over only {spread:.1f} LU, under "
                                f"{MIN_MUSIC_RANGE} (a loop without a contrasting section)")
        cells = [f"{n:>18}", f"{value:9.1f}", f"{value - ref:+9.1f}", f"{dbfs(peak):9.1f}",
                 f"{tgt:>9}", f"{spread:9.1f}" if spread is not None else f"{'':>9}"]
        line(cells)
    print()

    rng = np.random.default_rng(args.seed)
    head = ["effect"] + [f"over {m}" for m in music] + ["worst peak"]
    line([f"{head[0]:>18}"] + [f"{h:>20}" for h in head[1:]])
    if md:
        line(["---:"] * len(head))
    for e in effects:
        fx = sounds[e]
        cells = [f"{e:>18}"]
        worst = 0.0
        for m in music:
            bed = sounds[m]
            clipped = 0
            for off in rng.integers(0, len(bed), args.placements):
                idx = (off + np.arange(len(fx))) % len(bed)
                peak = float(np.abs(gain * (bed[idx] + fx)).max())
                worst = max(worst, peak)
                clipped += peak >= 1.0
            share = 100.0 * clipped / args.placements
            cells.append(f"{share:19.1f}%")
            if clipped:
                failures.append(f"{e} over {m}: {share:.1f}% of placements clip")
        cells.append(f"{dbfs(worst):+15.1f} dBFS")
        line(cells)
    print(f"\n{args.placements} random placements of each effect over each music, seed {args.seed}")

    # Two effects at once, as the game can play them: a letter tapped that completes a good word
    # (the chime follows the tap), a tap while a blow lands, the hero's blow and the monster's
    # when they meet. The second starts 0 to 300 ms after the first. Held to none clipping in
    # the mix before the limiter (at `room` times full scale); the share the limiter acts on is
    # reported beside.
    print()
    head = ["two effects"] + [f"over {m}" for m in music] + ["worst peak"]
    line([f"{head[0]:>36}"] + [f"{h:>24}" for h in head[1:]])
    if md:
        line(["---:"] * len(head))
    pairs = 0
    for ia, a in enumerate(effects):
        for b in effects[ia:]:
            cells = [f"{a + ' + ' + b:>36}"]
            worst = 0.0
            for m in music:
                bed = sounds[m]
                clipped = limited = 0
                tries = max(1, args.placements // 4)
                for _ in range(tries):
                    lag = int(rng.integers(0, int(0.3 * RATE)))
                    fx = np.zeros(max(len(sounds[a]), lag + len(sounds[b])))
                    fx[:len(sounds[a])] += sounds[a]
                    fx[lag:lag + len(sounds[b])] += sounds[b]
                    idx = (int(rng.integers(0, len(bed))) + np.arange(len(fx))) % len(bed)
                    peak = float(np.abs(gain * (bed[idx] + fx)).max())
                    worst = max(worst, peak)
                    clipped += peak >= room
                    limited += threshold is not None and peak > threshold
                pairs += tries
                share = 100.0 * clipped / tries
                cell = f"{share:.1f}% clip"
                if threshold is not None:
                    cell = f"{100.0 * limited / tries:.1f}% limited, " + cell
                cells.append(f"{cell:>24}")
                if clipped:
                    failures.append(f"{a} + {b} over {m}: {share:.1f}% of placements clip in "
                                    f"the mix (at {room:g} times full scale)")
            cells.append(f"{dbfs(worst):+19.1f} dBFS")
            line(cells)
    print(f"\n{pairs} placements of two effects, mixed with {dbfs(room):+.1f} dB of room"
          + (f", the limiter at {dbfs(threshold):+.1f} dBFS" if threshold is not None else ""))

    if args.mp3:
        print()
        head = ["sound", "MP3 starts late", "MP3 longer by"]
        line([f"{h:>18}" for h in head])
        if md:
            line(["---:"] * len(head))
        for n in names:
            path = os.path.join(args.mp3, n + ".mp3")
            if not os.path.exists(path):
                continue
            mp3 = decode(path)
            lag = start_delay(sounds[n], mp3)
            line([f"{n:>18}", f"{1000 * lag / RATE:15.1f} ms",
                  f"{1000 * (len(mp3) - len(sounds[n])) / RATE:15.1f} ms"])

    if failures:
        print("\n" + "\n".join("FAIL " + f for f in failures))
    return 1 if (args.check and failures) else 0


if __name__ == "__main__":
    sys.exit(main())
