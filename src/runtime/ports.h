// The platform's services as the game sees them. Each has a real implementation in a
// platform layer and a recording double for the tests (runtime/doubles.h).
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace tivlo {

class Audio {
 public:
  virtual ~Audio() = default;
  virtual void play(const std::string& sound, bool loop) = 0;
  virtual void stop(const std::string& sound) = 0;
  virtual void pauseAll() = 0;
  virtual void resume(const std::string& sound) = 0;
  // Whether a playback of the sound is going on and not paused.
  virtual bool isPlaying(const std::string& sound) const = 0;
};

class Ads {
 public:
  virtual ~Ads() = default;
  virtual void init(const std::string& adUnit) = 0;
  virtual void requestLoad() = 0;
  // "Ready" when an interstitial is loaded and can be shown; any other text otherwise.
  virtual std::string status() const = 0;
  virtual void show() = 0;
};

class QuitDialog {
 public:
  virtual ~QuitDialog() = default;
  // Asks whether to quit; the platform calls onYes when the player answers yes (at once for a
  // blocking dialog, later for an in-page one).
  virtual void ask(const std::string& question, const std::string& yes, const std::string& no,
                   std::function<void()> onYes) = 0;
};

struct Size {
  double width = 0, height = 0;
  bool operator==(const Size&) const = default;
};

class Display {
 public:
  virtual ~Display() = default;
  virtual bool fullscreen() const = 0;
  virtual Size displaySize() const = 0;
  virtual Size windowSize() const = 0;
  virtual void setWindowSize(Size s) = 0;
  virtual void setFullscreen(bool on) = 0;
  virtual void setView(Size s) = 0;
  virtual void setViewport(Size s) = 0;
  virtual void resizeSurface(Size s) = 0;
};

// The game's one uniform random source.
class Random {
 public:
  virtual ~Random() = default;
  // A uniform choice among 0 .. n-1 (n >= 1).
  virtual int below(int n) = 0;
  // Re-seeds with a fresh, unpredictable seed (tests make it predictable).
  virtual void reseed() = 0;
  virtual void seed(std::uint64_t s) = 0;
};

// Mersenne twister; fresh seeds from the system, or from a fixed sequence when deterministic.
class StdRandom final : public Random {
 public:
  explicit StdRandom(std::uint64_t seed, bool deterministic = false)
      : engine_(seed), seeder_(seed ^ 0x9E3779B97F4A7C15ull), deterministic_(deterministic) {}
  // Plain rejection sampling rather than std::uniform_int_distribution, whose draws differ
  // between standard libraries: a seed must replay the same deals on every platform.
  int below(int n) override {
    if (n <= 1) return 0;
    const auto range = static_cast<std::uint64_t>(n);
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % range;
    std::uint64_t v = engine_();
    while (v >= limit) v = engine_();
    return static_cast<int>(v % range);
  }
  void reseed() override {
    if (deterministic_) {
      engine_.seed(seeder_());
    } else {
      std::random_device rd;
      engine_.seed((static_cast<std::uint64_t>(rd()) << 32) ^ rd());
    }
  }
  void seed(std::uint64_t s) override { engine_.seed(s); }

 private:
  std::mt19937_64 engine_;
  std::mt19937_64 seeder_;
  bool deterministic_;
};

}  // namespace tivlo
