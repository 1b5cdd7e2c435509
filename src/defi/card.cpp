/*
 * Builds the result card from the challenge's state: the texts first, then fixed rectangles.
 * Score, words and outcome come from the attempt just played, while streak and record come from
 * the stored results, so a replay shows its own score beside a streak it did not change. An
 * optional word that is empty takes its label away with it.
 */
#include "defi/card.h"

#include <cstdio>

#include "effects/effects.h"

namespace tivlo::defi {

namespace {

std::string outcomeText(Outcome o) {
  switch (o) {
    case Outcome::Cleared:
      return "Vaincu !";
    case Outcome::Lost:
      return "Perdu";
    case Outcome::Left:
      break;
  }
  return "Abandonn\xC3\xA9";
}

std::string frenchDate(Date d) {
  char out[16];
  std::snprintf(out, sizeof out, "%02d/%02d/%04d", d.day, d.month, d.year);
  return out;
}

}  // namespace

ResultCard resultCard(const Challenge& c, const std::string& missed, const std::string& shareNote) {
  const Attempt& a = c.attempt();
  const DayResult& r = a.result;
  ResultCard card;
  // The literal is split because a hex escape takes in every hex digit that follows: the f of "fi"
  // would otherwise be read as part of the escape.
  card.top =
      "D\xC3\xA9"
      "fi du jour n\xC2\xB0" +
      std::to_string(a.day);
  card.heading = outcomeText(r.outcome);
  card.subtitle = "Chapitre " + std::to_string(a.chapter) + " \xC2\xB7 " + frenchDate(a.date);
  const auto words = r.lengths.size();
  card.lines.push_back(std::to_string(r.score) + (r.score > 1 ? " points" : " point") +
                       " \xC2\xB7 " + std::to_string(words) +
                       (words > 1 ? " mots jou\xC3\xA9s" : " mot jou\xC3\xA9"));
  if (!r.longest.empty()) {
    card.lines.push_back(effects::kLongestLabel);
    card.lines.push_back(r.longest);
  }
  if (!missed.empty()) {
    card.lines.push_back(effects::kMissedLabel);
    card.lines.push_back(missed);
  }
  card.lines.push_back("S\xC3\xA9rie : " + std::to_string(c.streak()) +
                       " \xC2\xB7 record : " + std::to_string(c.results().bestStreak()));
  // There is room for one note, and the platform's word on sharing takes the place of the replay
  // notice.
  if (!shareNote.empty()) {
    card.note = shareNote;
  } else if (!a.scored) {
    card.note = "Rejou\xC3\xA9 pour le plaisir : seule la premi\xC3\xA8re partie compte";
  }
  card.panel = {60, 380, 580, 860};
  card.share = {60, 980, 300, 1060};
  card.close = {340, 980, 580, 1060};
  return card;
}

}  // namespace tivlo::defi
