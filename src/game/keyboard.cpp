/*
 * Gathers pointer, key and desk events as they arrive and turns them into one Input for each call
 * of next(). Clicks and desk presses wait in two queues; next() serves clicks first, then the
 * pointer still held, and desk presses only when neither applies. A desk press stays symbolic
 * until then: deskTarget() looks up its entity and tapPoint() gives the spot to touch. lastDown_
 * carries over from one call to the next, so next() must run once for each logic frame.
 */
#include "game/keyboard.h"

#include <cstdlib>
#include <string>

#include "state/names.h"
#include "state/rules.h"
#include "tray/letters.h"

namespace tivlo {

namespace {

bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) {
      return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The place `num` of a word letter, from its own fields; 0 when it has none.
double placeOf(const Entity& e) {
  Fields f;
  e.fields(f);
  const FieldValue* num = f.find(names::kNumField);
  return num ? num->number() : 0;
}

}  // namespace

std::optional<DeskPress> deskPressForKey(std::string_view key, bool shift) {
  if (key.size() == 1) {
    char c = key[0];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z') {
      // Shift matters for B alone; Shift+A still types A.
      if (c == 'B' && shift) return DeskPress{DeskAction::Boost, 0};
      return DeskPress{DeskAction::TypeLetter, c};
    }
    if (c == ' ') return DeskPress{DeskAction::Shuffle, 0};
    return std::nullopt;
  }
  if (sameName(key, "Backspace")) return DeskPress{DeskAction::EraseLast, 0};
  if (sameName(key, "Return") || sameName(key, "Enter") || sameName(key, "Keypad Enter") ||
      sameName(key, "NumpadEnter"))
    return DeskPress{DeskAction::Attack, 0};
  if (sameName(key, "Space")) return DeskPress{DeskAction::Shuffle, 0};
  return std::nullopt;
}

Entity* deskTarget(Game& g, const DeskPress& press) {
  switch (press.action) {
    case DeskAction::TypeLetter:
      // Slots are tried from 1 upwards: when slots 3 and 9 both hold an E, slot 3 is tapped.
      for (int slot = 1; slot <= kTraySlots; ++slot) {
        Entity* box = g.find(names::numberedKind(names::kCaseVid, slot));
        if (box && letterOfBoxImage(box->image) == press.letter) return box;
      }
      return nullptr;
    case DeskAction::EraseLast: {
      Entity* last = nullptr;
      double best = 0;
      for (Entity* e : g.entities()) {
        if (e->family() != names::kMinLettre) continue;
        const double place = placeOf(*e);
        // The first letter met is taken whatever its place, even 0, and on a tie it stays.
        if (!last || place > best) last = e, best = place;
      }
      return last;
    }
    case DeskAction::Attack:
      return g.find(names::kFondAttack);
    case DeskAction::Shuffle:
      return g.find(names::kBonusMelanger);
    case DeskAction::Boost:
      return g.find(names::kBonusForce);
  }
  return nullptr;
}

std::optional<std::pair<double, double>> tapPoint(const Game& g, const Entity& e) {
  auto box = g.extent(e);
  if (!box) return std::nullopt;
  return std::pair{(box->left + box->right) / 2, (box->top + box->bottom) / 2};
}

void DeskInput::pointerDown(double x, double y) {
  held_ = true;
  swallowed_ = false;
  x_ = x, y_ = y;
  if (clicks_.size() < kMaxQueued) clicks_.emplace_back(x, y);
}

void DeskInput::pointerMove(double x, double y) { x_ = x, y_ = y; }

void DeskInput::pointerUp() {
  held_ = false;
  swallowed_ = false;
}

void DeskInput::keyDown(int code) {
  // Repeats of a key already held find it in keysHeld_ and do not latch it again.
  if (keysHeld_.insert(code).second) keysLatched_.insert(code);
}

void DeskInput::keyUp(int code) { keysHeld_.erase(code); }

void DeskInput::deskPress(const DeskPress& press) {
  if (desk_.size() < kMaxQueued) desk_.push_back(press);
}

void DeskInput::releaseAll() {
  keysHeld_.clear();
  keysLatched_.clear();
  clicks_.clear();
  desk_.clear();
  // Copying held_ leaves a pointer that is up usable at once; pointerUp() or a new pointerDown()
  // ends the swallowing.
  swallowed_ = held_;
}

void DeskInput::swallowPointer() {
  clicks_.clear();
  swallowed_ = held_;
}

Input DeskInput::next(Game& g) {
  Input in;
  std::set<int> keys = keysHeld_;
  keys.insert(keysLatched_.begin(), keysLatched_.end());
  keysLatched_.clear();
  in.keys.assign(keys.begin(), keys.end());
  in.x = x_, in.y = y_;

  auto downAt = [&](double x, double y) {
    in.pointerDown = true;
    in.x = x, in.y = y;
  };
  // Two quick clicks, both already released, come out over four calls as down, up, down, up; a
  // click still held goes on as down through the next branch.
  if (!clicks_.empty()) {
    // A press waiting: after a frame with the pointer up, so that it is a new press.
    if (!lastDown_) {
      downAt(clicks_.front().first, clicks_.front().second);
      clicks_.pop_front();
    }
  } else if (held_ && !swallowed_) {
    downAt(x_, y_);
  } else if (!lastDown_) {
    // A press with no target or no image is dropped without costing a frame; the first tap that
    // lands ends the loop and the rest stay queued.
    while (!desk_.empty()) {
      const DeskPress p = desk_.front();
      desk_.pop_front();
      Entity* target = deskTarget(g, p);
      if (!target) continue;
      if (auto at = tapPoint(g, *target)) {
        downAt(at->first, at->second);
        break;
      }
    }
  }
  lastDown_ = in.pointerDown;
  return in;
}

}  // namespace tivlo
