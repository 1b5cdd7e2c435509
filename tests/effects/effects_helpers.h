// Helpers for the effects layer's tests: a fight harness with the layer on, what the layer
// shows of one kind, and the game's own record the layer must leave as it is.
#pragma once

#include <string>
#include <vector>

#include "../combat/combat_helpers.h"
#include "effects/effects.h"
#include "sim/dump.h"

namespace tivlo::effectstest {

inline HarnessOptions withEffects(HarnessOptions o = combattest::combatOptions()) {
  o.effects = true;
  return o;
}

// The layer's effects of one kind, oldest first.
inline std::vector<effects::Effect> ofKind(Harness& h, const std::string& kind) {
  std::vector<effects::Effect> out;
  for (const auto& e : h.effects()->effects())
    if (e.kind == kind) out.push_back(e);
  return out;
}

// The text of the newest effect of that kind, "" when there is none.
inline std::string textOf(Harness& h, const std::string& kind) {
  auto v = ofKind(h, kind);
  return v.empty() ? std::string() : v.back().text;
}

// The game's own record, without the layer: screen, frame, state, entities, .ini files.
inline std::string record(Harness& h) { return dumpJson(h.game(), h.saveDir()); }

}  // namespace tivlo::effectstest
