// The one record of game-wide variables. It lives in the Game; handlers reach it with gs(game).
#pragma once

#include <string>
#include <vector>

#include "runtime/game.h"

namespace tivlo {

struct GameState {
  int chap = 1;            // chapter being played, or last chosen (1..kChapterCount)
  std::string nomchap;     // the chapter's title: "Chapitre 01" ...
  std::string mot;         // the word being formed
  int numero = 0;          // letters in the word
  int poscase = 0;         // slot of the box tapped last
  int son = 0;             // kWordChanged from a tap that changes the word to its next check
  int pause = 0;           // 1 while the quit prompt shows
  int attack = 1;          // 1: an attack may be launched
  int tivlo_attack = 1;    // length of the latest attack's word
  int motniveau = 0;       // words played against the monster on screen
  int melange = 0;         // shuffle bonuses held
  int boost = 0;           // boost bonuses held
  long long monscore = 0;  // score of the chapter being played
  int nbrmottrouver = 0;   // words played since the combat screen opened
  std::vector<std::string> tabmot{""};  // index 0 holds nothing; words from index 1
};

// The values of son.
inline constexpr int kWordChecked = 0;
inline constexpr int kWordChanged = 3;

inline GameState& gs(Game& g) { return g.state<GameState>(); }
inline const GameState& gs(const Game& g) { return g.state<GameState>(); }

// Every field by its name, as typed values (for the simulator's dump and the state report).
std::vector<std::pair<std::string, FieldValue>> stateFields(const GameState& s);
// Sets a field from text; false when the name is unknown or a number lies outside the field's
// range.
bool setStateField(GameState& s, const std::string& name, const std::string& value);

}  // namespace tivlo
