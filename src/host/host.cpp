#include "host/host.h"

#include <algorithm>

#include "defi/card.h"
#include "game/setup.h"
#include "host/advert_card.h"
#include "host/card.h"
#include "host/result_card.h"
#include "state/names.h"

namespace tivlo {

namespace {
bool holds(const std::vector<int>& keys, int code) {
  return std::find(keys.begin(), keys.end(), code) != keys.end();
}
}  // namespace

Host::Host(Ports ports, HostOptions options)
    : houseAds_(options.advertsEnabled), usesHouseAds_(options.ads == nullptr) {
  ports.ads = options.ads ? options.ads : &houseAds_;
  if (options.quitCard) ports.quit = &quitCard_;
  if (options.effects && ports.files && ports.audio) {
    effects_ = std::make_unique<effects::Layer>(*ports.files, *ports.audio, ports.scores);
    ports.audio = &effects_->audio();
  }
  // The effects layer keeps its settings in the platform's save area, whatever the game plays.
  defi_ = std::make_unique<defi::Challenge>(ports);
  game_ = std::make_unique<Game>(defi_->ports());
  game_->adUnit = std::move(options.adUnit);
  if (effects_)
    game_->soundSwitchedOff = [layer = effects_.get()] { return layer->soundSwitch().off(); };
}

Host::~Host() = default;

void Host::start(const std::string& firstScreen) {
  registerGame(*game_);
  if (effects_) effects::Layer::registerImages(*game_);
  if (game_->screens().count(firstScreen)) enter(firstScreen);
}

void Host::enter(const std::string& screen) {
  game_->start(screen);
  if (effects_) {
    effects_->afterFrame(*game_);
  }
  drawOverlay();
}

void Host::drawEffects() {
  picture_ = game_->drawList();
  effects_->touchUp(*game_, picture_);
  overlay_.items.clear();
  overlay_.width = picture_.width;
  overlay_.height = picture_.height;
  effects_->overlay(*game_, overlay_);
}

void Host::drawOverlay() {
  const bool welcome = game_->screenName() == names::kRoomAcceuil;
  if (effects_) {
    drawEffects();
  } else if (welcome || buttonDrawn_) {
    overlay_.items.clear();
    overlay_.width = game_->drawList().width;
    overlay_.height = game_->drawList().height;
  }
  buttonDrawn_ = welcome;
  if (welcome) drawChallengeButton(overlay_, game_->sx(1), game_->sy(1));
  if (welcome && effects_) drawLargeTextsButton();
}

void Host::drawLargeTextsButton() {
  using namespace card_look;
  const double sx = game_->sx(1), sy = game_->sy(1);
  const Rect& b = kLargeTextsButton;
  const Rect box{b.left * sx, b.top * sy, b.right * sx, b.bottom * sy};
  const bool on = effects_->settings().largeTexts;
  overlay_.box(box.grown(3 * sx), on ? kPanelFrame : kDim, (kRadius + 3) * sx);
  overlay_.box(box, on ? kButton : kBand, kRadius * sx);
  overlay_.text(on ? kLargeTextsOn : kLargeTextsOff, effects::kFontScore, box.centerX(),
                box.centerY(), kInk, Align::Center, VAlign::Middle);
}

int Host::advance(double nowSeconds) {
  pacer_.advanceTo(nowSeconds);
  int ran = 0;
  while (!quitRequested() && pacer_.take()) {
    if (holdLogic && holdLogic()) {
      pacer_.restart();
      break;
    }
    frame();
    ++ran;
  }
  return ran;
}

void Host::frame() { frame(input_.next(*game_)); }

void Host::frame(const Input& in) {
  if (quitShowing() || advertShowing()) {
    cardFrame(in);
  } else if (resultShowing_) {
    resultFrame(in);
  } else {
    gameFrame(in);
    // A card that this frame brought is the card's from the next frame on: a tap on it as soon
    // as it is drawn is a press on the card, however late that frame comes.
    if ((quitShowing() || advertShowing()) && !cardWasShowing_)
      cardCame(in.pointerDown, holds(in.keys, kBackKey));
  }
  ++logicFrames_;
  for (auto& observer : afterFrame_) observer(*this);
}

void Host::cardFrame(const Input& in) {
  const bool back = holds(in.keys, kBackKey);
  if (!cardWasShowing_) {
    // A card that came between frames: this frame's input was the game's.
    cardCame(true, true);
  }
  const bool newPress = in.pointerDown && (!cardPointerWasDown_ || in.pressedAgain);
  const bool newBack = back && !cardBackWasDown_;
  cardPointerWasDown_ = in.pointerDown;
  cardBackWasDown_ = back;
  bool closed = false;
  if (quitCard_.showing()) {
    closed = newPress && quitCard_.press(in.x, in.y);
    if (!closed && newBack) {
      quitCard_.answer(false);
      closed = true;
    }
  } else {
    closed = newPress && houseAds_.press(in.x, in.y);
    if (!closed && newBack) closed = houseAds_.back();
  }
  if (closed) {
    input_.swallowPointer();
    swallowPointer_ = in.pointerDown;
    swallowedKeys_ = in.keys;
  }
  houseAds_.tick();
}

void Host::cardCame(bool pointerDown, bool backDown) {
  // What is down as the card comes was pressed on the game, not on the card: it counts for
  // nothing until let go.
  cardWasShowing_ = true;
  cardPointerWasDown_ = pointerDown;
  cardBackWasDown_ = backDown;
  input_.releaseAll();
}

void Host::gameFrame(Input in) {
  if (cardWasShowing_) {
    cardWasShowing_ = false;
    input_.releaseAll();
  }
  // The press and the keys that closed the card count for nothing until they are let go.
  if (swallowPointer_) {
    if (in.pointerDown) {
      in.pointerDown = false;
      in.pressedAgain = false;
    } else {
      swallowPointer_ = false;
    }
  }
  if (!swallowedKeys_.empty()) {
    std::erase_if(swallowedKeys_, [&](int k) { return !holds(in.keys, k); });
    std::erase_if(in.keys, [&](int k) { return holds(swallowedKeys_, k); });
  }
  if (game_->screenName() == names::kRoomAcceuil && in.pointerDown &&
      (!game_->pointerDown() || in.pressedAgain) &&
      defi::kButton.contains(in.x / game_->sx(1), in.y / game_->sy(1))) {
    // The welcome screen's "DÉFI DU JOUR": the press opens the day's fight and reaches no
    // entity of either screen.
    input_.swallowPointer();
    swallowPointer_ = true;
    openChallenge(today());
    return;
  }
  if (effects_ && game_->screenName() == names::kRoomAcceuil && in.pointerDown &&
      (!game_->pointerDown() || in.pressedAgain) &&
      kLargeTextsButton.contains(in.x / game_->sx(1), in.y / game_->sy(1))) {
    // The press turns the large print on or off, and is the button's alone until let go; the
    // welcome screen's frame runs on without it.
    input_.swallowPointer();
    swallowPointer_ = true;
    effects_->toggle(effects::Switch::LargeTexts);
    in.pointerDown = false;
    in.pressedAgain = false;
  }
  skipStory(in);
  game_->frame(in);
  if (effects_) effects_->afterFrame(*game_);
  drawOverlay();
  if (defi_->watch(*game_)) challengeEnded(in);
  if (usesHouseAds_) {
    houseAds_.tick();
    if (houseAds_.showing()) input_.releaseAll();  // the card covers the game from now on
  }
}

void Host::openChallenge(defi::Date date) {
  if (defi_->running()) return;
  resultShowing_ = false;
  defi_->begin(*game_, date);
  enter(names::kRoomCombat);
}

void Host::challengeEnded(const Input& in) {
  challengeMissed_ = effects_ ? effects_->chapterWords().longestMissed : std::string();
  // The closing screens of the main game (go on to the next chapter, adverts) are not the
  // challenge's: the card tells how it went, over the welcome screen.
  enter(names::kRoomAcceuil);
  resultShowing_ = true;
  shareNote_.clear();
  // What is down as the card comes was pressed on the fight: it presses nothing on the card.
  resultPointerWasDown_ = in.pointerDown;
  resultBackWasDown_ = holds(in.keys, kBackKey);
}

void Host::closeResult() { resultShowing_ = false; }

void Host::share() {
  if (onShare) shareNote_ = onShare(defi_->shareText());
}

defi::ResultCard Host::resultCardNow() const {
  return defi::resultCard(*defi_, challengeMissed_, shareNote_);
}

void Host::resultFrame(const Input& in) {
  const bool back = holds(in.keys, kBackKey);
  const bool newPress = in.pointerDown && (!resultPointerWasDown_ || in.pressedAgain);
  const bool newBack = back && !resultBackWasDown_;
  resultPointerWasDown_ = in.pointerDown;
  resultBackWasDown_ = back;
  bool closed = newBack;
  if (newPress) {
    // The card is a picture of its own: the press is in its units.
    const defi::ResultCard card = resultCardNow();
    if (card.share.contains(in.x, in.y)) share();
    if (card.close.contains(in.x, in.y)) closed = true;
  }
  if (closed) {
    closeResult();
    input_.swallowPointer();
    swallowPointer_ = in.pointerDown;
    swallowedKeys_ = in.keys;
  }
}

void Host::skipStory(Input& in) {
  // A returning player need not sit through the story: a press anywhere on it is a press on
  // its continue button, which answers a press even before it shows. A new player's story
  // runs as it always has.
  if (!effects_ || !effects_->returningPlayer() || !in.pointerDown) return;
  if (game_->screenName() != names::kRoomIntro) return;
  const Entity* go = game_->find(names::kContinuerAcc);
  const auto box = go ? game_->extent(*go) : std::nullopt;
  if (!box) return;
  in.x = (box->left + box->right) / 2;
  in.y = (box->top + box->bottom) / 2;
}

void Host::notice(const std::string& text) {
  if (!effects_) return;
  effects_->setNotice(text);
  drawEffects();
}

void Host::addAfterFrame(std::function<void(Host&)> observer) {
  afterFrame_.push_back(std::move(observer));
}

void Host::pointerDown(double surfaceX, double surfaceY) {
  input_.pointerDown(box_.toScreenX(surfaceX), box_.toScreenY(surfaceY));
}

void Host::pointerMove(double surfaceX, double surfaceY) {
  input_.pointerMove(box_.toScreenX(surfaceX), box_.toScreenY(surfaceY));
}

void Host::pointerUp() { input_.pointerUp(); }

void Host::backDown() { input_.keyDown(kBackKey); }

void Host::backUp() { input_.keyUp(kBackKey); }

bool Host::deskKey(std::string_view name, bool shift, bool repeat) {
  if (quitCard_.showing()) return !repeat && quitCard_.key(name);
  const auto press = deskPressForKey(name, shift);
  if (!press) return false;
  if (!repeat && !cardShowing()) input_.deskPress(*press);
  return true;
}

DrawList Host::cardList() const {
  DrawList out;
  if (quitCard_.showing()) {
    quitCard_.draw(out);
  } else if (advertShowing()) {
    drawAdvertCard(houseAds_, out);
  } else if (resultShowing_) {
    drawResultCard(resultCardNow(), out);
  }
  return out;
}

Size Host::pictureSize() const {
  if (quitCard_.showing()) return {QuitCard::kWidth, QuitCard::kHeight};
  if (advertShowing()) return {HouseAds::kCardWidth, HouseAds::kCardHeight};
  if (resultShowing_) return kDesignSize;
  const DrawList& list = game_->drawList();
  if (list.width > 0 && list.height > 0) return {list.width, list.height};
  if (game_->overlayWidth() > 0 && game_->overlayHeight() > 0)
    return {game_->overlayWidth(), game_->overlayHeight()};
  return kDesignSize;
}

const Letterbox& Host::fit(double surfaceW, double surfaceH, double pixelRatio, Insets insets) {
  const Size s = pictureSize();
  box_ = Letterbox::fit(surfaceW, surfaceH, s.width, s.height, pixelRatio, insets);
  return box_;
}

}  // namespace tivlo
