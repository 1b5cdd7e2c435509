// A headless game for tests, tools and the simulator: a temporary save area, a data
// directory, a seeded random source and recording doubles for sound, adverts, the quit dialog
// and the display. Input is driven by hand, one frame at a time.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "host/host.h"
#include "runtime/doubles.h"
#include "runtime/game.h"
#include "state/game_state.h"
#include "tray/wordfinder.h"

namespace tivlo {

struct HarnessOptions {
  std::filesystem::path saveDir;  // empty: a fresh temporary directory, removed afterwards
  // Empty: the tests' data (a small dictionary), where testDataDir() finds it; the shipped
  // game's screenshots always give their own.
  std::filesystem::path dataDir;
  std::uint64_t seed = 1;
  bool registerGame = true;  // false: an empty game for runtime tests
  // The screen to open at once; empty: the game's first screen (when the game is registered).
  std::string startScreen;
  // The game's own house adverts and their card, run by the host as on every platform, instead
  // of the recording double `ads`.
  bool houseAds = false;
  // With the effects layer watching the game, as the platforms run it (its sound switch then
  // stands between the game and `audio`, which records what the player hears).
  bool effects = false;
  // The quit question on the host's card, as the platforms ask it, instead of the recording
  // double `quit`.
  bool quitCard = false;
  // The saved files and the scores held in memory, the data files read once into it: no disk
  // after the start (the fuzzers' many short games).
  bool inMemory = false;
};

class Harness {
 public:
  explicit Harness(const HarnessOptions& opts = {});
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  Game& game() { return host_->game(); }
  GameState& state() { return gs(host_->game()); }
  // The loop the platforms share, which runs the frames here too.
  Host& host() { return *host_; }
  const std::filesystem::path& saveDir() const { return saveDir_; }
  // The platform's file service (the game sees it through the day's challenge's switch).
  KeyValueFiles& files() { return *files_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }

  // Enters a screen at once (for tests: the create handlers and entry code run now).
  void enter(const std::string& screen);

  // Runs frames with the input as it stands.
  void frames(int n = 1);

  // The pointer.
  void down(double x, double y);
  void move(double x, double y);
  void up();
  // One frame with the pointer down on the entity's centre, then released.
  void tap(const std::string& name, int nth = 1);
  // The pointer down on the entity's centre for that many frames, then released.
  void hold(const std::string& name, int frames, int nth = 1);
  // Keys: held from keyDown until keyUp; key() holds one for a single frame.
  void keyDown(int code);
  void keyUp(int code);
  void key(int code);

  // The entity by name ("casevid3"), or "name#k" for the k-th of several alike. Throws when it
  // is not on screen.
  Entity& entity(const std::string& name, int nth = 1);
  Entity* tryEntity(const std::string& name, int nth = 1);
  // The centre of an entity's image, screen units.
  std::pair<double, double> centre(const Entity& e) const;

  // The combat screen, as a player would play it.
  // A tap followed by a frame with the pointer up.
  void click(const std::string& name, int nth = 1);
  // Taps, one a frame, the full boxes that hold the word's letters, in the word's order, taking
  // for each letter the full box of the lowest slot not yet taken. Each tap is a new press, so
  // the word is checked at every letter. Throws, tapping nothing, when the letters are not all
  // on the boxes.
  void spell(const std::string& word);
  // The longest word of the game's dictionary that the letters on the boxes can spell (a word
  // being spelled is taken back first), spelled and played by a tap on the attack pad.
  // Returns the word; throws when the boxes spell no word at all.
  std::string playBest();
  // The longest dictionary word of the letters on the boxes, spelled and not played (letters
  // already on the word stay there). Returns the word; throws when the boxes spell none.
  std::string spellBest();
  // The longest dictionary word that the given letters spell; "" when there is none.
  std::string bestWord(const std::string& letters);
  // Runs frames until the hero may attack again with the monster waiting (after its strike, or
  // after a fall), or until the screen changes; returns the frames run. Throws after maxFrames.
  int waitReady(int maxFrames = 1000);

  // The text of a file of the save area ("" when missing).
  std::string readSaved(const std::string& name) const;
  void writeSaved(const std::string& name, const std::string& text) const;
  // One JSON object: screen, frame, state, entities, files (and effects, with the layer).
  std::string dump();
  // The effects layer, null unless asked for.
  effects::Layer* effects() { return host_->effects(); }

  RecordingAudio audio;
  RecordingAds ads;
  RecordingQuitDialog quit;
  RecordingDisplay display;
  StdRandom random;

 private:
  std::filesystem::path saveDir_, dataDir_;
  bool ownSaveDir_ = false;
  std::unique_ptr<KeyValueFiles> files_;
  std::unique_ptr<HighScores> scores_;
  std::unique_ptr<Host> host_;
  Game* game_ = nullptr;
  std::unique_ptr<WordFinder> finder_;  // built from the dictionary at the first use
  Input input_;
};

// Splits "mine#2" into ("mine", 2); a plain name is the first.
std::pair<std::string, int> parseEntityName(const std::string& text);

// The game's own data in the source tree (dictionary, art) and the small test data: for the
// tests, the simulator and the tools only. Read at run time (sim/test_data.cpp): the folders
// TIVLO_SOURCE_DIR (the source tree), TIVLO_TEST_DATA and TIVLO_BUILD_DIR name, else the build
// tree holding the program and its source tree; std::runtime_error when neither is known.
std::filesystem::path sourceAssetsDir();
std::filesystem::path testDataDir();
// The game's data as the build assembles it: the dictionary's text (linked from the source
// tree) and its compiled image beside it, which answers for it.
std::filesystem::path builtAssetsDir();

}  // namespace tivlo
