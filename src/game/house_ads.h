// The interstitial advert service, offline: the game's own "house" adverts, full-screen cards in
// French about the game itself. No network, nothing fetched.
//
// The state machine is counted in logic frames (30 a second) and free of any platform; the
// platform ticks it once a logic frame, draws the card while it shows, and holds the game's
// logic frames back meanwhile.
//
//   no identifier --init--> (stays) "NoAdUnit"    adverts switched off: "Disabled"
//   "None" --requestLoad--> "Loading" --kLoadFrames--> "Ready" --show--> "Showing"
//   "Showing" --close (after kCloseDelayFrames)--> "Closed" --requestLoad--> "Loading" ...
//
// The ad-unit identifier is a setting from outside; it is only kept and compared with
// emptiness, never put into a path, a command or the picture.
#pragma once

#include <string>
#include <vector>

#include "runtime/draw.h"
#include "runtime/ports.h"
#include "state/rules.h"

namespace tivlo {

class HouseAds final : public Ads {
 public:
  static constexpr int kLoadFrames = 90;         // 3 s from a load request to "Ready"
  static constexpr int kCloseDelayFrames = 150;  // 5 s before the card can be closed

  // enabled false: adverts switched off (the status is never "Ready").
  explicit HouseAds(bool enabled = true) : enabled_(enabled) {}

  void init(const std::string& adUnit) override;
  void requestLoad() override;
  std::string status() const override;
  void show() override;

  // One logic frame of time.
  void tick();
  bool showing() const { return state_ == State::Showing; }
  // Whether the card may be closed now, and how many whole seconds are left before it may.
  bool closable() const { return showing() && closeIn_ <= 0; }
  int secondsLeft() const { return closeIn_ <= 0 ? 0 : (closeIn_ + 29) / 30; }
  // A press on the card, in the card's design units (kCardWidth x kCardHeight): closes it when
  // it lands on the close button once that shows. True when the card closed.
  bool press(double x, double y);
  // The back key on the card: closes it once closable. True when the card closed.
  bool back();

  // The card's size: the portrait design's.
  static constexpr double kCardWidth = kDesignSize.width, kCardHeight = kDesignSize.height;
  using Box = Rect;
  struct Card {
    std::vector<std::string> tip;  // the tip's lines
    std::string closeLabel;        // "Fermer" or "Fermer dans 3"
    bool closable = false;
    Box closeButton;
    Box panel;  // the framed panel that holds the tip
  };
  // What the card shows now; the host draws it (host/advert_card.h).
  Card card() const;

  // The house adverts: tips on the game's own features.
  static const std::vector<std::vector<std::string>>& tips();
  int shown() const { return shown_; }

 private:
  enum class State { NoAdUnit, Idle, Loading, Ready, Showing, Closed };
  bool enabled_;
  State state_ = State::NoAdUnit;
  int loadIn_ = 0, closeIn_ = 0;
  int shown_ = 0;  // cards shown so far; picks the next tip
};

}  // namespace tivlo
