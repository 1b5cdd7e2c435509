// The loop every platform shares: it owns the game, the house adverts, the desk keys, the
// fixed-step pacer and the letterbox, and knows nothing of any platform.
//
// A platform gives the host its services (files, scores, sound, the quit dialog, the display),
// feeds it the device's events in surface units, calls advance() with the time on each pass of
// its loop, and draws what the host says shows: the host's card while one shows (cardList()),
// otherwise the game's draw list and then the overlay list. The headless harness drives the same
// frames with inputs of its own.
//
// While a card of the host shows (the house advert's, the quit question's), the game's frames
// are held back: the card takes the input instead. A press on its close button, or the back
// key, closes it once it may be closed (the quit card: its buttons, the back key for "Non");
// a finger or a key already down when the card came is no press on it, and the press that
// closed it never reaches the game.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "defi/card.h"
#include "defi/challenge.h"
#include "effects/effects.h"
#include "game/house_ads.h"
#include "game/keyboard.h"
#include "host/letterbox.h"
#include "host/pacer.h"
#include "host/quit_card.h"
#include "runtime/game.h"
#include "state/rules.h"

namespace tivlo {

struct HostOptions {
  std::string adUnit;          // the advert unit, a setting from outside; empty: no adverts
  bool advertsEnabled = true;  // false: the house adverts are switched off
  // An advert service of the platform's own instead of the house adverts (the tests' recording
  // double); the host then shows no card.
  Ads* ads = nullptr;
  // The effects layer: it watches every game frame, stands between the game and ports.audio
  // (so that sound turned off stays off), touches up the game's picture (gameList()) and draws
  // its own texts into overlay(), which it fills anew after every game frame.
  bool effects = false;
  // The quit question asked on the host's own card (host/quit_card.h), drawn in cardList() and
  // answered by a press, the back key or the desk keys; ports.quit is then not used.
  bool quitCard = false;
};

class Host {
 public:
  // ports.ads is ignored: the adverts are the house adverts, or options.ads.
  explicit Host(Ports ports, HostOptions options = {});
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  Game& game() { return *game_; }
  const Game& game() const { return *game_; }
  HouseAds& houseAds() { return houseAds_; }
  const HouseAds& houseAds() const { return houseAds_; }
  DeskInput& input() { return input_; }
  FramePacer& pacer() { return pacer_; }

  // Puts the game together and opens its first screen (when the game has it); runs no frame.
  void start(const std::string& firstScreen);
  // Opens a screen at once, outside a frame (the tests' way in).
  void enter(const std::string& screen);
  // The effects layer; null without one.
  effects::Layer* effects() { return effects_.get(); }
  const effects::Layer* effects() const { return effects_.get(); }

  // --- Le Défi du jour ---
  // The challenge stands between the game and the platform's services (see defi/challenge.h).
  defi::Challenge& challenge() { return *defi_; }
  const defi::Challenge& challenge() const { return *defi_; }
  // Opens the challenge of that date at once, as the welcome screen's button does with today's
  // date: the combat screen of the day's chapter. Nothing while an attempt runs.
  void openChallenge(defi::Date date);
  // The local date, read once each time the welcome screen's button opens the challenge (the
  // browser gives its own; tests fix one).
  std::function<defi::Date()> today = defi::today;
  // The result card, shown when an attempt ends, over the welcome screen: while it shows no
  // game frame runs; its "Partager" calls onShare with the share text, its close button and
  // the back key close it.
  bool resultShowing() const { return resultShowing_; }
  // Closes the result card (its close button, the back key).
  void closeResult();
  // Presses "Partager": hands the share text to onShare, which shares or copies it and answers
  // what the card then says under its panel ("" for nothing: a share sheet speaks for itself).
  void share();
  std::function<std::string(const std::string&)> onShare;
  // The longest word the fight's deals held that was not played, as the chapter-cleared screen
  // recalls it ("" without the effects layer, or when none was missed).
  const std::string& challengeMissed() const { return challengeMissed_; }

  // --- Large print ---
  // With the effects layer, the welcome screen's "Grands textes" button, in the lower corner
  // across from the sound toggle, design units: a press turns the layer's large print on or
  // off (effects/settings.h keeps it) and reaches no entity of the screen.
  static constexpr Rect kLargeTextsButton{20, 1016, 290, 1084};
  static constexpr const char* kLargeTextsOn = "Grands textes : oui";
  static constexpr const char* kLargeTextsOff = "Grands textes : non";

  // --- Time ---
  // Runs the logic frames due with the clock at nowSeconds; returns how many ran. None runs
  // while holdLogic says so (their time is dropped), nor once the game asked to quit.
  int advance(double nowSeconds);
  // One logic frame with the desk input's next frame.
  void frame();
  // One logic frame with the given input (screen units): the headless harness's way in.
  void frame(const Input& in);
  std::uint64_t logicFrames() const { return logicFrames_; }
  bool quitRequested() const { return game_->quitRequested(); }

  // Holds the logic frames while it answers true (a resource the game needs is still on its
  // way); the clock is dropped meanwhile, so nothing is made up once it lets go.
  std::function<bool()> holdLogic;
  // Says why the frames are held (or "" once they are not), through the effects layer, which
  // lists it and draws it over the last picture at once.
  void notice(const std::string& text);
  // Called after every logic frame (saves to copy, a state report, effects that watch the game).
  void addAfterFrame(std::function<void(Host&)> observer);

  // --- Input, in surface units (mapped through the letterbox) ---
  void pointerDown(double surfaceX, double surfaceY);
  void pointerMove(double surfaceX, double surfaceY);
  void pointerUp();
  void backDown();
  void backUp();
  // A key by its name (deskPressForKey): true when it is a desk key, which taps the combat
  // screen on a fresh press; the card and held repeats take none. While the quit card shows,
  // it takes the keys that answer it (quit_card.h) instead.
  bool deskKey(std::string_view name, bool shift, bool repeat);
  // Forgets every press and key held (a dialog took the device, the window lost the focus).
  void releaseAll() { input_.releaseAll(); }

  // --- The picture ---
  bool cardShowing() const { return quitShowing() || advertShowing() || resultShowing_; }
  bool advertShowing() const { return usesHouseAds_ && houseAds_.showing(); }
  // The quit card shows (with HostOptions::quitCard).
  bool quitShowing() const { return quitCard_.showing(); }
  const QuitCard& quitCard() const { return quitCard_; }
  // The card that shows, drawn (boxes, texts, pictures) in its own screen units, the size of
  // pictureSize(); empty while none shows. Drawn instead of the game's list.
  DrawList cardList() const;
  // The size of what shows, screen units: the card's, or the game's overlay size.
  Size pictureSize() const;
  // Fits the picture into a surface of that size (surface units) with pixelRatio device
  // pixels to a unit; input events are mapped with it until the next fit.
  const Letterbox& fit(double surfaceW, double surfaceH, double pixelRatio, Insets insets = {});
  const Letterbox& letterbox() const { return box_; }
  const DrawList& gameList() const { return effects_ ? picture_ : game_->drawList(); }
  // Drawn after the game's list, in the same screen units (not while the card shows).
  DrawList& overlay() { return overlay_; }
  const DrawList& overlay() const { return overlay_; }

 private:
  void cardFrame(const Input& in);
  // A card has come: what is down now was pressed on the game, and what comes after is the
  // card's.
  void cardCame(bool pointerDown, bool backDown);
  void resultFrame(const Input& in);
  void challengeEnded(const Input& in);
  // The overlay anew after the game's list changed: the effects layer's, and the welcome
  // screen's challenge button.
  void drawOverlay();
  defi::ResultCard resultCardNow() const;
  void gameFrame(Input in);
  void skipStory(Input& in);
  void drawEffects();
  void drawLargeTextsButton();

  HouseAds houseAds_;
  bool usesHouseAds_;
  QuitCard quitCard_;
  std::unique_ptr<defi::Challenge> defi_;
  bool resultShowing_ = false, resultPointerWasDown_ = false, resultBackWasDown_ = false;
  std::string challengeMissed_, shareNote_;
  bool buttonDrawn_ = false;  // the overlay holds the welcome screen's challenge button
  std::unique_ptr<effects::Layer> effects_;
  DrawList picture_;  // the game's list as the effects layer touched it up
  std::unique_ptr<Game> game_;
  DeskInput input_;
  FramePacer pacer_;
  Letterbox box_;
  DrawList overlay_;
  std::vector<std::function<void(Host&)>> afterFrame_;
  std::uint64_t logicFrames_ = 0;

  // The card's input: what was down on its last frame, and what to keep from the game after.
  bool cardWasShowing_ = false, cardPointerWasDown_ = false, cardBackWasDown_ = false;
  bool swallowPointer_ = false;
  std::vector<int> swallowedKeys_;
};

}  // namespace tivlo
