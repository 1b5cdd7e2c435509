// The layer off the fight: a locked chapter says which chapter opens it and its lock shakes, an
// advert's shuffle is said once the advert has gone, the closing screens keep the fight's score
// in view, the empty high-score table says so, and a returning player learns that a tap skips
// the story.
#include <string>

#include "effects/effects.h"
#include "runtime/game.h"
#include "screens/layout.h"
#include "state/chapters.h"
#include "state/game_state.h"
#include "state/names.h"

namespace tivlo::effects {

namespace M = menulayout;

namespace {

// Design units. The refusal between the game's title and the first row of buttons; the reward
// in the sky over the closing panel (over the trophy's on the score screen), the score above
// the chapter's words; the empty table's line in the middle of the table; the story's skip
// where its continue button comes.
constexpr double kLockedY = 322;
constexpr double kRewardY = 420;
constexpr double kRewardOnScoresY = 90;
constexpr double kClosingScoreY = 120;
constexpr double kNoScoresY = (M::kTableTop + M::kTableBottom) / 2;
constexpr double kSkipY = M::kContinueY;
constexpr int kRewardFrames = 75;

bool closing(const std::string& screen) {
  return screen == names::kRoomContinuer || screen == names::kRoomFin || screen == names::kRoomOver;
}

bool rewards(const std::string& screen) {
  return screen == names::kRoomContinuer || screen == names::kRoomFin ||
         screen == names::kRoomScore;
}

std::string lockName(int chapter) { return names::numberedKind(names::kLockKind, chapter); }

bool under(const Game& g, const Entity* e) {
  if (!e) return false;
  const auto box = g.extent(*e);
  return box && box->contains(g.pointerX(), g.pointerY());
}

}  // namespace

std::string finishFirst(int chapter) {
  return "Terminez le chapitre " + std::to_string(chapter) + " d'abord";
}

void Layer::watchScreens(const Game& g, const Seen& now) {
  if (now.screen == names::kRoomChapritre && g.newPress()) {
    for (int c = 2; c <= kChapterCount; ++c) {
      const Entity* lock = g.find(lockName(c));
      if (!lock || !lock->visible) continue;
      if (!under(g, lock) && !under(g, g.find(names::numberedKind(names::kBoutonChap, c))))
        continue;
      // The chapter to finish: the last open one before it, which opens the next in turn.
      int open = c - 1;
      while (open > 1) {
        const Entity* l = g.find(lockName(open));
        if (l && !l->visible) break;
        --open;
      }
      dropKind(kLocked);
      dropKind(kLockShake);
      add({kLocked, finishFirst(open), kLockedFrames, kLockedFrames, M::kMiddleX, kLockedY});
      add({kLockShake, "", kShakeFrames, kShakeFrames, lock->x / g.sx(1), lock->y / g.sy(1)});
      break;
    }
  }
  if (rewards(now.screen) && now.melange > seen_.melange) {
    // The advert's card held the game's frames: this shows as soon as it has gone.
    dropKind(kReward);
    add({kReward, kShuffleEarned, kRewardFrames, kRewardFrames, M::kMiddleX,
         now.screen == names::kRoomScore ? kRewardOnScoresY : kRewardY});
  }
}

void Layer::screenNotes(const Game& g) {
  const std::string& screen = g.screenName();
  if (closing(screen)) {
    add({kScore, kScoreLabel + std::to_string(gs(g).monscore), kHeld, kHeld, M::kMiddleX,
         kClosingScoreY});
  } else if (screen == names::kRoomScore && g.ports().scores->entries().empty()) {
    add({kNoScores, kNoScoresYet, kHeld, kHeld, M::kMiddleX, kNoScoresY});
  } else if (screen == names::kRoomIntro && returning_) {
    const Entity* go = g.find(names::kContinuerAcc);
    if (go && !go->visible) add({kSkip, kSkipStory, kHeld, kHeld, M::kMiddleX, kSkipY});
  }
}

}  // namespace tivlo::effects
