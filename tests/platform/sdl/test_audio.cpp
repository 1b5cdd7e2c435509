// The SDL_mixer sound port, on SDL's dummy audio device: every sound of the game reads, loops
// and one-shots play, pause-all and resume-one act on each playback, stop ends them all.
#include <gtest/gtest.h>

#include <string>

#include "desktop_test_util.h"
#include "platform/sdl/audio.h"

namespace tivlo::desktop {
namespace {

const char* const kSounds[] = {"clickbutton",    "clicklettre",    "bonmot",
                               "soundmelanger",  "soundcoupchap1", "soundcoupsuttivlo",
                               "soundprincipal", "soundcombat"};

struct AudioTest : ::testing::Test {
  testing::SdlUp sdl;
  MixerAudio audio{testing::buildAssets() / "sounds"};
};

TEST_F(AudioTest, EverySoundOfTheGameReads) {
  ASSERT_TRUE(audio.open()) << "no dummy audio device";
  for (const char* name : kSounds) {
    const auto file = testing::buildAssets() / "sounds" / (std::string(name) + ".ogg");
    Mix_Chunk* c = Mix_LoadWAV(file.c_str());
    EXPECT_NE(c, nullptr) << file << ": " << Mix_GetError();
    if (c) {
      EXPECT_GT(c->alen, 0u) << name;
      Mix_FreeChunk(c);
    }
  }
}

// The sounds are levelled for the mix to go out at the master gain: a player at full gain
// would clip where the blows land on the music. The channels are mixed at a part of it, the
// limiter on the output giving the rest back (test_limiter.cpp).
TEST_F(AudioTest, TheMixGoesOutAtTheMasterGain) {
  ASSERT_TRUE(audio.open());
  EXPECT_EQ(Mix_MasterVolume(-1) * MixerAudio::kMixHeadroom, MixerAudio::kMasterVolume);
  EXPECT_LT(MixerAudio::kMasterVolume, MIX_MAX_VOLUME);
}

TEST_F(AudioTest, PlaybacksPauseResumeAndStop) {
  ASSERT_TRUE(audio.open());
  struct Step {
    const char* what;
    std::function<void(MixerAudio&)> act;
    bool principal, combat;
  };
  const Step steps[] = {
      // clang-format off
      {"loop the main music", [](MixerAudio& a) { a.play("soundprincipal", true); }, true, false},
      {"loop the combat music", [](MixerAudio& a) { a.play("soundcombat", true); }, true, true},
      {"pause everything", [](MixerAudio& a) { a.pauseAll(); }, false, false},
      {"resume the main music only", [](MixerAudio& a) { a.resume("soundprincipal"); },
       true, false},
      {"a second loop of it", [](MixerAudio& a) { a.play("soundprincipal", true); }, true, false},
      {"stop it: both loops end", [](MixerAudio& a) { a.stop("soundprincipal"); }, false, false},
      {"the paused combat music resumes", [](MixerAudio& a) { a.resume("soundcombat"); },
       false, true},
      {"stop it", [](MixerAudio& a) { a.stop("soundcombat"); }, false, false},
      // clang-format on
  };
  for (const Step& s : steps) {
    s.act(audio);
    EXPECT_EQ(audio.isPlaying("soundprincipal"), s.principal) << s.what;
    EXPECT_EQ(audio.isPlaying("soundcombat"), s.combat) << s.what;
  }
}

TEST_F(AudioTest, OneShotsEndByThemselves) {
  ASSERT_TRUE(audio.open());
  audio.play("clickbutton", false);
  EXPECT_TRUE(audio.isPlaying("clickbutton"));
  const Uint32 until = SDL_GetTicks() + 5000;
  while (audio.isPlaying("clickbutton") && SDL_GetTicks() < until) SDL_Delay(10);
  EXPECT_FALSE(audio.isPlaying("clickbutton"));
}

TEST_F(AudioTest, UnknownAndUnsafeNamesPlayNothing) {
  for (const char* name : {"nosuchsound", "../sounds/bonmot", "/etc/passwd", ""}) {
    audio.play(name, true);
    EXPECT_FALSE(audio.isPlaying(name)) << name;
  }
}

}  // namespace
}  // namespace tivlo::desktop
