// The words of the story, welcome, help, chapter and closing screens.
#pragma once

#include <array>
#include <string>

namespace tivlo::texts {

// A whole number in French words ("seize", "vingt et un", "quatre-vingts"), 0 to 99; figures
// for any other.
std::string inWords(int n);
// The text with its first letter in capitals (a lower-case a to z).
std::string capitalised(std::string text);

// The story, one line every 110 frames. Every line fits the width of the screen in its font.
inline constexpr std::array<const char*, 5> kStory = {
    "De méchants monstres ont volé l'argent de Tivlo.",
    "En enquêtant, il a appris que vous savez où ils sont.",
    "Si c'est vrai, partez avec lui dans cette aventure",
    "et mettez votre vocabulaire en avant pour survivre !",
    "Bonne chance !",
};

// The help: the aim, the shuffle bonus, the boost bonus (left-aligned, the bonuses set further
// in), then the adverts and a last word (centred).
inline constexpr std::array<const char*, 3> kHelpAim = {
    "Formez le mot le plus long possible",
    "avec les lettres données, et servez-vous",
    "des bonus pour augmenter vos points.",
};
// Their lines say the number of letters that earns a bonus (kAwardLetters).
std::array<std::string, 3> helpShuffle();
std::array<std::string, 3> helpBoost();
inline constexpr std::array<const char*, 3> kHelpAdverts = {
    "Les publicités ne passent qu'en fin de chapitre ;",
    "en regarder quelques-unes rapporte des bonus.",
    "Bonne chance !",
};

// The system dialog behind the welcome screen's back key.
inline constexpr const char* kQuitQuestion = "Voulez vous arreter le jeu";
inline constexpr const char* kQuitYes = "Oui";
inline constexpr const char* kQuitNo = "Non";

// The closing panels.
inline constexpr const char* kCongratulations = "FELICITATIONS";
inline constexpr const char* kGoOn = "Voulez vous continuer l'aventure?";
inline constexpr const char* kGameWon = "Grace a vous TIVLO a pu recuperer son argent.";
inline constexpr const char* kGameOver = "GAME OVER";

}  // namespace tivlo::texts
