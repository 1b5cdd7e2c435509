#include "defi/challenge.h"

#include <utility>

#include "state/game_state.h"
#include "state/names.h"

namespace tivlo::defi {

std::uint64_t dealSeed(long long day, int deal) {
  // splitmix64's finaliser over the day and the deal's number: neighbouring days and deals
  // get unrelated seeds.
  std::uint64_t z = (static_cast<std::uint64_t>(day) << 16) ^ static_cast<std::uint64_t>(deal);
  z += 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// The game's files: the platform's, or while the challenge runs a save area of its own in
// memory (the dictionary, a data file, is still the platform's). Opening letre.ini there is the
// start of a deal.
class Challenge::Files final : public KeyValueFiles {
 public:
  Files(KeyValueFiles& platform, Challenge& owner) : platform_(platform), owner_(owner) {}

  void use(bool own) {
    if (open_) open_->close();
    open_ = nullptr;
    own_ = own ? makeMemoryKeyValueFiles() : nullptr;
  }

  bool exists(std::string_view name, Place place) override { return at(place).exists(name, place); }
  void open(std::string_view name, Place place) override {
    KeyValueFiles& next = at(place);
    if (open_ && open_ != &next) open_->close();
    open_ = &next;
    if (own_ && open_ == own_.get() && name == names::kLetterFile) owner_.newDeal();
    next.open(name, place);
  }
  std::string readText(std::string_view section, std::string_view key,
                       std::string_view fallback) override {
    return current().readText(section, key, fallback);
  }
  double readNumber(std::string_view section, std::string_view key, double fallback) override {
    return current().readNumber(section, key, fallback);
  }
  void writeText(std::string_view section, std::string_view key, std::string_view value) override {
    current().writeText(section, key, value);
  }
  void writeNumber(std::string_view section, std::string_view key, double value) override {
    current().writeNumber(section, key, value);
  }
  bool sectionExists(std::string_view section) override { return current().sectionExists(section); }
  void deleteSection(std::string_view section) override { current().deleteSection(section); }
  std::vector<std::string> keys(std::string_view section) override {
    return current().keys(section);
  }
  void close() override {
    current().close();
    open_ = nullptr;
  }
  void prefetch(std::string_view name, Place place) override { platform_.prefetch(name, place); }
  // The dictionary's compiled image, which the word finders search where it lies.
  std::shared_ptr<const dict::Image> image() const override {
    return open_ ? open_->image() : nullptr;
  }

 private:
  KeyValueFiles& at(Place place) { return own_ && place == Place::Save ? *own_ : platform_; }
  KeyValueFiles& current() { return open_ ? *open_ : platform_; }

  KeyValueFiles& platform_;
  Challenge& owner_;
  std::unique_ptr<MemoryKeyValueFiles> own_;
  KeyValueFiles* open_ = nullptr;  // the service that holds the open file
};

// The high-score table: the platform's, or a throwaway one while the challenge runs.
class Challenge::Scores final : public HighScores {
 public:
  explicit Scores(HighScores& platform) : platform_(platform) {}
  void use(bool own) { own_ = own ? makeHighScores(makeMemoryKeyValueFiles()) : nullptr; }
  void add(const std::string& name, std::int64_t score) override {
    (own_ ? *own_ : platform_).add(name, score);
  }
  std::vector<ScoreEntry> entries() const override { return (own_ ? *own_ : platform_).entries(); }

 private:
  HighScores& platform_;
  std::unique_ptr<HighScores> own_;
};

// The random source: the platform's, or while the challenge runs the game's own generator
// seeded at every deal from the day and the deal's number.
class Challenge::Dealer final : public Random {
 public:
  explicit Dealer(Random& platform) : platform_(platform) {}
  void use(bool own) { own_ = own; }
  void deal(std::uint64_t seed) { dealer_.seed(seed); }
  int below(int n) override { return own_ ? dealer_.below(n) : platform_.below(n); }
  // The fight's deals are seeded by the day alone; nothing else may change them.
  void reseed() override {
    if (!own_) platform_.reseed();
  }
  void seed(std::uint64_t s) override {
    if (!own_) platform_.seed(s);
  }

 private:
  Random& platform_;
  StdRandom dealer_{0};
  bool own_ = false;
};

// The advert service: the platform's, or while the challenge runs one that never has an advert
// ready (so none shows and none rewards).
class Challenge::NoAdverts final : public Ads {
 public:
  explicit NoAdverts(Ads& platform) : platform_(platform) {}
  void use(bool own) { own_ = own; }
  void init(const std::string& adUnit) override {
    if (!own_) platform_.init(adUnit);
  }
  void requestLoad() override {
    if (!own_) platform_.requestLoad();
  }
  std::string status() const override { return own_ ? "None" : platform_.status(); }
  void show() override {
    if (!own_) platform_.show();
  }

 private:
  Ads& platform_;
  bool own_ = false;
};

Challenge::Challenge(const Ports& platform) : platform_(platform) {
  files_ = std::make_unique<Files>(platform.files ? *platform.files : none_.files, *this);
  scores_ = std::make_unique<Scores>(platform.scores ? *platform.scores : none_.scores);
  random_ = std::make_unique<Dealer>(platform.random ? *platform.random : none_.random);
  ads_ = std::make_unique<NoAdverts>(platform.ads ? *platform.ads : none_.ads);
}

Challenge::~Challenge() = default;

Ports Challenge::ports() {
  Ports p = platform_;
  p.files = files_.get();
  p.scores = scores_.get();
  p.random = random_.get();
  p.ads = ads_.get();
  return p;
}

KeyValueFiles& Challenge::resultsFiles() {
  return platform_.files ? *platform_.files : none_.files;
}

void Challenge::newDeal() {
  ++attempt_.deals;
  random_->deal(dealSeed(attempt_.day, attempt_.deals));
}

void Challenge::begin(Game& g, Date date) {
  if (attempt_.running) return;
  date = playableDate(date);
  opened_ = true;
  attempt_ = Attempt{};
  attempt_.date = date;
  attempt_.day = dayNumber(date);
  attempt_.chapter = chapterOf(date);
  attempt_.running = true;
  attempt_.result.day = attempt_.day;
  attempt_.result.chapter = attempt_.chapter;
  results_ = loadResults(resultsFiles());
  attempt_.scored = !results_.days.count(attempt_.day);
  files_->use(true);
  scores_->use(true);
  random_->use(true);
  ads_->use(true);
  mainGame_ = gs(g);
  gs(g).chap = attempt_.chapter;
  save();  // a counted attempt is played from now on, whatever becomes of the app
}

void Challenge::take(Game& g) {
  const GameState& s = gs(g);
  DayResult& r = attempt_.result;
  r.score = s.monscore;
  r.lengths.clear();
  r.longest.clear();
  for (int i = 1; i <= s.nbrmottrouver && i < static_cast<int>(s.tabmot.size()); ++i) {
    const std::string& w = s.tabmot[static_cast<std::size_t>(i)];
    r.lengths.push_back(static_cast<int>(w.size()));
    if (w.size() > r.longest.size()) r.longest = w;
  }
}

bool Challenge::watch(Game& g) {
  if (!attempt_.running) return false;
  const DayResult before = attempt_.result;
  const std::string& screen = g.screenName();
  if (screen == names::kRoomCombat) {
    take(g);
    if (!(attempt_.result == before)) save();
    return false;
  }
  // The fight is over: the game's record still holds its words and its score.
  take(g);
  attempt_.result.outcome = screen == names::kRoomContinuer || screen == names::kRoomFin
                                ? Outcome::Cleared
                            : screen == names::kRoomOver ? Outcome::Lost
                                                         : Outcome::Left;
  attempt_.running = false;
  save();
  files_->use(false);
  scores_->use(false);
  random_->use(false);
  ads_->use(false);
  gs(g) = mainGame_;
  return true;
}

void Challenge::save() {
  if (!attempt_.scored) return;
  results_.days[attempt_.day] = attempt_.result;
  saveResults(resultsFiles(), results_);
}

const DayResult* Challenge::counted() const {
  auto it = results_.days.find(attempt_.day);
  return it == results_.days.end() ? nullptr : &it->second;
}

std::string Challenge::shareText() const {
  const DayResult* r = counted();
  return r ? defi::shareText(*r, streak()) : std::string();
}

}  // namespace tivlo::defi
