// The chapter screen roomchapritre: a button for each chapter of the chapter table, a lock on
// each but the first read from chap.ini, and the chapter-cleared screen's way on (roomcontinuer's
// buttons and its unlocking).
#pragma once

#include "runtime/entity.h"
#include "state/chapters.h"

namespace tivlo {

class Game;

// boutonchap1, boutonchap2 ...: one a chapter. Chapter 1 always opens; chapter N opens only
// while lock N is on the screen and hidden. boutonchap1 also draws every chapter's number and
// takes the back key.
class ChapterButton : public Entity {
 public:
  ChapterButton(int chapter, int chapters) : chapter_(chapter), chapters_(chapters) {}
  void create(Game& g) override;
  void press(Game& g) override;
  void step(Game& g) override;
  void overlay(Game& g, DrawList& out) override;

 private:
  int chapter_;
  int chapters_;  // on the screen
};

// lock2, lock3 ...: one on each chapter but the first, shown while its chapter is locked, as
// chap.ini said when the screen opened.
class ChapterLock : public Entity {
 public:
  explicit ChapterLock(int chapter) : chapter_(chapter) {}
  void create(Game& g) override;

 private:
  int chapter_;
};

// Gives chap its first value, before any chapter is chosen.
class InitChap : public Entity {
 public:
  void create(Game& g) override;
};

// The chapter-cleared screen's answer "yes": on to the next chapter.
class OuiContinuer : public Entity {
 public:
  void press(Game& g) override;
};

// Entry code of roomchapritre: a fresh seed for the deals, and chap.ini on a first visit.
void enterChapterScreen(Game& g);
// After chapter c (any but the last) is cleared, chapter c + 1 opens for good.
void unlockNextChapter(Game& g);

// The screen's kinds and layout for that many chapters: the chapter table's count in the game,
// others only in tests of the layout.
void registerChapters(Game& g, int chapters = kChapterCount);

}  // namespace tivlo
