// Services that do nothing, standing in for any port a game is made without: nothing is saved
// or read back, no score is kept, nothing sounds, no advert is ever ready, the quit question
// goes unanswered and the display stays as it is. The random source is a fixed-seed one, so a
// game without ports still deals letters, the same each run.
#pragma once

#include "runtime/highscores.h"
#include "runtime/kvfiles.h"
#include "runtime/ports.h"

namespace tivlo {

class NullFiles final : public KeyValueFiles {
 public:
  bool exists(std::string_view, Place) override { return false; }
  void open(std::string_view, Place) override {}
  std::string readText(std::string_view, std::string_view, std::string_view fallback) override {
    return std::string(fallback);
  }
  double readNumber(std::string_view, std::string_view, double fallback) override {
    return fallback;
  }
  void writeText(std::string_view, std::string_view, std::string_view) override {}
  void writeNumber(std::string_view, std::string_view, double) override {}
  bool sectionExists(std::string_view) override { return false; }
  void deleteSection(std::string_view) override {}
  std::vector<std::string> keys(std::string_view) override { return {}; }
  void close() override {}
};

class NullScores final : public HighScores {
 public:
  void add(const std::string&, std::int64_t) override {}
  std::vector<ScoreEntry> entries() const override { return {}; }
};

class NullAudio final : public Audio {
 public:
  void play(const std::string&, bool) override {}
  void stop(const std::string&) override {}
  void pauseAll() override {}
  void resume(const std::string&) override {}
  bool isPlaying(const std::string&) const override { return false; }
};

class NullAds final : public Ads {
 public:
  void init(const std::string&) override {}
  void requestLoad() override {}
  std::string status() const override { return "None"; }
  void show() override {}
};

class NullQuitDialog final : public QuitDialog {
 public:
  void ask(const std::string&, const std::string&, const std::string&,
           std::function<void()>) override {}
};

class NullDisplay final : public Display {
 public:
  bool fullscreen() const override { return false; }
  Size displaySize() const override { return {}; }
  Size windowSize() const override { return {}; }
  void setWindowSize(Size) override {}
  void setFullscreen(bool) override {}
  void setView(Size) override {}
  void setViewport(Size) override {}
  void resizeSurface(Size) override {}
};

// One of each, for a game to point its missing ports at.
struct NullServices {
  NullFiles files;
  NullScores scores;
  StdRandom random{0, true};
  NullAudio audio;
  NullAds ads;
  NullQuitDialog quit;
  NullDisplay display;
};

}  // namespace tivlo
