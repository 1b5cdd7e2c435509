#include "runtime/ini.h"

#include <sys/mman.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace tivlo::ini {

namespace {

char fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string folded(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = fold(c);
  return out;
}

bool hasAny(std::string_view s, std::string_view chars) {
  return s.find_first_of(chars) != std::string_view::npos;
}

// How a value is written: quoted when its edges would otherwise be lost on reading.
void appendValue(std::string& out, std::string_view value) {
  const bool quote = detail::trim(value).size() != value.size() ||
                     (value.size() >= 2 && value.front() == '"' && value.back() == '"');
  if (quote) out += '"';
  out += value;
  if (quote) out += '"';
}

}  // namespace

namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101ull;
constexpr std::uint64_t kHighs = 0x8080808080808080ull;

// Eight bytes at once with A-Z turned to a-z; other bytes, non-ASCII ones included, unchanged.
std::uint64_t foldWord(std::uint64_t w) {
  const std::uint64_t low7 = w & ~kHighs;
  const std::uint64_t atLeastA = low7 + (0x80 - 'A') * kOnes;
  const std::uint64_t pastZ = low7 + (0x80 - 'Z' - 1) * kOnes;
  const std::uint64_t upper = (atLeastA ^ pastZ) & ~w & kHighs;
  return w | (upper >> 2);
}

std::uint64_t load8(const char* p) {
  std::uint64_t w;
  std::memcpy(&w, p, 8);
  return w;
}

std::uint64_t load4(const char* p) {
  std::uint32_t w;
  std::memcpy(&w, p, 4);
  return w;
}

// The last 1 to 8 bytes of a key as one word, without a byte-by-byte copy: overlapping loads
// for keys of 8 bytes or more, two or three small loads for shorter ones. Two keys of the
// same length compare equal exactly when all their words do.
std::uint64_t tail(const char* key, std::size_t size, std::size_t rest) {
  if (size >= 8) return load8(key + size - 8);
  if (rest >= 4) return load4(key) | load4(key + rest - 4) << 32;
  const auto b = [key](std::size_t i) {
    return static_cast<std::uint64_t>(static_cast<unsigned char>(key[i]));
  };
  return b(0) | b(rest / 2) << 8 | b(rest - 1) << 16;
}

std::uint64_t mix(std::uint64_t h) {
  h ^= h >> 32;
  h *= 0xd6e8feb86659fd93ull;
  h ^= h >> 32;
  return h;
}

}  // namespace

std::uint64_t keyHash(std::string_view key) {
  const char* p = key.data();
  std::size_t n = key.size();
  std::uint64_t h = n * 0x9E3779B97F4A7C15ull;
  for (; n > 8; p += 8, n -= 8) h = mix(h ^ foldWord(load8(p)));
  if (n) h = mix(h ^ foldWord(tail(key.data(), key.size(), n)));
  return mix(h + 0x2545F4914F6CDD1Dull);
}

bool keyEquals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  const std::size_t size = a.size();
  std::size_t n = size, i = 0;
  for (; n > 8; i += 8, n -= 8) {
    const std::uint64_t x = load8(a.data() + i), y = load8(b.data() + i);
    if (x != y && foldWord(x) != foldWord(y)) return false;
  }
  if (n) {
    const std::uint64_t x = tail(a.data(), size, n), y = tail(b.data(), size, n);
    if (x != y && foldWord(x) != foldWord(y)) return false;
  }
  return true;
}

bool writableSection(std::string_view name) {
  return !hasAny(name, std::string_view("]\r\n")) && detail::trim(name).size() == name.size();
}

bool writableKey(std::string_view key) {
  if (key.empty() || detail::trim(key).size() != key.size()) return false;
  if (key[0] == ';' || key[0] == '#' || key[0] == '[') return false;
  if (key.substr(0, 3) == detail::kByteOrderMark) return false;  // the reader skips it
  return !hasAny(key, std::string_view("=\r\n"));
}

bool writableValue(std::string_view value) { return !hasAny(value, std::string_view("\r\n")); }

std::string formatNumber(double value) {
  char buf[64];
  // Whole values as plain integers: a count of 2 is "2", never "2.000000" or "2e+00".
  if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 9.0e18) {
    auto r = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(value));
    return std::string(buf, r.ptr);
  }
  auto r = std::to_chars(buf, buf + sizeof buf, value);  // shortest form that reads back exactly
  return std::string(buf, r.ptr);
}

std::optional<double> parseNumber(std::string_view text) {
  text = detail::trim(text);
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  if (text.empty() || text[0] == '+') return std::nullopt;
  double v = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
  return v;
}

// --- Document ---------------------------------------------------------------------------------

Document Document::parse(std::string_view text) {
  Document doc;
  struct Sink {
    Document& d;
    Section* current = nullptr;
    void section(std::string_view name) { current = &d.sectionFor(name); }
    void entry(std::string_view key, std::string_view value) {
      if (!current) current = &d.sectionFor("");
      d.setIn(*current, key, value);
    }
  } sink{doc};
  scan(text, sink);
  return doc;
}

const Document::Section* Document::findSection(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : &sections_[it->second];
}

Document::Section& Document::sectionFor(std::string_view name) {
  auto [it, added] = byName_.try_emplace(std::string(name), sections_.size());
  if (added) sections_.push_back(Section{std::string(name), {}, {}});
  return sections_[it->second];
}

void Document::setIn(Section& s, std::string_view key, std::string_view value) {
  auto [it, added] = s.byKey.try_emplace(folded(key), s.entries.size());
  if (added)
    s.entries.emplace_back(std::string(key), std::string(value));
  else
    s.entries[it->second].second = std::string(value);
}

const std::string* Document::find(std::string_view section, std::string_view key) const {
  const Section* s = findSection(section);
  if (!s) return nullptr;
  auto it = s->byKey.find(folded(key));
  return it == s->byKey.end() ? nullptr : &s->entries[it->second].second;
}

void Document::set(std::string_view section, std::string_view key, std::string_view value) {
  setIn(sectionFor(section), key, value);
}

bool Document::hasSection(std::string_view section) const {
  return findSection(section) != nullptr;
}

bool Document::removeSection(std::string_view section) {
  auto it = byName_.find(std::string(section));
  if (it == byName_.end()) return false;
  sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(it->second));
  byName_.clear();
  for (std::size_t i = 0; i < sections_.size(); ++i) byName_.emplace(sections_[i].name, i);
  return true;
}

std::vector<std::string> Document::keys(std::string_view section) const {
  std::vector<std::string> out;
  if (const Section* s = findSection(section))
    for (const auto& e : s->entries) out.push_back(e.first);
  return out;
}

std::string Document::serialize() const {
  std::string out;
  auto writeEntries = [&out](const Section& s) {
    for (const auto& [k, v] : s.entries) {
      out += k;
      out += '=';
      appendValue(out, v);
      out += '\n';
    }
  };
  // Keys outside any section can only be written before the first header.
  if (const Section* nameless = findSection("")) writeEntries(*nameless);
  for (const Section& s : sections_) {
    if (s.name.empty()) continue;
    if (!out.empty()) out += '\n';
    out += '[';
    out += s.name;
    out += "]\n";
    writeEntries(s);
  }
  return out;
}

// --- Index ---------------------------------------------------------------------------------

namespace {

#if defined(__linux__) && !defined(__EMSCRIPTEN__) && defined(MADV_HUGEPAGE)
constexpr std::size_t kHugePage = std::size_t{2} << 20;
constexpr std::size_t kHugeFrom = std::size_t{1} << 20;

// A zero-filled mapping of `length` bytes (a whole number of huge pages) on a huge-page
// boundary, asked for in huge pages and present at once; nullptr when not to be had.
char* mapHuge(std::size_t length) {
  void* raw = ::mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return nullptr;
  // The first huge-page boundary within the mapping, by how far it lies from the start.
  const auto at = reinterpret_cast<std::uintptr_t>(raw);
  const std::size_t head = static_cast<std::size_t>((kHugePage - at % kHugePage) % kHugePage);
  char* p = static_cast<char*>(raw) + head;
  if (head) ::munmap(raw, head);
  if (kHugePage - head) ::munmap(p + length, kHugePage - head);
  // Hints both: without them the pages come one by one, as they are first touched.
  ::madvise(p, length, MADV_HUGEPAGE);
#ifdef MADV_POPULATE_WRITE
  ::madvise(p, length, MADV_POPULATE_WRITE);
#endif
  return p;
}

std::size_t hugeLength(std::size_t bytes) {
  return (bytes + kHugePage - 1) / kHugePage * kHugePage;
}
#endif

}  // namespace

Pages::Pages(std::size_t bytes) {
  if (bytes == 0) return;
  if (bytes < kFromSystem) {
    data_ = static_cast<char*>(std::calloc(bytes, 1));
    if (data_) size_ = bytes;
    return;
  }
#if defined(__linux__) && !defined(__EMSCRIPTEN__) && defined(MADV_HUGEPAGE)
  if (bytes >= kHugeFrom) {
    const std::size_t length = hugeLength(bytes);
    if (char* p = mapHuge(length)) {
      data_ = p;
      size_ = bytes;
      mapped_ = length;
      return;
    }
  }
#endif
#ifdef MAP_POPULATE
  constexpr int kPopulate = MAP_POPULATE;
#else
  constexpr int kPopulate = 0;
#endif
  void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | kPopulate,
                   -1, 0);
  if (p == MAP_FAILED) return;
  data_ = static_cast<char*>(p);
  size_ = bytes;
  mapped_ = bytes;
}

bool Pages::grow(std::size_t bytes) {
  if (bytes <= size_) return true;
  if (bytes <= mapped_) {  // the mapping's rounding already holds them, zero-filled
    size_ = bytes;
    return true;
  }
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  if (mapped_) {
#ifdef MADV_HUGEPAGE
    const std::size_t length = bytes >= kHugeFrom ? hugeLength(bytes) : bytes;
#else
    const std::size_t length = bytes;
#endif
    void* p = ::mremap(data_, mapped_, length, MREMAP_MAYMOVE);
    if (p == MAP_FAILED) return false;
    data_ = static_cast<char*>(p);
    size_ = bytes;
    mapped_ = length;
    return true;
  }
#endif
  Pages more(bytes);
  if (!more.size()) return false;
  if (size_) std::memcpy(more.data(), data_, size_);
  swap(more);
  return true;
}

Pages::~Pages() {
  if (!data_) return;
  if (mapped_)
    ::munmap(data_, mapped_);
  else
    std::free(data_);
}

namespace {

std::uint64_t sectionSalt(std::uint32_t id) { return id * 0x9E3779B97F4A7C15ull; }

template <class T>
T* as(const Pages& p) {
  return reinterpret_cast<T*>(p.data());
}

}  // namespace

// Builds the index in one pass over the text. Entries are gathered a batch at a time and put
// into the table together, hashed a few ahead so that the table's cache misses overlap; a key
// met again only takes the later value, so the entry array and the table grow with the distinct
// keys of the file, never with its lines (a file of blank lines or of one key repeated stays
// small).
struct IndexBuilder {
  explicit IndexBuilder(Index& index) : ix(index) {}
  Index& ix;
  std::size_t capacity = 0;  // entries room
  std::size_t most = 0;      // the entries of the file: neither array ever needs more
  bool failed = false;
  std::uint32_t current = 0;
  bool inSection = false;
  static constexpr std::size_t kBatch = 1024;
  struct Pending {
    Index::Entry e;
    std::uint64_t hash;
  };
  std::vector<Pending> batch;

  std::uint32_t offsetOf(std::string_view v) const {
    return static_cast<std::uint32_t>(v.data() - ix.text_.data());
  }
  std::uint32_t sectionFor(std::string_view name) {
    auto [it, added] =
        ix.sectionByName_.try_emplace(name, static_cast<std::uint32_t>(ix.sections_.size()));
    if (added) ix.sections_.push_back(name);
    return it->second;
  }
  void section(std::string_view name) {
    current = sectionFor(name);
    inSection = true;
  }
  void entry(std::string_view key, std::string_view value) {
    if (!inSection) section("");
    batch.push_back({{offsetOf(key), static_cast<std::uint32_t>(key.size()), offsetOf(value),
                      static_cast<std::uint32_t>(value.size()), current},
                     0});
    if (batch.size() == kBatch) flush();
  }

  // Room for n entries, at most `most`: doubled as the distinct keys grow.
  bool reserveEntries(std::size_t n) {
    if (n <= capacity) return true;
    std::size_t bigger = std::max<std::size_t>(capacity * 2, 64);
    bigger = std::min(std::max(bigger, n), most);
    if (!ix.entries_.grow(bigger * sizeof(Index::Entry))) return false;
    capacity = bigger;
    return true;
  }

  // A table kept at most 70 % full for n distinct keys.
  static std::size_t slotsFor(std::size_t n) {
    std::size_t slots = 16;
    while (slots * 7 < n * 10) slots *= 2;
    return slots;
  }
  bool reserveSlots(std::size_t n) {
    const std::size_t want = slotsFor(n);
    if (ix.slots_.size() && want <= ix.mask_ + 1) return true;
    Pages table(want * sizeof(std::uint64_t));
    if (!table.size()) return false;
    ix.slots_ = std::move(table);
    ix.mask_ = want - 1;
    // Every key held so far, again: all distinct, so each takes the first free slot. Hashed a
    // few ahead, as in flush, so that the misses overlap.
    std::uint64_t* slots = as<std::uint64_t>(ix.slots_);
    const Index::Entry* entries = as<Index::Entry>(ix.entries_);
    constexpr std::size_t kAhead = 16;
    std::uint64_t ahead[kAhead];
    auto hashAt = [&](std::size_t at) {
      const std::uint64_t h = hashOf(entries[at]);
#if defined(__GNUC__)
      __builtin_prefetch(&slots[h & ix.mask_], 1);
#endif
      return h;
    };
    for (std::size_t k = 0; k < ix.count_ && k < kAhead; ++k) ahead[k] = hashAt(k);
    for (std::size_t k = 0; k < ix.count_; ++k) {
      const std::uint64_t h = ahead[k % kAhead];
      if (k + kAhead < ix.count_) ahead[k % kAhead] = hashAt(k + kAhead);
      std::size_t i = h & ix.mask_;
      while (slots[i]) i = (i + 1) & ix.mask_;
      slots[i] = (h >> 32) << 32 | (k + 1);
    }
    return true;
  }

  std::uint64_t hashOf(const Index::Entry& e) const {
    return keyHash(ix.at(e.keyOff, e.keyLen)) + sectionSalt(e.section);
  }

  void flush() {
    if (batch.empty() || failed) {
      batch.clear();
      return;
    }
    if (!reserveEntries(ix.count_ + batch.size()) || !reserveSlots(ix.count_ + batch.size())) {
      failed = true;
      batch.clear();
      return;
    }
    std::uint64_t* table = as<std::uint64_t>(ix.slots_);
    for (Pending& p : batch) {
      p.hash = hashOf(p.e);
#if defined(__GNUC__)
      __builtin_prefetch(&table[p.hash & ix.mask_], 1);
#endif
    }
    Index::Entry* entries = as<Index::Entry>(ix.entries_);
    for (const Pending& p : batch) {
      const std::string_view key = ix.at(p.e.keyOff, p.e.keyLen);
      const std::uint64_t tag = p.hash >> 32;
      for (std::size_t i = p.hash & ix.mask_;; i = (i + 1) & ix.mask_) {
        const std::uint64_t slot = table[i];
        if (!slot) {
          entries[ix.count_] = p.e;
          table[i] = tag << 32 | (ix.count_ + 1);
          ++ix.count_;
          break;
        }
        if ((slot >> 32) != tag) continue;
        Index::Entry& first = entries[(slot & 0xffffffffu) - 1];
        if (first.section == p.e.section && keyEquals(ix.at(first.keyOff, first.keyLen), key)) {
          // The same key again: it keeps its first place and takes the later value.
          first.valOff = p.e.valOff;
          first.valLen = p.e.valLen;
          break;
        }
      }
    }
    batch.clear();
  }
};

Index::Index(Pages text, std::size_t size) : text_(std::move(text)), size_(size) { build(); }

void Index::build() {
  const std::string_view all = text();
  // Count the entries first (a quick pass, nothing kept): what the file holds bounds both
  // arrays, and a file of real words is laid out in one go.
  struct Counter {
    std::size_t n = 0;
    void section(std::string_view) {}
    void entry(std::string_view, std::string_view) { ++n; }
  } counter;
  scan(all, counter);
  IndexBuilder b{*this};
  b.most = counter.n;
  b.batch.reserve(std::min(counter.n, IndexBuilder::kBatch));
  // Room at once for one entry every 16 bytes, as in a real word list (a 10 MB list is laid out
  // in one go); a file that holds fewer distinct keys wastes at most that, one that holds more
  // grows as it needs.
  const std::size_t guess = std::min(counter.n, std::max<std::size_t>(64, all.size() / 16));
  if (counter.n && (!b.reserveEntries(guess) || !b.reserveSlots(guess))) b.failed = true;
  if (!b.failed) {
    scan(all, b);
    b.flush();
  }
  if (b.failed) {
    // Memory not to be had: the file reads as empty rather than half there.
    count_ = 0;
    mask_ = 0;
    slots_ = Pages();
    entries_ = Pages();
  }
}

std::optional<std::uint32_t> Index::sectionId(std::string_view name) const {
  if (sections_.size() <= 8) {
    for (std::size_t i = 0; i < sections_.size(); ++i)
      if (sections_[i] == name) return static_cast<std::uint32_t>(i);
    return std::nullopt;
  }
  auto it = sectionByName_.find(name);
  if (it == sectionByName_.end()) return std::nullopt;
  return it->second;
}

std::optional<std::string_view> Index::find(std::string_view section, std::string_view key) const {
  const auto id = sectionId(section);
  if (!id || !count_) return std::nullopt;
  const std::uint64_t h = keyHash(key) + sectionSalt(*id);
  const std::uint64_t tag = h >> 32;
  const Entry* entries = as<Entry>(entries_);
  const std::uint64_t* table = as<std::uint64_t>(slots_);
  for (std::size_t i = h & mask_;; i = (i + 1) & mask_) {
    const std::uint64_t slot = table[i];
    if (!slot) return std::nullopt;
    if ((slot >> 32) != tag) continue;
    const Entry& e = entries[(slot & 0xffffffffu) - 1];
    if (e.section == *id && keyEquals(at(e.keyOff, e.keyLen), key)) return at(e.valOff, e.valLen);
  }
}

bool Index::hasSection(std::string_view section) const { return sectionId(section).has_value(); }

std::vector<std::string> Index::keys(std::string_view section) const {
  std::vector<std::string> out;
  const auto id = sectionId(section);
  if (!id) return out;
  const Entry* entries = as<Entry>(entries_);
  for (std::size_t n = 0; n < count_; ++n)
    if (entries[n].section == *id && entries[n].keyLen)
      out.emplace_back(at(entries[n].keyOff, entries[n].keyLen));
  return out;
}

}  // namespace tivlo::ini
