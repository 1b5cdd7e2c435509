/*
 * Builds a whole game around a host, with storage on disk or in memory and doubles for the outside
 * services, and drives it through one stored input state. The pointer and key calls change only
 * that state; the game sees it when frames() runs. The player-like calls are layered on this: they
 * find entities, tap them through hold(), and run the frames needed between presses. Failures in
 * these calls are thrown as std::runtime_error.
 */
#include "sim/harness.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "combat/monsters.h"
#include "game/setup.h"
#include "runtime/ini_disk.h"
#include "sim/dump.h"
#include "state/names.h"
#include "state/rules.h"
#include "tray/letter_box.h"
#include "tray/letters.h"
#include "tray/word_letter.h"

namespace tivlo {

namespace fs = std::filesystem;

// Splits at the first '#'. A number that is missing, unreadable or below 1 counts as 1, so
// "mine#0" and "mine#x" both give ("mine", 1).
std::pair<std::string, int> parseEntityName(const std::string& text) {
  auto hash = text.find('#');
  if (hash == std::string::npos) return {text, 1};
  int nth = std::atoi(text.c_str() + hash + 1);
  return {text.substr(0, hash), nth < 1 ? 1 : nth};
}

namespace {
// mkdtemp writes the chosen name over the X's in place, so it needs the string's own writable
// buffer, which is then returned as the path.
fs::path makeTempDir() {
  std::string tmpl = (fs::temp_directory_path() / "tivlo-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot create a temporary directory");
  return tmpl;
}
}  // namespace

Harness::Harness(const HarnessOptions& opts) : random(opts.seed, /*deterministic=*/true) {
  // Untold, the tests' data (the shipped game's screenshots always say where its data is).
  dataDir_ = opts.dataDir.empty() ? testDataDir() : opts.dataDir;
  if (opts.inMemory) {
    // Read once per folder: the fuzzers make a game in memory for every input.
    static std::map<fs::path, std::optional<std::string>> dictionaries;
    // try_emplace reports an addition only for a folder not met before. A dictionary that could
    // not be read is remembered too, as an empty optional, and is not tried again.
    auto [it, added] = dictionaries.try_emplace(dataDir_);
    if (added) it->second = readFile(dataDir_ / names::kDictFile);
    auto files = makeMemoryKeyValueFiles();
    if (it->second) files->put(names::kDictFile, Place::Data, *it->second);
    files_ = std::move(files);
    scores_ = makeHighScores(makeMemoryKeyValueFiles());
  } else {
    if (opts.saveDir.empty()) {
      saveDir_ = makeTempDir();
      // Marks the folder for removal by the destructor; a folder the caller named is left in
      // place.
      ownSaveDir_ = true;
    } else {
      saveDir_ = opts.saveDir;
      std::error_code ec;
      fs::create_directories(saveDir_, ec);
    }
    files_ = makeDiskKeyValueFiles(saveDir_, dataDir_);
    scores_ = makeDiskHighScores(saveDir_);
  }
  // The ports hold plain pointers to this object's members, so the storage and the doubles must
  // outlive the host, and the harness cannot be copied.
  Ports ports;
  ports.files = files_.get();
  ports.scores = scores_.get();
  ports.random = &random;
  ports.audio = &audio;
  ports.quit = &quit;
  display.display = display.window = kDesignSize;
  ports.display = &display;
  HostOptions ho;
  ho.adUnit = "test-ad-unit";
  ho.ads = opts.houseAds ? nullptr : &ads;
  ho.effects = opts.effects;
  ho.quitCard = opts.quitCard;
  host_ = std::make_unique<Host>(ports, ho);
  game_ = &host_->game();
  // start() is for the registered game and falls back on the first screen. Without registration a
  // named screen is entered directly, and with no name none is opened.
  if (opts.registerGame) {
    host_->start(opts.startScreen.empty() ? kFirstScreen : opts.startScreen);
  } else if (!opts.startScreen.empty()) {
    host_->enter(opts.startScreen);
  }
}

// The host goes first, while the services its ports point to still exist, and before the folder it
// may use is removed. The error code keeps remove_all from throwing out of the destructor.
Harness::~Harness() {
  game_ = nullptr;
  host_.reset();
  if (ownSaveDir_) {
    std::error_code ec;
    fs::remove_all(saveDir_, ec);
  }
}

void Harness::enter(const std::string& screen) { host_->enter(screen); }

void Harness::frames(int n) {
  for (int i = 0; i < n; ++i) {
    host_->frame(input_);
    // The mark stands for one press, so it is cleared after the first frame that carries it;
    // otherwise a held pointer would count as pressed anew in each frame.
    input_.pressedAgain = false;
  }
}

// Compares two views of the pointer: input_ is what the next frame will be given,
// game_->pointerDown() what the game last saw. Up in the first and down in the second means a
// release no frame has shown yet.
void Harness::down(double x, double y) {
  // Let go and down again with no frame between: the game must still see a new press.
  if (!input_.pointerDown && game_->pointerDown()) input_.pressedAgain = true;
  input_.pointerDown = true;
  input_.x = x;
  input_.y = y;
}

void Harness::move(double x, double y) {
  input_.x = x;
  input_.y = y;
}

void Harness::up() { input_.pointerDown = false; }

std::pair<double, double> Harness::centre(const Entity& e) const {
  auto box = game_->extent(e);
  // An entity without an extent is aimed at by its own position.
  if (!box) return {e.x, e.y};
  return {(box->left + box->right) / 2, (box->top + box->bottom) / 2};
}

void Harness::tap(const std::string& name, int nth) { hold(name, 1, nth); }

// The centre is taken once, before the frames, so an entity that moves meanwhile is not followed.
// The release is only stored: the game learns of it in the next frame, or through the mark down()
// sets.
void Harness::hold(const std::string& name, int n, int nth) {
  auto [x, y] = centre(entity(name, nth));
  down(x, y);
  frames(n);
  up();
}

// A code is listed once however often it is pressed, so repeated calls change nothing.
void Harness::keyDown(int code) {
  if (std::find(input_.keys.begin(), input_.keys.end(), code) == input_.keys.end())
    input_.keys.push_back(code);
}

void Harness::keyUp(int code) { std::erase(input_.keys, code); }

void Harness::key(int code) {
  keyDown(code);
  frames(1);
  keyUp(code);
}

Entity* Harness::tryEntity(const std::string& name, int nth) {
  auto [base, k] = parseEntityName(name);
  // An nth above 1 wins over a suffix: ("mine#2", 3) looks for the third, while ("mine#2", 1)
  // looks for the second.
  return game_->find(base, nth > 1 ? nth : k);
}

Entity& Harness::entity(const std::string& name, int nth) {
  Entity* e = tryEntity(name, nth);
  if (!e) throw std::runtime_error("no entity " + name + " on " + game_->screenName());
  return *e;
}

void Harness::click(const std::string& name, int nth) {
  tap(name, nth);
  frames(1);
}

// Chooses every box before tapping the first, so a word that cannot be spelled leaves the game
// untouched. Boxes already chosen are passed over: with an L in slots 2 and 5, the first L of a
// word takes slot 2 and the second slot 5.
void Harness::spell(const std::string& word) {
  std::vector<LetterBox*> boxes;
  for (char c : word) {
    LetterBox* found = nullptr;
    for (int slot = 1; slot <= kTraySlots && !found; ++slot) {
      LetterBox* box = boxOfSlot(*game_, slot);
      if (box && box->full() && letterOfBoxImage(box->image) == c &&
          std::find(boxes.begin(), boxes.end(), box) == boxes.end())
        found = box;
    }
    if (!found) throw std::runtime_error("the boxes do not hold the letters of " + word);
    boxes.push_back(found);
  }
  // No frame runs between one release and the next press; down() marks the new press, so each
  // letter costs one frame.
  for (LetterBox* box : boxes) tap(box->name());
}

std::string Harness::bestWord(const std::string& letters) {
  if (!finder_)
    finder_ = std::make_unique<WordFinder>(WordFinder::fromDictionary(*files_, names::kDictFile));
  auto best = finder_->best(letters, 1);
  return best.empty() ? std::string() : best.front();
}

std::string Harness::playBest() {
  if (game_->screenName() != names::kRoomCombat)
    throw std::runtime_error("play-best on " + game_->screenName() + ", not the combat screen");
  // Every letter back in its box first: the best word may need them all.
  for (Entity* e : game_->entities()) {
    auto* w = dynamic_cast<WordLetter*>(e);
    // One click on the letter numbered 1 is enough, and the search ends there. It is a click, not
    // a tap, so a frame with the pointer up has run before the boxes are read.
    if (w && w->num == 1) {
      click(w->name());
      break;
    }
  }
  std::string letters;
  for (int slot = 1; slot <= kTraySlots; ++slot)
    if (LetterBox* box = boxOfSlot(*game_, slot); box && box->full())
      letters += letterOfBoxImage(box->image);
  std::string word = bestWord(letters);
  if (word.empty()) throw std::runtime_error("the boxes " + letters + " spell no word");
  spell(word);
  click(names::kFondAttack);
  return word;
}

// Unlike playBest, this neither checks the screen nor takes letters back first. A box whose image
// stands for no letter adds nothing.
std::string Harness::spellBest() {
  std::string letters;
  for (int slot = 1; slot <= kTraySlots; ++slot)
    if (Entity* box = tryEntity(names::numberedKind(names::kCaseVid, slot)))
      if (char c = letterOfBoxImage(box->image)) letters += c;
  std::string word = bestWord(letters);
  if (word.empty()) throw std::runtime_error("the boxes spell no word: " + letters);
  spell(word);
  return word;
}

// The test comes before each frame, so a game that is ready at once returns 0 with no frame run. A
// change of screen counts as ready, and the caller has to look at which screen came.
int Harness::waitReady(int maxFrames) {
  const std::string screen = game_->screenName();
  auto ready = [&] {
    if (game_->screenName() != screen) return true;
    auto* monster = dynamic_cast<Monster*>(game_->findFamily(names::kMonstre));
    const bool waiting = monster && monster->rotation == 0 && monster->attack == 0;
    return state().attack == 1 && waiting;
  };
  // A press still held from an earlier command would otherwise go on through the wait.
  up();
  for (int n = 0; n <= maxFrames; ++n) {
    if (ready()) return n;
    frames(1);
  }
  throw std::runtime_error("not ready after " + std::to_string(maxFrames) + " frames");
}

std::string Harness::readSaved(const std::string& name) const {
  return readFile(saveDir_ / name).value_or("");
}

// Replaces the whole file, with the bytes written as given; closing the stream on return flushes
// them.
void Harness::writeSaved(const std::string& name, const std::string& text) const {
  std::ofstream out(saveDir_ / name, std::ios::binary | std::ios::trunc);
  out << text;
}

std::string Harness::dump() {
  return dumpJson(*game_, saveDir_, host_->effects(), &host_->challenge());
}

}  // namespace tivlo
