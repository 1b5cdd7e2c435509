/*
 * Runs the welcome and help screens: the quit question, the sound toggle, the fit of the display
 * and the help text. The toggle is a pair of kinds sharing one class, and each replaces itself
 * with the other after a countdown. The welcome screen is laid out with the sound on, and its
 * entry hook then fits the display and swaps the toggle if the sound is off. The help screen has
 * no hook of its own.
 */
#include "screens/welcome.h"

#include <array>
#include <cstddef>
#include <memory>

#include "runtime/game.h"
#include "screens/layout.h"
#include "screens/story.h"
#include "screens/texts.h"
#include "state/names.h"

namespace tivlo {

namespace L = menulayout;

// A back key already down at creation leaves the flag false, and key() ignores it until step() has
// seen the key up once.
void StartButton::create(Game& g) { backWasUp_ = !g.keyHeld(kBackKey); }

void StartButton::key(Game& g, int code) {
  if (code != kBackKey || !backWasUp_) return;
  // The callback holds the game by reference, so the game must outlive the pending question.
  g.quitDialog().ask(texts::kQuitQuestion, texts::kQuitYes, texts::kQuitNo,
                     [&g] { g.requestQuit(); });
}

void StartButton::step(Game& g) {
  if (!g.keyHeld(kBackKey)) backWasUp_ = true;
}

void SoundToggle::create(Game&) {
  clicks = 0;
  tempschange = kCountdown;
}

void SoundToggle::press(Game& g) {
  // The music changes at once, while the picture waits for step(). Turning off pauses every sound,
  // but turning on resumes the main music alone.
  if (on_) {
    g.audio().pauseAll();
  } else {
    g.audio().resume(names::kSoundPrincipal);
  }
  // Only the flag is set: a further press during the countdown does not restart tempschange.
  clicks = 1;
}

void SoundToggle::step(Game& g) {
  if (clicks != 1) return;
  // Counts from 10 down, so the code below runs on the tenth step after the press, when
  // tempschange reaches 0.
  --tempschange;
  if (tempschange > 0) return;
  // The press resumed a paused main music; a second copy would play out of step with it.
  // Only a main music that was stopped, or never started, is started anew.
  if (!on_ && !g.audio().isPlaying(names::kSoundPrincipal))
    g.audio().play(names::kSoundPrincipal, true);
  // on_ never changes within an entity; the state turns over because the other kind is built with
  // the opposite value.
  g.replace(*this, on_ ? "voloff" : "volon");
}

void SoundToggle::fields(Fields& f) const {
  f.add("clicks", clicks);
  f.add("tempschange", tempschange);
}

// Both branches compare the real size with the design size, not with the size last applied. With a
// design of 480 by 800 and a window of 600 by 1000, the view, viewport and surface all become 600
// by 1000.
void fitDisplay(Display& d, Size design) {
  if (d.fullscreen()) {
    const Size screen = d.displaySize();
    if (screen == design) return;
    d.setWindowSize(screen);
    d.setFullscreen(true);
    d.setView(screen);
    d.setViewport(screen);
    d.resizeSurface(screen);
  } else {
    const Size window = d.windowSize();
    if (window == design) return;
    d.setView(window);
    d.setViewport(window);
    d.resizeSurface(window);
  }
}

namespace {

// A template because the fixed groups hold C strings and the bonus groups hold std::string. x
// arrives already scaled to the screen, whereas y is worked out in design units and scaled here.
template <class Line>
void drawGroup(Game& g, DrawList& out, const std::array<Line, 3>& lines, int group,
               const char* font, double x, Align align) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The third line of group 1 stands one group step and two line steps below kHelpFirstY.
    const double y =
        L::kHelpFirstY + group * L::kHelpGroupStep + static_cast<double>(i) * L::kHelpLineStep;
    out.text(lines[i], font, x, g.sy(y), L::kInk, align, VAlign::Middle);
  }
}

}  // namespace

void HelpText::overlay(Game& g, DrawList& out) {
  drawGroup(g, out, texts::kHelpAim, 0, names::kFontAcc, g.sx(L::kHelpAimX), Align::Left);
  drawGroup(g, out, texts::helpShuffle(), 1, names::kFontAcc, g.sx(L::kHelpBonusX), Align::Left);
  drawGroup(g, out, texts::helpBoost(), 2, names::kFontAcc, g.sx(L::kHelpBonusX), Align::Left);
  drawGroup(g, out, texts::kHelpAdverts, 3, names::kFontAnnonce, g.middleX(), Align::Center);
}

void registerWelcome(Game& g) {
  g.addLoneKind<PlainEntity>(names::kTitre, "spr_titre");
  g.addLoneKind<StartButton>(names::kStart, "spr_start");
  // LinkButton needs its target room and a flag when it is built, so these kinds pass a factory
  // instead of using addLoneKind.
  g.addKind(KindDef{.name = "apropos",
                    .make = [] { return std::make_unique<LinkButton>(names::kRoomApropos, true); },
                    .image = "spr_apropos"});
  // The score button makes no sound.
  g.addKind(KindDef{.name = "boutonscore",
                    .make = [] { return std::make_unique<LinkButton>(names::kRoomScore, false); },
                    .image = "spr_boutonscore"});
  // The names volon and voloff are repeated in SoundToggle::step and in the entry hook below, so a
  // rename has to cover all of them.
  g.addKind(KindDef{.name = "volon",
                    .make = [] { return std::make_unique<SoundToggle>(true); },
                    .image = "spr_volon"});
  g.addKind(KindDef{.name = "voloff",
                    .make = [] { return std::make_unique<SoundToggle>(false); },
                    .image = "spr_voloff"});
  g.addScreen({names::kRoomAcceuil,
               L::kWidth,
               L::kHeight,
               {{names::kFondMenu, 0, 0},
                {names::kTitre, L::kMiddleX, L::kTitleY},
                {names::kStart, L::kMiddleX, L::kStartY},
                {"apropos", L::kMiddleX, L::kAproposY},
                {"boutonscore", L::kMiddleX, L::kScoreButtonY},
                {"volon", L::kToggleX, L::kToggleY}},
               [](Game& gg) {
                 // The design size is read from the current screen, which must already be set when
                 // the hook runs. If soundSwitchedOff holds no function, the toggle stays at
                 // volon.
                 const ScreenDef* s = gg.screen();
                 fitDisplay(gg.display(), Size{s->width, s->height});
                 // The toggle shows the sound as it is: off, waiting to be turned on.
                 if (gg.soundSwitchedOff && gg.soundSwitchedOff())
                   if (Entity* on = gg.find("volon")) gg.replace(*on, "voloff");
               }});

  g.addLoneKind<HelpText>("aide", "spr_aide");
  g.addKind(KindDef{.name = "retourpropos",
                    .make = [] { return std::make_unique<LinkButton>(names::kRoomAcceuil, true); },
                    .image = "spr_retour"});
  g.addScreen({names::kRoomApropos,
               L::kWidth,
               L::kHeight,
               {{names::kFondMenu, 0, 0},
                {"aide", L::kMiddleX, L::kHelpPanelY},
                {"retourpropos", L::kMiddleX, L::kHelpBackY}},
               {}});
}

}  // namespace tivlo
