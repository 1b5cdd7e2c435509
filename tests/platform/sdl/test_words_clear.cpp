// The deal's best word as the player sees it: drawn where no pixel of the monster, tilted back
// by the blow, lies under it, also in a first fight, when a hint was showing.
#include <gtest/gtest.h>

#include <string>

#include "../../assets/font_metrics.h"
#include "../../combat/combat_helpers.h"
#include "desktop_test_util.h"
#include "effects/effects.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/view.h"

namespace tivlo::desktop {
namespace {

using combattest::CombatHarness;
namespace fx = effects;

TEST(DesktopWords, TheBestWordStandsClearOfTheTiltedMonster) {
  testing::SdlUp sdl;
  {
    HarnessOptions o = combattest::combatOptions();
    o.dataDir = testDataDir().parent_path() / "effects" / "data";
    o.effects = true;
    CombatHarness h(1, o);
    ASSERT_FALSE(h.effects()->settings().hintsDone) << "a first fight, with its hints";
    h.setBoxes("TELECHARGERBBBBB");
    h.spell("CHAT");
    h.click("fondattack");
    const auto best = [&] {
      for (const fx::Effect& e : h.effects()->effects())
        if (e.kind == fx::kBest) return e.text;
      return std::string();
    };
    for (int n = 0; n < 200 && best().empty(); ++n) h.frames(1);
    ASSERT_FALSE(best().empty());
    ASSERT_NE(h.monster().rotation, 0) << "the monster is tilted back by the blow";

    // The monster alone, on black; then the pixels under the best word's box.
    DrawList monster;
    for (const DrawItem& d : h.game().drawList().items)
      if (d.type == DrawItem::Type::Sprite && d.image == h.monster().image)
        monster.items.push_back(d);
    ASSERT_EQ(monster.items.size(), 1u);
    const DrawList pic = h.effects()->picture(h.game());
    const DrawItem* text = nullptr;
    for (const DrawItem& d : pic.items)
      if (d.type == DrawItem::Type::Text && d.text == best()) text = &d;
    ASSERT_NE(text, nullptr);
    const Rect box = fonttest::boxOf(*text, h.game().sx(1), h.game().sy(1));

    testing::Canvas canvas(640, 1136);
    Painter painter(canvas.renderer, testing::buildAssets(), h.game().images());
    painter.drawGame(monster, View::fit(640, 1136, 640, 1136));
    const std::uint32_t black = canvas.at(0, 0);
    int under = 0;
    for (int y = static_cast<int>(box.top); y <= static_cast<int>(box.bottom); ++y)
      for (int x = static_cast<int>(box.left); x <= static_cast<int>(box.right); ++x)
        if (x >= 0 && x < 640 && y >= 0 && y < 1136 && canvas.at(x, y) != black) ++under;
    EXPECT_EQ(under, 0) << "pixels of the monster under " << best() << " "
                        << fonttest::describe(box);
  }
}

}  // namespace
}  // namespace tivlo::desktop
