#include "sim/dump.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "effects/effects.h"
#include "runtime/game.h"
#include "state/game_state.h"

namespace tivlo {

namespace fs = std::filesystem;

namespace {

std::string quote(const std::string& s) {
  Fields f;
  f.add("", s);
  return f.items()[0].second;
}

std::string number(double v) {
  Fields f;
  f.add("", v);
  return f.items()[0].second;
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace

std::string dumpJson(Game& game, const fs::path& saveDir, const effects::Layer* effects) {
  std::string out = "{\"screen\":" + quote(game.screenName()) +
                    ",\"frame\":" + std::to_string(game.frameCount()) + ",\"state\":{";
  bool first = true;
  for (auto& [k, v] : stateFields(gs(game))) {
    out += (first ? "" : ",") + quote(k) + ":" + v;
    first = false;
  }
  out += "},\"entities\":[";
  first = true;
  for (Entity* e : game.entities()) {
    Fields f;
    e->fields(f);
    out += first ? "" : ",";
    first = false;
    out += "{\"name\":" + quote(e->name()) + ",\"kind\":" + quote(e->family()) +
           ",\"x\":" + number(e->x) + ",\"y\":" + number(e->y) + ",\"image\":" + quote(e->image) +
           ",\"visible\":" + (e->visible ? "true" : "false") +
           ",\"rotation\":" + number(e->rotation) + ",\"fields\":{";
    bool firstField = true;
    for (auto& [k, v] : f.items()) {
      out += (firstField ? "" : ",") + quote(k) + ":" + v;
      firstField = false;
    }
    out += "}}";
  }
  out += "],\"files\":{";
  std::vector<std::string> names;
  std::error_code ec;
  for (auto& entry : fs::directory_iterator(saveDir, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".ini")
      names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  first = true;
  for (auto& n : names) {
    out += (first ? "" : ",") + quote(n) + ":" + quote(readFile(saveDir / n));
    first = false;
  }
  out += "}";
  if (effects) {
    out += ",\"effects\":[";
    first = true;
    for (const auto& e : effects->effects()) {
      out += (first ? "" : ",") + std::string("{\"kind\":") + quote(e.kind) +
             ",\"text\":" + quote(e.text) + ",\"frames_left\":" + std::to_string(e.framesLeft) +
             "}";
      first = false;
    }
    out += "]";
  }
  out += "}";
  return out;
}

}  // namespace tivlo
