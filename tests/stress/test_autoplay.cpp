// The autoplayer on the real dictionary: a whole run from launch to the game's end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/autoplay.h"

namespace tivlo {
namespace {

double meanLetters(const AutoplayResult& r) {
  int words = 0, letters = 0;
  for (const auto& c : r.chapters) {
    words += c.words;
    letters += c.letters;
  }
  return words ? static_cast<double>(letters) / words : 0;
}

TEST(Autoplay, TheBestPlayerClearsTheTenChaptersInTurnAndNeverLosesAGame) {
  for (std::uint64_t seed : {1u, 2u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    AutoplayOptions o;
    o.seed = seed;
    const AutoplayResult r = autoplay(o);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.lastScreen, "roomfin");
    EXPECT_EQ(r.gameOvers, 0);
    ASSERT_EQ(r.chapters.size(), 10u);
    for (std::size_t i = 0; i < r.chapters.size(); ++i) {
      const ChapterReport& c = r.chapters[i];
      SCOPED_TRACE(describe(c));
      EXPECT_EQ(c.chapter, static_cast<int>(i) + 1);
      EXPECT_EQ(c.outcome, i + 1 < r.chapters.size() ? "roomcontinuer" : "roomfin");
      // Five monsters fall to at least one word each, every word scoring 4 points a letter.
      EXPECT_GE(c.words, 5);
      EXPECT_GE(c.score, 4 * c.letters);
      EXPECT_GT(c.frames, 0u);
    }
  }
}

TEST(Autoplay, LowerSkillsPlayShorterWordsAndPlayLostGamesAgain) {
  std::vector<double> means;
  for (Skill skill : {Skill::Best, Skill::Good, Skill::Casual}) {
    SCOPED_TRACE(skillName(skill));
    AutoplayOptions o;
    o.seed = 3;
    o.skill = skill;
    const AutoplayResult r = autoplay(o);
    ASSERT_TRUE(r.ok) << r.error;
    // A lost game is reported and the chapter played again until it is cleared.
    int lost = 0;
    for (const auto& c : r.chapters) lost += c.outcome == "roomover";
    EXPECT_EQ(lost, r.gameOvers);
    EXPECT_EQ(r.chapters.back().outcome, "roomfin");
    means.push_back(meanLetters(r));
  }
  EXPECT_GT(means[0], means[1] + 1);
  EXPECT_GT(means[1], means[2] + 1);
}

TEST(Autoplay, ARunThatCannotReachTheEndFails) {
  AutoplayOptions o;
  o.maxFrames = 3000;  // not even the first chapters
  const AutoplayResult r = autoplay(o);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("3000 frames"), std::string::npos) << r.error;
}

}  // namespace
}  // namespace tivlo
