// Helpers for the combat tests: a harness on the combat screen with a small dictionary of its
// own, boxes dealt by hand, entity fields as the dump shows them, and stand-ins for the screens
// that the fight leads to when their own folder has not registered them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "combat/attack_pad.h"
#include "combat/hero.h"
#include "combat/monsters.h"
#include "runtime/game.h"
#include "sim/harness.h"
#include "sim/json.h"
#include "state/names.h"
#include "tray/letter_box.h"
#include "tray/letters.h"

namespace tivlo::combattest {

// One word of each length from 3 to 16 letters, all in data/dicto.ini.
inline const std::vector<std::string>& wordsByLength() {
  static const std::vector<std::string> words{
      "AMI",           "CHAT",           "CHIEN",           "ARGENT",          "ATTAQUE",
      "CHAPITRE",      "AVENTURES",      "MONSTRUEUX",      "ATTAQUERONT",     "DICTIONNAIRE",
      "RECONNAISSANT", "INCROYABLEMENT", "DESINFORMATIONS", "INCOMPREHENSIBLE"};
  return words;
}
inline const std::string& wordOfLength(int letters) {
  return wordsByLength().at(static_cast<std::size_t>(letters - 3));
}

inline std::filesystem::path combatDataDir() {
  return testDataDir().parent_path() / "combat" / "data";
}

inline void ensureScreen(Game& g, const std::string& name) {
  if (!g.screens().count(name)) g.addScreen({name, 640, 1136, {}, {}});
}

inline HarnessOptions combatOptions(std::uint64_t seed = 7) {
  HarnessOptions o;
  o.dataDir = combatDataDir();
  o.seed = seed;
  o.startScreen = "(none)";  // no such screen: nothing opens until the chapter is set
  return o;
}

// The harness, opened on the combat screen of a chapter.
class CombatHarness : public Harness {
 public:
  explicit CombatHarness(int chap = 1, const HarnessOptions& o = combatOptions()) : Harness(o) {
    for (const char* s : {"roomover", "roomcontinuer", "roomfin", "roomacceuil"})
      ensureScreen(game(), s);
    state().chap = chap;
    enter("roomcombat");
  }
  Hero& hero() { return dynamic_cast<Hero&>(entity("tivlorepos")); }
  Monster& monster() {
    auto* m = dynamic_cast<Monster*>(game().findFamily("monstre"));
    if (!m) throw std::runtime_error("no monster on " + game().screenName());
    return *m;
  }
  AttackPad& pad() { return dynamic_cast<AttackPad&>(entity("fondattack")); }
  LetterBox& box(int slot) {
    LetterBox* b = boxOfSlot(game(), slot);
    if (!b) throw std::runtime_error("no box " + std::to_string(slot));
    return *b;
  }
  // Deals by hand: slot i takes the i-th letter; the other boxes keep theirs.
  void setBoxes(const std::string& letters) {
    for (std::size_t i = 0; i < letters.size() && i < 16; ++i) {
      LetterBox& b = box(static_cast<int>(i) + 1);
      b.image = boxImage(letters[i]);
      b.dealtImage = b.image;
    }
  }
  // Puts the word on the boxes, spells it and taps the pad.
  void playWord(const std::string& word) {
    setBoxes(word);
    spell(word);
    click("fondattack");
  }
  // Frames until the hero's blow has landed and he is home again.
  int untilHeroBack(int most = 200) {
    for (int n = 1; n <= most; ++n) {
      frames(1);
      if (state().attack == 1) return n;
    }
    throw std::runtime_error("the hero never came back");
  }
  // A tap where nothing stands (right of the tray): a new press, and so a word check.
  void tapGround() {
    down(620, 700);
    frames(1);
    up();
    frames(1);
  }
  bool lampLit() { return entity("voyantboost").image == kLampOn; }
};

// A field of an entity as the dump shows it.
inline std::string field(const Entity& e, const std::string& name) {
  Fields f;
  e.fields(f);
  if (const FieldValue* v = f.find(name)) return jsonText(toJson(*v));
  throw std::runtime_error(e.name() + " reports no field " + name);
}

inline std::vector<DrawItem> textsOf(const Game& g, const std::string& font = {}) {
  std::vector<DrawItem> out;
  for (const DrawItem& d : g.drawList().items)
    if (d.type == DrawItem::Type::Text && (font.empty() || d.font == font)) out.push_back(d);
  return out;
}

inline int spritesOf(const Game& g, const std::string& image) {
  int n = 0;
  for (const DrawItem& d : g.drawList().items)
    n += (d.type == DrawItem::Type::Sprite && d.image == image) ? 1 : 0;
  return n;
}

// A bonus count as bonus.ini holds it now ("-" when the key is missing decodes as 0).
inline int savedCount(Harness& h, const char* key) {
  KeyValueFiles& f = h.game().files();
  f.open(names::kBonusFile);
  const int n = names::decodeCount(f.readText(names::kBonusSection, key, "-"));
  f.close();
  return n;
}

}  // namespace tivlo::combattest
