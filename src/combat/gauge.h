// The life gauges: a row of heart icons near the top of the screen, one full heart for each
// whole unit of life, then one half heart when a fraction remains.
#pragma once

#include <string>

namespace tivlo {

class Game;
struct DrawList;

struct HeartCount {
  int full = 0;
  bool half = false;
  bool operator==(const HeartCount&) const = default;
};

// The hearts of a life value, read with the game's tolerance: a life a hair above a whole
// number shows no half heart, a hair below one shows the whole heart, and a life at or within
// the tolerance of 0 shows none.
HeartCount heartsOf(double life);

struct GaugeStyle {
  const char* fullKind;  // "vietivlo" / "viemonstre"
  const char* halfKind;  // "demivietivlo" / "demiviemonstre"
  double firstX;         // design units, the first heart
  double step;           // design units to the next: + rightwards, - leftwards
};

// Removes the gauge's icons and spawns them anew for `life`. The icons are drawn here, in the
// overlay that spawns them, so that the frame shows the life as it is now; they are hidden from
// the image phase, which ran before they existed and would otherwise show them a frame late
// (and twice).
void drawGauge(Game& g, DrawList& out, const GaugeStyle& style, double life);

}  // namespace tivlo
