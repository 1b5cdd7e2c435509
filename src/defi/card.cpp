#include "defi/card.h"

#include "effects/effects.h"

namespace tivlo::defi {

namespace {
constexpr Color kInk{255, 248, 230, 255};
constexpr Color kHeading{255, 196, 60, 255};
constexpr Color kQuiet{200, 200, 210, 255};
constexpr double kPanelTop = 150, kPanelBottom = 990, kLineStep = 56;

std::string outcomeText(Outcome o) {
  switch (o) {
    case Outcome::Cleared:
      return "vaincu !";
    case Outcome::Lost:
      return "perdu";
    case Outcome::Left:
      break;
  }
  return "abandonn\xC3\xA9";
}
}  // namespace

ResultCard resultCard(const Challenge& c, const std::string& missed) {
  const Attempt& a = c.attempt();
  const DayResult& r = a.result;
  ResultCard card;
  card.panel = {40, kPanelTop, 600, kPanelBottom};
  double y = kPanelTop + 70;
  auto line = [&](std::string text, const char* font, Color color, double step = kLineStep) {
    card.lines.push_back({std::move(text), font, y, color});
    y += step;
  };
  line(
      "D\xC3\xA9"
      "fi du jour",
      kHeadingFont, kHeading, 72);
  line("n\xC2\xB0" + std::to_string(a.day) + " \xC2\xB7 " + dateText(a.date), kLabelFont, kQuiet,
       70);
  line("Chapitre " + std::to_string(a.chapter) + " " + outcomeText(r.outcome), kLineFont, kInk);
  line(std::to_string(r.score) + (r.score > 1 ? " points" : " point"), kLineFont, kInk);
  const auto words = r.lengths.size();
  line(std::to_string(words) + (words > 1 ? " mots jou\xC3\xA9s" : " mot jou\xC3\xA9"), kLineFont,
       kInk, 70);
  if (!r.longest.empty()) {
    line(effects::kLongestLabel, kLabelFont, kQuiet, 40);
    line(r.longest, kLineFont, kInk, 62);
  }
  if (!missed.empty()) {
    line(effects::kMissedLabel, kLabelFont, kQuiet, 40);
    line(missed, kLineFont, kInk, 62);
  }
  const int streak = c.streak();
  line("S\xC3\xA9rie : " + std::to_string(streak) +
           " \xC2\xB7 record : " + std::to_string(c.results().bestStreak()),
       kLineFont, kInk);
  if (!a.scored)
    line("Rejou\xC3\xA9 pour le plaisir : seule la 1re partie compte", kLabelFont, kQuiet);
  card.share = {80, kPanelBottom - 130, 300, kPanelBottom - 40};
  card.close = {340, kPanelBottom - 130, 560, kPanelBottom - 40};
  return card;
}

}  // namespace tivlo::defi
