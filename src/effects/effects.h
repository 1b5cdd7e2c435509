// The effects layer: watches what the game does, frame by frame, and answers it on screen and
// in sound — a refused word says why and the word row shakes, a blow shows the life it took,
// a struck hero flashes red, a bonus earned rises from its button, the chapter's score stays
// in view, and the first fight of a new player teaches the three gestures.
//
// It only looks: it compares the game's state, its entities and the frame's input with what
// they were after the frame before, and never changes a field, an entity's rule or a saved
// file of the game: it sees the game only as a const Game. Its own choices (sound off, hints
// seen) go in its own settings file; the sound switched off is handed to the game by the host
// (Game::soundSwitchedOff), whose welcome screen then opens with voloff.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "effects/best_word.h"
#include "effects/common_words.h"
#include "effects/settings.h"
#include "effects/sound_switch.h"
#include "effects/spelled_list.h"
#include "runtime/draw.h"
#include "runtime/highscores.h"
#include "runtime/kvfiles.h"
#include "runtime/ports.h"
#include "state/names.h"
#include "state/sounds.h"

namespace tivlo {
class Game;
}

namespace tivlo::effects {

// Kinds of effect, as the state dump shows them.
inline constexpr const char* kRefused = "refused";  // why the pad did not attack
inline constexpr const char* kShake = "shake";      // the word row shaking after a refusal
inline constexpr const char* kDamage = "damage";    // life the hero's blow took
inline constexpr const char* kHurt = "hurt";        // life the monster's strike took
inline constexpr const char* kFlash = "flash";      // the red flash on a struck hero
inline constexpr const char* kBonus = "bonus";      // a bonus earned by a word
inline constexpr const char* kFallen = "fallen";    // a monster beaten
inline constexpr const char* kScore = "score";      // the chapter's running score
inline constexpr const char* kHint = "hint";        // the first fight's hints
inline constexpr const char* kBest = "best";        // the longest word the deal held
inline constexpr const char* kLongest = "longest";  // the chapter's longest word played
inline constexpr const char* kMissed = "missed";    // the chapter's longest word missed

inline constexpr const char* kLocked = "locked";        // why a chapter would not open
inline constexpr const char* kLockShake = "lockshake";  // its lock shaking
inline constexpr const char* kReward = "reward";        // an advert's shuffle, once it closes
inline constexpr const char* kNoScores = "noscores";    // the empty high-score table
inline constexpr const char* kSkip = "skip";            // a returning player may skip the story
inline constexpr const char* kNotice = "notice";  // the host's word while the game waits for it

// The layer's texts.
inline constexpr const char* kTooShort = "3 lettres minimum";
inline constexpr const char* kUnknownWord = "Mot inconnu";
inline constexpr const char* kBoostEarned = "+1 force";
inline constexpr const char* kShuffleEarned = "+1 m\xC3\xA9lange";
inline constexpr const char* kMonsterBeaten = "Vaincu !";
inline constexpr const char* kHintSpell = "Touchez les lettres pour former un mot";
inline constexpr const char* kHintAttack = "ATTAQUE : frappez avec votre mot";
inline constexpr const char* kHintTakeBack =
    "Touchez une lettre du mot pour la reprendre, avec les suivantes";
inline constexpr const char* kThereWas = "Il y avait : ";
inline constexpr const char* kLongestPraise = "Le mot le plus long !";
inline constexpr const char* kLongestLabel = "Votre mot le plus long";
inline constexpr const char* kMissedLabel = "Le mot le plus long manqu\xC3\xA9";
inline constexpr const char* kScoreLabel = "Score : ";
inline constexpr const char* kNoScoresYet = "Aucun score pour l'instant";
inline constexpr const char* kSkipStory = "Touchez pour passer";
// "Terminez le chapitre N d'abord", for the chapter that opens the one tapped.
std::string finishFirst(int chapter);

// The sound a refused word makes, and the picture of the red flash.
inline constexpr const char* kRefusedSound = names::kSoundRefus;
inline constexpr const char* kFlashImage = "spr_eclair";

// The layer's fonts (the platforms' font tables hold them).
inline constexpr const char* kFontMessage = "fonteffet";
inline constexpr const char* kFontDamage = "fontdegats";
inline constexpr const char* kFontScore = "fontscore";
// The words played, by their number of letters: the largest font in which the widest word of
// the dictionary with that many letters still fits its side lane (the game's own font, for 16
// letters, is the smallest), on rows far enough apart for the largest.
struct ListFont {
  int mostLetters;
  const char* font;
};
inline constexpr ListFont kListFonts[] = {
    {10, "fontmotsjoues20"}, {12, "fontmotsjoues18"}, {14, "fontmotsjoues15"}};
inline constexpr const char* kGameListFont = names::kFontMotTrouver;
inline constexpr double kListRowStep = 27;  // design units, for the largest

// In large print ("grands textes", for players who read small print badly): each of the
// layer's fonts has a larger face, and the words played of up to nine letters larger fonts
// still, on rows further apart. A chapter with more words than those rows hold down to the
// bottom of the screen lists them all at the usual sizes.
inline constexpr const char* kFontMessageLarge = "fonteffetgrand";
inline constexpr const char* kFontDamageLarge = "fontdegatsgrand";
inline constexpr const char* kFontScoreLarge = "fontscoregrand";
inline constexpr ListFont kLargeListFonts[] = {{7, "fontmotsjoues28"},
                                               {9, "fontmotsjoues23"},
                                               {10, "fontmotsjoues20"},
                                               {12, "fontmotsjoues18"},
                                               {14, "fontmotsjoues15"}};
inline constexpr double kLargeListRowStep = 38;
inline constexpr int kLargeListRows = 15;  // rows of two that stay above the bottom edge

// Lifetimes, in frames.
inline constexpr int kRefusedFrames = 45;
inline constexpr int kShakeFrames = 12;
inline constexpr int kRiseFrames = 40;
inline constexpr int kFlashFrames = 9;
inline constexpr int kLockedFrames = 60;
inline constexpr int kBestFrames = 60;  // two seconds
inline constexpr int kHeld = -1;        // frames_left of an effect that lasts while its cause does

struct Effect {
  std::string kind;
  std::string text;
  int framesLeft = 0;   // kHeld: shown for as long as its cause lasts
  int frames = 0;       // its whole life, for rising and fading
  double x = 0, y = 0;  // design units, where it starts
  bool operator==(const Effect&) const = default;
};

// The life a blow took, to a tenth, as French writes it ("-2,2", "-1,5", "-1"): the same word
// against the same monster always shows the same number, and a longer word a larger one.
std::string lifeTaken(double before, double after);

// What the player can turn off, in the settings file and by a key at the desk.
enum class Switch { Accents, BestWord, ChapterWords, LargeTexts };

class Layer {
 public:
  // files: the save area, where the settings file lies. device: the sound device; the game
  // must be given audio() as its audio port, so that sound stays off once turned off.
  // scores: the high-score table, read at launch to tell a returning player (none: empty).
  Layer(KeyValueFiles& files, Audio& device, const HighScores* scores = nullptr);
  Layer(const Layer&) = delete;
  Layer& operator=(const Layer&) = delete;

  Audio& audio() { return switch_; }
  const SoundSwitch& soundSwitch() const { return switch_; }
  const Settings& settings() const { return settings_; }
  // Turns one of the words' extras on or off, and keeps the choice in the settings file.
  void toggle(Switch which);
  // For a player who asked the device for less motion: the word row does not shake and the
  // numbers and words that rise stand still where they appear (they still fade). The game's
  // own movements are the game's and stay.
  void setReducedMotion(bool on) { reducedMotion_ = on; }
  bool reducedMotion() const { return reducedMotion_; }
  // The common words' file came after the layer looked for it (the browser fetches it once the
  // dictionary is in): the common words, found missing, are read again at their next use.
  void commonWordsCame() { common_.again(); }
  // A player who has been here before: their save, as it stood at launch, has a chapter open
  // past the first, a high score, the bonus file or the first fight's hints seen. The hints
  // are for the others only; a returning player may skip the story with a tap anywhere.
  bool returningPlayer() const { return returning_; }
  // The chapter's words so far (the fight's, kept through the chapter-cleared screen).
  const ChapterWords& chapterWords() const { return chapter_; }

  // Adds the layer's pictures to the game's image table; before the first screen.
  static void registerImages(Game& g);

  // After every Game::frame, and after the game entered a screen outside a frame (Game::start).
  void afterFrame(const Game& g);

  // What shows now, oldest first.
  const std::vector<Effect>& effects() const { return effects_; }

  // A word of the host's own while the game's frames wait on it (the browser's dictionary on
  // its way, or missing), shown in the sky in place of the hints until it is set to "".
  void setNotice(std::string text);

  // What the layer changes in the game's own draw list, the picture only: the word row shaking
  // (the word letters' sprites moved sideways; the letters themselves stay where they are), and
  // the words played drawn as large as their side lanes allow, on rows spaced to match.
  void touchUp(const Game& g, DrawList& list) const;
  // The layer's own texts and pictures, in the game's screen units, drawn over the game's.
  void overlay(const Game& g, DrawList& out) const;
  // The game's picture with the layer over it.
  DrawList picture(const Game& g) const;

 private:
  struct Seen {
    std::string screen;
    int melange = 0;  // on every screen: an advert's reward raises it on the closing ones
    std::string padImage, mot;
    int pause = 0, boost = 0, words = 0;
    long long score = 0;
    std::uint64_t heroId = 0, monsterId = 0;
    double heroVie = 0, monsterVie = 0;
    double monsterX = 0;  // design units
    int attack = 0;
    std::string deal;  // the sixteen letters dealt
    bool valid = false;
  };
  Seen look(const Game& g) const;
  void entered(const Game& g);
  void watchFight(const Game& g, const Seen& now);
  void hints(const Seen& now);
  // Off the fight: a locked chapter tapped, an advert's reward, the closing screens' score, the
  // empty table, the story's skip (screens.cpp).
  void watchScreens(const Game& g, const Seen& now);
  void screenNotes(const Game& g);
  // The words' extras (best_word.cpp, spelled_list.cpp): the words played learnt in their
  // spellings, the best word of a deal played, the chapter's words on its closing screen.
  void watchWords(const Game& g, const Seen& now);
  void learnWordsPlayed(const Game& g);
  // The verdict on a deal a word was played from ("" for a deal the shuffle threw away), kept
  // for the chapter; returns the text to show once the blow lands ("" for none).
  std::string judgeDeal(const std::string& played, const std::string& deal);
  void buildFinder(const Game& g);
  void chapterWordsShown(const Game& g);
  // A word in the game's form as the layer draws it: its spelling in capitals, while the
  // accents are on and the word was learnt.
  std::string shown(const std::string& word) const;
  void drawChapterWords(const Game& g, const Effect& e, DrawList& out) const;
  // The font a text of the layer is drawn in: the larger face of `font` in large print.
  const char* font(const char* usual) const;
  // How far apart the lines of a text of several lines stand, design units.
  double lineStep(double usual) const;
  void shakeLock(const Game& g, DrawList& list) const;
  void add(Effect e);
  void dropKind(const std::string& kind);
  void save();

  KeyValueFiles& files_;
  Settings settings_;
  SoundSwitch switch_;
  std::vector<Effect> effects_;
  Seen seen_;
  int hintStage_ = 0;  // 0 none; 1 spell; 2 attack; 3 take back
  bool returning_ = false;
  SpelledWords spelled_;
  BestWord finder_;
  CommonWords common_;
  ChapterWords chapter_;
  std::string pendingBest_;  // the deal's best word, shown once the blow lands
  std::string notice_;
  bool reducedMotion_ = false;
};

}  // namespace tivlo::effects
