#include "state/game_state.h"

#include <optional>

#include "runtime/entity.h"
#include "runtime/whole_number.h"
#include "state/chapters.h"
#include "state/names.h"
#include "state/rules.h"

namespace tivlo {

std::vector<std::pair<std::string, FieldValue>> stateFields(const GameState& s) {
  Fields f;
  f.add("chap", s.chap);
  f.add("nomchap", s.nomchap);
  f.add("mot", s.mot);
  f.add("numero", s.numero);
  f.add("poscase", s.poscase);
  f.add("son", s.son);
  f.add("pause", s.pause);
  f.add("attack", s.attack);
  f.add("tivlo_attack", s.tivlo_attack);
  f.add("motniveau", s.motniveau);
  f.add("melange", s.melange);
  f.add("boost", s.boost);
  f.add("monscore", static_cast<double>(s.monscore));
  f.add("nbrmottrouver", s.nbrmottrouver);
  // The words from entry 1 on (entry 0 is unused).
  f.add("tabmot",
        std::vector<std::string>(s.tabmot.begin() + (s.tabmot.empty() ? 0 : 1), s.tabmot.end()));
  return f.items();
}

namespace {
// A value for a field, refused outside the field's range: the game's own arithmetic is only
// sound within it (a score set near the largest number would overflow at the next attack).
template <class T>
bool parseNumber(const std::string& v, T& out, T lo, T hi) {
  const std::optional<T> value = parseWhole<T>(v, lo, hi);
  if (value) out = *value;
  return value.has_value();
}

// Far beyond what any run reaches, and far from overflow.
constexpr int kCountMax = names::kCountMax;
constexpr long long kScoreMax = 1'000'000'000'000;
// The words a chapter can list; tabmot grows to match.
constexpr int kWordsMax = 10'000;
}  // namespace

bool setStateField(GameState& s, const std::string& name, const std::string& value) {
  if (name == "chap") return parseNumber(value, s.chap, 1, kChapterCount);
  if (name == "nomchap") return s.nomchap = value, true;
  if (name == "mot") return s.mot = value, true;
  if (name == "numero") return parseNumber(value, s.numero, 0, kTraySlots);
  if (name == "poscase") return parseNumber(value, s.poscase, 0, kTraySlots);
  if (name == "son")
    return (value == "0" || value == "3") && parseNumber(value, s.son, kWordChecked, kWordChanged);
  if (name == "pause") return parseNumber(value, s.pause, 0, 1);
  if (name == "attack") return parseNumber(value, s.attack, 0, 1);
  if (name == "tivlo_attack")
    return parseNumber(value, s.tivlo_attack, 0, static_cast<int>(kLongestWord));
  if (name == "motniveau") return parseNumber(value, s.motniveau, 0, kCountMax);
  if (name == "melange") return parseNumber(value, s.melange, 0, kCountMax);
  if (name == "boost") return parseNumber(value, s.boost, 0, 5);
  if (name == "monscore") return parseNumber(value, s.monscore, 0LL, kScoreMax);
  if (name == "nbrmottrouver") {
    if (!parseNumber(value, s.nbrmottrouver, 0, kWordsMax)) return false;
    // The list holds as many words as the count says.
    s.tabmot.resize(static_cast<std::size_t>(s.nbrmottrouver) + 1);
    return true;
  }
  return false;
}

}  // namespace tivlo
