/*
 * Holds one yes/no question with its callback, and turns a press or a key into the answer. Both
 * press() and key() close the card through answer(). The order of buttons() is shared state: index
 * 0 is yes and 1 is no, in press(), key() and draw() alike.
 */
#include "host/quit_card.h"

#include <cctype>
#include <utility>

namespace tivlo {

namespace {

constexpr Rect kPanelBox{60, 420, 580, 780};
constexpr Rect kQuestion{60, 420, 580, 600};
constexpr Rect kYes{100, 630, 300, 720};
constexpr Rect kNo{340, 630, 540, 720};
constexpr double kChosenRing = 6;  // the gold ring round the button Enter presses

// Compares without regard to ASCII case. The casts matter: std::tolower is undefined for a
// negative char, which a byte of an accented key name can be.
bool named(std::string_view key, std::initializer_list<std::string_view> names) {
  for (std::string_view n : names) {
    if (key.size() != n.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < key.size() && same; ++i)
      same = std::tolower(static_cast<unsigned char>(key[i])) ==
             std::tolower(static_cast<unsigned char>(n[i]));
    if (same) return true;
  }
  return false;
}

}  // namespace

void QuitCard::ask(const std::string& question, const std::string& yes, const std::string& no,
                   std::function<void()> onYes) {
  if (showing_) return;
  showing_ = true;
  question_ = question;
  yes_ = yes;
  no_ = no;
  onYes_ = std::move(onYes);
  chosen_ = 1;  // the safe answer first
}

void QuitCard::answer(bool yes) {
  if (!showing_) return;
  showing_ = false;
  // The callback leaves the member before it runs, so it may call ask() again without its new
  // question being wiped.
  auto onYes = std::move(onYes_);
  onYes_ = nullptr;
  if (yes && onYes) onYes();
}

bool QuitCard::press(double x, double y) {
  if (!showing_) return false;
  const int which = buttonAt(buttons(), x, y);
  if (which < 0) return false;
  answer(which == 0);
  return true;
}

bool QuitCard::key(std::string_view name) {
  if (!showing_) return false;
  if (named(name, {"Left", "Right", "Tab", "ArrowLeft", "ArrowRight"})) {
    // With two buttons either direction is the same flip: 1 becomes 0, then 1 again.
    chosen_ = 1 - chosen_;
  } else if (named(name, {"Return", "Enter", "Keypad Enter", "NumpadEnter", "Space", " "})) {
    answer(chosen_ == 0);
  } else if (named(name, {"O", "Y"})) {
    answer(true);
  } else if (named(name, {"N"})) {
    answer(false);
  } else {
    return false;
  }
  return true;
}

std::vector<CardButton> QuitCard::buttons() const { return {{kYes, yes_}, {kNo, no_}}; }

void QuitCard::draw(DrawList& out) const {
  using namespace card_look;
  CardDrawing card(out, kWidth, kHeight);
  card.band(0, 120);
  card.heading("TIVLO", 250);
  card.panel(kPanelBox);
  card.lines({question_}, kQuestion);
  const auto bs = buttons();
  // Drawn before the buttons, so the chosen one covers all but a rim: "Non", 340 to 540 across,
  // gets a ring from 334 to 546.
  out.box(bs[static_cast<std::size_t>(chosen_)].box.grown(kChosenRing), kPanelFrame,
          kRadius + kChosenRing);
  for (const CardButton& b : bs) card.button(b);
}

}  // namespace tivlo
