// Reading the game's sounds back, for the asset checks: decode an Ogg Vorbis file and measure
// what matters to a listener (length, clipping, and whether a loop joins up without a click).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tivlo::synth {

struct DecodedSound {
  int rate = 0;
  int channels = 0;
  std::vector<float> mono;  // the channels averaged, one value a frame
  double seconds() const { return rate > 0 ? static_cast<double>(mono.size()) / rate : 0.0; }
};

// The whole stream, decoded; nothing if the file is missing or is not Ogg Vorbis.
std::optional<DecodedSound> decodeOggVorbis(const std::string& path);

// Largest absolute sample value.
double peakOf(const std::vector<float>& samples);

// The jump a looped sound makes when it goes from its last sample back to its first, and the
// typical step the sound itself makes around that point: the root mean square of the
// sample-to-sample steps within `window` samples either side of the seam.
struct Seam {
  double jump = 0.0;
  double typicalStep = 0.0;
  // A loop that joins up jumps like any other step there. The allowance is a pure tone's:
  // its steepest step, where it crosses zero, is sqrt(2) times its typical one. A click, or a
  // single frame too many or too few, jumps further.
  bool joinsUp() const { return typicalStep > 0.0 && jump <= 1.5 * typicalStep; }
};
Seam seamOf(const std::vector<float>& samples, std::size_t window);

}  // namespace tivlo::synth
