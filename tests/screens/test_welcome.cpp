// The welcome and help screens: where each button leads, the back-key quit dialog, the sound
// toggle (with the main music never doubled), the display fit and the help text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/game.h"
#include "screen_helpers.h"
#include "sim/harness.h"

namespace tivlo {
namespace {

using screentest::number;
using screentest::textsOf;

// A press held on a button changes the screen once, and presses nothing on the next screen:
// the buttons of screens that lead one to the other do not lie over each other.
TEST(Welcome, AHeldPressLeadsToTheNextScreenAndPressesNothingThere) {
  struct Case {
    const char* screen;
    const char* button;
    const char* target;
    bool click;
  } cases[] = {
      {"roomintro", "continueracc", "roomacceuil", true},
      {"roomacceuil", "start", "roomchapritre", true},
      {"roomacceuil", "apropos", "roomapropos", true},
      {"roomacceuil", "boutonscore", "roomscore", false},
      {"roomapropos", "retourpropos", "roomacceuil", true},
      {"roomcontinuer", "noncontinuer", "roomacceuil", false},
      {"roomfin", "retouracceuil", "roomacceuil", true},
      {"roomover", "retouracceuil", "roomacceuil", true},
      {"roomscore", "retouracceuil", "roomacceuil", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.screen) + " " + c.button);
    Harness h;
    // Every chapter open, so that a chapter button pressed by mistake would show.
    std::vector<std::pair<std::string, std::string>> open;
    for (int n = 2; n <= 10; ++n) open.push_back({"chap" + std::to_string(n), "unlock"});
    screentest::writeKeys(h.game(), "chap.ini", "chapitre", open);
    h.state().chap = 10;  // the chapter-cleared screen then unlocks nothing more
    h.enter(c.screen);
    h.frames(600);  // the story's continue button shows
    h.audio.log.clear();
    h.hold(c.button, 8);
    h.frames(2);
    EXPECT_EQ(h.game().screenName(), c.target);
    EXPECT_EQ(h.audio.timesPlayed("clickbutton"), c.click ? 1 : 0);
    EXPECT_EQ(h.audio.log.size(), c.click ? 1u : 0u) << "the held press reached a toggle";
  }
}

TEST(Welcome, BackKeyAsksTheQuitDialogAndYesEndsTheGame) {
  Harness h;
  h.enter("roomacceuil");
  h.key(kBackKey);
  EXPECT_EQ(h.quit.asks, (std::vector<std::string>{"Voulez vous arreter le jeu|Oui|Non"}));
  EXPECT_FALSE(h.game().quitRequested());  // "Non": the welcome screen goes on
  EXPECT_EQ(h.game().screenName(), "roomacceuil");
  h.frames(5);
  EXPECT_EQ(h.quit.asks.size(), 1u);

  h.quit.answerYes = true;
  h.key(kBackKey);
  EXPECT_TRUE(h.game().quitRequested());
}

TEST(Welcome, BackKeyHeldAsksInEveryFrame) {
  Harness h;
  h.enter("roomacceuil");
  h.keyDown(kBackKey);
  h.frames(3);
  h.keyUp(kBackKey);
  h.frames(2);
  EXPECT_EQ(h.quit.asks.size(), 3u);
}

// Guards against the back key that brings the player back from the chapter screen going on
// to ask whether to quit the game while it is still held.
TEST(Welcome, BackKeyStillHeldFromTheChapterScreenAsksNothing) {
  Harness h;
  h.enter("roomchapritre");
  h.keyDown(kBackKey);
  h.frames(1);
  ASSERT_EQ(h.game().screenName(), "roomacceuil");
  h.frames(4);
  EXPECT_TRUE(h.quit.asks.empty());
  h.keyUp(kBackKey);
  h.frames(1);
  h.key(kBackKey);  // a new press on the welcome screen asks
  EXPECT_EQ(h.quit.asks.size(), 1u);
}

TEST(Welcome, VolonPausesAtOnceAndTurnsIntoVoloffOnTheTenthFrame) {
  Harness h;  // the story has started the main music
  h.enter("roomacceuil");
  h.audio.log.clear();
  h.tap("volon");
  EXPECT_EQ(h.audio.log, (std::vector<std::string>{"pauseall"}));
  EXPECT_EQ(h.audio.copiesPlaying("soundprincipal"), 0);
  EXPECT_EQ(number(h.entity("volon"), "clicks"), 1);
  EXPECT_EQ(number(h.entity("volon"), "tempschange"), 9);
  h.frames(8);  // frame 9
  ASSERT_NE(h.tryEntity("volon"), nullptr);
  h.frames(1);  // frame 10
  EXPECT_EQ(h.tryEntity("volon"), nullptr);
  Entity& off = h.entity("voloff");
  EXPECT_EQ(off.x, 560);
  EXPECT_EQ(off.y, 1050);
  EXPECT_EQ(number(off, "clicks"), 0);
  EXPECT_EQ(number(off, "tempschange"), 10);
  EXPECT_EQ(h.audio.log, (std::vector<std::string>{"pauseall"}));
}

// The press on voloff resumes the paused main music; the tenth frame must not start a second
// copy beside it, which would play out of step.
TEST(Welcome, VoloffResumesTheMainMusicWithoutASecondCopy) {
  Harness h;
  h.enter("roomacceuil");
  h.tap("volon");
  h.frames(9);
  ASSERT_NE(h.tryEntity("voloff"), nullptr);
  h.audio.log.clear();
  h.tap("voloff");
  EXPECT_EQ(h.audio.log, (std::vector<std::string>{"resume soundprincipal"}));
  EXPECT_EQ(h.audio.copiesPlaying("soundprincipal"), 1);
  h.frames(9);  // the tenth frame since the press
  ASSERT_NE(h.tryEntity("volon"), nullptr);
  EXPECT_EQ(h.audio.copiesPlaying("soundprincipal"), 1);
  EXPECT_EQ(h.audio.log, (std::vector<std::string>{"resume soundprincipal"}));
}

TEST(Welcome, VoloffStartsTheMainMusicWhenNothingCanBeResumed) {
  Harness h;
  h.audio.stop("soundprincipal");  // as after a fight, which stops the menu music
  h.enter("roomacceuil");
  h.game().replace(h.entity("volon"), "voloff");
  h.audio.log.clear();
  h.tap("voloff");
  h.frames(8);
  EXPECT_EQ(h.audio.copiesPlaying("soundprincipal"), 0);
  h.frames(1);
  EXPECT_EQ(h.audio.log,
            (std::vector<std::string>{"resume soundprincipal", "play soundprincipal loop"}));
  EXPECT_EQ(h.audio.copiesPlaying("soundprincipal"), 1);
  EXPECT_NE(h.tryEntity("volon"), nullptr);
}

// A press held for twenty frames flips the sound twice: off on frame 1, the toggle turns on
// frame 10, the held press resumes on frame 11 and the toggle turns back on frame 20.
TEST(Welcome, ToggleHeldForTwentyFramesFlipsEveryTenFrames) {
  Harness h;
  h.enter("roomacceuil");
  auto [px, py] = h.centre(h.entity("volon"));
  h.down(px, py);
  for (int frame = 1; frame <= 20; ++frame) {
    h.frames(1);
    const bool on = frame < 10 || frame == 20;
    const int copies = frame <= 10 ? 0 : 1;
    EXPECT_EQ(h.tryEntity("volon") != nullptr, on) << "frame " << frame;
    EXPECT_EQ(h.tryEntity("voloff") != nullptr, !on) << "frame " << frame;
    EXPECT_EQ(h.audio.copiesPlaying("soundprincipal"), copies) << "frame " << frame;
  }
  h.up();
  EXPECT_EQ(h.audio.timesPlayed("soundprincipal"), 1);  // only the story's
  EXPECT_EQ(number(h.entity("volon"), "clicks"), 0);
}

TEST(Welcome, DisplayFitOnEntry) {
  using Log = std::vector<std::string>;
  struct Case {
    const char* what;
    bool fullscreen;
    Size display, window;
    Log log;
  } cases[] = {
      {"full screen, display of the design size", true, {640, 1136}, {400, 700}, {}},
      {"full screen, larger display",
       true,
       {1080, 1920},
       {640, 1136},
       {"window 1080x1920", "fullscreen on", "view 1080x1920", "viewport 1080x1920",
        "surface 1080x1920"}},
      {"full screen, only the height differs",
       true,
       {640, 1000},
       {640, 1136},
       {"window 640x1000", "fullscreen on", "view 640x1000", "viewport 640x1000",
        "surface 640x1000"}},
      {"window of the design size", false, {1080, 1920}, {640, 1136}, {}},
      {"larger window",
       false,
       {1080, 1920},
       {720, 1280},
       {"view 720x1280", "viewport 720x1280", "surface 720x1280"}},
      {"window, only the width differs",
       false,
       {640, 1136},
       {500, 1136},
       {"view 500x1136", "viewport 500x1136", "surface 500x1136"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Harness h;
    h.display.isFullscreen = c.fullscreen;
    h.display.display = c.display;
    h.display.window = c.window;
    h.enter("roomacceuil");
    EXPECT_EQ(h.display.log, c.log);
    if (!c.fullscreen) {
      EXPECT_EQ(h.display.window, c.window);  // the window is never resized
      EXPECT_FALSE(h.display.isFullscreen);
    }
  }
}

TEST(Welcome, DisplayFitRunsOnEveryEntry) {
  Harness h;
  h.display.window = {720, 1280};
  h.enter("roomacceuil");
  h.tap("apropos");
  h.tap("retourpropos");
  ASSERT_EQ(h.game().screenName(), "roomacceuil");
  EXPECT_EQ(h.display.log.size(), 6u);
}

TEST(Help, TwelveLinesInFourGroups) {
  Harness h;
  h.enter("roomapropos");
  h.frames(1);
  const auto body = textsOf(h.game(), "fontacc");
  const auto adverts = textsOf(h.game(), "fontannonce");
  ASSERT_EQ(body.size(), 9u);
  ASSERT_EQ(adverts.size(), 3u);
  for (std::size_t i = 0; i < body.size(); ++i) {
    EXPECT_FALSE(body[i].text.empty());
    EXPECT_EQ(body[i].align, Align::Left);
    // The aim at the margin; the two bonuses set further in, both alike.
    EXPECT_EQ(body[i].x, i < 3 ? body[0].x : body[3].x) << "line " << i + 1;
    if (i > 0) {
      EXPECT_GT(body[i].y, body[i - 1].y);
    }
  }
  EXPECT_GT(body[3].x, body[0].x);
  for (const DrawItem& d : adverts) {
    EXPECT_EQ(d.align, Align::Center);
    EXPECT_EQ(d.x, h.game().middleX());
    EXPECT_GT(d.y, body.back().y);
  }
}

}  // namespace
}  // namespace tivlo
