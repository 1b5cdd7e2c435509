// Whole-file reads and crash-safe whole-file writes for the key-value files (POSIX).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/ini.h"

namespace tivlo::ini {

// Larger files read as missing: no data file of the game comes near this.
inline constexpr std::size_t kMaxFileBytes = std::size_t{256} << 20;
// The game's own saves are under a kilobyte: a file of the save area past this was put there by
// something else, and reading it at every open would stall the screen that opens it.
inline constexpr std::size_t kMaxSaveBytes = std::size_t{1} << 20;

// What identifies one version of a file without reading it.
struct FileStamp {
  std::uint64_t device = 0, inode = 0, size = 0;
  std::int64_t mtimeNs = 0, ctimeNs = 0;
  bool operator==(const FileStamp&) const = default;
};

// nullopt unless the path names a regular file (following links).
std::optional<FileStamp> stampOf(const std::string& path);

struct WholeFile {
  Pages bytes;  // the first size bytes hold the file
  std::size_t size = 0;
  std::string_view text() const { return std::string_view(bytes.data(), size); }
  FileStamp stamp;
  // The stamp alone can vouch for these bytes from now on: the file did not change while it
  // was read, and its times lie far enough in the past that a later change within the same
  // clock tick (same size, same times) cannot happen.
  bool stampTrusted = false;
};

// The whole of a regular file; nullopt when missing, not a regular file (a pipe would block),
// unreadable or larger than limit bytes (also when it grows past them while being read).
std::optional<WholeFile> readWhole(const std::string& path, std::size_t limit = kMaxFileBytes);

}  // namespace tivlo::ini

namespace tivlo {

// The whole of a file as text, however large, and also of a file that is no regular file (a
// pipe, standard input as /dev/stdin): a script, a font table, a picture. nullopt when it
// cannot be opened.
std::optional<std::string> readFile(const std::string& path);

}  // namespace tivlo

namespace tivlo::ini {

// A regular file's bytes hashed slice by slice: slice k (bytes k * sliceBytes on, the last one
// shorter) by sliceHash, its hash in slices[k], whichever thread read it. The slices are read
// on this thread and on up to `helpers` others; `meanwhile`, when given, runs on this thread
// first, while the others start on them. With whether the file's stamp can vouch for these
// bytes from now on (as WholeFile::stampTrusted); nullopt when the file cannot be read whole.
struct HashedFile {
  std::vector<std::uint64_t> slices;
  std::uint64_t size = 0;
  FileStamp stamp;
  bool stampTrusted = false;
};
std::optional<HashedFile> hashSlices(const std::string& path, std::size_t sliceBytes,
                                     std::uint64_t (*sliceHash)(std::string_view bytes),
                                     unsigned helpers, const std::function<void()>& meanwhile = {});

// Moves dir/name aside to a new name beside it, "NAME.large-N" with the first N from 1 that no
// file holds: the file is kept whole and nothing is overwritten. The new name, or nullopt when
// the file could not be moved (a read-only area).
std::optional<std::string> setAside(const std::string& dir, std::string_view name);

// Writes bytes to a fresh temporary file in dir, flushes it to the device, then renames it over
// dir/name, so that the file is always either the old one or the new one. Creates dir when
// missing. On any failure the old file stays as it was, the temporary file is removed, and
// false is returned, with the system's error number in *error when given.
bool writeWholeAtomically(const std::string& dir, std::string_view name, std::string_view bytes,
                          int* error = nullptr);

// The temporary name writeWholeAtomically uses for a save of `name`: ".NAME.PID-N.tmp", NAME
// exactly as given (same case). The process id fileName holds when it is such a name of
// `name`'s saves, else 0.
long temporaryOwner(std::string_view fileName, std::string_view name);

// Removes from dir the temporary files that saves of `name` killed half-way left there: regular
// files named exactly as writeWholeAtomically names that file's temporaries whose process is
// gone, or that are older than a minute (a process id can be reused). Nothing else is touched:
// another file's temporaries, names in another case, folders, links. The number removed.
int sweepLeftoverTemporaries(const std::string& dir, std::string_view name);

}  // namespace tivlo::ini
