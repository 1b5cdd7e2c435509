#include "screens/chapters.h"

#include <memory>
#include <string>

#include "runtime/game.h"
#include "screens/buttons.h"
#include "screens/layout.h"
#include "state/game_state.h"
#include "state/names.h"

namespace tivlo {

namespace L = menulayout;

namespace {
std::string lockName(int chapter) { return names::numberedKind(names::kLockKind, chapter); }
}  // namespace

void ChapterButton::create(Game& g) {
  if (chapter_ == 1) gs(g).chap = 1;
}

void ChapterButton::press(Game& g) {
  if (chapter_ != 1) {
    // A locked chapter refuses without a sound; so does one whose lock is not on screen.
    const Entity* lock = g.find(lockName(chapter_));
    if (!lock || lock->visible) return;
  }
  gs(g).chap = chapter_;
  g.audio().play(names::kClickButton, false);
  g.gotoScreen(names::kRoomCombat);
}

void ChapterButton::step(Game& g) {
  if (chapter_ == 1 && g.keyWentDown(kBackKey)) g.gotoScreen(names::kRoomAcceuil);
}

void ChapterButton::overlay(Game& g, DrawList& out) {
  if (chapter_ != 1) return;
  for (int c = 1; c <= chapters_; ++c) {
    out.text(std::to_string(c), names::kFontChapitre, g.sx(L::chapNumberX(c, chapters_)),
             g.sy(L::chapButtonY(c, chapters_)), L::kInk, Align::Left, VAlign::Middle);
  }
}

void ChapterLock::create(Game& g) {
  KeyValueFiles& f = g.files();
  f.open(names::kChapFile);
  const std::string value = f.readText(names::kChapSection, names::chapKey(chapter_), names::kLock);
  f.close();
  // Only "lock" keeps a chapter locked; any other value opens it.
  if (value != names::kLock) visible = false;
}

void InitChap::create(Game& g) { gs(g).chap = 1; }

void OuiContinuer::press(Game& g) {
  // The screen changes at the end of this frame, so a held press raises chap once.
  ++gs(g).chap;
  g.gotoScreen(names::kRoomCombat);
}

void enterChapterScreen(Game& g) {
  g.random().reseed();
  KeyValueFiles& f = g.files();
  if (f.exists(names::kChapFile)) return;
  f.open(names::kChapFile);
  for (int c = 2; c <= kChapterCount; ++c)
    f.writeText(names::kChapSection, names::chapKey(c), names::kLock);
  f.close();
}

void unlockNextChapter(Game& g) {
  const int c = gs(g).chap;
  if (c < 1 || c > kChapterCount - 1) return;
  KeyValueFiles& f = g.files();
  f.open(names::kChapFile);
  f.writeText(names::kChapSection, names::chapKey(c + 1), names::kUnlock);
  f.close();
}

void registerChapters(Game& g, int chapters) {
  std::vector<Placement> onScreen{
      {names::kFondMenu, 0, 0}, {names::kTitre, L::kMiddleX, L::kChapTitleY}, {"initchap", 0, 0}};
  for (int c = 1; c <= chapters; ++c) {
    const std::string name = names::numberedKind(names::kBoutonChap, c);
    g.addKind(KindDef{name, names::kBoutonChap,
                      [c, chapters] { return std::make_unique<ChapterButton>(c, chapters); },
                      "spr_boutonchap"});
    onScreen.push_back({name, L::chapButtonX(c, chapters), L::chapButtonY(c, chapters)});
  }
  // The locks come after the buttons, so that each is drawn over its own button.
  for (int c = 2; c <= chapters; ++c) {
    g.addKind(KindDef{lockName(c), names::kLockKind,
                      [c] { return std::make_unique<ChapterLock>(c); }, "spr_lock"});
    onScreen.push_back({lockName(c), L::chapButtonX(c, chapters) + L::kLockDX,
                        L::chapButtonY(c, chapters) + L::kLockDY});
  }
  g.addLoneKind<InitChap>("initchap");
  g.addScreen(
      {names::kRoomChapritre, L::kWidth, L::kHeight, std::move(onScreen), enterChapterScreen});

  g.addLoneKind<OuiContinuer>(names::kOuiContinuer, "spr_ouicontinuer");
  // "No": back to the welcome screen, without a sound; chap stays as it is.
  g.addKind(KindDef{.name = names::kNonContinuer,
                    .make = [] { return std::make_unique<LinkButton>(names::kRoomAcceuil, false); },
                    .image = "spr_noncontinuer"});
}

}  // namespace tivlo
