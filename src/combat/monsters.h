// The monsters monstre1 .. monstre50 (family "monstre"), five to a chapter: one class and the
// chapter table (state/chapters.h). A blow tilts the monster back and takes life by the
// attacking word's length; upright again, it runs left at the hero, strikes him and jumps back
// home; without life it falls when its tilt ends and the next monster takes its place.
#pragma once

#include <array>
#include <string>

#include "runtime/entity.h"
#include "state/chapters.h"

namespace tivlo {

class Game;

inline constexpr double kTiltedMonster = -75;  // degrees: leaning back after a blow
inline constexpr int kMonsterTilt = 40;        // frames a blow keeps it tilted

// Row k - 1 is monstre k: the chapter table's monsters, chapter after chapter.
inline constexpr std::array<MonsterRow, kMonsterCount> kMonsters = [] {
  std::array<MonsterRow, kMonsterCount> all{};
  for (int k = 1; k <= kMonsterCount; ++k) all[static_cast<std::size_t>(k - 1)] = monsterRow(k);
  return all;
}();

std::string monsterKind(int number);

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
