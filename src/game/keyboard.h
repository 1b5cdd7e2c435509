// Play at a desk: the keyboard and the mouse turned into the presses a finger makes.
//
// Keys do nothing of their own: each desk key taps an entity of the combat screen, as a finger
// would (the pointer down on the image's centre for one logic frame, then up), so the game's
// rules see only ordinary presses. The mapping and the frame-by-frame input feed are free of
// any platform so that the desktop and the browser share them.
//
//   a letter    the first full box (casevid1 .. casevid16) holding that letter
//   Backspace   the last letter of the word (the word letter with the highest place)
//   Enter       the attack pad
//   Space       the shuffle button
//   Shift+B     the boost button (a plain B types the letter B)
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

#include "runtime/game.h"

namespace tivlo {

enum class DeskAction { TypeLetter, EraseLast, Attack, Shuffle, Boost };

struct DeskPress {
  DeskAction action = DeskAction::TypeLetter;
  char letter = 0;  // 'A'..'Z' for TypeLetter
  bool operator==(const DeskPress&) const = default;
};

// The desk press of a key, by the key's name as the platforms give it: one letter ("a" or "A"),
// "Backspace", "Return" or "Enter" (also the keypad's), "Space" or " ". Shift tells a boost
// (Shift+B) from the letter B. Any other key is no desk press.
std::optional<DeskPress> deskPressForKey(std::string_view keyName, bool shift);

// The entity that a desk press taps on the screen as it stands, or nullptr when there is none
// (no full box holds the letter, no word letter, not the combat screen).
Entity* deskTarget(Game& g, const DeskPress& press);

// Where a tap on the entity lands: the centre of its image (screen units), or nothing when the
// entity has no image the game knows.
std::optional<std::pair<double, double>> tapPoint(const Game& g, const Entity& e);

// The input of each logic frame, built from the device's events as they come in between
// frames. It guards against presses too short for a frame: a click whose button went down and
// up between two logic frames still holds the pointer down for one frame, and every press
// starts on a frame of its own after a frame with the pointer up, so the game sees each one as
// a new press. Keys are latched in the same way: a key that went down counts as held in the
// next frame even when it is already up again.
class DeskInput {
 public:
  // The device's pointer (mouse button or first finger), in screen units.
  void pointerDown(double x, double y);
  void pointerMove(double x, double y);
  void pointerUp();
  // Runtime key codes (kBackKey).
  void keyDown(int code);
  void keyUp(int code);
  // A desk key; its target is found when its tap comes up, after the taps before it ran.
  void deskPress(const DeskPress& press);
  // Forget every press and key held (a modal dialog took the device's input); a pointer that is
  // still down is ignored until it goes up.
  void releaseAll();
  // Ignore the pointer until it goes up (a press that closed an advert must not reach the game).
  void swallowPointer();

  // The input for the next logic frame of `g` (desk presses find their targets in it).
  Input next(Game& g);

  bool busy() const { return !clicks_.empty() || !desk_.empty(); }
  // Whether the next frame's input may hold the pointer down (a press waiting, a desk press,
  // or the pointer still held), so that it may be a new press.
  bool pointerDownNext() const {
    if (!clicks_.empty()) return !lastDown_;
    return (held_ && !swallowed_) || (!lastDown_ && !desk_.empty());
  }

  // Presses kept waiting at most; more are dropped (a stuck device must not grow a queue).
  static constexpr std::size_t kMaxQueued = 32;

 private:
  bool held_ = false;
  bool swallowed_ = false;
  double x_ = 0, y_ = 0;
  std::deque<std::pair<double, double>> clicks_;  // presses not yet shown as new presses
  std::deque<DeskPress> desk_;
  std::set<int> keysHeld_, keysLatched_;
  bool lastDown_ = false;
};

}  // namespace tivlo
