/*
 * Gathers what the game, the save folder and, when given, the effects layer and the day's
 * challenge hold into one ordered JSON object, then turns it into text. Values pass through toJson
 * or jsonNumber wherever they may be fractional or not finite. Each part is built on its own and
 * moved into the result, and a part that does not apply is left out rather than written as null.
 */
#include "sim/dump.h"

#include <algorithm>
#include <optional>
#include <system_error>
#include <vector>

#include "defi/challenge.h"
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
  // The text is copied into a string of its own, since the file object ends with this call.
  auto file = ini::readWhole(path.string(), ini::kMaxSaveBytes);
  if (!file) return std::nullopt;
  return std::string(file->text());
}

}  // namespace

Json dumpObject(Game& game, const fs::path& saveDir, const effects::Layer* effects,
                const defi::Challenge* defi) {
  Json out = Json::object();
  out["screen"] = game.screenName();
  out["frame"] = game.frameCount();
  Json state = Json::object();
  for (const auto& [k, v] : stateFields(gs(game))) state[k] = toJson(v);
  out["state"] = std::move(state);
  Json entities = Json::array();
  for (Entity* e : game.entities()) {
    // A fresh list for each entity. Its own fields go under "fields", so one named "x" or "image"
    // cannot overwrite the members every entity has.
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
  // With the error code, a folder that is missing, or the empty path of a game held in memory,
  // gives no entries instead of an exception, and "files" comes out as an empty object.
  for (auto& entry : fs::directory_iterator(saveDir, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".ini")
      names.push_back(entry.path().filename().string());
  // A directory is listed in no promised order; sorting makes equal save folders give equal dumps.
  std::sort(names.begin(), names.end());
  Json files = Json::object();
  // A file that readSave refuses gets no key at all, which tells it apart from an empty file,
  // whose text is "".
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
  if (defi && defi->opened()) {
    const defi::Attempt& a = defi->attempt();
    Json d = Json::object();
    d["day"] = a.day;
    d["date"] = defi::dateText(a.date);
    d["deal"] = a.deals;
    d["chapter"] = a.chapter;
    d["scored"] = a.scored;
    d["running"] = a.running;
    // The key is absent while the attempt runs, so a reader must test for it before using it.
    if (!a.running) d["outcome"] = defi::outcomeName(a.result.outcome);
    d["score"] = a.result.score;
    Json lengths = Json::array();
    for (int n : a.result.lengths) lengths.push_back(n);
    d["words"] = std::move(lengths);
    d["longest"] = a.result.longest;
    d["streak"] = defi->streak();
    d["best_streak"] = defi->results().bestStreak();
    out["defi"] = std::move(d);
  }
  return out;
}

std::string dumpJson(Game& game, const fs::path& saveDir, const effects::Layer* effects,
                     const defi::Challenge* defi) {
  return jsonText(dumpObject(game, saveDir, effects, defi));
}

}  // namespace tivlo
