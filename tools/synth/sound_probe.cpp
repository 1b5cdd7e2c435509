/*
 * Decodes a whole Ogg Vorbis file through vorbisfile into one averaged channel, and measures
 * sample vectors for their peak and for the step across a loop's ends. Once the file is open, each
 * way out of decodeOggVorbis goes through ov_clear, and a damaged stream gives no partial sound.
 */
#include "sound_probe.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>

namespace tivlo::synth {

std::optional<DecodedSound> decodeOggVorbis(const std::string& path) {
  OggVorbis_File file;
  if (ov_fopen(path.c_str(), &file) != 0) return std::nullopt;
  DecodedSound out;
  const vorbis_info* info = ov_info(&file, -1);
  if (info == nullptr || info->channels < 1) {
    ov_clear(&file);
    return std::nullopt;
  }
  out.rate = static_cast<int>(info->rate);
  out.channels = info->channels;
  bool ok = true;
  for (;;) {
    float** pcm = nullptr;
    int section = 0;
    const long n = ov_read_float(&file, &pcm, 4096, &section);
    if (n == 0) break;
    if (n < 0) {  // a hole or a damaged page: not a sound the game can trust
      ok = false;
      break;
    }
    for (long i = 0; i < n; ++i) {
      float sum = 0.0f;
      for (int c = 0; c < out.channels; ++c) sum += pcm[c][i];
      out.mono.push_back(sum / static_cast<float>(out.channels));
    }
  }
  ov_clear(&file);
  if (!ok) return std::nullopt;
  return out;
}

double peakOf(const std::vector<float>& samples) {
  double p = 0.0;
  for (float s : samples) p = std::max(p, static_cast<double>(std::fabs(s)));
  return p;
}

Seam seamOf(const std::vector<float>& samples, std::size_t window) {
  Seam seam;
  const std::size_t n = samples.size();
  if (n < 4) return seam;
  seam.jump = std::fabs(static_cast<double>(samples.front()) - samples.back());
  // The cap of n / 2 - 1 keeps the two runs from sharing a step, so 2 * w is the true count: 10
  // samples allow at most 4 a side, steps 0 to 3 and 5 to 8. With fewer than 4 samples the cap
  // would fall below 1, hence the early return.
  const std::size_t w = std::clamp<std::size_t>(window, 1, n / 2 - 1);
  double sum = 0.0;
  auto addStep = [&](std::size_t i) {
    const double d = static_cast<double>(samples[i + 1]) - samples[i];
    sum += d * d;
  };
  for (std::size_t i = 0; i < w; ++i) addStep(i);
  for (std::size_t i = n - 1 - w; i + 1 < n; ++i) addStep(i);
  seam.typicalStep = std::sqrt(sum / static_cast<double>(2 * w));
  return seam;
}

}  // namespace tivlo::synth
