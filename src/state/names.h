// The saved files, their sections and keys, and how the counts are written.
#pragma once

#include <string>
#include <string_view>

namespace tivlo::names {

// The screens.
inline constexpr const char* kRoomIntro = "roomintro";
inline constexpr const char* kRoomAcceuil = "roomacceuil";
inline constexpr const char* kRoomApropos = "roomapropos";
inline constexpr const char* kRoomChapritre = "roomchapritre";
inline constexpr const char* kRoomCombat = "roomcombat";
inline constexpr const char* kRoomContinuer = "roomcontinuer";
inline constexpr const char* kRoomFin = "roomfin";
inline constexpr const char* kRoomOver = "roomover";
inline constexpr const char* kRoomScore = "roomscore";

// Kinds (and their families) that more than one file names. A kind with a number is its
// family's name followed by the number: casevid1 .. casevid16, monstre1 ..., boutonchap1 ...,
// lock2 ...
inline constexpr const char* kBackCombat = "backcombat";
inline constexpr const char* kBarriere1 = "barriere1";
inline constexpr const char* kCaseVid = "casevid";
inline constexpr const char* kFondAttack = "fondattack";
inline constexpr const char* kNote = "note";
inline constexpr const char* kBonusMelanger = "bonusmelanger";
inline constexpr const char* kBonusForce = "bonusforce";
inline constexpr const char* kVoyantBoost = "voyantboost";
inline constexpr const char* kTivloRepos = "tivlorepos";
inline constexpr const char* kMonstre = "monstre";
inline constexpr const char* kVieTivlo = "vietivlo";
inline constexpr const char* kDemiVieTivlo = "demivietivlo";
inline constexpr const char* kVieMonstre = "viemonstre";
inline constexpr const char* kDemiVieMonstre = "demiviemonstre";
inline constexpr const char* kQuitter = "quitter";
inline constexpr const char* kOui = "oui";
inline constexpr const char* kNon = "non";
inline constexpr const char* kFondMenu = "fondmenu";
inline constexpr const char* kTitre = "titre";
inline constexpr const char* kStart = "start";
inline constexpr const char* kContinuerAcc = "continueracc";
inline constexpr const char* kBoutonChap = "boutonchap";
inline constexpr const char* kLockKind = "lock";
inline constexpr const char* kOuiContinuer = "ouicontinuer";
inline constexpr const char* kNonContinuer = "noncontinuer";
inline constexpr const char* kRetourAcceuil = "retouracceuil";
inline constexpr const char* kMinLettre = "minlettre";  // the word letters mina .. minz
// The kind of a family's member n: numberedKind(kCaseVid, 3) is "casevid3".
inline std::string numberedKind(std::string_view family, int n) {
  return std::string(family) + std::to_string(n);
}

// A word letter's field: its place in the word, from 1.
inline constexpr const char* kNumField = "num";

// The fonts the game draws with; each has a row in assets/fonts/fonts.tsv.
inline constexpr const char* kFontNote = "fontnote";
inline constexpr const char* kFontNomChapitre = "fontnomchapitre";
inline constexpr const char* kFontMotTrouver = "fontmottrouver";
inline constexpr const char* kFontAttack = "fontattack";
inline constexpr const char* kFontTitreMotTrouver = "fonttitremottrouver";
inline constexpr const char* kFontNbreBonus = "fontnbrebonus";
inline constexpr const char* kFontMort = "fontmort";
inline constexpr const char* kFontAcc = "fontacc";
inline constexpr const char* kFontAnnonce = "fontannonce";
inline constexpr const char* kFontChapitre = "fontchapitre";
inline constexpr const char* kFontFelicitations = "fontfelicitations";
inline constexpr const char* kFontGameOver = "fontgameover";
inline constexpr const char* kGameFonts[] = {
    kFontNote,          kFontNomChapitre, kFontMotTrouver, kFontAttack,  kFontTitreMotTrouver,
    kFontNbreBonus,     kFontMort,        kFontAcc,        kFontAnnonce, kFontChapitre,
    kFontFelicitations, kFontGameOver};

// Chapter locks, in the save area.
inline constexpr const char* kChapFile = "chap.ini";
inline constexpr const char* kChapSection = "chapitre";
inline constexpr const char* kLock = "lock";
inline constexpr const char* kUnlock = "unlock";
// The key of chapter 2 .. kChapterCount (state/chapters.h): "chap2", "chap3" ...
inline std::string chapKey(int chapter) { return "chap" + std::to_string(chapter); }

// Bonus counts, in the save area, Base64 of the decimal text.
inline constexpr const char* kBonusFile = "bonus.ini";
inline constexpr const char* kBonusSection = "bonus";
inline constexpr const char* kBoostKey = "boost";
inline constexpr const char* kShuffleKey = "tri";

// Letter counts of the deal under way, in the save area.
inline constexpr const char* kLetterFile = "letre.ini";
inline constexpr const char* kLetterSection = "letre";

// The dictionary, among the game's own data files.
inline constexpr const char* kDictFile = "dicto.ini";
inline constexpr const char* kDictSection = "dicto";
inline constexpr const char* kDictPrefix = "123";
inline constexpr const char* kDictMissing = "false";

// The high-score entries' name.
inline constexpr const char* kScoreName = "Tivlo";

// The most a bonus count can hold, far beyond what any run reaches and far from overflow: a
// count read from a file is held to it, and every raise stops there.
inline constexpr int kCountMax = 1'000'000;

// A count as stored: its decimal digits (no sign, no leading zeros), in Base64.
std::string encodeCount(long long count);
// The stored text back to a count. Text that is not Base64 of decimal digits reads as 0;
// a larger count, however many digits it has, reads as kCountMax.
int decodeCount(std::string_view stored);

// A count raised by one, held to kCountMax.
inline int raisedCount(int count) { return count >= kCountMax ? kCountMax : count + 1; }

// The chapter's title from the chapter table ("Chapitre 01" ...); empty for a number that is
// no chapter.
std::string chapterTitle(int chap);

}  // namespace tivlo::names
