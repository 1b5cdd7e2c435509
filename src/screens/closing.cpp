/*
 * Builds the four closing screens and runs the advert reward on their panels. Entering a screen
 * may run entry code, which records monscore and, between chapters, opens the next one. From then
 * on the panel's step polls the advert port until it can reward the player, while overlay draws
 * the texts. The yes and no buttons placed here are kinds that registerChapters adds.
 */
#include "screens/closing.h"

#include <memory>

#include "runtime/game.h"
#include "screens/buttons.h"
#include "screens/chapters.h"
#include "screens/layout.h"
#include "screens/texts.h"
#include "state/bonus_file.h"
#include "state/game_state.h"
#include "state/names.h"

namespace tivlo {

namespace L = menulayout;

void AdvertPanel::create(Game&) { afficher = 0; }

void AdvertPanel::step(Game& g) {
  // Once afficher is 1 the first test ends the step, so the status is no longer polled.
  if (afficher != 0 || g.ads().status() != kAdReady) return;
  // Set before the reward, so that no later step of this panel can grant a second one.
  afficher = 1;
  // The reward is the player's whatever they then do with the advert, so it is saved first.
  // Adverts are not held to the cap of five that shuffles earned in a fight are, only to the
  // bound of every count.
  GameState& s = gs(g);
  s.melange = names::raisedCount(s.melange);
  writeBonusCount(g.files(), names::kShuffleKey, s.melange);
  g.ads().show();
}

void AdvertPanel::fields(Fields& f) const { f.add("afficher", afficher); }

void CongratulationsPanel::overlay(Game& g, DrawList& out) {
  out.text(texts::kCongratulations, names::kFontFelicitations, g.middleX(), g.sy(L::kPanelHeadingY),
           L::kHeading, Align::Center, VAlign::Middle);
  // line_ is a borrowed pointer, so the text given to the constructor must outlive the panel.
  out.text(line_, names::kFontNomChapitre, g.middleX(), g.sy(L::kPanelTextY), L::kInk,
           Align::Center, VAlign::Middle);
}

void Coupe::overlay(Game& g, DrawList& out) {
  out.text(texts::kCongratulations, names::kFontGameOver, g.middleX(), g.sy(L::kTrophyHeadingY),
           L::kHeading, Align::Center, VAlign::Middle);
  // The box spans 420 by 460 design units, which leaves 46 in height for each of ten rows.
  g.scores().drawInto(out, g.sx(L::kTableLeft), g.sy(L::kTableTop), g.sx(L::kTableRight),
                      g.sy(L::kTableBottom), names::kFontNomChapitre, L::kInk);
}

void TivloOver::overlay(Game& g, DrawList& out) {
  out.text(texts::kGameOver, names::kFontGameOver, g.middleX(), g.sy(L::kGameOverTextY),
           L::kHeading, Align::Center, VAlign::Middle);
}

void enterChapterScore(Game& g) { g.scores().add(names::kScoreName, gs(g).monscore); }

void registerClosing(Game& g) {
  // Both congratulation kinds share one class and picture; only the line under the heading
  // differs.
  g.addKind(KindDef{.name = "tivlocontinuer",
                    .make = [] { return std::make_unique<CongratulationsPanel>(texts::kGoOn); },
                    .image = "spr_panneau"});
  g.addKind(KindDef{.name = "tivlofin",
                    .make = [] { return std::make_unique<CongratulationsPanel>(texts::kGameWon); },
                    .image = "spr_panneau"});
  g.addLoneKind<Coupe>("coupe", "spr_coupe");
  g.addLoneKind<TivloOver>("tivloover", "spr_gameover");
  g.addLoneKind<BackToWelcome>(names::kRetourAcceuil, "spr_retour");

  g.addScreen({names::kRoomContinuer,
               L::kWidth,
               L::kHeight,
               {{names::kFondMenu, 0, 0},
                {"tivlocontinuer", L::kMiddleX, L::kPanelY},
                {names::kOuiContinuer, L::kOuiContinuerX, L::kGoOnButtonsY},
                {names::kNonContinuer, L::kNonContinuerX, L::kGoOnButtonsY}},
               [](Game& gg) {
                 // The score first, then the next chapter opens.
                 enterChapterScore(gg);
                 // chap still names the chapter just cleared, since the yes button raises it only
                 // when pressed: with chap at 3, chapter 4 is unlocked here.
                 unlockNextChapter(gg);
               }});
  g.addScreen({names::kRoomFin,
               L::kWidth,
               L::kHeight,
               {{names::kFondMenu, 0, 0},
                {"tivlofin", L::kMiddleX, L::kPanelY},
                {names::kRetourAcceuil, L::kMiddleX, L::kBackToWelcomeY}},
               enterChapterScore});
  // No entry code, so a lost game adds no score on this screen, and its panel is no AdvertPanel,
  // so it gives no reward.
  g.addScreen({names::kRoomOver,
               L::kWidth,
               L::kHeight,
               {{names::kFondMenu, 0, 0},
                {"tivloover", L::kMiddleX, L::kPanelY},
                {names::kRetourAcceuil, L::kMiddleX, L::kBackToWelcomeY}},
               {}});
  // Opening this screen adds no score, but coupe can still earn an advert reward.
  g.addScreen({names::kRoomScore,
               L::kWidth,
               L::kHeight,
               {{names::kFondMenu, 0, 0},
                {"coupe", L::kMiddleX, L::kTrophyY},
                {names::kRetourAcceuil, L::kMiddleX, L::kScoreBackY}},
               {}});
}

}  // namespace tivlo
