// Wrappers of the files and high-score ports that note when the save area has changed, so that
// the browser copies it to persistent storage after that frame and at no other time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/highscores.h"
#include "runtime/kvfiles.h"

namespace tivlo::web {

// Set by a write that reached the save area; taken (and cleared) once a frame.
class SaveFlag {
 public:
  void mark() { changed_ = true; }
  bool take() {
    const bool was = changed_;
    changed_ = false;
    return was;
  }

 private:
  bool changed_ = false;
};

class WatchedFiles final : public KeyValueFiles {
 public:
  WatchedFiles(KeyValueFiles& inner, SaveFlag& flag) : inner_(inner), flag_(flag) {}

  bool exists(std::string_view name, Place place = Place::Save) override {
    return inner_.exists(name, place);
  }
  void open(std::string_view name, Place place = Place::Save) override {
    settle();
    inner_.open(name, place);
    place_ = place;
  }
  std::string readText(std::string_view section, std::string_view key,
                       std::string_view fallback) override {
    return inner_.readText(section, key, fallback);
  }
  double readNumber(std::string_view section, std::string_view key, double fallback) override {
    return inner_.readNumber(section, key, fallback);
  }
  void writeText(std::string_view section, std::string_view key, std::string_view value) override {
    inner_.writeText(section, key, value);
    written_ = true;
  }
  void writeNumber(std::string_view section, std::string_view key, double value) override {
    inner_.writeNumber(section, key, value);
    written_ = true;
  }
  bool sectionExists(std::string_view section) override { return inner_.sectionExists(section); }
  void deleteSection(std::string_view section) override {
    inner_.deleteSection(section);
    written_ = true;
  }
  std::vector<std::string> keys(std::string_view section) override { return inner_.keys(section); }
  // The dictionary's compiled image, which the word finders search where it lies.
  std::shared_ptr<const dict::Image> image() const override { return inner_.image(); }
  void close() override {
    inner_.close();
    settle();
  }

 private:
  // The file reaches the disk when it is closed (or when the next open closes it).
  void settle() {
    if (written_ && place_ == Place::Save) flag_.mark();
    written_ = false;
  }

  KeyValueFiles& inner_;
  SaveFlag& flag_;
  Place place_ = Place::Save;
  bool written_ = false;
};

class WatchedScores final : public HighScores {
 public:
  WatchedScores(HighScores& inner, SaveFlag& flag) : inner_(inner), flag_(flag) {}
  void add(const std::string& name, std::int64_t score) override {
    inner_.add(name, score);
    flag_.mark();
  }
  std::vector<ScoreEntry> entries() const override { return inner_.entries(); }

 private:
  HighScores& inner_;
  SaveFlag& flag_;
};

}  // namespace tivlo::web
