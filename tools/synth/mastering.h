// Setting each sound's level: its loudness as a listener weighs it (the K-weighting of
// loudness meters, in LUFS) and a gentle peak limiter, so that a sound can be brought to a
// loudness without its peaks growing past a ceiling.
#pragma once

#include "dsp.h"

namespace tivlo::synth {

// Loudness of a music loop: integrated over one pass, gated (blocks of 400 ms every 100 ms;
// blocks under -70 LUFS, then those 10 LU under the mean, left out). The loop wraps, so the
// blocks that straddle its end are counted as it sounds when looping.
double loopLoudness(const Buffer& b);

// Loudness of an effect: its loudest 400 ms window, or its whole length when it is shorter,
// so a short tap is weighed over the time it actually sounds.
double effectLoudness(const Buffer& b);

// Lowers the sound around every peak above `ceiling`, smoothly (the gain starts bending 2 ms
// before the peak and recovers over about 60 ms), leaving the rest untouched. A looped buffer
// is limited as it plays, round and round, so the gain joins up where the loop wraps.
void limitPeaks(Buffer& b, double ceiling);

// Scales the sound to `lufs` (by loopLoudness for a looped buffer, effectLoudness otherwise)
// and keeps its peaks under `ceiling`, limiting and scaling again until both hold.
void masterTo(Buffer& b, double lufs, double ceiling);

}  // namespace tivlo::synth
