/*
 * Records calls as lines of text in `log`, in the order they came, so that a test can read back
 * what was asked. Looped sounds also live in `playing_`: play adds them, pauseAll and resume flip
 * their paused flag, stop removes them, and the playing queries count what is left unpaused. The
 * display keeps the window size and fullscreen state for its getters.
 */
#include "runtime/doubles.h"

#include <algorithm>

namespace tivlo {

namespace {
std::string sizeText(Size s) {
  // The cast drops any fraction, so a width of 640.5 is written 640.
  return std::to_string(static_cast<long long>(s.width)) + "x" +
         std::to_string(static_cast<long long>(s.height));
}
}  // namespace

void RecordingAudio::play(const std::string& sound, bool loop) {
  named.insert(sound);
  log.push_back("play " + sound + (loop ? " loop" : ""));
  // Looping a sound twice makes two entries, so copiesPlaying gives 2; a one-shot leaves none.
  if (loop) playing_.push_back({sound, true, false});
}

void RecordingAudio::stop(const std::string& sound) {
  named.insert(sound);
  log.push_back("stop " + sound);
  // Drops every copy, paused ones too, so a later resume cannot bring the sound back.
  std::erase_if(playing_, [&](const Playback& p) { return p.sound == sound; });
}

void RecordingAudio::pauseAll() {
  log.push_back("pauseall");
  for (auto& p : playing_) p.paused = true;
}

void RecordingAudio::resume(const std::string& sound) {
  named.insert(sound);
  log.push_back("resume " + sound);
  for (auto& p : playing_)
    if (p.sound == sound) p.paused = false;
}

bool RecordingAudio::isPlaying(const std::string& sound) const {
  // Asking counts as naming, but adds no log line.
  named.insert(sound);
  return copiesPlaying(sound) > 0;
}

int RecordingAudio::copiesPlaying(const std::string& sound) const {
  return static_cast<int>(std::count_if(playing_.begin(), playing_.end(), [&](const Playback& p) {
    return p.sound == sound && !p.paused;
  }));
}

int RecordingAudio::timesPlayed(const std::string& sound) const {
  return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const std::string& l) {
    // Whole lines are compared, so "play ab" never counts for "a".
    return l == "play " + sound || l == "play " + sound + " loop";
  }));
}

void RecordingDisplay::setWindowSize(Size s) {
  log.push_back("window " + sizeText(s));
  window = s;
}
void RecordingDisplay::setFullscreen(bool on) {
  log.push_back(on ? "fullscreen on" : "fullscreen off");
  isFullscreen = on;
}
// Logged only: windowSize() stays as it was.
void RecordingDisplay::setView(Size s) { log.push_back("view " + sizeText(s)); }
void RecordingDisplay::setViewport(Size s) { log.push_back("viewport " + sizeText(s)); }
void RecordingDisplay::resizeSurface(Size s) { log.push_back("surface " + sizeText(s)); }

}  // namespace tivlo
