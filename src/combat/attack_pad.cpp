/*
 * Turns the letters collected in GameState::mot into an attack. A new press makes the step handler
 * look the word up and keep the verdict in the pad's image and in GameState::son; the press
 * handler reads both, and GameState::attack, before it spends the word. Spending it gives the hero
 * an attack image, which sets him running, and stores the length that the monster's contact
 * handler later turns into damage. The word is then emptied and new letters are dealt, while
 * attack stays 0 until the hero's blow lands.
 */
#include "combat/attack_pad.h"

#include <string>

#include "combat/attack.h"
#include "combat/layout.h"
#include "runtime/game.h"
#include "state/bonus_file.h"
#include "state/game_state.h"
#include "state/names.h"
#include "state/sounds.h"
#include "tray/deal.h"
#include "tray/word_check.h"
#include "tray/word_letter.h"

namespace tivlo {

namespace L = layout;

void saveBonusCount(Game& g, const char* key, int count) { writeBonusCount(g.files(), key, count); }

void AttackPad::create(Game& g) {
  GameState& s = gs(g);
  s.pause = 0;
  s.attack = 1;
  s.son = kWordChecked;
  montempsads = kAdvertDelay;
  load = 0;
  g.ads().init(g.adUnit);
  const std::string title = names::chapterTitle(s.chap);
  if (!title.empty()) s.nomchap = title;
}

void AttackPad::step(Game& g) {
  montempsads -= 1;
  // The countdown runs on below zero, so load is what keeps this to one request per opening of the
  // screen.
  if (montempsads <= 0 && load == 0) {
    g.ads().requestLoad();
    load = 1;
  }
  checkWord(g);
}

void AttackPad::checkWord(Game& g) {
  if (!g.newPress()) return;
  GameState& s = gs(g);
  Entity* note = g.find(names::kNote);
  if (lookUpWord(g.files(), s.mot)) {
    image = kPadActive;
    if (note) note->visible = true;
    // son leaves the changed state only when a lookup succeeds, so the sound greets a new valid
    // word once and later presses on the same word stay silent.
    if (s.son == kWordChanged) g.audio().play(names::kBonMot, false);
    s.son = kWordChecked;
  } else {
    image = kPadInactive;
    if (note) note->visible = false;
  }
}

bool AttackPad::readyToPlay(Game& g) const {
  const GameState& s = gs(g);
  return image == kPadActive && s.son == kWordChecked && s.mot.size() >= kShortestWord;
}

void AttackPad::press(Game& g) {
  GameState& s = gs(g);
  // Only the word that the last check found valid, unchanged since, is played: a letter slid
  // on after the check, or a word already spent by a held press, is refused. A held press still
  // attacks with a checked word as soon as the hero is back.
  if (!readyToPlay(g) || s.attack == 0) return;

  bool boosted = false;
  if (Entity* lamp = g.find(names::kVoyantBoost); lamp && lamp->image == kLampOn) {
    boosted = true;
    // The boost was already deducted when the lamp was lit, so the attack only puts the lamp out.
    lamp->image = kLampOff;
  }
  s.attack = 0;
  const int letters = static_cast<int>(s.mot.size());
  const char* heroImage = attackImage(letters, boosted);

  // The monster's create handler sets motniveau back to 0, so 1 here means the first word played
  // against this monster. A nine-letter first word earns a boost; a nine-letter second or later
  // word earns a shuffle.
  s.motniveau += 1;
  if (letters >= kAwardLetters && s.motniveau == 1) {
    s.boost = names::raisedCount(s.boost);
    if (s.boost >= kAwardCap) s.boost = kAwardCap;
    saveBonusCount(g, names::kBoostKey, s.boost);
  }
  if (letters >= kAwardLetters && s.motniveau != 1) {
    s.melange = names::raisedCount(s.melange);
    if (s.melange >= kAwardCap) s.melange = kAwardCap;
    saveBonusCount(g, names::kShuffleKey, s.melange);
  }
  s.monscore += attackScore(letters, boosted);

  s.tivlo_attack = letters;
  if (Entity* hero = g.find(names::kTivloRepos)) hero->image = heroImage;

  s.nbrmottrouver += 1;
  // Entry 0 stays blank because words are numbered from 1: the first word makes the size 2 and
  // lands at index 1.
  s.tabmot.resize(static_cast<std::size_t>(s.nbrmottrouver) + 1);
  s.tabmot[static_cast<std::size_t>(s.nbrmottrouver)] = s.mot;

  s.numero = 0;
  s.mot.clear();
  clearWordLetters(g);
  dealLetters(g);
}

void AttackPad::key(Game& g, int code) {
  if (code != kBackKey) return;
  GameState& s = gs(g);
  if (s.pause == 0) s.pause = 1;
}

void AttackPad::overlay(Game& g, DrawList& out) {
  const GameState& s = gs(g);
  if (s.pause == 1) return;
  if (Entity* note = g.find(names::kNote); note && note->visible) {
    out.text(ratingText(static_cast<int>(s.mot.size())), names::kFontNote, g.sx(L::kRatingX),
             g.sy(L::kRatingY), L::kRatingInk, Align::Center, VAlign::Middle);
  }
  out.text(s.nomchap, names::kFontNomChapitre, g.middleX(), g.sy(L::kTitleY), L::kLabelInk,
           Align::Center, VAlign::Middle);
  // Odd entries on the left, even on the right, two to a row, as long as the chapter runs.
  for (int i = 1; i <= s.nbrmottrouver && static_cast<std::size_t>(i) < s.tabmot.size(); ++i) {
    const double column = (i % 2 == 1) ? L::kListLeftX : L::kListRightX;
    out.text(s.tabmot[static_cast<std::size_t>(i)], names::kFontMotTrouver, g.sx(column),
             g.sy(L::listRowY((i - 1) / 2)), L::kListInk, Align::Center, VAlign::Top);
    // The role goes on the item that the text call just above has appended, so nothing may be
    // drawn between the two.
    out.items.back().role = DrawRole::WordPlayed;
  }
}

void AttackPad::fields(Fields& f) const {
  f.add("montempsads", montempsads);
  f.add("load", load);
}

}  // namespace tivlo
