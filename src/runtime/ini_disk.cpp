#include "runtime/ini_disk.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
#include <thread>
#endif
#include <vector>

namespace tivlo::ini {

namespace {

// A save takes milliseconds: a temporary file this old is a leftover whoever holds its number.
constexpr std::int64_t kLeftoverAgeNs = 60'000'000'000;

// File times coarser than this (FAT keeps two seconds) could hide a same-size rewrite.
constexpr std::int64_t kStampMarginNs = 3'000'000'000;

std::int64_t ns(const struct timespec& t) {
  return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

FileStamp stampFrom(const struct stat& st) {
  FileStamp s;
  s.device = static_cast<std::uint64_t>(st.st_dev);
  s.inode = static_cast<std::uint64_t>(st.st_ino);
  s.size = static_cast<std::uint64_t>(st.st_size);
  s.mtimeNs = ns(st.st_mtim);
  s.ctimeNs = ns(st.st_ctim);
  return s;
}

std::int64_t nowNs() {
  struct timespec t {};
  clock_gettime(CLOCK_REALTIME, &t);
  return ns(t);
}

bool writeAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return false;
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

std::optional<FileStamp> stampOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return stampFrom(st);
}

std::optional<WholeFile> readWhole(const std::string& path, std::size_t limit) {
  const std::int64_t started = nowNs();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  std::optional<WholeFile> out;
  struct stat before {};
  if (::fstat(fd, &before) == 0 && S_ISREG(before.st_mode) &&
      static_cast<std::uint64_t>(before.st_size) <= limit) {
    WholeFile f;
    // One byte more than the size, to see at once whether the file grew since fstat.
    std::size_t room = static_cast<std::size_t>(before.st_size) + 1;
    f.bytes = Pages(room);
    bool ok = f.bytes.size() == room;
    std::size_t got = 0;
    while (ok) {
      if (got == room) {
        if (room > limit) {
          ok = false;
          break;
        }
        Pages bigger(room * 2);
        if (!bigger.size()) {
          ok = false;
          break;
        }
        std::memcpy(bigger.data(), f.bytes.data(), got);
        f.bytes = std::move(bigger);
        room *= 2;
      }
      const ssize_t n = ::read(fd, f.bytes.data() + got, room - got);
      if (n < 0) {
        if (errno == EINTR) continue;
        ok = false;
        break;
      }
      if (n == 0) break;
      got += static_cast<std::size_t>(n);
    }
    struct stat after {};
    if (ok && ::fstat(fd, &after) == 0) {
      f.size = got;
      f.stamp = stampFrom(after);
      const FileStamp first = stampFrom(before);
      f.stampTrusted = first == f.stamp && f.stamp.size == got &&
                       f.stamp.mtimeNs + kStampMarginNs < started &&
                       f.stamp.ctimeNs + kStampMarginNs < started;
      out = std::move(f);
    }
  }
  ::close(fd);
  return out;
}

namespace {

// The slices of a file still to hash, taken one at a time by every thread that hashes them.
struct SliceWork {
  int fd;
  std::uint64_t size;
  std::size_t sliceBytes;
  std::uint64_t (*sliceHash)(std::string_view);
  std::vector<std::uint64_t>& slices;
  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};

  void run() {
    std::vector<char> buffer(sliceBytes);
    for (std::size_t k; (k = next.fetch_add(1)) < slices.size();) {
      const std::uint64_t from = std::uint64_t{k} * sliceBytes;
      const auto length =
          static_cast<std::size_t>(std::min<std::uint64_t>(sliceBytes, size - from));
      std::size_t got = 0;
      while (got < length) {
        const ssize_t n =
            ::pread(fd, buffer.data() + got, length - got, static_cast<off_t>(from + got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // cut short since the size was taken
        got += static_cast<std::size_t>(n);
      }
      if (got < length) {
        failed = true;
        return;
      }
      slices[k] = sliceHash(std::string_view(buffer.data(), length));
    }
  }
};

}  // namespace

std::optional<HashedFile> hashSlices(const std::string& path, std::size_t sliceBytes,
                                     std::uint64_t (*sliceHash)(std::string_view bytes),
                                     [[maybe_unused]] unsigned helpers,
                                     const std::function<void()>& meanwhile) {
  const std::int64_t started = nowNs();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (meanwhile) meanwhile();
    return std::nullopt;
  }
  std::optional<HashedFile> out;
  struct stat before {};
  if (sliceBytes > 0 && ::fstat(fd, &before) == 0 && S_ISREG(before.st_mode) &&
      static_cast<std::uint64_t>(before.st_size) <= kMaxFileBytes) {
    HashedFile f;
    f.size = static_cast<std::uint64_t>(before.st_size);
    f.slices.assign(static_cast<std::size_t>((f.size + sliceBytes - 1) / sliceBytes), 0);
    SliceWork work{fd, f.size, sliceBytes, sliceHash, f.slices};
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
    std::vector<std::thread> others;
    const std::size_t wanted =
        f.slices.size() > 1 ? std::min<std::size_t>(helpers, f.slices.size() - 1) : 0;
    for (std::size_t k = 0; k < wanted; ++k) {
      try {
        others.emplace_back([&work] { work.run(); });
      } catch (const std::system_error&) {  // no more threads to be had: fewer do the work
        break;
      }
    }
#endif
    if (meanwhile) meanwhile();
    work.run();
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
    for (std::thread& t : others) t.join();
#endif
    struct stat after {};
    if (!work.failed && ::fstat(fd, &after) == 0) {
      f.stamp = stampFrom(after);
      f.stampTrusted = stampFrom(before) == f.stamp && f.stamp.mtimeNs + kStampMarginNs < started &&
                       f.stamp.ctimeNs + kStampMarginNs < started;
      if (f.stamp.size == f.size) out = std::move(f);
    }
  } else if (meanwhile) {
    meanwhile();
  }
  ::close(fd);
  return out;
}

std::optional<std::string> setAside(const std::string& dir, std::string_view name) {
  std::string base = dir;
  if (!base.empty() && base.back() != '/') base += '/';
  const std::string from = base + std::string(name);
  for (int n = 1; n <= 1000; ++n) {
    std::string aside = std::string(name) + ".large-" + std::to_string(n);
    const std::string to = base + aside;
    // A hard link fails when the new name is taken, so nothing is ever overwritten.
    if (::link(from.c_str(), to.c_str()) == 0) {
      if (::unlink(from.c_str()) == 0) return aside;
      ::unlink(to.c_str());
      return std::nullopt;
    }
    if (errno == EEXIST) continue;
    // No hard link to be had, whatever the reason the file system gives (EPERM, ENOTSUP,
    // EXDEV, the browser's EMLINK ...): the name is tested first, then the file renamed.
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0) continue;
    if (errno == ENOENT && ::rename(from.c_str(), to.c_str()) == 0) return aside;
    return std::nullopt;
  }
  return std::nullopt;
}

bool writeWholeAtomically(const std::string& dir, std::string_view name, std::string_view bytes,
                          int* error) {
  auto fail = [error] {
    if (error) *error = errno;
    return false;
  };
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  std::string base = dir;
  if (!base.empty() && base.back() != '/') base += '/';
  // One temporary name per process and save, so two running copies of the game never write
  // into the same temporary file.
  static std::atomic<unsigned> counter{0};
  const std::string target = base + std::string(name);
  const std::string temp = base + "." + std::string(name) + "." + std::to_string(::getpid()) + "-" +
                           std::to_string(counter++) + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return fail();
  bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
  int failure = ok ? 0 : errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    failure = errno;
  }
  if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
    ok = false;
    failure = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    errno = failure;
    return fail();
  }
  // Make the rename itself durable; the file is already whole either way.
  const int dfd = ::open(base.empty() ? "." : base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

}  // namespace tivlo::ini

namespace tivlo::ini {

long temporaryOwner(std::string_view f, std::string_view name) {
  // "." NAME "." PID "-" N ".tmp", NAME byte for byte, PID and N decimal digits.
  constexpr std::string_view kTail = ".tmp";
  if (name.empty() || f.size() < 1 + name.size() + 1 + 1 + 1 + 1 + kTail.size() || f[0] != '.' ||
      f.substr(1, name.size()) != name || f[1 + name.size()] != '.' ||
      f.substr(f.size() - kTail.size()) != kTail)
    return 0;
  f = f.substr(2 + name.size(), f.size() - 2 - name.size() - kTail.size());  // PID-N
  const std::size_t dash = f.find('-');
  if (dash == std::string_view::npos || dash == 0 || dash > 10 || dash + 1 == f.size()) return 0;
  for (char c : f.substr(dash + 1))
    if (c < '0' || c > '9') return 0;
  long pid = 0;
  for (char c : f.substr(0, dash)) {
    if (c < '0' || c > '9') return 0;
    pid = pid * 10 + (c - '0');
  }
  return pid;
}

int sweepLeftoverTemporaries(const std::string& dir, std::string_view name) {
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return 0;
  std::string base = dir;
  if (!base.empty() && base.back() != '/') base += '/';
  const std::int64_t now = nowNs();
  int removed = 0;
  while (const struct dirent* e = ::readdir(d)) {
    const long pid = temporaryOwner(e->d_name, name);
    if (pid <= 0) continue;
    const std::string path = base + e->d_name;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    // A number past any process id's range names no process at all.
    const bool gone = pid > std::numeric_limits<pid_t>::max() ||
                      (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH);
    const bool old = ns(st.st_mtim) + kLeftoverAgeNs < now;
    if ((gone || old) && ::unlink(path.c_str()) == 0) ++removed;
  }
  ::closedir(d);
  return removed;
}

}  // namespace tivlo::ini

namespace tivlo {

std::optional<std::string> readFile(const std::string& path) {
  if (ini::stampOf(path)) {
    auto whole = ini::readWhole(path, std::numeric_limits<std::size_t>::max());
    if (!whole) return std::nullopt;
    return std::string(whole->text());
  }
  // What would block a read that must not wait (a pipe) is read as a stream, to its end.
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace tivlo
