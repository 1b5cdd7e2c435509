/*
 * Lists the entities of the fight and prepares the game state for a new one. The create handlers
 * run first, among them the barrier's, which empties the word; the entry function then clears the
 * score and the list of words, loads the bonus counts, switches the music and deals the letters.
 * The deal comes last, when the tray places already exist.
 */
#include "combat/combat_screen.h"

#include "combat/layout.h"
#include "runtime/game.h"
#include "state/bonus_file.h"
#include "state/chapters.h"
#include "state/game_state.h"
#include "state/names.h"
#include "state/rules.h"
#include "state/sounds.h"
#include "tray/deal.h"

namespace tivlo {

namespace L = layout;

// An unknown chapter and a chapter row without a backdrop both give an empty string, on which the
// backdrop keeps its present image.
std::string backdropOf(int chap) {
  const ChapterRow* row = chapterRow(chap);
  return row && row->backdrop ? row->backdrop : std::string();
}

void Backdrop::create(Game& g) {
  const std::string b = backdropOf(gs(g).chap);
  if (!b.empty()) image = b;
}

void Barrier::create(Game& g) {
  GameState& s = gs(g);
  s.numero = 0;
  s.poscase = 0;
  s.mot.clear();
}

void Barrier::overlay(Game& g, DrawList& out) {
  if (gs(g).pause == 1) return;
  out.text("ATTAQUE", names::kFontAttack, g.middleX(), g.sy(L::kAttackLabelY), L::kLabelInk,
           Align::Center, VAlign::Middle);
  for (double column : {L::kListLeftX, L::kListRightX}) {
    out.text("MOTS TROUVES", names::kFontTitreMotTrouver, g.sx(column), g.sy(L::kListHeadY),
             L::kLabelInk, Align::Center, VAlign::Middle);
  }
}

void enterCombat(Game& g) {
  GameState& s = gs(g);
  s.melange = 0;
  s.boost = 0;
  // The single blank entry is index 0, which the list never shows, since the pad numbers words
  // from 1.
  s.tabmot.assign(1, std::string());
  s.nbrmottrouver = 0;
  s.monscore = 0;
  s.motniveau = 0;
  const std::string title = names::chapterTitle(s.chap);
  if (!title.empty()) s.nomchap = title;

  KeyValueFiles& f = g.files();
  // A fresh install starts with two of each bonus.
  if (!f.exists(names::kBonusFile)) writeBonusCounts(f, {2, 2});
  // Read after the defaults are written, so a fresh install and a returning player take the same
  // path, and the zeros set above are replaced.
  const BonusCounts kept = readBonusCounts(f);
  s.boost = kept.boost;
  s.melange = kept.shuffles;

  Audio& a = g.audio();
  a.stop(names::kSoundPrincipal);
  // One copy of the fight music: a copy still playing from an earlier fight plays on.
  if (!a.isPlaying(names::kSoundCombat)) {
    a.stop(names::kSoundCombat);
    a.play(names::kSoundCombat, true);
  }
  a.play(names::kSoundMelanger, false);

  dealLetters(g);
}

ScreenDef combatScreen() {
  ScreenDef s{names::kRoomCombat, L::kWidth, L::kHeight, {}, enterCombat};
  auto& e = s.entities;
  e.push_back({names::kBackCombat, 0, 0});
  e.push_back({names::kBarriere1, L::kWidth / 2, L::kAttackLabelY});
  for (int slot = 1; slot <= kTraySlots; ++slot)
    e.push_back({names::numberedKind(names::kCaseVid, slot), L::trayX(slot), L::trayY(slot)});
  e.push_back({names::kFondAttack, L::kPadX, L::kPadY});
  e.push_back({names::kNote, L::kNoteX, L::kNoteY});
  e.push_back({names::kBonusMelanger, L::kShuffleX, L::kShuffleY});
  e.push_back({names::kBonusForce, L::kBoostX, L::kBoostY});
  e.push_back({names::kVoyantBoost, L::kLampX, L::kLampY});
  e.push_back({names::kTivloRepos, L::kHeroHomeX, L::kGroundY});
  // Monster 1 is placed whatever the chapter; from chapter 2 on, its create handler replaces it
  // with that chapter's first monster.
  e.push_back({names::numberedKind(names::kMonstre, 1), L::kMonsterHomeX, L::kGroundY});
  e.push_back({names::kQuitter, L::kPromptX, L::kPromptY});
  e.push_back({names::kOui, L::kOuiX, L::kPromptButtonsY});
  e.push_back({names::kNon, L::kNonX, L::kPromptButtonsY});
  return s;
}

}  // namespace tivlo
