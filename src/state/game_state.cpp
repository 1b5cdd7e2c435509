#include "state/game_state.h"

#include <charconv>

#include "runtime/entity.h"

namespace tivlo {

std::vector<std::pair<std::string, std::string>> stateFields(const GameState& s) {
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
  std::string list = "[";
  for (std::size_t i = 1; i < s.tabmot.size(); ++i) {
    Fields one;
    one.add("", s.tabmot[i]);
    list += (i > 1 ? "," : "") + one.items()[0].second;
  }
  list += "]";
  auto items = f.items();
  items.emplace_back("tabmot", list);
  return items;
}

namespace {
template <class T>
bool parseNumber(const std::string& v, T& out) {
  T tmp{};
  auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), tmp);
  if (ec != std::errc() || p != v.data() + v.size()) return false;
  out = tmp;
  return true;
}
}  // namespace

bool setStateField(GameState& s, const std::string& name, const std::string& value) {
  if (name == "chap") return parseNumber(value, s.chap);
  if (name == "nomchap") return s.nomchap = value, true;
  if (name == "mot") return s.mot = value, true;
  if (name == "numero") return parseNumber(value, s.numero);
  if (name == "poscase") return parseNumber(value, s.poscase);
  if (name == "son") return parseNumber(value, s.son);
  if (name == "pause") return parseNumber(value, s.pause);
  if (name == "attack") return parseNumber(value, s.attack);
  if (name == "tivlo_attack") return parseNumber(value, s.tivlo_attack);
  if (name == "motniveau") return parseNumber(value, s.motniveau);
  if (name == "melange") return parseNumber(value, s.melange);
  if (name == "boost") return parseNumber(value, s.boost);
  if (name == "monscore") return parseNumber(value, s.monscore);
  if (name == "nbrmottrouver") return parseNumber(value, s.nbrmottrouver);
  return false;
}

}  // namespace tivlo
