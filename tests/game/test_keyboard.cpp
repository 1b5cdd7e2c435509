// Desk play: which key taps which entity, and the frame-by-frame input a click, a held press
// or a typed word becomes.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/keyboard.h"
#include "sim/harness.h"
#include "tray/letters.h"

namespace tivlo {
namespace {

// A box that empties when pressed, as a finger's tap empties a letter box.
class ProbeBox : public Entity {
 public:
  // A box's letter is carried by its image alone, so changing the image is enough for the next
  // search to pass this box over.
  void press(Game&) override { image = "spr_casevide"; }
};

// A word letter with its place.
class ProbeWordLetter : public Entity {
 public:
  int num = 0;
  // deskTarget() cannot know this test's own type, so the place has to reach it through the field
  // named "num"; renaming the field would hide the place from it.
  void fields(Fields& f) const override { f.add("num", num); }
};

// Counts presses, so a test can tell one tap from a tap repeated on every frame it is held.
class PressCounter : public Entity {
 public:
  int presses = 0;
  void press(Game&) override { ++presses; }
};

// A small game with just what desk play looks up by name: sixteen letter boxes, a word-letter kind
// to spawn from, and the three buttons. The entity names and image names matter, as the expected
// targets are given by name.
struct DeskGame {
  Harness h{HarnessOptions{.registerGame = false}};
  // Refers into h, so h must stay declared above it: members are built in the order they are
  // declared.
  Game& g = h.game();

  DeskGame() {
    g.images().add("spr_casevide", {88, 88, 44, 44});
    for (char c = 'A'; c <= 'Z'; ++c) g.images().add(boxImage(c), {88, 88, 44, 44});
    g.images().add("spr_mina", {60, 64, 30, 32});
    g.images().add("pad", {300, 84, 150, 42});
    ScreenDef s{"desk", 640, 1136, {}, {}};
    for (int slot = 1; slot <= 16; ++slot) {
      // Each slot is a kind of its own, numbered from 1, under the shared second name "casevid".
      // Slot 1 stands at x = 130 and slot 16 at x = 580.
      g.addKind<ProbeBox>("casevid" + std::to_string(slot), "casevid", "spr_casevide");
      s.entities.push_back({"casevid" + std::to_string(slot), 100.0 + 30 * slot, 600});
    }
    g.addKind<ProbeWordLetter>("mina", "minlettre", "spr_mina");
    g.addKind<PressCounter>("fondattack", "fondattack", "pad");
    g.addKind<PressCounter>("bonusmelanger", "bonusmelanger", "pad");
    g.addKind<PressCounter>("bonusforce", "bonusforce", "pad");
    s.entities.push_back({"fondattack", 320, 1000});
    s.entities.push_back({"bonusmelanger", 320, 1050});
    s.entities.push_back({"bonusforce", 320, 1100});
    g.addScreen(s);
    g.start("desk");
  }
  // Needs sixteen characters, since each slot reads its own without a length check. For example
  // ".ABA......E....." puts A in boxes 2 and 4, B in box 3 and E in box 11, and empties the
  // others.
  void letters(const std::string& slots) {  // one character per slot, '.' for empty
    for (int slot = 1; slot <= 16; ++slot) {
      char c = slots[static_cast<std::size_t>(slot - 1)];
      g.find("casevid" + std::to_string(slot))->image = c == '.' ? "spr_casevide" : boxImage(c);
    }
  }
  // The cast holds because "mina" is registered above as a ProbeWordLetter. The place is set after
  // the spawn and is independent of x, so tests can make the two disagree with the order of
  // creation.
  ProbeWordLetter& wordLetter(int num, double x) {
    auto& e = static_cast<ProbeWordLetter&>(g.spawn("mina", x, 468));
    e.num = num;
    return e;
  }
  // Gives "-" for a press with no target, so that a missing entity compares as text like any other
  // result.
  std::string nameOf(const DeskPress& p) {
    Entity* e = deskTarget(g, p);
    return e ? e->name() : "-";
  }
};

TEST(DeskKeys, KeyNamesMapToDeskPresses) {
  struct Case {
    const char* key;
    bool shift;
    std::optional<DeskPress> want;
  };
  // Shift changes the meaning of B only: "e" with shift still types E. The case of the name does
  // not stand in for shift, as "B" without it types the letter.
  const Case cases[] = {
      {"a", false, DeskPress{DeskAction::TypeLetter, 'A'}},
      {"Z", false, DeskPress{DeskAction::TypeLetter, 'Z'}},
      {"e", true, DeskPress{DeskAction::TypeLetter, 'E'}},
      {"b", false, DeskPress{DeskAction::TypeLetter, 'B'}},
      {"B", false, DeskPress{DeskAction::TypeLetter, 'B'}},
      {"B", true, DeskPress{DeskAction::Boost, 0}},
      {"Backspace", false, DeskPress{DeskAction::EraseLast, 0}},
      {"Return", false, DeskPress{DeskAction::Attack, 0}},
      {"Enter", false, DeskPress{DeskAction::Attack, 0}},
      {"Keypad Enter", false, DeskPress{DeskAction::Attack, 0}},
      {"Space", false, DeskPress{DeskAction::Shuffle, 0}},
      {" ", false, DeskPress{DeskAction::Shuffle, 0}},
      {"Escape", false, std::nullopt},
      {"1", false, std::nullopt},
      {"F11", false, std::nullopt},
      {"\xc3\xa9", false, std::nullopt},  // an accented letter, in UTF-8
      {"", false, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(deskPressForKey(c.key, c.shift), c.want) << "key '" << c.key << "' shift " << c.shift;
  }
}

TEST(DeskKeys, LetterTapsTheFirstFullBoxHoldingIt) {
  DeskGame d;
  d.letters(".ABA......E.....");
  struct Case {
    char letter;
    const char* want;
  };
  // C is in no box, so it must give no target rather than fall back on an empty one.
  const Case cases[] = {{'A', "casevid2"}, {'B', "casevid3"}, {'E', "casevid11"}, {'C', "-"}};
  for (const Case& c : cases)
    EXPECT_EQ(d.nameOf({DeskAction::TypeLetter, c.letter}), c.want) << c.letter;
  // With box 2 emptied, the next A is box 4.
  d.letters("..BA......E.....");
  EXPECT_EQ(d.nameOf({DeskAction::TypeLetter, 'A'}), "casevid4");
}

TEST(DeskKeys, BackspaceTapsTheWordLetterWithTheHighestPlace) {
  DeskGame d;
  EXPECT_EQ(deskTarget(d.g, {DeskAction::EraseLast, 0}), nullptr);
  d.wordLetter(1, 20);
  // The highest place is neither the first nor the last created, so picking by age in either
  // direction would fail.
  ProbeWordLetter& third = d.wordLetter(3, 97);
  d.wordLetter(2, 58);  // created last, but its place is not the highest
  EXPECT_EQ(deskTarget(d.g, {DeskAction::EraseLast, 0}), &third);
}

TEST(DeskKeys, ButtonsTapTheirEntities) {
  DeskGame d;
  EXPECT_EQ(d.nameOf({DeskAction::Attack, 0}), "fondattack");
  EXPECT_EQ(d.nameOf({DeskAction::Shuffle, 0}), "bonusmelanger");
  EXPECT_EQ(d.nameOf({DeskAction::Boost, 0}), "bonusforce");
  // Once its entity is gone from the screen, a button's key must find nothing.
  d.g.remove(*d.g.find("bonusforce"));
  EXPECT_EQ(d.nameOf({DeskAction::Boost, 0}), "-");
}

// Runs frames with the feed's input and records, per frame, "-" (up) or "x,y" (down).
std::vector<std::string> run(DeskGame& d, DeskInput& in, int frames) {
  // The feed is asked before the game runs the frame, so each input is chosen from the state the
  // previous frame left. A tap that empties a box is therefore seen by the next search.
  std::vector<std::string> out;
  for (int i = 0; i < frames; ++i) {
    Input f = in.next(d.g);
    out.push_back(f.pointerDown ? std::to_string(static_cast<int>(f.x)) + "," +
                                      std::to_string(static_cast<int>(f.y))
                                : "-");
    d.g.frame(f);
  }
  return out;
}

TEST(DeskInputFeed, PointerPressesBecomeFramesOfTheirOwn) {
  using V = std::vector<std::string>;
  struct Case {
    const char* what;
    std::function<void(DeskInput&)> events;
    V want;
  };
  // Each list runs for as many frames as it expects, and the trailing "-" entries prove that no
  // further press follows. Two clicks need an up frame between them, or the game would see one
  // long press. In the held case the move arrives before the first frame, yet that frame still
  // gives the place of the press, 10,20, and the move shows from the next.
  const Case cases[] = {
      // clang-format off
      {"a click between two frames still holds one frame",
       [](DeskInput& in) { in.pointerDown(10, 20); in.pointerUp(); }, V{"10,20", "-", "-"}},
      {"two clicks between two frames are two new presses",
       [](DeskInput& in) {
         in.pointerDown(10, 20); in.pointerUp(); in.pointerDown(30, 40); in.pointerUp();
       },
       V{"10,20", "-", "30,40", "-"}},
      {"a held press follows the pointer",
       [](DeskInput& in) { in.pointerDown(10, 20); in.pointerMove(15, 25); },
       V{"10,20", "15,25", "15,25"}},
      {"nothing pressed", [](DeskInput&) {}, V{"-", "-"}},
      // clang-format on
  };
  for (const Case& c : cases) {
    DeskGame d;
    DeskInput in;
    c.events(in);
    EXPECT_EQ(run(d, in, static_cast<int>(c.want.size())), c.want) << c.what;
  }
}

TEST(DeskInputFeed, ARepressWhileHeldGetsAnUpFrameFirst) {
  DeskGame d;
  DeskInput in;
  in.pointerDown(10, 20);
  EXPECT_EQ(run(d, in, 1), std::vector<std::string>{"10,20"});
  // Both events fall between two frames. Without the "-" frame the game would see the old press
  // slide to 50,60 instead of a new one.
  in.pointerUp();
  in.pointerDown(50, 60);
  EXPECT_EQ(run(d, in, 3), (std::vector<std::string>{"-", "50,60", "50,60"}));
}

TEST(DeskInputFeed, TypedLettersTapBoxesOneAfterAnother) {
  DeskGame d;
  d.letters("A..A............");
  DeskInput in;
  // All three letters are queued before any frame runs, so their boxes must be looked up when each
  // one's turn comes, not here.
  for (char c : std::string("AZA")) in.deskPress({DeskAction::TypeLetter, c});
  auto centre = [&](const char* name) {
    // The point is read without checking that there is one, so the named box must be tappable on
    // this screen.
    auto p = tapPoint(d.g, *d.g.find(name));
    return std::to_string(static_cast<int>(p->first)) + "," +
           std::to_string(static_cast<int>(p->second));
  };
  const std::vector<std::string> want{centre("casevid1"), "-", centre("casevid4"), "-", "-"};
  // The second A finds box 4 because the first tap emptied box 1; Z has no box and is skipped.
  EXPECT_EQ(run(d, in, 5), want);
  EXPECT_EQ(d.g.find("casevid1")->image, "spr_casevide");
  EXPECT_EQ(d.g.find("casevid4")->image, "spr_casevide");
}

TEST(DeskInputFeed, DeskTapsWaitForAHeldPointer) {
  DeskGame d;
  DeskInput in;
  in.pointerDown(5, 5);
  in.deskPress({DeskAction::Attack, 0});
  auto pad = tapPoint(d.g, *d.g.find("fondattack"));
  const std::string at = std::to_string(static_cast<int>(pad->first)) + "," +
                         std::to_string(static_cast<int>(pad->second));
  // The queued attack must not move or break the held press. After the release it still waits one
  // up frame, then holds the pad for one frame.
  EXPECT_EQ(run(d, in, 2), (std::vector<std::string>{"5,5", "5,5"}));
  in.pointerUp();
  EXPECT_EQ(run(d, in, 3), (std::vector<std::string>{"-", at, "-"}));
  EXPECT_EQ(static_cast<PressCounter*>(d.g.find("fondattack"))->presses, 1);
}

TEST(DeskInputFeed, KeysAreLatchedForOneFrame) {
  DeskGame d;
  DeskInput in;
  // Pressed and released before any frame asks: the key must still show for one frame, or a quick
  // tap would be lost.
  in.keyDown(kBackKey);
  in.keyUp(kBackKey);
  EXPECT_EQ(in.next(d.g).keys, std::vector<int>{kBackKey});
  EXPECT_TRUE(in.next(d.g).keys.empty());
  in.keyDown(kBackKey);
  EXPECT_EQ(in.next(d.g).keys, std::vector<int>{kBackKey});
  EXPECT_EQ(in.next(d.g).keys, std::vector<int>{kBackKey});  // still held
  in.keyUp(kBackKey);
  EXPECT_TRUE(in.next(d.g).keys.empty());
}

TEST(DeskInputFeed, ReleaseAllForgetsEverythingUntilThePointerGoesUp) {
  DeskGame d;
  DeskInput in;
  in.keyDown(kBackKey);
  in.pointerDown(10, 20);
  in.deskPress({DeskAction::Attack, 0});
  in.releaseAll();
  Input f = in.next(d.g);
  EXPECT_FALSE(f.pointerDown);
  EXPECT_TRUE(f.keys.empty());
  // The finger has not been lifted since releaseAll(), so a move must not bring the old press
  // back; only an up followed by a new down may.
  in.pointerMove(12, 22);
  EXPECT_FALSE(in.next(d.g).pointerDown);
  in.pointerUp();
  in.pointerDown(30, 40);
  EXPECT_TRUE(in.next(d.g).pointerDown);
  // The new press has been handed out and the attack queued before releaseAll() is gone, so
  // nothing is waiting, though the pointer is still down.
  EXPECT_FALSE(in.busy());
}

TEST(DeskInputFeed, SwallowedPointerStaysUpUntilReleased) {
  DeskGame d;
  DeskInput in;
  in.pointerDown(10, 20);
  // Hides the rest of this press only: after the release, a press at the same place counts again.
  in.swallowPointer();
  EXPECT_FALSE(in.next(d.g).pointerDown);
  in.pointerUp();
  in.pointerDown(10, 20);
  EXPECT_TRUE(in.next(d.g).pointerDown);
}

// The browser holds the fight's frames while its dictionary is on its way, but only from a
// frame that may hold the pointer down: pointerDownNext() must foretell every such frame, or a
// word would be checked without the dictionary, and should stay false when nothing is pressed,
// so that the fight runs on meanwhile.
TEST(DeskInputFeed, PointerDownNextForetellsEveryFrameWithThePointerDown) {
  struct Case {
    const char* what;
    std::function<void(DeskGame&, DeskInput&)> events;
    bool exact;  // false: may foretell a press that does not come (a desk key with no target)
    bool held;   // the pointer is still down at the end
  };
  const Case cases[] = {
      {"nothing pressed", [](DeskGame&, DeskInput&) {}, true, false},
      {"a click between two frames",
       [](DeskGame&, DeskInput& in) {
         in.pointerDown(10, 20);
         in.pointerUp();
       },
       true, false},
      {"two clicks between two frames",
       [](DeskGame&, DeskInput& in) {
         in.pointerDown(10, 20);
         in.pointerUp();
         in.pointerDown(30, 40);
         in.pointerUp();
       },
       true, false},
      {"a held press", [](DeskGame&, DeskInput& in) { in.pointerDown(10, 20); }, true, true},
      {"a desk key behind a held pointer",
       [](DeskGame&, DeskInput& in) {
         // The pointer is not lifted in this case, so the attack stays queued throughout and the
         // held press alone accounts for each down frame.
         in.pointerDown(5, 5);
         in.deskPress({DeskAction::Attack, 0});
       },
       true, true},
      {"typed letters, one with no box",
       [](DeskGame& d, DeskInput& in) {
         d.letters("A..A............");
         // Z has no box, so a press may be foretold for it that does not come; this is why the
         // case is not exact.
         for (char c : std::string("AZA")) in.deskPress({DeskAction::TypeLetter, c});
       },
       false, false},
      {"a swallowed pointer",
       [](DeskGame&, DeskInput& in) {
         in.pointerDown(10, 20);
         in.swallowPointer();
       },
       true, false},
      {"everything released",
       [](DeskGame&, DeskInput& in) {
         in.pointerDown(10, 20);
         in.deskPress({DeskAction::Attack, 0});
         in.releaseAll();
       },
       true, false},
  };
  for (const Case& c : cases) {
    DeskGame d;
    DeskInput in;
    c.events(d, in);
    // Six frames outlast the queued clicks and letters (two clicks take four), so the quiet frames
    // after them are checked too.
    for (int frame = 1; frame <= 6; ++frame) {
      // Must be asked before next(), which uses up the queued events and would leave the answer
      // speaking of the following frame.
      const bool told = in.pointerDownNext();
      const Input f = in.next(d.g);
      d.g.frame(f);
      // Exact cases must agree both ways. The others may foretell too much but must not miss a
      // frame with the pointer down.
      if (c.exact) {
        EXPECT_EQ(told, f.pointerDown) << c.what << ", frame " << frame;
      } else if (f.pointerDown) {
        EXPECT_TRUE(told) << c.what << ", frame " << frame;
      }
    }
    // By now the queues have run out, so only a pointer still held may foretell another down
    // frame.
    EXPECT_EQ(in.pointerDownNext(), c.held) << c.what << " at the end";
  }
}

}  // namespace
}  // namespace tivlo
