// The attack pad fondattack: the word check on every new press, the rating, the chapter title
// and the words played; the attack itself; the advert load request; the back key.
#pragma once

#include "runtime/entity.h"

namespace tivlo {

class Game;

inline constexpr const char* kPadInactive = "spri_fondattack";
inline constexpr const char* kPadActive = "spri_fondattack1";
inline constexpr const char* kLampOn = "booston";
inline constexpr const char* kLampOff = "boostoff";
// Frames after the screen opens before one advert load is requested.
inline constexpr int kAdvertDelay = 900;

class AttackPad : public Entity {
 public:
  void create(Game& g) override;
  // The advert countdown, then the word check.
  void step(Game& g) override;
  // The attack; it runs on every frame the pointer is held on the pad.
  void press(Game& g) override;
  // The back key opens the quit prompt.
  void key(Game& g, int code) override;
  void overlay(Game& g, DrawList& out) override;
  void fields(Fields& f) const override;

  // Whether the pad may play the word now: the last check found it valid, no tap has changed it
  // since, and it has letters to play.
  bool readyToPlay(Game& g) const;

  int montempsads = kAdvertDelay;
  int load = 0;

 private:
  void checkWord(Game& g);
};

// Saves a bonus count in bonus.ini ("boost" or "tri"), as the Base64 of its decimal text.
void saveBonusCount(Game& g, const char* key, int count);

}  // namespace tivlo
