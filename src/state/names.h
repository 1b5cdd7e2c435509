// The saved files, their sections and keys, and how the counts are written.
#pragma once

#include <string>
#include <string_view>

namespace tivlo::names {

// Chapter locks, in the save area.
inline constexpr const char* kChapFile = "chap.ini";
inline constexpr const char* kChapSection = "chapitre";
inline constexpr const char* kLock = "lock";
inline constexpr const char* kUnlock = "unlock";
// The key of chapter 2 .. 10: "chap2" .. "chap10".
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

// "Chapitre 01" .. "Chapitre 10"; empty for a chapter outside 1..10.
std::string chapterTitle(int chap);

}  // namespace tivlo::names
