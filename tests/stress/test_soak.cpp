// The soak in CI: a bounded slice of seeded random input on every screen, the game's
// invariants checked after every frame (soak.cpp). scripts/soak.sh runs the same soak long:
//   TIVLO_SOAK_FRAMES   frames per seed (default 40,000)
//   TIVLO_SOAK_SEED     the first seed (default 1); the slice runs eight seeds from it
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "sim/harness.h"
#include "sim/script.h"
#include "soak.h"

namespace tivlo {
namespace {

namespace fs = std::filesystem;

std::uint64_t fromEnv(const char* name, std::uint64_t fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::strtoull(v, nullptr, 10) : fallback;
}

class Soak : public ::testing::TestWithParam<int> {};

TEST_P(Soak, RandomInputOnEveryScreenKeepsTheGameWhole) {
  SoakOptions o;
  o.seed = fromEnv("TIVLO_SOAK_SEED", 1) + static_cast<std::uint64_t>(GetParam());
  o.frames = fromEnv("TIVLO_SOAK_FRAMES", 40'000);
  const SoakResult r = soak(o);
  ASSERT_TRUE(r.ok) << r.failure;
  EXPECT_EQ(r.frames, o.frames);
  std::ostringstream line;
  line << "soak seed " << o.seed << ": " << r.frames << " frames, " << r.runs << " runs ("
       << r.quits << " quit), " << r.wordsPlayed << " words played; frames on";
  for (const auto& [screen, n] : r.framesOn) line << " " << screen << " " << n;
  std::cout << line.str() << "\n";
  // The input reaches the fight and the menus, not only the story (in a slice long enough).
  if (o.frames >= 20'000) {
    EXPECT_GT(r.framesOn.count("roomcombat"), 0u) << "(reached) " << line.str();
    EXPECT_GT(r.framesOn.count("roomchapritre"), 0u) << "(reached) " << line.str();
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, Soak, ::testing::Range(0, 8));

// A failure hands over a script and a save area that tivlo-sim replays to the very same game,
// the effects layer and its switches included.
TEST(SoakReplay, AFailureReplaysToTheSameGameInTivloSim) {
  SoakOptions o;
  o.seed = 77;
  o.frames = 30'000;
  o.failAtFrame = 12'345;
  const SoakResult r = soak(o);
  ASSERT_FALSE(r.ok);
  // "tivlo-sim --seed SEED --save DIR [--adverts] SCRIPT"
  const std::size_t at = r.failure.find("tivlo-sim --seed ");
  ASSERT_NE(at, std::string::npos) << r.failure;
  std::istringstream command(r.failure.substr(at));
  std::string tool, seedFlag, seed, saveFlag, save, next;
  command >> tool >> seedFlag >> seed >> saveFlag >> save >> next;
  const bool adverts = next == "--adverts";
  const std::string script = adverts ? (command >> next, next) : next;
  ASSERT_EQ(saveFlag, "--save") << r.failure;
  EXPECT_NE(r.failure.find("(12345 in all)"), std::string::npos) << r.failure;
  // The frame count in the message is the run's own; the replay starts that run afresh.
  HarnessOptions ho;
  ho.seed = std::strtoull(seed.c_str(), nullptr, 10);
  const fs::path failure = fs::path(script).parent_path();
  fs::copy(save, failure / "replayed", fs::copy_options::recursive);
  ho.saveDir = failure / "replayed";
  ho.dataDir = sourceAssetsDir();
  ho.effects = true;  // as tivlo-sim runs the game, and the soak does
  Harness h(ho);
  h.ads.readyOnLoad = adverts;
  std::ifstream in(script);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("\nswitch F"), std::string::npos) << "the extras were switched";
  std::ostringstream out;
  const auto result = runScript(h, parseScript(text.str()), out);
  ASSERT_TRUE(result.ok) << result.error;
  std::ifstream expectedIn(failure / "expected.json");
  std::stringstream expected;
  expected << expectedIn.rdbuf();
  EXPECT_EQ(out.str(), expected.str());
  std::error_code ec;
  fs::remove_all(failure, ec);
}

}  // namespace
}  // namespace tivlo
