// The texts built from the game's numbers: French number words, and the lines that tell a
// rule in the help and the house adverts, which read as they always did.
#include <gtest/gtest.h>

#include <string>

#include "game/house_ads.h"
#include "screens/texts.h"

namespace tivlo {
namespace {

// Pins the joins of inWords: "et" links the one in 21 and 61 and the eleven in 71, but not 81 or
// 91, which take a hyphen, and the s of "quatre-vingts" goes once a unit follows. At 100 and below
// zero the number comes back in digits.
TEST(Texts, NumbersInFrenchWords) {
  struct Case {
    int n;
    const char* words;
  };
  // Only the first entry names Case: the list's type is deduced from it, and the bare braces after
  // it convert to that type.
  for (const Case& c : {Case{0, "zéro"},
                        {1, "un"},
                        {9, "neuf"},
                        {10, "dix"},
                        {16, "seize"},
                        {17, "dix-sept"},
                        {19, "dix-neuf"},
                        {20, "vingt"},
                        {21, "vingt et un"},
                        {22, "vingt-deux"},
                        {50, "cinquante"},
                        {61, "soixante et un"},
                        {70, "soixante-dix"},
                        {71, "soixante et onze"},
                        {77, "soixante-dix-sept"},
                        {80, "quatre-vingts"},
                        {81, "quatre-vingt-un"},
                        {90, "quatre-vingt-dix"},
                        {91, "quatre-vingt-onze"},
                        {99, "quatre-vingt-dix-neuf"},
                        {100, "100"},
                        {-3, "-3"}})
    EXPECT_EQ(texts::inWords(c.n), c.words) << c.n;
  EXPECT_EQ(texts::capitalised("dix chapitres"), "Dix chapitres");
  // An empty text has no first letter to raise and must come back empty.
  EXPECT_EQ(texts::capitalised(""), "");
}

// The sentences are spelled out in full, so a change to either a rule's number or the wording
// fails here.
TEST(Texts, TheRulesTheyTellComeFromTheGame) {
  EXPECT_EQ(texts::helpShuffle()[2], "Un mot d'au moins 9 lettres en rapporte un.");
  EXPECT_EQ(texts::helpBoost()[2], "chaque monstre, s'il a au moins 9 lettres.");
  const auto& tips = HouseAds::tips();
  // Stops the test on a wrong count, since the indexes below reach up to 5.
  ASSERT_EQ(tips.size(), 6u);
  EXPECT_EQ(tips[0][0], "Astuce : les mots de 9 lettres");
  EXPECT_EQ(tips[1][1], "distribue seize nouvelles lettres");
  EXPECT_EQ(tips[2][0], "Astuce : un premier mot de 9 lettres");
  EXPECT_EQ(tips[5][0], "Dix chapitres, cinquante monstres :");
}

}  // namespace
}  // namespace tivlo
