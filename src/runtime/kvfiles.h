// Key-value files of sections and keys, in the INI layout.
//
// The game opens one file at a time, by bare name, does its reads and writes and closes it
// within one handler. Bare names land in the save area; the game's own read-only data files
// (the dictionary) are opened with Place::Data. A name that is not a bare file name (a path,
// "..", an empty name) is refused: it reads as a missing file and writes go nowhere.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tivlo {

enum class Place { Save, Data };

class KeyValueFiles {
 public:
  virtual ~KeyValueFiles() = default;

  // Whether the named file exists in its place.
  virtual bool exists(std::string_view name, Place place = Place::Save) = 0;
  // Opens the named file (a missing file opens empty). Opening while a file is open closes
  // the earlier one first.
  virtual void open(std::string_view name, Place place = Place::Save) = 0;
  virtual std::string readText(std::string_view section, std::string_view key,
                               std::string_view fallback) = 0;
  virtual double readNumber(std::string_view section, std::string_view key, double fallback) = 0;
  virtual void writeText(std::string_view section, std::string_view key,
                         std::string_view value) = 0;
  virtual void writeNumber(std::string_view section, std::string_view key, double value) = 0;
  virtual bool sectionExists(std::string_view section) = 0;
  virtual void deleteSection(std::string_view section) = 0;
  // Every key of a section of the open file, in file order (for tools such as the word finder;
  // the game itself never lists keys).
  virtual std::vector<std::string> keys(std::string_view section) = 0;
  // Closes the open file; a file written to since its open is saved whole (temporary file,
  // then rename). Data files are never written.
  virtual void close() = 0;
};

// The real service over two directories.
std::unique_ptr<KeyValueFiles> makeDiskKeyValueFiles(std::filesystem::path saveDir,
                                                     std::filesystem::path dataDir);

}  // namespace tivlo
