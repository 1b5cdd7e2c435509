#include "runtime/kvfiles.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <utility>
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
#include <thread>
#define TIVLO_DATA_THREAD 1
#endif

#include "runtime/dict_image.h"
#include "runtime/ini.h"
#include "runtime/ini_disk.h"

namespace tivlo {

namespace {

// Only a plain file name may be opened: nothing that could climb out of its place.
bool isBareName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::string dirPrefix(const std::filesystem::path& dir) {
  std::string s = dir.string();
  if (!s.empty() && s.back() != '/') s += '/';
  return s;
}

// What a service does with the file it has open, on disk or in memory alike: reads from the
// save document or the data index, writes into the save document only.
template <class Service>
class OpenFile : public Service {
 public:
  std::string readText(std::string_view section, std::string_view key,
                       std::string_view fallback) override {
    if (auto v = find(section, key)) return std::move(*v);
    return std::string(fallback);
  }

  double readNumber(std::string_view section, std::string_view key, double fallback) override {
    if (auto v = find(section, key))
      if (auto n = ini::parseNumber(*v)) return *n;
    return fallback;
  }

  void writeText(std::string_view section, std::string_view key, std::string_view value) override {
    if (state_ != State::Save) return;  // nothing open, a refused name, or a data file
    if (!ini::writableSection(section) || !ini::writableKey(key) || !ini::writableValue(value))
      return;
    doc_.set(section, key, value);
    dirty_ = true;
  }

  void writeNumber(std::string_view section, std::string_view key, double value) override {
    writeText(section, key, ini::formatNumber(value));
  }

  bool sectionExists(std::string_view section) override {
    if (state_ == State::Save) return doc_.hasSection(section);
    if (state_ == State::Data && image_) return image_->hasSection(section);
    if (state_ == State::Data) return index_ && index_->hasSection(section);
    return false;
  }

  void deleteSection(std::string_view section) override {
    if (state_ == State::Save && doc_.removeSection(section)) dirty_ = true;
  }

  std::vector<std::string> keys(std::string_view section) override {
    if (state_ == State::Save) return doc_.keys(section);
    if (state_ == State::Data && image_) return image_->keys(section);
    if (state_ == State::Data && index_) return index_->keys(section);
    return {};
  }

  std::shared_ptr<const dict::Image> image() const override {
    return state_ == State::Data ? image_ : nullptr;
  }

 protected:
  enum class State { None, Save, Data };

  std::optional<std::string> find(std::string_view section, std::string_view key) const {
    if (state_ == State::Save) {
      if (const std::string* v = doc_.find(section, key)) return *v;
    } else if (state_ == State::Data && image_) {
      return image_->find(section, key);
    } else if (state_ == State::Data && index_) {
      if (auto v = index_->find(section, key)) return std::string(*v);
    }
    return std::nullopt;
  }

  State state_ = State::None;
  std::string name_;
  ini::Document doc_;
  bool dirty_ = false;
  std::shared_ptr<const ini::Index> index_;
  std::shared_ptr<const dict::Image> image_;  // answers the data file instead, when set
};

// An image's bytes as the service takes them: nullptr, said once on standard error, when they
// do not load.
void sayUnreadable(std::string_view name, const std::string& why) {
  std::fprintf(stderr, "tivlo: %.*s is not a dictionary image the game can read (%s); ignored\n",
               static_cast<int>(name.size()), name.data(), why.c_str());
}
std::shared_ptr<const dict::Image> loadImage(std::string_view name, std::string_view bytes) {
  std::string why;
  auto image = dict::Image::load(bytes, &why);
  if (!image) sayUnreadable(name, why);
  return image;
}
std::shared_ptr<const dict::Image> loadImage(std::string_view name, ini::WholeFile file) {
  std::string why;
  auto image = dict::Image::load(std::move(file.bytes), file.size, &why);
  if (!image) sayUnreadable(name, why);
  return image;
}

// The threads besides the caller's that hash a data file's text against its image: the launch
// has a few cores to spare.
unsigned hashHelpers() {
#ifdef TIVLO_DATA_THREAD
  const unsigned cores = std::thread::hardware_concurrency();
  return cores > 2 ? std::min(cores - 2, 3u) : 0u;
#else
  return 0;
#endif
}

void sayStale(std::string_view name, std::string_view imageName, const dict::Image& image) {
  std::fprintf(stderr,
               "tivlo: %.*s no longer matches %.*s (made from %llu bytes of it); read from its "
               "text\n",
               static_cast<int>(name.size()), name.data(), static_cast<int>(imageName.size()),
               imageName.data(), static_cast<unsigned long long>(image.sourceSize()));
}

class DiskKeyValueFiles final : public OpenFile<KeyValueFiles> {
 public:
  DiskKeyValueFiles(const std::filesystem::path& saveDir, const std::filesystem::path& dataDir)
      : saveDir_(dirPrefix(saveDir)), dataDir_(dirPrefix(dataDir)) {}
  ~DiskKeyValueFiles() override {
    close();
    settle();
  }

  bool exists(std::string_view name, Place place) override {
    const std::string& dir = dirOf(place);
    if (!isBareName(name) || dir.empty()) return false;
    if (place == Place::Save) {
      if (unsaved_.count(name)) return true;
      return readLimit(std::string(name)) && ini::stampOf(dir + std::string(name));
    }
    // A data file shipped as its compiled image alone is there all the same.
    const std::string image = imageNameOf(name);
    return ini::stampOf(dir + std::string(name)).has_value() ||
           (!image.empty() && ini::stampOf(dir + image).has_value());
  }

  void open(std::string_view name, Place place) override {
    close();
    if (!isBareName(name) || dirOf(place).empty()) return;  // refused: reads as missing
    if (place == Place::Data) {
      settle();
      image_ = compiledImage(name);
      if (!image_) index_ = dataIndex(name);
      state_ = State::Data;
      return;
    }
    name_ = std::string(name);
    state_ = State::Save;
    // A game killed in the middle of a save of this file left its temporary file beside it:
    // the first open of the file in a run clears those away. Only the temporaries of the files
    // the game itself opens, so a save area shared with other programs loses nothing of theirs.
    if (swept_.insert(name_).second) ini::sweepLeftoverTemporaries(saveDir_, name_);
    // A file whose last save failed is what the player has: it goes on from there, and the
    // next close tries the save again.
    if (auto it = unsaved_.find(name_); it != unsaved_.end()) {
      doc_ = std::move(it->second);
      unsaved_.erase(it);
      dirty_ = true;
      return;
    }
    std::optional<ini::WholeFile> file;
    if (const auto limit = readLimit(name_)) file = ini::readWhole(saveDir_ + name_, *limit);
    doc_ = file ? ini::Document::parse(file->text()) : ini::Document{};
    dirty_ = false;
  }

  void close() override {
    // A failed save (full disk, read-only area) leaves the old file whole and keeps the new
    // content here for the rest of the run; the game does not test the outcome of writes.
    // A large foreign file that could not be set aside is not saved over either.
    if (state_ == State::Save && dirty_) {
      int error = 0;
      if (stuck_.count(name_)) {
        unsaved_.insert_or_assign(name_, std::move(doc_));
      } else if (!ini::writeWholeAtomically(saveDir_, name_, doc_.serialize(), &error)) {
        unsaved_.insert_or_assign(name_, std::move(doc_));
        if (failedSaves_.insert(name_).second)
          std::fprintf(stderr,
                       "tivlo: %s could not be saved in %s (%s); the game keeps its new content "
                       "for this run and tries the save again each time it changes\n",
                       name_.c_str(), saveDir_.c_str(), std::strerror(error));
      } else if (const auto stamp = ini::stampOf(saveDir_ + name_)) {
        written_.insert_or_assign(name_, *stamp);
      }
    }
    state_ = State::None;
    dirty_ = false;
    doc_ = ini::Document{};
    index_.reset();
    image_.reset();
    name_.clear();
  }

  // The launch does not wait for it: the image is read and the text checked against it (or the
  // text indexed) on a thread of its own, while the game opens its window, its saves and its
  // pictures; the next open of a data file waits for that work to end, so every read is the
  // read of the file as it is, the first one after launch included.
  void prefetch(std::string_view name, Place place) override {
    // Save files are always read afresh; only data files are kept.
    if (place != Place::Data || !isBareName(name) || dataDir_.empty()) return;
    settle();
    auto ready = [this, file = std::string(name)] {
      if (!compiledImage(file)) dataIndex(file);
    };
#ifdef TIVLO_DATA_THREAD
    pending_ = std::thread(std::move(ready));
#else
    ready();
#endif
  }

 private:
  struct Cached {
    std::string name, path;
    ini::FileStamp stamp;
    bool trusted = false;
    std::uint64_t lastUse = 0;
    std::shared_ptr<const ini::Index> index;
  };
  static constexpr std::size_t kCacheSize = 4;

  const std::string& dirOf(Place place) const { return place == Place::Data ? dataDir_ : saveDir_; }

  // The data files' own state (compiled_, cache_ and what goes with them) is touched by a
  // prefetch's thread until this returns.
  void settle() {
#ifdef TIVLO_DATA_THREAD
    if (pending_.joinable()) pending_.join();
#endif
  }

  // What was decided of a data file's image, and on which versions of the two files.
  struct Compiled {
    std::string name;
    std::optional<ini::FileStamp> text, image;  // nullopt: absent
    bool trusted = false;
    std::shared_ptr<const dict::Image> answer;  // nullptr: the file is read from its text
  };

  // The image that answers the data file as it is on disk now, or nullptr: one stat of the
  // text when nothing changed since the last open.
  std::shared_ptr<const dict::Image> compiledImage(std::string_view name) {
    const std::string imageName = imageNameOf(name);
    if (imageName.empty()) return nullptr;
    const auto textStamp = ini::stampOf(dataDir_ + std::string(name));
    Compiled* hit = nullptr;
    for (Compiled& c : compiled_)
      if (c.name == name) hit = &c;
    // Without the text, the image may come later (the browser writes it once fetched).
    if (hit && hit->trusted && hit->text == textStamp && (textStamp || hit->answer))
      return hit->answer;
    if (!hit) hit = &compiled_.emplace_back(Compiled{std::string(name), {}, {}, false, nullptr});
    const auto imageStamp = ini::stampOf(dataDir_ + imageName);
    bool trusted = true;
    std::shared_ptr<const dict::Image> image;
    auto load = [&] {
      if (imageStamp && hit->image == imageStamp && hit->answer && hit->trusted) {
        image = hit->answer;
      } else if (imageStamp) {
        if (auto file = ini::readWhole(dataDir_ + imageName)) {
          trusted = file->stampTrusted;
          image = loadImage(imageName, std::move(*file));
        }
      }
    };
    if (imageStamp && textStamp) {
      // The text beside it must still be the one it was made from: its hash, on a few threads
      // at once, while this one loads the image; then its size and hash compared.
      const auto seen = ini::hashSlices(dataDir_ + std::string(name), dict::kHashSlice,
                                        dict::sliceHash, hashHelpers(), load);
      if (image) {
        const bool matches = seen && seen->size == image->sourceSize() &&
                             dict::joinSlices(seen->size, seen->slices.data(),
                                              seen->slices.size()) == image->sourceHash();
        trusted = trusted && seen && seen->stampTrusted;
        if (!matches) {
          if (hit->image != imageStamp || hit->answer) sayStale(name, imageName, *image);
          image = nullptr;
        }
      }
    } else {
      load();
    }
    hit->text = textStamp;
    hit->image = imageStamp;
    hit->trusted = trusted;
    hit->answer = image;
    return image;
  }

  // How many bytes of the named save file may be read, or nullopt when it reads as absent. A
  // save-area file past the save limit is no save of the game: at its first open, before the
  // game writes into it, it is set aside under a new name beside it, said once, and the file
  // reads as absent. The file as the game itself last wrote it in this run is read whatever its
  // size (a foreign file just under the limit grows past it with the game's own keys), and
  // never set aside. One stat for a file of ours.
  std::optional<std::size_t> readLimit(const std::string& name) {
    if (stuck_.count(name)) return std::nullopt;
    const auto stamp = ini::stampOf(saveDir_ + name);
    if (!stamp || stamp->size <= ini::kMaxSaveBytes) return ini::kMaxSaveBytes;
    if (auto it = written_.find(name); it != written_.end() && it->second == *stamp)
      return static_cast<std::size_t>(stamp->size);
    const double mib = static_cast<double>(stamp->size) / (1024.0 * 1024.0);
    if (auto aside = ini::setAside(saveDir_, name)) {
      std::fprintf(stderr,
                   "tivlo: %s in the save area holds %.1f MiB, too large for a save of the game; "
                   "moved aside to %s, and played as if absent\n",
                   name.c_str(), mib, aside->c_str());
      return std::nullopt;
    }
    stuck_.insert(name);
    std::fprintf(stderr,
                 "tivlo: %s in the save area holds %.1f MiB, too large for a save of the game, and "
                 "cannot be moved aside; played as if absent, and left as it is\n",
                 name.c_str(), mib);
    return std::nullopt;
  }

  // The index of a data file as it is on disk now: one stat when the kept index still matches,
  // a full read otherwise. nullptr for a missing file.
  std::shared_ptr<const ini::Index> dataIndex(std::string_view name) {
    ++uses_;
    Cached* hit = nullptr;
    for (Cached& c : cache_)
      if (c.name == name) hit = &c;
    std::string fresh;
    const std::string& path = hit ? hit->path : (fresh = dataDir_ + std::string(name));
    auto forget = [&] {
      if (hit) cache_.erase(cache_.begin() + (hit - cache_.data()));
      return nullptr;
    };
    const auto stamp = ini::stampOf(path);
    if (!stamp) return forget();
    if (stamp->size > ini::kMaxFileBytes) {
      if (saidTooLarge_.insert(std::string(name)).second)
        std::fprintf(stderr,
                     "tivlo: %s holds %.1f MiB, too large for a data file of the game (at most "
                     "%zu MiB): read as missing\n",
                     path.c_str(), static_cast<double>(stamp->size) / (1024.0 * 1024.0),
                     ini::kMaxFileBytes >> 20);
      return forget();
    }
    if (hit && hit->trusted && hit->stamp == *stamp) {
      hit->lastUse = uses_;
      return hit->index;
    }
    auto file = ini::readWhole(path);
    if (!file) return forget();
    if (!hit || hit->index->text() != file->text()) {
      if (!hit) {
        if (cache_.size() >= kCacheSize) {
          auto oldest = cache_.begin();
          for (auto it = cache_.begin(); it != cache_.end(); ++it)
            if (it->lastUse < oldest->lastUse) oldest = it;
          cache_.erase(oldest);
        }
        cache_.push_back(Cached{std::string(name), path, {}, false, 0, nullptr});
        hit = &cache_.back();
      }
      hit->index = std::make_shared<const ini::Index>(std::move(file->bytes), file->size);
    }
    hit->stamp = file->stamp;
    hit->trusted = file->stampTrusted;
    hit->lastUse = uses_;
    return hit->index;
  }

  const std::string saveDir_, dataDir_;
  std::vector<Cached> cache_;
  std::vector<Compiled> compiled_;
  std::uint64_t uses_ = 0;
  std::map<std::string, ini::Document, std::less<>> unsaved_;  // saves that failed, by name
  std::set<std::string, std::less<>> stuck_;  // too large, and could not be set aside
  std::map<std::string, ini::FileStamp, std::less<>> written_;  // as this run last saved them
  std::set<std::string, std::less<>> swept_;         // their leftover temporaries cleared
  std::set<std::string, std::less<>> failedSaves_;   // a failed save said once
  std::set<std::string, std::less<>> saidTooLarge_;  // data files past the limit, said once
#ifdef TIVLO_DATA_THREAD
  std::thread pending_;  // a prefetch's work, until settle()
#endif
};

class MemoryFiles final : public OpenFile<MemoryKeyValueFiles> {
 public:
  ~MemoryFiles() override { close(); }

  void put(std::string_view name, Place place, std::string bytes) override {
    close();
    if (place == Place::Save) {
      saved_.insert_or_assign(std::string(name), std::move(bytes));
      return;
    }
    if (name.size() > 4 && name.substr(name.size() - 4) == ".img") {
      auto image = loadImage(name, bytes);
      images_.insert_or_assign(std::string(name), Compiled{std::move(bytes), std::move(image)});
      return;
    }
    // Many short games in a row put the same dictionary: the last index made serves again.
    static std::shared_ptr<const ini::Index> last;
    std::shared_ptr<const ini::Index> index = last;
    if (!index || index->text() != bytes) {
      ini::Pages text(bytes.size() + 1);
      if (bytes.size()) std::memcpy(text.data(), bytes.data(), bytes.size());
      index = std::make_shared<const ini::Index>(std::move(text), bytes.size());
      last = index;
    }
    data_.insert_or_assign(std::string(name), Text{std::move(index), std::nullopt});
  }

  std::optional<std::string> bytes(std::string_view name, Place place) const override {
    if (place == Place::Save) {
      if (auto it = saved_.find(name); it != saved_.end()) return it->second;
    } else if (auto it = data_.find(name); it != data_.end()) {
      return std::string(it->second.index->text());
    } else if (auto im = images_.find(name); im != images_.end()) {
      return im->second.bytes;
    }
    return std::nullopt;
  }

  bool exists(std::string_view name, Place place) override {
    if (!isBareName(name)) return false;
    return place == Place::Save ? saved_.count(name) != 0
                                : data_.count(name) != 0 || images_.count(name) != 0 ||
                                      images_.count(imageNameOf(name)) != 0;
  }

  void open(std::string_view name, Place place) override {
    close();
    if (!isBareName(name)) return;
    if (place == Place::Data) {
      const auto text = data_.find(name);
      if (text != data_.end()) index_ = text->second.index;
      const auto im = images_.find(imageNameOf(name));
      if (im != images_.end() && im->second.image) {
        const dict::Image& image = *im->second.image;
        bool matches = text == data_.end();
        if (!matches && image.sourceSize() == index_->text().size()) {
          if (!text->second.hash) text->second.hash = dict::contentHash(index_->text());
          matches = *text->second.hash == image.sourceHash();
        }
        if (matches) {
          image_ = im->second.image;
          index_.reset();
        }
      }
      state_ = State::Data;
      return;
    }
    name_ = std::string(name);
    state_ = State::Save;
    auto it = saved_.find(name_);
    doc_ = it == saved_.end() ? ini::Document{} : ini::Document::parse(it->second);
    dirty_ = false;
  }

  void close() override {
    if (state_ == State::Save && dirty_) saved_.insert_or_assign(name_, doc_.serialize());
    state_ = State::None;
    dirty_ = false;
    doc_ = ini::Document{};
    index_.reset();
    image_.reset();
    name_.clear();
  }

 private:
  std::map<std::string, std::string, std::less<>> saved_;
  struct Compiled {
    std::string bytes;
    std::shared_ptr<const dict::Image> image;  // nullptr when the bytes do not load
  };
  struct Text {
    std::shared_ptr<const ini::Index> index;
    std::optional<std::uint64_t> hash;  // of its text, once an image asked
  };
  std::map<std::string, Compiled, std::less<>> images_;
  std::map<std::string, Text, std::less<>> data_;
};

}  // namespace

std::string imageNameOf(std::string_view dataFile) {
  constexpr std::string_view kText = ".ini";
  if (dataFile.size() <= kText.size() || dataFile.substr(dataFile.size() - kText.size()) != kText)
    return {};
  return std::string(dataFile.substr(0, dataFile.size() - kText.size())) + ".img";
}

std::unique_ptr<MemoryKeyValueFiles> makeMemoryKeyValueFiles() {
  return std::make_unique<MemoryFiles>();
}

std::unique_ptr<KeyValueFiles> makeDiskKeyValueFiles(const std::filesystem::path& saveDir,
                                                     const std::filesystem::path& dataDir) {
  return std::make_unique<DiskKeyValueFiles>(saveDir, dataDir);
}

}  // namespace tivlo
