#include "sim/dump.h"

#include <algorithm>
#include <optional>
#include <system_error>
#include <vector>

#include "effects/effects.h"
#include "runtime/game.h"
#include "runtime/ini_disk.h"
#include "sim/json.h"
#include "state/game_state.h"

namespace tivlo {

namespace fs = std::filesystem;

namespace {

// A save file as the game reads it: whole, or not at all past the save limit (a huge or sparse
// file in the save area is no save of the game, and is never held in memory).
std::optional<std::string> readSave(const fs::path& path) {
  auto file = ini::readWhole(path.string(), ini::kMaxSaveBytes);
  if (!file) return std::nullopt;
  return std::string(file->text());
}

}  // namespace

Json dumpObject(Game& game, const fs::path& saveDir, const effects::Layer* effects) {
  Json out = Json::object();
  out["screen"] = game.screenName();
  out["frame"] = game.frameCount();
  Json state = Json::object();
  for (const auto& [k, v] : stateFields(gs(game))) state[k] = toJson(v);
  out["state"] = std::move(state);
  Json entities = Json::array();
  for (Entity* e : game.entities()) {
    Fields f;
    e->fields(f);
    Json one = Json::object();
    one["name"] = e->name();
    one["kind"] = e->family();
    one["x"] = jsonNumber(e->x);
    one["y"] = jsonNumber(e->y);
    one["image"] = e->image;
    one["visible"] = e->visible;
    one["rotation"] = jsonNumber(e->rotation);
    Json own = Json::object();
    for (const auto& [k, v] : f.items()) own[k] = toJson(v);
    one["fields"] = std::move(own);
    entities.push_back(std::move(one));
  }
  out["entities"] = std::move(entities);
  std::vector<std::string> names;
  std::error_code ec;
  for (auto& entry : fs::directory_iterator(saveDir, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".ini")
      names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  Json files = Json::object();
  for (auto& n : names)
    if (auto text = readSave(saveDir / n)) files[n] = std::move(*text);
  out["files"] = std::move(files);
  if (effects) {
    Json shown = Json::array();
    for (const auto& e : effects->effects()) {
      Json one = Json::object();
      one["kind"] = e.kind;
      one["text"] = e.text;
      one["frames_left"] = e.framesLeft;
      shown.push_back(std::move(one));
    }
    out["effects"] = std::move(shown);
  }
  return out;
}

std::string dumpJson(Game& game, const fs::path& saveDir, const effects::Layer* effects) {
  return jsonText(dumpObject(game, saveDir, effects));
}

}  // namespace tivlo
