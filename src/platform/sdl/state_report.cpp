/*
 * Gathers the running game's state into one text in memory, and separately puts a text on disk by
 * way of a temporary file. Entity positions pass through the view, so they come out where a click
 * must land. The two functions share no state.
 */
#include "platform/sdl/state_report.h"

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>

#include "effects/effects.h"
#include "runtime/game.h"
#include "sim/json.h"
#include "state/game_state.h"
#include "state/names.h"
#include "state/rules.h"
#include "tray/letters.h"

namespace tivlo::desktop {

std::string stateReport(tivlo::Game& g, const View& view, int windowW, int windowH,
                        const std::string& adStatus, const effects::Layer* fx) {
  std::ostringstream out;
  out << "screen " << g.screenName() << "\n";
  out << "frame " << g.frameCount() << "\n";
  out << "ad " << adStatus << "\n";
  out << "window " << windowW << " " << windowH << "\n";
  std::map<std::string, int> seen;
  for (Entity* e : g.entities()) {
    // Counted before the extent test, so an entity without an extent still uses up a number.
    const int k = ++seen[e->name()];
    const std::string name = k == 1 ? e->name() : e->name() + "#" + std::to_string(k);
    if (auto box = g.extent(*e)) {
      // With scale 0.5 and offset 10, a box from 100 to 140 has its centre at 120, written as 70.
      const double cx = view.toOutX((box->left + box->right) / 2);
      const double cy = view.toOutY((box->top + box->bottom) / 2);
      out << "at " << name << " " << std::lround(cx) << " " << std::lround(cy) << " "
          << (e->visible ? 1 : 0) << "\n";
    }
  }
  for (int slot = 1; slot <= kTraySlots; ++slot) {
    // A slot with no entity gets no line at all, unlike an empty box.
    if (Entity* box = g.find(names::numberedKind(names::kCaseVid, slot))) {
      const char c = letterOfBoxImage(box->image);
      out << "box " << slot << " " << (c ? c : '.') << "\n";
    }
  }
  for (const auto& [name, value] : stateFields(gs(g)))
    out << "state " << name << " " << jsonText(toJson(value)) << "\n";
  if (fx)
    for (const auto& e : fx->effects()) out << "effect " << e.kind << " " << e.text << "\n";
  return out.str();
}

bool writeFileWhole(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::path tmp = path;
  tmp += ".tmp";
  {
    // The inner block closes the stream, flushing it, before the rename.
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    if (!f) return false;
    f << text;
    if (!f) return false;
  }
  // With an error code, a failed rename returns false instead of throwing.
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);
  return !ec;
}

}  // namespace tivlo::desktop
