#include "screens/closing.h"

#include <memory>

#include "runtime/game.h"
#include "screens/buttons.h"
#include "screens/chapters.h"
#include "screens/layout.h"
#include "screens/texts.h"
#include "state/game_state.h"
#include "state/names.h"

namespace tivlo {

namespace L = menulayout;

void AdvertPanel::create(Game&) { afficher = 0; }

void AdvertPanel::step(Game& g) {
  if (afficher != 0 || g.ads().status() != kAdReady) return;
  afficher = 1;
  // The reward is the player's whatever they then do with the advert, so it is saved first.
  // Adverts are not held to the cap of five that shuffles earned in a fight are, only to the
  // bound of every count.
  GameState& s = gs(g);
  s.melange = names::raisedCount(s.melange);
  KeyValueFiles& f = g.files();
  f.open(names::kBonusFile);
  f.writeText(names::kBonusSection, names::kShuffleKey, names::encodeCount(s.melange));
  f.close();
  g.ads().show();
}

void AdvertPanel::fields(Fields& f) const { f.add("afficher", afficher); }

void CongratulationsPanel::overlay(Game& g, DrawList& out) {
  out.text(texts::kCongratulations, "fontfelicitations", g.middleX(), g.sy(L::kPanelHeadingY),
           L::kHeading, Align::Center, VAlign::Middle);
  out.text(line_, "fontnomchapitre", g.middleX(), g.sy(L::kPanelTextY), L::kInk, Align::Center,
           VAlign::Middle);
}

void Coupe::overlay(Game& g, DrawList& out) {
  out.text(texts::kCongratulations, "fontgameover", g.middleX(), g.sy(L::kTrophyHeadingY),
           L::kHeading, Align::Center, VAlign::Middle);
  g.scores().drawInto(out, g.sx(L::kTableLeft), g.sy(L::kTableTop), g.sx(L::kTableRight),
                      g.sy(L::kTableBottom), "fontnomchapitre", L::kInk);
}

void TivloOver::overlay(Game& g, DrawList& out) {
  out.text(texts::kGameOver, "fontgameover", g.middleX(), g.sy(L::kGameOverTextY), L::kHeading,
           Align::Center, VAlign::Middle);
}

void enterChapterScore(Game& g) { g.scores().add(names::kScoreName, gs(g).monscore); }

void registerClosing(Game& g) {
  g.addKind(KindDef{"tivlocontinuer", "tivlocontinuer",
                    [] { return std::make_unique<CongratulationsPanel>(texts::kGoOn); },
                    "spr_panneau"});
  g.addKind(KindDef{"tivlofin", "tivlofin",
                    [] { return std::make_unique<CongratulationsPanel>(texts::kGameWon); },
                    "spr_panneau"});
  g.addKind<Coupe>("coupe", "coupe", "spr_coupe");
  g.addKind<TivloOver>("tivloover", "tivloover", "spr_gameover");
  g.addKind<BackToWelcome>("retouracceuil", "retouracceuil", "spr_retour");

  g.addScreen({"roomcontinuer",
               L::kWidth,
               L::kHeight,
               {{"fondmenu", 0, 0},
                {"tivlocontinuer", L::kMiddleX, L::kPanelY},
                {"ouicontinuer", L::kOuiContinuerX, L::kGoOnButtonsY},
                {"noncontinuer", L::kNonContinuerX, L::kGoOnButtonsY}},
               [](Game& gg) {
                 // The score first, then the next chapter opens.
                 enterChapterScore(gg);
                 unlockNextChapter(gg);
               }});
  g.addScreen({"roomfin",
               L::kWidth,
               L::kHeight,
               {{"fondmenu", 0, 0},
                {"tivlofin", L::kMiddleX, L::kPanelY},
                {"retouracceuil", L::kMiddleX, L::kBackToWelcomeY}},
               enterChapterScore});
  g.addScreen({"roomover",
               L::kWidth,
               L::kHeight,
               {{"fondmenu", 0, 0},
                {"tivloover", L::kMiddleX, L::kPanelY},
                {"retouracceuil", L::kMiddleX, L::kBackToWelcomeY}},
               {}});
  g.addScreen({"roomscore",
               L::kWidth,
               L::kHeight,
               {{"fondmenu", 0, 0},
                {"coupe", L::kMiddleX, L::kTrophyY},
                {"retouracceuil", L::kMiddleX, L::kScoreBackY}},
               {}});
}

}  // namespace tivlo
