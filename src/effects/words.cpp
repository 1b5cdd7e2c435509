// The layer's share of the words: the words played learnt in their spellings, the best word
// of the deal a word was played from, and the chapter's words on its closing screens.
#include <algorithm>
#include <string>

#include "combat/layout.h"
#include "effects/effects.h"
#include "runtime/game.h"
#include "state/game_state.h"
#include "state/names.h"

namespace tivlo::effects {

namespace L = layout;

namespace {

// Design units. The best word stands in the sky where the hints stand, high above the fighters'
// heads where the blows' numbers and "Vaincu !" rise, clear of a monster tilted back by the
// blow; a hint that comes meanwhile (the next word of a first fight) waits for it to go. The
// chapter's words stand in the sky above the closing panel.
constexpr double kBestY = 186;
constexpr double kChapterLabelY[] = {196, 312};  // longest played, longest missed
constexpr double kChapterWordDY = 42;            // from a label down to its word

constexpr Color kLabelInk{255, 240, 200, 255};
constexpr Color kWordInk{255, 255, 255, 255};

// The screens that close a fight: the chapter cleared, the game won, the game lost.
bool closing(const std::string& screen) {
  return screen == names::kRoomContinuer || screen == names::kRoomFin || screen == names::kRoomOver;
}

}  // namespace

void Layer::toggle(Switch which) {
  bool& on = which == Switch::Accents        ? settings_.accents
             : which == Switch::BestWord     ? settings_.bestWord
             : which == Switch::ChapterWords ? settings_.chapterWords
                                             : settings_.largeTexts;
  on = !on;
  save();
  if (!settings_.bestWord) {
    dropKind(kBest);
    pendingBest_.clear();
  }
  if (!settings_.chapterWords) {
    dropKind(kLongest);
    dropKind(kMissed);
  }
}

std::string Layer::shown(const std::string& word) const {
  const std::string* spelled = settings_.accents ? spelled_.find(word) : nullptr;
  return spelled ? *spelled : word;
}

void Layer::buildFinder(const Game& g) {
  // A step a frame, on every screen but the story's, whose pictures come first; the common
  // words once the dictionary's finder is built.
  if (!(settings_.bestWord || settings_.chapterWords) || g.screenName() == names::kRoomIntro)
    return;
  if (finder_.step(files_, names::kDictFile)) common_.step(files_);
}

void Layer::learnWordsPlayed(const Game& g) {
  const GameState& st = gs(g);
  for (std::size_t i = 1; i < st.tabmot.size(); ++i)
    if (!st.tabmot[i].empty()) spelled_.learn(files_, names::kDictFile, st.tabmot[i]);
}

std::string Layer::judgeDeal(const std::string& played, const std::string& deal) {
  if (!(settings_.bestWord || settings_.chapterWords)) return {};
  finder_.finish(files_, names::kDictFile);
  common_.finish(files_);
  const DealVerdict v = verdict(played, finder_.best(deal), common_.best(deal));
  chapter_.played(played, v.named);
  // Learnt for whichever shows it: the blow's message or the chapter's missed word.
  if (!v.named.empty()) spelled_.learn(files_, names::kDictFile, v.named);
  if (!settings_.bestWord || played.empty()) return {};
  if (v.praised) return kLongestPraise;
  if (!v.named.empty()) return kThereWas + shown(v.named);
  return {};
}

void Layer::watchWords(const Game& g, const Seen& now) {
  if (now.words != seen_.words) learnWordsPlayed(g);
  if (now.words > seen_.words) {
    // A word was played on this frame, from the letters dealt before it.
    const GameState& st = gs(g);
    const auto at = static_cast<std::size_t>(st.nbrmottrouver);
    pendingBest_ = judgeDeal(at < st.tabmot.size() ? st.tabmot[at] : std::string(), seen_.deal);
  } else if (now.melange < seen_.melange) {
    // The shuffle threw the letters away: the deal counts for the chapter all the same.
    judgeDeal({}, seen_.deal);
  }
  if (!pendingBest_.empty() && seen_.attack == 0 && now.attack == 1) {
    // The blow has landed.
    dropKind(kBest);
    add({kBest, pendingBest_, kBestFrames, kBestFrames, L::kWidth / 2, kBestY});
    pendingBest_.clear();
  }
}

void Layer::chapterWordsShown(const Game& g) {
  if (!settings_.chapterWords || !closing(g.screenName())) return;
  if (!chapter_.longestPlayed.empty())
    add({kLongest, shown(chapter_.longestPlayed), kHeld, kHeld, L::kWidth / 2, kChapterLabelY[0]});
  if (!chapter_.longestMissed.empty())
    add({kMissed, shown(chapter_.longestMissed), kHeld, kHeld, L::kWidth / 2, kChapterLabelY[1]});
}

void Layer::drawChapterWords(const Game& g, const Effect& e, DrawList& out) const {
  const double kx = g.sx(1), ky = g.sy(1);
  const char* label = e.kind == kLongest ? kLongestLabel : kMissedLabel;
  out.text(label, font(kFontScore), e.x * kx, e.y * ky, kLabelInk, Align::Center, VAlign::Middle);
  out.text(e.text, font(kFontMessage), e.x * kx, (e.y + lineStep(kChapterWordDY)) * ky, kWordInk,
           Align::Center, VAlign::Middle);
}

}  // namespace tivlo::effects
