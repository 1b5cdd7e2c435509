// Small helpers for the screen tests: an entity's reported fields, the texts of a frame and
// the saved files' keys.
#pragma once

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/game.h"
#include "sim/harness.h"
#include "sim/json.h"

namespace tivlo::screentest {

// A field as the entity reports it for the dump (JSON text).
inline std::string field(const Entity& e, const std::string& name) {
  Fields f;
  e.fields(f);
  if (const FieldValue* v = f.find(name)) return jsonText(toJson(*v));
  throw std::runtime_error(e.name() + " reports no field " + name);
}
inline double number(const Entity& e, const std::string& name) {
  Fields f;
  e.fields(f);
  const FieldValue* v = f.find(name);
  if (!v || !v->isNumber()) throw std::runtime_error(e.name() + " reports no number " + name);
  return v->number();
}

// The text items drawn in the last frame, in drawing order; only those of one font when given.
inline std::vector<DrawItem> textsOf(const Game& g, const std::string& font = {}) {
  std::vector<DrawItem> out;
  for (const DrawItem& d : g.drawList().items)
    if (d.type == DrawItem::Type::Text && (font.empty() || d.font == font)) out.push_back(d);
  return out;
}

// Writes values under keys of one section of a saved file, through the game's file service.
inline void writeKeys(Game& g, const char* file, const char* section,
                      const std::vector<std::pair<std::string, std::string>>& keys) {
  KeyValueFiles& f = g.files();
  f.open(file);
  for (auto& [k, v] : keys) f.writeText(section, k, v);
  f.close();
}

inline std::string readKey(Game& g, const char* file, const char* section, const std::string& key,
                           const char* fallback = "(missing)") {
  KeyValueFiles& f = g.files();
  f.open(file);
  std::string v = f.readText(section, key, fallback);
  f.close();
  return v;
}

}  // namespace tivlo::screentest
