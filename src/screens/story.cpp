/*
 * Builds the introduction screen, whose entities run independently of one another. Drifter
 * supplies the rightward movement, which the thought bubble uses as it is and TivloAcc extends
 * with the music and the timed text. The text and the button each count their own frames, so a
 * change to one delay has to be matched by hand in the other.
 */
#include "screens/story.h"

#include <cstddef>

#include "runtime/game.h"
#include "runtime/numbers.h"
#include "screens/layout.h"
#include "screens/texts.h"
#include "state/names.h"

namespace tivlo {

namespace L = menulayout;

void Drifter::create(Game&) {
  vite = kFast;
  posinit = x;
}

void Drifter::step(Game& g) {
  x += vite;
  // The test follows the move, so the frame that crosses the distance still takes the fast step.
  if (approxGe(x, posinit + g.sx(L::kDriftDistance))) vite = kSlow;
}

void Drifter::fields(Fields& f) const {
  f.add("vite", vite);
  f.add("posinit", posinit);
}

void TivloAcc::create(Game& g) {
  Drifter::create(g);
  tempsaffiche = 0;
  g.audio().play(names::kSoundPrincipal, true);
}

void TivloAcc::step(Game& g) {
  ++tempsaffiche;
  Drifter::step(g);
}

void TivloAcc::overlay(Game& g, DrawList& out) {
  // The lines stand at fixed places; they do not follow Tivlo's drift.
  for (std::size_t k = 1; k <= texts::kStory.size(); ++k) {
    // Line k waits for 110 * k frames: the first shows at 110, the fifth at 550, 20 before the
    // button. Later lines wait longer still, so the loop can stop here.
    if (tempsaffiche < kStoryLineFrames * static_cast<int>(k)) break;
    const double lineY = L::kStoryFirstY + static_cast<double>(k - 1) * L::kStoryStep;
    out.text(texts::kStory[k - 1], names::kFontAcc, g.middleX(), g.sy(lineY), L::kInk,
             Align::Center, VAlign::Middle);
  }
}

void TivloAcc::fields(Fields& f) const {
  Drifter::fields(f);
  f.add("tempsaffiche", tempsaffiche);
}

void Nuage::step(Game& g) {
  x -= kStep;
  if (approxLe(x, 0)) x = g.overlayWidth();
}

void ContinueAcc::create(Game&) {
  temsvis = 0;
  visible = false;
}

void ContinueAcc::step(Game&) {
  ++temsvis;
  if (temsvis >= kContinueFrames) visible = true;
}

void ContinueAcc::fields(Fields& f) const { f.add("temsvis", temsvis); }

void registerStory(Game& g) {
  g.addLoneKind<TivloAcc>("tivloacc", "spr_tivloacc");
  g.addLoneKind<Nuage>("nuage", "spr_nuage");
  g.addLoneKind<BullePenser>("bullepenser", "spr_bullepenser");
  g.addLoneKind<ContinueAcc>(names::kContinuerAcc, "spr_continuer");
  // The backdrop's kind is added by registerScreens before it calls this function.
  g.addScreen({names::kRoomIntro,
               L::kWidth,
               L::kHeight,
               {{names::kFondMenu, 0, 0},
                {"nuage", L::kCloudX, L::kCloudY},
                {"bullepenser", L::kBubbleX, L::kBubbleY},
                {"tivloacc", L::kTivloX, L::kTivloY},
                {names::kContinuerAcc, L::kContinueX, L::kContinueY}},
               {}});
}

}  // namespace tivlo
