// The chapter screen roomchapritre: ten chapter buttons, nine locks read from chap.ini, and
// the chapter-cleared screen's way on (roomcontinuer's buttons and its unlocking).
#pragma once

#include "runtime/entity.h"

namespace tivlo {

class Game;

inline constexpr int kChapters = 10;

// boutonchap1 .. boutonchap10. Chapter 1 always opens; chapter N opens only while lock N is on
// the screen and hidden. boutonchap1 also draws the ten numbers and takes the back key.
class ChapterButton : public Entity {
 public:
  explicit ChapterButton(int chapter) : chapter_(chapter) {}
  void create(Game& g) override;
  void press(Game& g) override;
  void step(Game& g) override;
  void overlay(Game& g, DrawList& out) override;

 private:
  int chapter_;
};

// lock2 .. lock10: shown while its chapter is locked, as chap.ini said when the screen opened.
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
// After chapter c (1 to 9) is cleared, chapter c + 1 opens for good.
void unlockNextChapter(Game& g);

void registerChapters(Game& g);

}  // namespace tivlo
