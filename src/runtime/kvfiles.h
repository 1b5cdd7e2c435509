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
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tivlo {

namespace dict {
class Image;
}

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
  // Readies the named file for fast opens, for a service that keeps an index of its data files
  // (the disk service does, for Place::Data): called once at launch, it spares the first
  // dictionary lookup the cost of reading and indexing the whole file. Opens nothing; the disk
  // service does that work on a thread of its own, which the next open of a data file waits
  // for. Any other service may ignore it.
  virtual void prefetch(std::string_view /*name*/, Place /*place*/ = Place::Data) {}
  // The compiled image that answers the open data file, when one does (the word finder
  // searches it); nullptr when the file is read from its text, or none is open.
  virtual std::shared_ptr<const dict::Image> image() const { return nullptr; }
};

// The compiled image of a data file "NAME.ini" lies beside it as "NAME.img" (tools/dictimage);
// "" for a name that has none.
std::string imageNameOf(std::string_view dataFile);

// The real service over two directories. A data file with a compiled image beside it is read
// from the image while the file still matches what the image was made from (its size and
// hash), or when the file is absent (the browser ships the image only); a file that no longer
// matches is read from its text, said once on standard error. Save files are read from disk at
// every open; one past 1 MiB (the game's own are under a kilobyte) is moved aside to "NAME.large-N"
// beside it, said once on standard error, and reads as absent, so that no screen waits on a foreign
// file. Each data file is read once and kept as an index; every open checks the file's identity
// (device, inode, size, change times) with one stat and reads the file again when it changed (or
// when it changed so lately, a few seconds, that a same-size rewrite could keep its times). When a
// save fails (full disk, read-only area) the old file stays whole and the service keeps the new
// content for the rest of the run: later opens see it, and each close tries the save again; the
// first failure of each file is said on standard error. A file as this run last saved it is
// never set aside, whatever its size. The first open of a save file in a run removes the
// temporary files that saves of that file killed half-way left beside it (".NAME.PID-N.tmp",
// NAME exactly the file's, of a process gone or older than a minute), and nothing else. A data
// file past 256 MiB reads as missing, said once.
std::unique_ptr<KeyValueFiles> makeDiskKeyValueFiles(const std::filesystem::path& saveDir,
                                                     const std::filesystem::path& dataDir);

// The same service over files held in memory, with the same readers and writers and no disk:
// for the fuzzers, which feed the parsers millions of inputs. A data file is indexed when put;
// an image put as "NAME.img" answers "NAME.ini" as on disk.
class MemoryKeyValueFiles : public KeyValueFiles {
 public:
  // Puts a file's bytes in its place (replacing any; an open file is closed first).
  virtual void put(std::string_view name, Place place, std::string bytes) = 0;
  // A file's bytes; nullopt when it does not exist.
  virtual std::optional<std::string> bytes(std::string_view name, Place place) const = 0;
};
std::unique_ptr<MemoryKeyValueFiles> makeMemoryKeyValueFiles();

}  // namespace tivlo
