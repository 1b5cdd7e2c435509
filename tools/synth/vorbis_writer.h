// Ogg Vorbis encoding of the synthesised sounds: small files for phones and browsers.
#pragma once

#include <string>
#include <vector>

namespace tivlo::synth {

// Encodes mono samples at `rate` with the encoder's variable bitrate at `quality`
// (-0.1 to 1.0) and writes them to `path` through a temporary file, so a failed run never
// leaves half a sound behind. Same input, same bytes. On failure returns false and says why.
bool writeOggVorbis(const std::string& path, const std::vector<float>& samples, int rate,
                    float quality, const std::string& title, std::string& error);

}  // namespace tivlo::synth
