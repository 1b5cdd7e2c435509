// A knocked-back monster lies on the ground: its picture never sinks into the word row.
#include <gtest/gtest.h>

#include "combat/layout.h"
#include "sim/harness.h"

namespace tivlo {
namespace {

TEST(TiltPose, AKnockedBackMonsterStaysAboveTheWordRow) {
  Harness h;
  h.enter("roomcombat");
  Entity* monster = h.game().findFamily("monstre");
  ASSERT_NE(monster, nullptr);
  for (int n = 1; n <= 50; ++n) {
    Entity& m = h.game().replace(*monster, "monstre" + std::to_string(n));
    monster = &m;
    m.rotation = -75;
    auto box = h.game().extent(m);
    ASSERT_TRUE(box);
    EXPECT_LE(box->bottom, layout::kGroundY + 20) << "monstre" << n;
    EXPECT_LE(box->right, layout::kWidth) << "monstre" << n;
  }
}

}  // namespace
}  // namespace tivlo
