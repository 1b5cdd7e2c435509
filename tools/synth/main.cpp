// tivlo-synth: makes every sound of the game and writes it as OUTDIR/NAME.ogg.
//
//   tivlo-synth OUTDIR          all the sounds
//   tivlo-synth OUTDIR NAME...  only those named
//   tivlo-synth --list          the names, one a line
//   tivlo-synth --loudness      the level table: name, role, target LUFS and peak ceiling
//
// The sounds are those of the game's sound table (state/sounds.h); the tool refuses to run
// while a sound of the table has no recipe here or a recipe makes a sound the table lacks, or
// sets an effect's level as a music's (or the other way round).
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
    const tivlo::SoundRow* row = tivlo::findSound(s.name);
    if (!row) std::fprintf(stderr, "tivlo-synth: %s is no sound of the game\n", s.name.c_str());
    const bool music = s.role == Role::Music;
    const bool sameKind = !row || music == (row->kind == tivlo::SoundKind::Music);
    if (!sameKind) {
      std::fprintf(stderr, "tivlo-synth: %s is levelled as %s, the game plays it as %s\n",
                   s.name.c_str(), music ? "a music" : "an effect",
                   music ? "an effect" : "a music");
    }
    ok = ok && row && sameKind;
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
  if (args.size() == 1 && args[0] == "--loudness") {
    for (const GameSound& s : catalogue()) {
      std::printf("%s %s %.2f %.3f\n", s.name.c_str(), s.role == Role::Music ? "music" : "effect",
                  s.lufs(), s.ceiling());
    }
    return 0;
  }
  if (args.empty() || args[0].starts_with("-")) {
    std::fprintf(stderr, "usage: tivlo-synth OUTDIR [NAME...] | --list | --loudness\n");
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
    const Buffer pcm = renderAtLevel(s);
    std::string error;
    const std::string path = (dir / (s.name + ".ogg")).string();
    if (!writeOggVorbis(path, pcm.samples(), kSampleRate, s.quality, s.name, error)) {
      std::fprintf(stderr, "tivlo-synth: %s: %s\n", path.c_str(), error.c_str());
      return 1;
    }
  }
  return 0;
}
