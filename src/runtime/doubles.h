// Recording doubles of the platform services, for the tests, the simulator and the benchmarks.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "runtime/ports.h"

namespace tivlo {

// Logs every call ("play soundcombat loop", "stop soundprincipal", "pauseall",
// "resume soundprincipal") and keeps which sounds are playing.
class RecordingAudio final : public Audio {
 public:
  void play(const std::string& sound, bool loop) override;
  void stop(const std::string& sound) override;
  void pauseAll() override;
  void resume(const std::string& sound) override;
  bool isPlaying(const std::string& sound) const override;

  std::vector<std::string> log;
  // Every sound the game has named: played, stopped, resumed or asked about.
  mutable std::set<std::string> named;
  int copiesPlaying(const std::string& sound) const;  // looped copies going on, unpaused
  int timesPlayed(const std::string& sound) const;

 private:
  struct Playback {
    std::string sound;
    bool loop = false;
    bool paused = false;
  };
  std::vector<Playback> playing_;  // looped playbacks; one-shot sounds end at once here
};

// Status set by the test; logs init, load requests and shows.
class RecordingAds final : public Ads {
 public:
  void init(const std::string& adUnit) override { log.push_back("init " + adUnit); }
  void requestLoad() override {
    ++loads;
    log.push_back("load");
    if (readyOnLoad) currentStatus = "Ready";
  }
  std::string status() const override { return currentStatus; }
  void show() override {
    ++shows;
    log.push_back("show");
    currentStatus = "Closed";
  }

  std::string currentStatus = "None";
  bool readyOnLoad = false;
  int loads = 0, shows = 0;
  std::vector<std::string> log;
};

class RecordingQuitDialog final : public QuitDialog {
 public:
  void ask(const std::string& question, const std::string& yes, const std::string& no,
           std::function<void()> onYes) override {
    asks.push_back(question + "|" + yes + "|" + no);
    if (answerYes && onYes) onYes();
  }
  bool answerYes = false;
  std::vector<std::string> asks;
};

class RecordingDisplay final : public Display {
 public:
  bool fullscreen() const override { return isFullscreen; }
  Size displaySize() const override { return display; }
  Size windowSize() const override { return window; }
  void setWindowSize(Size s) override;
  void setFullscreen(bool on) override;
  void setView(Size s) override;
  void setViewport(Size s) override;
  void resizeSurface(Size s) override;

  bool isFullscreen = false;
  Size display, window;  // the harness sets them to the design's size
  std::vector<std::string> log;
};

}  // namespace tivlo
