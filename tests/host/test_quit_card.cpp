// The quit question on the host's card, as the desktop and the browser ask it: the back key on
// the welcome screen shows it, no game frame runs under it, a press on a button or a desk key
// answers it, the back key says "Non", and what answered it never reaches the game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/quit_card.h"
#include "sim/harness.h"
#include "state/names.h"

namespace tivlo {
namespace {

HarnessOptions onWelcome() {
  HarnessOptions o;
  o.startScreen = names::kRoomAcceuil;
  o.quitCard = true;
  return o;
}

// The back key on the welcome screen, let go after a few frames: the card shows.
void askToQuit(Harness& h) {
  h.keyDown(kBackKey);
  h.frames(3);
  h.keyUp(kBackKey);
  h.frames(1);
}

std::vector<std::string> texts(const DrawList& list) {
  std::vector<std::string> out;
  for (const DrawItem& d : list.items)
    if (d.type == DrawItem::Type::Text) out.push_back(d.text);
  return out;
}

void pressOn(Harness& h, const std::string& label) {
  for (const CardButton& b : h.host().quitCard().buttons()) {
    if (b.label != label) continue;
    h.down(b.box.centerX(), b.box.centerY());
    h.frames(1);
    h.up();
    h.frames(1);
    return;
  }
  FAIL() << "no button " << label;
}

TEST(QuitCard, TheBackKeyAsksAndNoGameFrameRunsUnderIt) {
  Harness h(onWelcome());
  h.frames(2);
  EXPECT_TRUE(h.quit.asks.empty()) << "the host's card, not the platform's dialog";
  h.keyDown(kBackKey);
  h.frames(1);
  ASSERT_TRUE(h.host().quitShowing());
  EXPECT_TRUE(h.host().cardShowing());
  const auto frame = h.game().frameCount();
  h.frames(20);  // the key still held: no answer, no second card, no frame of the game
  EXPECT_TRUE(h.host().quitShowing());
  EXPECT_EQ(h.game().frameCount(), frame);
  const DrawList card = h.host().cardList();
  EXPECT_EQ(texts(card),
            (std::vector<std::string>{"TIVLO", "Voulez vous arreter le jeu", "Oui", "Non"}));
  EXPECT_EQ(h.host().pictureSize(), (Size{QuitCard::kWidth, QuitCard::kHeight}));

  // Let go, then pressed again: "Non". The key that answered asks nothing more until let go.
  h.keyUp(kBackKey);
  h.frames(1);
  h.keyDown(kBackKey);
  h.frames(1);
  EXPECT_FALSE(h.host().quitShowing());
  h.frames(10);
  EXPECT_FALSE(h.host().quitShowing());
  EXPECT_FALSE(h.host().quitRequested());
  EXPECT_GT(h.game().frameCount(), frame);
  EXPECT_EQ(h.game().screenName(), names::kRoomAcceuil);
  h.keyUp(kBackKey);
  h.frames(1);
  h.key(kBackKey);
  EXPECT_TRUE(h.host().quitShowing()) << "asked again";
}

TEST(QuitCard, APressOnAButtonAnswers) {
  for (const char* label : {"Non", "Oui"}) {
    SCOPED_TRACE(label);
    Harness h(onWelcome());
    askToQuit(h);
    ASSERT_TRUE(h.host().quitShowing());
    // A press beside the buttons answers nothing.
    h.down(320, 200);
    h.frames(1);
    h.up();
    h.frames(1);
    EXPECT_TRUE(h.host().quitShowing());
    pressOn(h, label);
    EXPECT_FALSE(h.host().quitShowing());
    EXPECT_EQ(h.host().quitRequested(), std::string(label) == "Oui");
    if (h.host().quitRequested()) continue;
    // The press that answered reached nothing of the welcome screen.
    EXPECT_EQ(h.game().screenName(), names::kRoomAcceuil);
    EXPECT_EQ(h.audio.timesPlayed(names::kClickButton), 0);
  }
}

// A tap on a button as soon as the card is drawn, down and up before the next frame (on a slow
// phone that frame may come late): a press on the card. One held as the card came is not.
TEST(QuitCard, ATapAsTheCardIsFirstDrawnAnswersAndAPressHeldAsItCameDoesNot) {
  // Through the device's input, as the platforms give it, one surface pixel a unit.
  auto tapAt = [](Host& host, const CardButton& b) {
    const Letterbox& box = host.fit(QuitCard::kWidth, QuitCard::kHeight, 1);
    host.pointerDown(box.toSurfaceX(b.box.centerX()), box.toSurfaceY(b.box.centerY()));
    host.pointerUp();
  };
  for (const char* label : {"Non", "Oui"}) {
    SCOPED_TRACE(label);
    Harness h(onWelcome());
    Host& host = h.host();
    host.frame();
    host.backDown();
    host.frame();
    ASSERT_TRUE(host.quitShowing());
    host.backUp();
    for (const CardButton& b : host.quitCard().buttons())
      if (b.label == label) tapAt(host, b);
    host.frame();
    host.frame();
    EXPECT_FALSE(host.quitShowing());
    EXPECT_EQ(host.quitRequested(), std::string(label) == "Oui");
  }
  Harness h(onWelcome());
  Host& host = h.host();
  host.frame();
  const CardButton non = host.quitCard().buttons().back();
  const Letterbox& box = host.fit(QuitCard::kWidth, QuitCard::kHeight, 1);
  host.pointerDown(box.toSurfaceX(non.box.centerX()), box.toSurfaceY(non.box.centerY()));
  host.frame();
  host.backDown();
  host.frame();
  ASSERT_TRUE(host.quitShowing());
  host.backUp();
  for (int i = 0; i < 3; ++i) host.frame();
  EXPECT_TRUE(host.quitShowing()) << "the press held as the card came answered it";
  host.pointerUp();
  host.frame();
  EXPECT_TRUE(host.quitShowing());
}

TEST(QuitCard, TheDeskKeysChooseAndAnswer) {
  struct Case {
    std::vector<const char*> keys;
    bool quits;
  } cases[] = {
      {{"Return"}, false},  // "Non" is chosen when the card comes
      {{"Right", "Return"}, true},
      {{"Tab", "Tab", "Enter"}, false},
      {{"ArrowLeft", " "}, true},
      {{"o"}, true},
      {{"N"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys.back());
    Harness h(onWelcome());
    askToQuit(h);
    ASSERT_TRUE(h.host().quitShowing());
    EXPECT_FALSE(h.host().deskKey("A", false, false)) << "no letter taken";
    EXPECT_FALSE(h.host().deskKey("Right", false, true)) << "nor a held key's repeat";
    for (const char* k : c.keys) EXPECT_TRUE(h.host().deskKey(k, false, false)) << k;
    EXPECT_FALSE(h.host().quitShowing());
    EXPECT_EQ(h.host().quitRequested(), c.quits);
  }
}

// The button Enter presses wears a gold ring, and the ring follows the choice.
TEST(QuitCard, TheChosenButtonIsRinged) {
  QuitCard card;
  card.ask("Voulez vous arreter le jeu", "Oui", "Non", [] {});
  auto ringed = [&] {
    DrawList out;
    card.draw(out);
    const auto buttons = card.buttons();
    for (const DrawItem& d : out.items) {
      if (d.type != DrawItem::Type::Box) continue;
      for (std::size_t i = 0; i < buttons.size(); ++i) {
        const Rect& b = buttons[i].box;
        if (d.x < b.left && d.y < b.top && d.x + d.width > b.right && d.y + d.height > b.bottom &&
            d.height < b.height() * 2)
          return static_cast<int>(i);
      }
    }
    return -1;
  };
  EXPECT_EQ(ringed(), 1);
  EXPECT_TRUE(card.key("Left"));
  EXPECT_EQ(card.chosen(), 0);
  EXPECT_EQ(ringed(), 0);
}

}  // namespace
}  // namespace tivlo
