// The fifty monsters monstre1 .. monstre50 (family "monstre"), five to a chapter: one class
// and a table. A blow tilts the monster back and takes life by the attacking word's length;
// upright again, it runs left at the hero, strikes him and jumps back home; without life it
// falls when its tilt ends and the next monster takes its place.
#pragma once

#include <array>
#include <string>

#include "runtime/entity.h"

namespace tivlo {

class Game;

inline constexpr int kMonsterCount = 50;
inline constexpr double kTiltedMonster = -75;  // degrees: leaning back after a blow
inline constexpr int kMonsterTilt = 40;         // frames a blow keeps it tilted

struct MonsterRow {
  double life;          // starting life
  double factor;        // damage per blow: factor x L / divisor, left to right
  double divisor;
  double heroLifeAfter;  // the hero's life once this monster has fallen
  const char* after;    // the screen its fall leads to, or nullptr: the next monster comes
  constexpr double damage(int letters) const { return factor * letters / divisor; }
};

// Row k - 1 is monstre k.
extern const std::array<MonsterRow, kMonsterCount> kMonsters;

std::string monsterKind(int number);
// The first monster of a chapter: 5 (c - 1) + 1.
constexpr int firstMonsterOf(int chap) { return 5 * (chap - 1) + 1; }

class Monster : public Entity {
 public:
  explicit Monster(int number) : number_(number) {}
  // Full life, upright and waiting; monstre1 then turns into the chapter's first monster.
  void create(Game& g) override;
  // Tilt, fall and advance, in that order.
  void step(Game& g) override;
  void contact(Game& g, Entity& other) override;
  void overlay(Game& g, DrawList& out) override;
  bool takesContacts() const override { return true; }
  void fields(Fields& f) const override;

  int number() const { return number_; }
  const MonsterRow& row() const { return kMonsters[static_cast<std::size_t>(number_ - 1)]; }

  double vie = 0;
  int tempsredresse = 30;
  double vitesse = 7;  // design units a frame
  int statut = 1;      // 0 from its fall
  int attack = 0;      // 1: runs at the hero once upright

 private:
  void fall(Game& g);
  int number_;
};

}  // namespace tivlo
