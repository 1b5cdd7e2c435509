#include "effects/effects.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string_view>

#include "combat/attack_pad.h"
#include "combat/gauge.h"
#include "combat/hero.h"
#include "combat/layout.h"
#include "combat/monsters.h"
#include "runtime/game.h"
#include "runtime/numbers.h"
#include "runtime/utf8.h"
#include "state/game_state.h"
#include "state/names.h"
#include "tray/letters.h"

namespace tivlo::effects {

namespace L = layout;

namespace {

constexpr const char* kFight = names::kRoomCombat;

// Where the layer's texts stand, in design units, clear of the game's own drawings: the
// refusal on the rating's row (empty while the word is refused), the score under the chapter
// title, the hints in the sky between the title and the fighters' heads.
constexpr double kRefusedY = L::kRatingY;
constexpr double kScoreY = 134;
constexpr double kHintY = 186;
constexpr double kHintLineStep = 36;
constexpr double kOverHeadsY = 330;      // where damage and losses start, on the fighters
constexpr double kMonsterMiddleDX = 40;  // from a monster's position to the middle of its body
constexpr double kHeroFlashY = 350;      // the middle of the hero's body
// A bonus earned rises a little over the pad that played its word, under the rating's row
// (empty once the word is played) and clear of the pad: the button's count then shows it.
constexpr double kBonusRiseFromY = 930;
constexpr double kBonusRisePerFrame = 0.15;
constexpr double kFallenAboveDamage = 40;  // "Vaincu !" over the number of the blow that felled
constexpr double kRisePerFrame = 0.9;
constexpr double kShakeAmplitude = 7;    // design units
constexpr std::size_t kLongLine = 30;    // characters: longer hints go on two lines
constexpr std::size_t kNoticeLine = 28;  // characters: the host's word, on as many as it needs
// In large print the lines hold fewer characters and stand further apart.
constexpr std::size_t kLargeLine = 26;
constexpr double kLargeScale = 1.27;  // of the line steps: the larger faces over the usual ones

constexpr Color kRefusedInk{255, 140, 110, 255};
constexpr Color kDamageInk{255, 236, 90, 255};
constexpr Color kHurtInk{255, 80, 80, 255};
constexpr Color kBonusInk{150, 255, 150, 255};
constexpr Color kScoreInk{255, 240, 200, 255};
constexpr Color kHintInk{255, 255, 255, 255};
constexpr Color kBestInk{190, 230, 255, 255};

// To a tenth, with a decimal comma and no ",0": "2,2", "0,7", "2".
std::string tenths(double v) {
  const long t = std::max(1L, std::lround(v * 10));
  std::string s = std::to_string(t / 10);
  if (t % 10 != 0) s += "," + std::to_string(t % 10);
  return s;
}

// A long hint on two lines, cut at the space nearest its middle.
std::vector<std::string> lines(const std::string& text) {
  if (text.size() <= kLongLine) return {text};
  std::size_t best = std::string::npos;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != ' ') continue;
    const auto d = [&](std::size_t k) {
      return k > text.size() / 2 ? k - text.size() / 2 : text.size() / 2 - k;
    };
    if (best == std::string::npos || d(i) < d(best)) best = i;
  }
  if (best == std::string::npos) return {text};
  return {text.substr(0, best), text.substr(best + 1)};
}

// A few quick swings, dying away, design units sideways.
double swing(const Effect& e) {
  const int age = e.frames - e.framesLeft;
  const double fade = static_cast<double>(e.framesLeft) / e.frames;
  return kShakeAmplitude * fade * std::sin(age * 2.1 + 1.0);
}

// Cut at spaces into lines of at most `most` characters (a word longer than that stands alone).
std::vector<std::string> wrapped(const std::string& text, std::size_t most) {
  const auto width = [](const std::string& s) { return utf8::count(s); };
  std::vector<std::string> out;
  std::string line, word;
  std::istringstream words(text);
  while (words >> word) {
    if (!line.empty() && width(line) + 1 + width(word) > most) {
      out.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  if (!line.empty()) out.push_back(line);
  return out;
}

// Large print: cut at spaces into as few lines of at most `most` characters as hold the text,
// of lengths as even as they can be.
std::vector<std::string> evenLines(const std::string& text, std::size_t most) {
  const std::size_t size = text.size();
  for (std::size_t n = 1; n <= 8; ++n) {
    auto rows = wrapped(text, std::min(most, (size + n - 1) / n + 3));
    const bool fits = std::all_of(rows.begin(), rows.end(),
                                  [most](const std::string& r) { return r.size() <= most; });
    if (rows.size() <= n && fits) return rows;
  }
  return wrapped(text, most);
}

Color faded(Color c, const Effect& e) {
  if (e.framesLeft == kHeld || e.frames <= 0) return c;
  // Full for the first two thirds of its life, then fading out.
  const double left = static_cast<double>(e.framesLeft) / e.frames;
  const double a = std::clamp(left * 3, 0.0, 1.0);
  c.a = static_cast<std::uint8_t>(std::lround(c.a * a));
  return c;
}

}  // namespace

std::string lifeTaken(double before, double after) { return "-" + tenths(before - after); }

namespace {

// Whether the save area shows a player who has played before (read only: nothing is written).
bool playedBefore(KeyValueFiles& files, const HighScores* scores) {
  if (files.exists(names::kBonusFile)) return true;
  if (scores && !scores->entries().empty()) return true;
  if (!files.exists(names::kChapFile)) return false;
  files.open(names::kChapFile);
  bool open = false;
  for (int c = 2; c <= kChapterCount && !open; ++c)
    open = files.readText(names::kChapSection, names::chapKey(c), names::kLock) != names::kLock;
  files.close();
  return open;
}

}  // namespace

Layer::Layer(KeyValueFiles& files, Audio& device, const HighScores* scores)
    : files_(files),
      settings_(loadSettings(files)),
      switch_(device, settings_.soundOff,
              [this](bool off) {
                settings_.soundOff = off;
                save();
              }),
      returning_(settings_.hintsDone || playedBefore(files, scores)) {}

void Layer::registerImages(Game& g) { g.images().add(kFlashImage, {160, 160, 80, 80}); }

void Layer::save() { saveSettings(files_, settings_); }

const char* Layer::font(const char* usual) const {
  if (!settings_.largeTexts) return usual;
  const std::string_view f = usual;
  if (f == kFontMessage) return kFontMessageLarge;
  if (f == kFontDamage) return kFontDamageLarge;
  if (f == kFontScore) return kFontScoreLarge;
  return usual;
}

double Layer::lineStep(double usual) const {
  return settings_.largeTexts ? usual * kLargeScale : usual;
}

void Layer::add(Effect e) { effects_.push_back(std::move(e)); }

void Layer::dropKind(const std::string& kind) {
  std::erase_if(effects_, [&](const Effect& e) { return e.kind == kind; });
}

Layer::Seen Layer::look(const Game& g) const {
  Seen s;
  s.screen = g.screenName();
  const GameState& st = gs(g);
  s.melange = st.melange;
  if (s.screen != kFight) return s;
  s.mot = st.mot;
  s.pause = st.pause;
  s.boost = st.boost;
  s.words = st.nbrmottrouver;
  s.score = st.monscore;
  s.attack = st.attack;
  s.deal = dealtLetters(g);
  if (const Entity* pad = g.find(names::kFondAttack)) s.padImage = pad->image;
  s.valid = s.padImage == kPadActive;
  if (auto* hero = dynamic_cast<const Hero*>(g.find(names::kTivloRepos))) {
    s.heroId = hero->id();
    s.heroVie = hero->vie;
  }
  if (auto* monster = dynamic_cast<const Monster*>(g.findFamily(names::kMonstre))) {
    s.monsterId = monster->id();
    s.monsterVie = monster->vie;
    const double k = g.sx(1);
    s.monsterX = k > 0 ? monster->x / k : monster->x;
  }
  return s;
}

void Layer::entered(const Game& g) {
  effects_.clear();
  if (!notice_.empty()) add({kNotice, notice_, kHeld, kHeld, L::kWidth / 2, kHintY});
  hintStage_ = 0;
  if (g.screenName() == kFight && !settings_.hintsDone && !returning_) hintStage_ = 1;
  pendingBest_.clear();
  if (g.screenName() == kFight) {
    chapter_ = {};
    learnWordsPlayed(g);
    finder_.again();
    common_.again();
  }
}

void Layer::setNotice(std::string text) {
  notice_ = std::move(text);
  dropKind(kNotice);
  if (!notice_.empty()) add({kNotice, notice_, kHeld, kHeld, L::kWidth / 2, kHintY});
}

void Layer::afterFrame(const Game& g) {
  // Age what shows; what is held is built again below.
  std::erase_if(effects_, [](Effect& e) {
    if (e.framesLeft == kHeld) return true;
    return --e.framesLeft <= 0;
  });
  if (!notice_.empty()) add({kNotice, notice_, kHeld, kHeld, L::kWidth / 2, kHintY});
  if (g.screenFrames() == 0) {
    // A new screen (the frame ended on one, or it was entered outside a frame): what showed
    // belonged to the old one.
    entered(g);
    seen_ = look(g);
    hints(seen_);
    chapterWordsShown(g);
    screenNotes(g);
    buildFinder(g);
    return;
  }
  Seen now = look(g);
  if (now.screen == kFight && seen_.screen == kFight) {
    watchFight(g, now);
    watchWords(g, now);
  } else if (now.screen == seen_.screen) {
    watchScreens(g, now);
  }
  hints(now);
  screenNotes(g);
  chapterWordsShown(g);
  buildFinder(g);
  seen_ = std::move(now);
}

void Layer::watchFight(const Game& g, const Seen& now) {
  // A refusal is about the word it refused: a changed word takes it away.
  if (now.mot != seen_.mot) dropKind(kRefused);
  // A new press on the pad while it showed the word refused, and still does: the pad did not
  // attack, and says why.
  if (g.newPress() && seen_.pause == 0 && seen_.padImage == kPadInactive &&
      now.padImage == kPadInactive && !seen_.mot.empty()) {
    const Entity* pad = g.find(names::kFondAttack);
    auto box = pad ? g.extent(*pad) : std::nullopt;
    if (box && box->contains(g.pointerX(), g.pointerY())) {
      dropKind(kRefused);
      dropKind(kShake);
      const char* why = seen_.mot.size() < kShortestWord ? kTooShort : kUnknownWord;
      add({kRefused, why, kRefusedFrames, kRefusedFrames, L::kWidth / 2, kRefusedY});
      add({kShake, "", kShakeFrames, kShakeFrames, 0, L::kWordRowY});
      switch_.play(kRefusedSound, false);
    }
  }

  if (now.monsterId != 0 && now.monsterId == seen_.monsterId &&
      approxLt(now.monsterVie, seen_.monsterVie)) {
    add({kDamage, lifeTaken(seen_.monsterVie, now.monsterVie), kRiseFrames, kRiseFrames,
         now.monsterX + kMonsterMiddleDX, kOverHeadsY});
    // The blow that leaves it no life: said over it while it lies tilted, with "MORT" in its
    // gauge, until the next one comes in its place (the tilt lasts as long as the rise).
    if (approxLe(now.monsterVie, 0)) {
      dropKind(kFallen);
      add({kFallen, kMonsterBeaten, kRiseFrames, kRiseFrames, now.monsterX + kMonsterMiddleDX,
           kOverHeadsY - kFallenAboveDamage});
    }
  }
  // What was said of a fallen monster never stays over the next.
  if (now.monsterId != seen_.monsterId) dropKind(kFallen);

  if (now.heroId != 0 && now.heroId == seen_.heroId && approxLt(now.heroVie, seen_.heroVie)) {
    double heroX = L::kHeroHomeX;
    if (const Entity* hero = g.find(names::kTivloRepos); hero && g.sx(1) > 0)
      heroX = hero->x / g.sx(1);
    add({kHurt, lifeTaken(seen_.heroVie, now.heroVie), kRiseFrames, kRiseFrames, heroX + 20,
         kOverHeadsY});
    add({kFlash, "", kFlashFrames, kFlashFrames, heroX + 10, kHeroFlashY});
  }

  if (now.boost > seen_.boost)
    add({kBonus, kBoostEarned, kRiseFrames, kRiseFrames, L::kPadX, kBonusRiseFromY});
  if (now.melange > seen_.melange)
    add({kBonus, kShuffleEarned, kRiseFrames, kRiseFrames, L::kPadX, kBonusRiseFromY});
}

void Layer::hints(const Seen& now) {
  if (now.screen != kFight) return;
  // The first fight's lessons, one at a time: spell, then strike, then take letters back.
  const bool fight = seen_.screen == kFight;
  if (hintStage_ == 1 && now.valid) hintStage_ = 2;
  if (hintStage_ == 2) {
    if (now.words > seen_.words && fight) {
      hintStage_ = 3;
      // Taught through: they never come back, even if this fight ends before the last shows.
      settings_.hintsDone = true;
      save();
    } else if (!now.valid) {
      hintStage_ = 1;
    }
  } else if (hintStage_ == 3 && fight) {
    // The last lesson is learnt by a letter taken back (the word shorter, neither played nor
    // shuffled away), or over once the next word is played.
    const bool takenBack = now.mot.size() < seen_.mot.size() &&
                           seen_.mot.compare(0, now.mot.size(), now.mot) == 0 &&
                           now.words == seen_.words && now.melange >= seen_.melange;
    if (takenBack || now.words > seen_.words) hintStage_ = 0;
  }
  if (hintStage_ == 1) add({kHint, kHintSpell, kHeld, kHeld, L::kWidth / 2, kHintY});
  if (hintStage_ == 2) add({kHint, kHintAttack, kHeld, kHeld, L::kWidth / 2, kHintY});
  // Taking back needs a word to take from: shown while the row holds two letters or more.
  if (hintStage_ == 3 && now.mot.size() >= 2)
    add({kHint, kHintTakeBack, kHeld, kHeld, L::kWidth / 2, kHintY});
  add({kScore, kScoreLabel + std::to_string(now.score), kHeld, kHeld, L::kWidth / 2, kScoreY});
}

void Layer::touchUp(const Game& g, DrawList& list) const {
  // The words played come in order, two to a row; in large print while their rows stay on the
  // screen.
  const bool large =
      settings_.largeTexts && std::count_if(list.items.begin(), list.items.end(), [](auto& d) {
                                return d.role == DrawRole::WordPlayed;
                              }) <= 2L * kLargeListRows;
  const double step = large ? kLargeListRowStep : kListRowStep;
  int entry = 0;
  for (DrawItem& d : list.items) {
    if (d.role != DrawRole::WordPlayed) continue;
    const int row = entry / 2;  // two to a row
    d.y = g.sy(L::kListFirstY + step * row);
    ++entry;
    // Shown as French writes it, in the font its letters as drawn allow.
    std::size_t letters = d.text.size();
    if (const std::string* spelled = settings_.accents ? spelled_.find(d.text) : nullptr) {
      letters = std::max(letters, drawnLetters(*spelled));
      d.text = boundedText(*spelled);
    }
    const auto pick = [&](const auto& fonts) {
      for (const ListFont& f : fonts) {
        if (static_cast<int>(letters) <= f.mostLetters) {
          d.font = f.font;
          return;
        }
      }
    };
    if (large) {
      pick(kLargeListFonts);
    } else {
      pick(kListFonts);
    }
  }

  shakeLock(g, list);
  const Effect* shaking = nullptr;
  for (const Effect& e : effects_)
    if (e.kind == kShake) shaking = &e;
  if (!shaking || reducedMotion_) return;
  // The letters' own positions never move.
  const double dx = swing(*shaking);
  const double k = g.sx(1);
  for (DrawItem& d : list.items)
    if (d.role == DrawRole::WordLetter) d.x += dx * k;
}

void Layer::overlay(const Game& g, DrawList& out) const {
  const bool fight = g.screenName() == kFight;
  // The quit prompt covers the fight: the layer keeps quiet under it, as the game's own
  // texts do.
  if (fight && seen_.pause == 1) return;
  const double kx = g.sx(1), ky = g.sy(1);
  const bool bestShows = std::any_of(effects_.begin(), effects_.end(),
                                     [](const Effect& e) { return e.kind == kBest; });
  for (const Effect& e : effects_) {
    const int age = e.framesLeft == kHeld ? 0 : e.frames - e.framesLeft;
    const double risen = reducedMotion_ ? e.y : e.y - kRisePerFrame * age;
    auto text = [&](const std::string& s, const char* usual, double y, Color ink) {
      out.text(s, font(usual), e.x * kx, y * ky, faded(ink, e), Align::Center, VAlign::Middle);
    };
    const double step = lineStep(kHintLineStep);
    if (e.kind == kRefused) {
      text(e.text, kFontMessage, e.y, kRefusedInk);
    } else if (e.kind == kDamage) {
      text(e.text, kFontDamage, risen, kDamageInk);
    } else if (e.kind == kHurt) {
      text(e.text, kFontDamage, risen, kHurtInk);
    } else if (e.kind == kFallen) {
      text(e.text, kFontMessage, risen, kDamageInk);
    } else if (e.kind == kBonus) {
      text(e.text, kFontMessage, e.y - kBonusRisePerFrame * age, kBonusInk);
    } else if (e.kind == kScore || e.kind == kSkip) {
      text(e.text, kFontScore, e.y, kScoreInk);
    } else if (e.kind == kLocked || e.kind == kReward || e.kind == kNoScores) {
      text(e.text, kFontMessage, e.y, e.kind == kReward ? kBonusInk : kHintInk);
    } else if (e.kind == kNotice) {
      const auto rows = wrapped(e.text, settings_.largeTexts ? kLargeLine : kNoticeLine);
      for (std::size_t i = 0; i < rows.size(); ++i)
        text(rows[i], kFontMessage, e.y + step * static_cast<double>(i), kHintInk);
    } else if (e.kind == kHint) {
      // The best word stands where the hints stand; the host's word takes their place.
      if (bestShows || !notice_.empty()) continue;
      const auto rows = settings_.largeTexts ? evenLines(e.text, kLargeLine) : lines(e.text);
      for (std::size_t i = 0; i < rows.size(); ++i)
        text(rows[i], kFontMessage, e.y + step * static_cast<double>(i), kHintInk);
    } else if (e.kind == kBest) {
      text(e.text, kFontScore, e.y, kBestInk);
    } else if (e.kind == kLongest || e.kind == kMissed) {
      drawChapterWords(g, e, out);
    } else if (e.kind == kFlash) {
      out.sprite(kFlashImage, e.x * kx, e.y * ky, kx, ky);
      out.items.back().alpha = 0.75 * e.framesLeft / e.frames;
    }
  }
}

void Layer::shakeLock(const Game& g, DrawList& list) const {
  const auto kind = g.kinds().find(names::kLockKind + std::string("2"));
  if (kind == g.kinds().end()) return;
  const double kx = g.sx(1), ky = g.sy(1);
  for (const Effect& e : effects_) {
    if (e.kind != kLockShake) continue;
    // The lock tapped, found in the picture where it stands; the entity stays put.
    for (DrawItem& d : list.items)
      if (d.type == DrawItem::Type::Sprite && d.image == kind->second.image &&
          std::abs(d.x - e.x * kx) < 0.5 && std::abs(d.y - e.y * ky) < 0.5)
        d.x += swing(e) * kx;
  }
}

DrawList Layer::picture(const Game& g) const {
  DrawList list = g.drawList();
  touchUp(g, list);
  overlay(g, list);
  return list;
}

}  // namespace tivlo::effects
