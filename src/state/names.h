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

// A count as stored: its decimal digits (no sign, no leading zeros), in Base64.
std::string encodeCount(long long count);
// The stored text back to a count. Text that is not Base64 of decimal digits reads as 0;
// a count too large to hold is clamped.
int decodeCount(std::string_view stored);

// The chapter's title from the chapter table ("Chapitre 01" ...); empty for a number that is
// no chapter.
std::string chapterTitle(int chap);

}  // namespace tivlo::names
