/*
 * Runs the game's own advert card as a small state machine driven by frames. A load request starts
 * a countdown that tick() brings to Ready, show() puts the card up and starts the closing delay,
 * and press() or back() closes it once it is closable. A closed card can be loaded again, and the
 * count of closed cards picks the next tip.
 */
#include "game/house_ads.h"

#include "combat/attack.h"
#include "screens/texts.h"
#include "state/chapters.h"

namespace tivlo {

void HouseAds::init(const std::string& adUnit) {
  if (!enabled_ || adUnit.empty()) {
    state_ = State::NoAdUnit;
    return;
  }
  // Only NoAdUnit moves to Idle, so a repeated init leaves a load or a card on show undisturbed.
  if (state_ == State::NoAdUnit) state_ = State::Idle;
}

void HouseAds::requestLoad() {
  // Asking again while Loading or Ready changes nothing: the countdown does not restart.
  if (state_ == State::Idle || state_ == State::Closed) {
    state_ = State::Loading;
    loadIn_ = kLoadFrames;
  }
}

std::string HouseAds::status() const {
  if (!enabled_) return "Disabled";
  switch (state_) {
    case State::NoAdUnit:
      return "NoAdUnit";
    case State::Idle:
      return "None";
    case State::Loading:
      return "Loading";
    case State::Ready:
      return "Ready";
    case State::Showing:
      return "Showing";
    case State::Closed:
      return "Closed";
  }
  return "None";
}

void HouseAds::show() {
  if (state_ != State::Ready) return;
  state_ = State::Showing;
  closeIn_ = kCloseDelayFrames;
}

void HouseAds::tick() {
  // The count falls before the test: from 3, the third tick makes the card Ready.
  if (state_ == State::Loading && --loadIn_ <= 0) state_ = State::Ready;
  if (state_ == State::Showing && closeIn_ > 0) --closeIn_;
}

namespace {
constexpr HouseAds::Box kCloseButton{420, 28, 616, 92};
constexpr HouseAds::Box kPanel{48, 700, 592, 960};
}  // namespace

// True only when this press closed the card; one outside the button or too early changes nothing.
bool HouseAds::press(double x, double y) {
  if (!closable() || !kCloseButton.contains(x, y)) return false;
  state_ = State::Closed;
  ++shown_;
  return true;
}

bool HouseAds::back() {
  if (!closable()) return false;
  state_ = State::Closed;
  ++shown_;
  return true;
}

const std::vector<std::vector<std::string>>& HouseAds::tips() {
  // The numbers they tell are the game's own.
  static const std::string letters = std::to_string(kAwardLetters) + " lettres";
  // Built once, on the first call; letters comes first because the tips are made from it.
  static const std::vector<std::vector<std::string>> kTips{
      {"Astuce : les mots de " + letters, "ou plus rapportent des bonus !"},
      {"Astuce : le bonus mélange",
       "distribue " + texts::inWords(kTraySlots) + " nouvelles lettres",
       "quand les vôtres ne vont pas."},
      {"Astuce : un premier mot de " + letters, "ou plus contre un monstre vous donne",
       "un bonus de force."},
      {"Astuce : le bonus de force donne", "un cinquième de points en plus",
       "à votre prochaine attaque."},
      {"Plus le mot est long,", "plus le coup de Tivlo est fort !"},
      {texts::capitalised(texts::inWords(kChapterCount)) + " chapitres, " +
           texts::inWords(kMonsterCount) + " monstres :",
       "aidez Tivlo à retrouver son argent !"},
  };
  return kTips;
}

HouseAds::Card HouseAds::card() const {
  Card c;
  const auto& all = tips();
  // The six tips go round: after 7 closed cards, 7 % 6 = 1 gives the second.
  c.tip = all[static_cast<std::size_t>(shown_) % all.size()];
  c.closable = closable();
  c.closeLabel = c.closable ? "Fermer" : "Fermer dans " + std::to_string(secondsLeft());
  c.closeButton = kCloseButton;
  c.panel = kPanel;
  return c;
}

}  // namespace tivlo
