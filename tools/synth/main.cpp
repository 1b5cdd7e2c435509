// tivlo-synth: makes every sound of the game and writes it as OUTDIR/NAME.ogg.
//
//   tivlo-synth OUTDIR          all the sounds
//   tivlo-synth OUTDIR NAME...  only those named
//   tivlo-synth --list          the names, one a line
//
// The sounds are those of the game's sound table (state/sounds.h); the tool refuses to run
// while a sound of the table has no recipe here or a recipe makes a sound the table lacks.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "sounds.h"
#include "state/sounds.h"
#include "vorbis_writer.h"

namespace {

// Prints each name that the game's table and the recipes do not share; true when none.
bool recipesMatchTheGame() {
  using namespace tivlo::synth;
  bool ok = true;
  for (const tivlo::SoundRow& row : tivlo::kSoundTable) {
    const bool made = std::any_of(catalogue().begin(), catalogue().end(),
                                  [&](const GameSound& s) { return s.name == row.name; });
    if (!made) std::fprintf(stderr, "tivlo-synth: no recipe for the game's sound %s\n", row.name);
    ok = ok && made;
  }
  for (const GameSound& s : catalogue()) {
    const bool played = tivlo::findSound(s.name) != nullptr;
    if (!played) std::fprintf(stderr, "tivlo-synth: %s is no sound of the game\n", s.name.c_str());
    ok = ok && played;
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tivlo::synth;
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (!recipesMatchTheGame()) return 1;
  if (args.size() == 1 && args[0] == "--list") {
    for (const tivlo::SoundRow& s : tivlo::kSoundTable) std::printf("%s\n", s.name);
    return 0;
  }
  if (args.empty() || args[0].starts_with("-")) {
    std::fprintf(stderr, "usage: tivlo-synth OUTDIR [NAME...] | --list\n");
    return 2;
  }
  const std::filesystem::path dir(args[0]);
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::fprintf(stderr, "tivlo-synth: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
    return 1;
  }
  const std::vector<std::string> wanted(args.begin() + 1, args.end());
  for (const std::string& name : wanted) {
    bool known = false;
    for (const GameSound& s : catalogue()) known = known || s.name == name;
    if (!known) {
      std::fprintf(stderr, "tivlo-synth: no sound named %s\n", name.c_str());
      return 2;
    }
  }
  for (const GameSound& s : catalogue()) {
    if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), s.name) == wanted.end())
      continue;
    const Buffer pcm = s.render();
    std::string error;
    const std::string path = (dir / (s.name + ".ogg")).string();
    if (!writeOggVorbis(path, pcm.samples(), kSampleRate, s.quality, s.name, error)) {
      std::fprintf(stderr, "tivlo-synth: %s: %s\n", path.c_str(), error.c_str());
      return 1;
    }
  }
  return 0;
}
