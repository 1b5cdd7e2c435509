#include "game/house_ads.h"

#include "state/names.h"

namespace tivlo {

void HouseAds::init(const std::string& adUnit) {
  if (!enabled_ || adUnit.empty()) {
    state_ = State::NoAdUnit;
    return;
  }
  if (state_ == State::NoAdUnit) state_ = State::Idle;
}

void HouseAds::requestLoad() {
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
  if (state_ == State::Loading && --loadIn_ <= 0) state_ = State::Ready;
  if (state_ == State::Showing && closeIn_ > 0) --closeIn_;
}

namespace {
constexpr HouseAds::Box kCloseButton{420, 28, 616, 92};
constexpr HouseAds::Box kPanel{48, 700, 592, 960};
}  // namespace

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
  static const std::vector<std::vector<std::string>> kTips{
      {"Astuce : les mots de 9 lettres", "ou plus rapportent des bonus !"},
      {"Astuce : le bonus mélange", "distribue seize nouvelles lettres",
       "quand les vôtres ne vont pas."},
      {"Astuce : un premier mot de 9 lettres", "ou plus contre un monstre vous donne",
       "un bonus de force."},
      {"Astuce : le bonus de force donne", "un cinquième de points en plus",
       "à votre prochaine attaque."},
      {"Plus le mot est long,", "plus le coup de Tivlo est fort !"},
      {"Dix chapitres, cinquante monstres :", "aidez Tivlo à retrouver son argent !"},
  };
  return kTips;
}

HouseAds::Card HouseAds::card() const {
  Card c;
  const auto& all = tips();
  c.tip = all[static_cast<std::size_t>(shown_) % all.size()];
  c.closable = closable();
  c.closeLabel = c.closable ? "Fermer" : "Fermer dans " + std::to_string(secondsLeft());
  c.closeButton = kCloseButton;
  c.panel = kPanel;
  return c;
}

void HouseAds::drawCard(DrawList& out) const {
  const Card c = card();
  const Color ink{255, 255, 255, 255}, dim{255, 255, 255, 170}, dark{40, 24, 8, 255};
  out.text("Publicité", names::kFontAcc, 24, 60, dim, Align::Left, VAlign::Middle);
  out.text(c.closeLabel, names::kFontAcc, (c.closeButton.left + c.closeButton.right) / 2,
           (c.closeButton.top + c.closeButton.bottom) / 2, c.closable ? ink : dim, Align::Center,
           VAlign::Middle);
  out.text("TIVLO", names::kFontFelicitations, kCardWidth / 2, 250, ink, Align::Center,
           VAlign::Middle);
  out.text("le jeu de mots qui frappe fort", names::kFontAcc, kCardWidth / 2, 330, ink,
           Align::Center, VAlign::Middle);
  // The hero at rest, standing above the panel (his image's origin is at his feet).
  out.sprite("spr_tivlorepos", kCardWidth / 2 + 28, 660, 1, 1, 0);
  const double lineStep = 56;
  const double firstY =
      (c.panel.top + c.panel.bottom) / 2 - lineStep * static_cast<double>(c.tip.size() - 1) / 2;
  for (std::size_t i = 0; i < c.tip.size(); ++i)
    out.text(c.tip[i], names::kFontAcc, kCardWidth / 2, firstY + lineStep * static_cast<double>(i),
             dark, Align::Center, VAlign::Middle);
  out.text("Jouez, gagnez des bonus, continuez l'aventure !", names::kFontAcc, kCardWidth / 2, 1040,
           ink, Align::Center, VAlign::Middle);
}

}  // namespace tivlo
