// The autoplayer: a whole run of the game from launch, played headless by a simulated player.
//
// It goes through the story and the welcome screen, picks chapter 1, and plays every chapter in
// turn, going on with ouicontinuer, until the game-completed screen. On the combat screen it
// reads the letters dealt into the boxes, picks a word with the word finder at its skill,
// spells it box by box and plays it as soon as the hero is back, spending its bonuses as a
// sensible player would: a shuffle when the letters spell nothing long, a boost on a long
// word. Below the best skill a lost game is played again from the chapter screen.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tivlo {

enum class Skill {
  Best,    // always the longest word the letters spell
  Good,    // a word a letter or three shorter than the longest
  Casual,  // a word three to five letters shorter than the longest, found more slowly
};

std::optional<Skill> skillFromName(std::string_view name);
const char* skillName(Skill s);

struct AutoplayOptions {
  std::uint64_t seed = 1;
  Skill skill = Skill::Best;
  std::filesystem::path dataDir;        // empty: the game's own data (the real dictionary)
  std::filesystem::path saveDir;        // empty: a fresh temporary save area
  bool adverts = true;                  // an advert is ready once the combat screen asks for one
  std::uint64_t maxFrames = 3'000'000;  // the run fails past this many frames
  int maxGameOvers = 100;               // below the best skill, lost games played again at most
  std::ostream* log = nullptr;          // one line per chapter played, when set
};

struct ChapterReport {
  int chapter = 0;
  int words = 0;
  int letters = 0;  // in all the words played
  long long score = 0;
  int livesLost = 0;
  std::uint64_t frames = 0;
  std::string outcome;  // the screen that closed it: roomcontinuer, roomfin or roomover
};

struct AutoplayResult {
  bool ok = false;    // reached roomfin (and, at the best skill, never roomover)
  std::string error;  // why not, when not ok
  std::string lastScreen;
  std::uint64_t frames = 0;
  int gameOvers = 0;
  std::vector<ChapterReport> chapters;
  std::set<std::string> sounds;  // every sound the game named during the run
};

AutoplayResult autoplay(const AutoplayOptions& options);

// The line printed for a chapter.
std::string describe(const ChapterReport& c);

}  // namespace tivlo
