/*
 * Appends the result card and the welcome screen's challenge button to a draw list, keeping no
 * state between calls; the card is laid out in design units, the button scaled to the game's
 * screen.
 */
#include "host/result_card.h"

#include "host/card.h"
#include "state/names.h"
#include "state/rules.h"

namespace tivlo {

void drawResultCard(const defi::ResultCard& c, DrawList& out) {
  using namespace card_look;
  const double w = kDesignSize.width, h = kDesignSize.height;
  CardDrawing card(out, w, h);
  card.band(0, 120);
  card.band(940, h);
  card.text(c.top, w / 2, 60);
  card.heading(c.heading, 210);
  card.text(c.subtitle, w / 2, 300);
  card.panel(c.panel);
  card.lines(c.lines, c.panel);
  // The note's line lies just above the lower band, which starts at 940; an empty note adds
  // nothing.
  if (!c.note.empty()) card.text(c.note, w / 2, 905, kDim);
  card.button({c.share, defi::kShareLabel});
  card.button({c.close, defi::kCloseLabel});
}

void drawChallengeButton(DrawList& out, double sx, double sy) {
  using namespace card_look;
  const Rect& b = defi::kButton;
  const Rect box{b.left * sx, b.top * sy, b.right * sx, b.bottom * sy};
  // The frame goes in first and the button covers its middle. Its width and the radii follow sx
  // alone, so the rim stays even when sx and sy differ.
  out.box(box.grown(kFrameWidth * sx), kPanelFrame, (kRadius + kFrameWidth) * sx);
  out.box(box, kButton, kRadius * sx);
  out.text(defi::kButtonLabel, names::kFontChapitre, box.centerX(), box.centerY(), kInk,
           Align::Center, VAlign::Middle);
  out.text(defi::kButtonLine, names::kFontAcc, box.centerX(), defi::kButtonLineY * sy, kInk,
           Align::Center, VAlign::Middle);
}

}  // namespace tivlo
