/*
 * Converts a life value into heart icons and rebuilds the whole row on each call.
 */
#include "combat/gauge.h"

#include <cmath>

#include "combat/layout.h"
#include "runtime/game.h"
#include "runtime/numbers.h"

namespace tivlo {

HeartCount heartsOf(double life) {
  if (approxLe(life, 0)) return {};
  const double whole = std::floor(life + kTolerance);
  HeartCount h;
  h.full = static_cast<int>(whole);
  // A life of 2.5 gives 2 full hearts and a remainder of 0.5, so one half heart follows.
  h.half = approxGt(life - whole, 0);
  return h;
}

void drawGauge(Game& g, DrawList& out, const GaugeStyle& style, double life) {
  g.removeAll(style.fullKind);
  g.removeAll(style.halfKind);
  const HeartCount hearts = heartsOf(life);
  const int icons = hearts.full + (hearts.half ? 1 : 0);
  for (int i = 1; i <= icons; ++i) {
    const char* kind = (i <= hearts.full) ? style.fullKind : style.halfKind;
    // From a first heart at 10 with a step of 20, the third stands at 50; from 470 with a step of
    // -20, at 430.
    Entity& icon = g.spawn(kind, g.sx(style.firstX + style.step * (i - 1)), g.sy(layout::kGaugeY));
    icon.visible = false;
    out.sprite(icon.image, icon.x, icon.y, g.sx(1) * icon.scaleX, g.sy(1) * icon.scaleY);
  }
}

}  // namespace tivlo
