// The offline house adverts: no identifier means no advert; a load becomes "Ready" after a few
// seconds; a shown card can be closed only after its countdown, on its close button.
#include <gtest/gtest.h>

#include <string>

#include "game/house_ads.h"

namespace tivlo {
namespace {

void ticks(HouseAds& ads, int n) {
  for (int i = 0; i < n; ++i) ads.tick();
}

// Follows the order a load needs: init, a request, then the full delay in ticks, since ticks spent
// before the request do not count.
HouseAds readyAds() {
  HouseAds ads;
  ads.init("house-unit");
  ads.requestLoad();
  ticks(ads, HouseAds::kLoadFrames);
  return ads;
}

// The centre lies within the box whatever its edges, so the presses below follow the button if the
// layout moves.
double midX(const HouseAds::Box& b) { return (b.left + b.right) / 2; }
double midY(const HouseAds::Box& b) { return (b.top + b.bottom) / 2; }

TEST(HouseAds, NeverReadyWithoutAnIdentifierOrWhenSwitchedOff) {
  struct Case {
    const char* what;
    bool enabled;
    const char* unit;
  };
  // A null unit skips init altogether, which sets the third case apart from an init given no
  // identifier.
  for (const Case& c : {Case{"no identifier", true, ""}, Case{"switched off", false, "house-unit"},
                        Case{"never initialised", true, nullptr}}) {
    HouseAds ads(c.enabled);
    if (c.unit) ads.init(c.unit);
    ads.requestLoad();
    // Ten load delays would also catch an advert that came late.
    ticks(ads, HouseAds::kLoadFrames * 10);
    EXPECT_NE(ads.status(), "Ready") << c.what;
    ads.show();
    EXPECT_FALSE(ads.showing()) << c.what;
  }
}

TEST(HouseAds, ALoadBecomesReadyAfterItsDelay) {
  HouseAds ads;
  ads.init("house-unit");
  EXPECT_EQ(ads.status(), "None");
  ticks(ads, HouseAds::kLoadFrames);
  EXPECT_EQ(ads.status(), "None");  // nothing loads before it is asked
  ads.requestLoad();
  EXPECT_EQ(ads.status(), "Loading");
  // One tick short of the delay, so the single tick after the repeated request reaches "Ready"
  // only if that request left the count alone.
  ticks(ads, HouseAds::kLoadFrames - 1);
  EXPECT_EQ(ads.status(), "Loading");
  ads.requestLoad();  // asking again does not restart the load
  ads.tick();
  EXPECT_EQ(ads.status(), "Ready");
  ads.init("house-unit");  // a second init keeps the loaded advert
  ads.requestLoad();
  EXPECT_EQ(ads.status(), "Ready");
}

TEST(HouseAds, ShowingWithoutAReadyAdvertDoesNothing) {
  HouseAds ads;
  ads.init("house-unit");
  // No tick follows, so the load is still pending: show() must neither open a card nor drop the
  // load.
  ads.requestLoad();
  ads.show();
  EXPECT_FALSE(ads.showing());
  EXPECT_EQ(ads.status(), "Loading");
}

TEST(HouseAds, TheCardClosesOnlyAfterItsCountdownOnItsButton) {
  HouseAds ads = readyAds();
  ads.show();
  ASSERT_TRUE(ads.showing());
  EXPECT_EQ(ads.status(), "Showing");
  const HouseAds::Card first = ads.card();
  EXPECT_FALSE(first.closable);
  EXPECT_EQ(first.closeLabel, "Fermer dans 5");
  // Refers into the copy held by first, so it stays valid while later calls give new cards.
  const auto& button = first.closeButton;
  EXPECT_FALSE(ads.press(midX(button), midY(button)));
  EXPECT_FALSE(ads.back());
  // With one frame left the label still reads 1: the seconds left are rounded up.
  ticks(ads, HouseAds::kCloseDelayFrames - 1);
  EXPECT_EQ(ads.card().closeLabel, "Fermer dans 1");
  EXPECT_FALSE(ads.press(midX(button), midY(button)));
  ads.tick();
  EXPECT_TRUE(ads.closable());
  EXPECT_EQ(ads.card().closeLabel, "Fermer");
  EXPECT_FALSE(ads.press(320, 600));  // off the button
  EXPECT_TRUE(ads.showing());
  EXPECT_TRUE(ads.press(midX(button), midY(button)));
  EXPECT_EQ(ads.status(), "Closed");
  ads.requestLoad();
  EXPECT_EQ(ads.status(), "Loading");
}

TEST(HouseAds, BackClosesTheCardOnceClosable) {
  HouseAds ads = readyAds();
  ads.show();
  ticks(ads, HouseAds::kCloseDelayFrames);
  EXPECT_TRUE(ads.back());
  EXPECT_FALSE(ads.showing());
}

TEST(HouseAds, EachCardShowsTheNextTip) {
  HouseAds ads;
  ads.init("house-unit");
  const auto& tips = HouseAds::tips();
  ASSERT_GE(tips.size(), 2u);
  // One round more than there are tips, to see the wrap: with 2 tips the rounds expect tips 0, 1,
  // 0.
  for (std::size_t i = 0; i < tips.size() + 1; ++i) {
    ads.requestLoad();
    ticks(ads, HouseAds::kLoadFrames);
    ads.show();
    EXPECT_EQ(ads.card().tip, tips[i % tips.size()]) << i;
    ticks(ads, HouseAds::kCloseDelayFrames);
    ASSERT_TRUE(ads.back());
  }
}

}  // namespace
}  // namespace tivlo
