/*
 * Paints a card from back to front: the constructor lays the backdrop and later calls add to the
 * same list, so a panel goes in before its text. The list is held by reference and must outlive
 * the drawing. Buttons are also kept in the order drawn, which is the order buttonAt() indexes.
 */
#include "host/card.h"

#include "state/names.h"

namespace tivlo {

int buttonAt(const std::vector<CardButton>& buttons, double x, double y) {
  for (std::size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i].enabled && buttons[i].box.contains(x, y)) return static_cast<int>(i);
  return -1;
}

CardDrawing::CardDrawing(DrawList& out, double width, double height) : out_(out), width_(width) {
  out_.width = width;
  out_.height = height;
  out_.box({0, 0, width, height}, card_look::kBackdrop);
}

void CardDrawing::band(double top, double bottom) {
  out_.box({0, top, width_, bottom}, card_look::kBand);
}

void CardDrawing::panel(const Rect& box) {
  using namespace card_look;
  // The frame is a larger box put under the panel, its radius 18 + 6 = 24 so that both corners
  // share a centre.
  out_.box(box.grown(kFrameWidth), kPanelFrame, kRadius + kFrameWidth);
  out_.box(box, kPanel, kRadius);
}

void CardDrawing::text(const std::string& line, double x, double y, Color ink, Align align) {
  out_.text(line, names::kFontAcc, x, y, ink, align, VAlign::Middle);
}

void CardDrawing::heading(const std::string& line, double y, Color ink) {
  out_.text(line, names::kFontFelicitations, width_ / 2, y, ink, Align::Center, VAlign::Middle);
}

void CardDrawing::lines(const std::vector<std::string>& lines, const Rect& box, Color ink) {
  if (lines.empty()) return;
  const double step = card_look::kLineStep;
  // Three lines start 56 above the box's centre; a single line sits on it.
  const double firstY = box.centerY() - step * static_cast<double>(lines.size() - 1) / 2;
  for (std::size_t i = 0; i < lines.size(); ++i)
    text(lines[i], box.centerX(), firstY + step * static_cast<double>(i), ink);
}

void CardDrawing::picture(const std::string& image, double x, double y) {
  out_.sprite(image, x, y);
}

void CardDrawing::button(CardButton b) {
  using namespace card_look;
  out_.box(b.box, b.enabled ? kButton : kButtonIdle, kRadius);
  text(b.label, b.box.centerX(), b.box.centerY(), b.enabled ? kInk : kDim);
  // Moved last, as the drawing above still reads b.
  buttons_.push_back(std::move(b));
}

}  // namespace tivlo
