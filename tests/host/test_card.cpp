// The host's cards: the drawing every card shares (backdrop, bands, panel, texts, buttons and
// the presses on them) and the house advert's card as the host draws it.
#include <gtest/gtest.h>

#include <string>

#include "host/advert_card.h"
#include "host/card.h"
#include "host/host.h"
#include "sim/harness.h"

namespace tivlo {
namespace {

// The pointers keep drawing order and point into the list's own items, so the list must outlive
// them and must not grow while they are in use.
std::vector<const DrawItem*> ofType(const DrawList& l, DrawItem::Type t) {
  std::vector<const DrawItem*> out;
  for (const DrawItem& d : l.items)
    if (d.type == t) out.push_back(&d);
  return out;
}

// Every text of the list, each followed by "|".
std::string texts(const DrawList& l) {
  // The leading bar closes off the first text too, so a search for "|Fermer|" matches a whole
  // label and not the start of "Fermer dans 5".
  std::string out = "|";
  for (const DrawItem* d : ofType(l, DrawItem::Type::Text)) out += d->text + "|";
  return out;
}

TEST(HostCard, TheBackdropCoversTheCardAndComesFirst) {
  DrawList out;
  CardDrawing card(out, 640, 1136);
  // Nothing here asks for the backdrop: of the two items expected below, this call accounts for
  // only the second.
  card.band(0, 120);
  EXPECT_EQ(out.width, 640);
  EXPECT_EQ(out.height, 1136);
  ASSERT_EQ(out.items.size(), 2u);
  const DrawItem& back = out.items[0];
  EXPECT_EQ(back.type, DrawItem::Type::Box);
  EXPECT_EQ(back.x, 0);
  EXPECT_EQ(back.y, 0);
  EXPECT_EQ(back.width, 640);
  EXPECT_EQ(back.height, 1136);
  EXPECT_EQ(back.color, card_look::kBackdrop);
  EXPECT_EQ(out.items[1].color, card_look::kBand);
  EXPECT_EQ(out.items[1].width, 640);
  EXPECT_EQ(out.items[1].height, 120);
}

TEST(HostCard, ThePanelSitsInItsFrameAndItsLinesAreCentredOnIt) {
  DrawList out;
  CardDrawing card(out, 640, 1136);
  // A Rect is left, top, right, bottom, so this panel's centre is (320, 830), where the middle
  // line of text has to fall.
  const Rect panel{48, 700, 592, 960};
  card.panel(panel);
  card.lines({"un", "deux", "trois"}, panel);
  const auto boxes = ofType(out, DrawItem::Type::Box);
  ASSERT_EQ(boxes.size(), 3u);  // the backdrop, the frame, the panel
  const DrawItem& frame = *boxes[1];
  const DrawItem& inner = *boxes[2];
  EXPECT_EQ(frame.color, card_look::kPanelFrame);
  EXPECT_EQ(inner.color, card_look::kPanel);
  // Strict comparisons on all four sides: a frame flush with the panel on one side would fail.
  EXPECT_LT(frame.x, inner.x);
  EXPECT_LT(frame.y, inner.y);
  EXPECT_GT(frame.x + frame.width, inner.x + inner.width);
  EXPECT_GT(frame.y + frame.height, inner.y + inner.height);
  EXPECT_GT(inner.radius, 0);
  const auto lines = ofType(out, DrawItem::Type::Text);
  ASSERT_EQ(lines.size(), 3u);
  // With three lines the second lies on the panel's centre; the spacing is only required to be
  // even, so the line height can change freely.
  EXPECT_DOUBLE_EQ(lines[1]->y, panel.centerY());
  EXPECT_DOUBLE_EQ(lines[1]->y - lines[0]->y, lines[2]->y - lines[1]->y);
  for (const DrawItem* l : lines) {
    EXPECT_DOUBLE_EQ(l->x, panel.centerX());
    EXPECT_EQ(l->align, Align::Center);
    EXPECT_EQ(l->color, card_look::kPanelInk);
  }
}

TEST(HostCard, APressLandsOnlyOnAnEnabledButton) {
  DrawList out;
  CardDrawing card(out, 640, 1136);
  // The order of these calls gives the index that buttonAt returns: 0, 1, then 2 for the disabled
  // one.
  card.button({{60, 980, 300, 1060}, "Oui"});
  card.button({{340, 980, 580, 1060}, "Non"});
  card.button({{200, 100, 440, 180}, "Plus tard", false});
  const auto& b = card.buttons();
  struct Case {
    double x, y;
    int button;
  };
  // The right edge is outside the button: x = 299 hits button 0, while 300 misses it and falls in
  // the gap before 340. The point (320, 140) is inside the third button, yet gives -1 because that
  // one is disabled.
  for (const Case& c : {Case{61, 981, 0}, Case{299, 1059, 0}, Case{300, 1000, -1},
                        Case{400, 1000, 1}, Case{320, 140, -1}, Case{10, 10, -1}})
    EXPECT_EQ(buttonAt(b, c.x, c.y), c.button) << c.x << "," << c.y;
  // Each button is its box under its label; the one that cannot be pressed is dimmed.
  const auto boxes = ofType(out, DrawItem::Type::Box);
  // The backdrop is box 0, so button i has box i + 1, whereas its label is text i.
  ASSERT_EQ(boxes.size(), 4u);
  EXPECT_EQ(boxes[1]->color, card_look::kButton);
  EXPECT_EQ(boxes[3]->color, card_look::kButtonIdle);
  const auto labels = ofType(out, DrawItem::Type::Text);
  ASSERT_EQ(labels.size(), 3u);
  EXPECT_EQ(labels[0]->text, "Oui");
  // The middle of the first button: (60 + 300) / 2 and (980 + 1060) / 2.
  EXPECT_DOUBLE_EQ(labels[0]->x, 180);
  EXPECT_DOUBLE_EQ(labels[0]->y, 1020);
  EXPECT_EQ(labels[2]->color, card_look::kDim);
}

HouseAds shownAds() {
  HouseAds ads;
  ads.init("house-unit");
  ads.requestLoad();
  // The load advances by ticks, so these must run between the request and show().
  for (int i = 0; i < HouseAds::kLoadFrames; ++i) ads.tick();
  ads.show();
  return ads;
}

TEST(HostCard, TheAdvertCardDrawsTheTipAndTheCloseButtonWithItsCountdown) {
  HouseAds ads = shownAds();
  DrawList list;
  drawAdvertCard(ads, list);
  EXPECT_EQ(list.width, HouseAds::kCardWidth);
  EXPECT_EQ(list.height, HouseAds::kCardHeight);
  for (const std::string& line : ads.card().tip)
    EXPECT_NE(texts(list).find(line), std::string::npos) << line;
  // No tick has passed since show(), so the countdown is still at its first number.
  EXPECT_NE(texts(list).find("Fermer dans 5"), std::string::npos);
  // The close button's box is where a press closes the card.
  const Rect close = ads.card().closeButton;
  // Finds the box by exact left, top and width; the height is not compared. The result points into
  // the list passed in, or is null when no box matches.
  auto closeBox = [&](const DrawList& l) -> const DrawItem* {
    for (const DrawItem* d : ofType(l, DrawItem::Type::Box))
      if (d->x == close.left && d->y == close.top && d->width == close.width()) return d;
    return nullptr;
  };
  ASSERT_NE(closeBox(list), nullptr);
  EXPECT_EQ(closeBox(list)->color, card_look::kButtonIdle);
  for (int i = 0; i < HouseAds::kCloseDelayFrames; ++i) ads.tick();
  // A fresh list, so that nothing drawn during the countdown can satisfy the checks that follow.
  DrawList later;
  drawAdvertCard(ads, later);
  EXPECT_NE(texts(later).find("|Fermer|"), std::string::npos);
  ASSERT_NE(closeBox(later), nullptr);
  EXPECT_EQ(closeBox(later)->color, card_look::kButton);
}

TEST(HostCard, TheHostDrawsTheCardOnlyWhileItShows) {
  Harness h(HarnessOptions{.houseAds = true});
  EXPECT_TRUE(h.host().cardList().items.empty());
  // Taken by reference: the host must see this very object change, and a copy would leave its card
  // hidden.
  HouseAds& ads = h.host().houseAds();
  ads.init("house-unit");
  ads.requestLoad();
  for (int i = 0; i < HouseAds::kLoadFrames; ++i) ads.tick();
  ads.show();
  ASSERT_TRUE(h.host().cardShowing());
  const DrawList card = h.host().cardList();
  EXPECT_NE(texts(card).find(ads.card().closeLabel), std::string::npos);
  // While the card shows, the host's picture size has to be the card's, since the two are compared
  // directly.
  EXPECT_EQ(card.width, h.host().pictureSize().width);
  EXPECT_EQ(card.height, h.host().pictureSize().height);
}

}  // namespace
}  // namespace tivlo
