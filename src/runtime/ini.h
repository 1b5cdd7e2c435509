// The INI text layout behind the key-value files: one lenient reader, a small editable
// document for the save area and a compact read-only index for the game's big data files.
//
// Reading never fails. A line is a section header "[name]", a "key=value" pair, or ignored
// (blank lines, ";" and "#" comments, lines without "=", headers without "]"). Spaces around
// names and values are dropped, one pair of double quotes around a value is removed, CR, LF
// and CRLF all end lines, a UTF-8 byte-order mark at the start of a line is skipped. Keys met
// before any header belong to the section with the empty name. Section names match exactly;
// keys match without regard to ASCII case, as in files written by Python's configparser (which
// writes keys in lower case). A key given twice keeps its first place and its last value; a
// section given twice is one section.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tivlo::ini {

// Calls sink.section(name) for each header and sink.entry(key, value) for each pair, in file
// order; the views point into text.
template <class Sink>
void scan(std::string_view text, Sink& sink);

// Hash and equality of keys, ignoring ASCII case.
std::uint64_t keyHash(std::string_view key);
bool keyEquals(std::string_view a, std::string_view b);

// Whether a name or value can be written so that it reads back the same; writes of anything
// else are dropped (a line break in a value would otherwise forge keys and sections).
bool writableSection(std::string_view name);
bool writableKey(std::string_view key);
bool writableValue(std::string_view value);

// The written form of a number: whole values without a fraction, others in the shortest form
// that reads back exactly. parseNumber accepts what formatNumber writes and any plain decimal
// or scientific number; anything else is nullopt.
std::string formatNumber(double value);
std::optional<double> parseNumber(std::string_view text);

// An editable document: what a save file holds between its open and its close.
class Document {
 public:
  static Document parse(std::string_view text);

  const std::string* find(std::string_view section, std::string_view key) const;
  // Replaces the key's value, or adds the key (and its section) at the end.
  void set(std::string_view section, std::string_view key, std::string_view value);
  bool hasSection(std::string_view section) const;
  // Whether there was a section to remove.
  bool removeSection(std::string_view section);
  std::vector<std::string> keys(std::string_view section) const;
  // The whole file's text: the nameless section first, then each section, LF line ends.
  std::string serialize() const;

 private:
  struct Section {
    std::string name;
    std::vector<std::pair<std::string, std::string>> entries;
    std::unordered_map<std::string, std::size_t> byKey;  // folded key -> entry
  };
  const Section* findSection(std::string_view name) const;
  Section& sectionFor(std::string_view name);
  void setIn(Section& s, std::string_view key, std::string_view value);

  std::vector<Section> sections_;
  std::unordered_map<std::string, std::size_t> byName_;
};

// Memory for the large plain arrays of an index, taken whole from the system with its pages
// already present and zero-filled: faulting in many megabytes page by page would cost more
// than the parse itself. From a megabyte on, in huge pages where the system grants them (its
// size rounded up to 2 MiB: one fault and one zeroing per 2 MiB, not per 4 KiB). Small ones (a
// save file, a short list) come zero-filled from the heap, sparing the system calls.
class Pages {
 public:
  Pages() = default;
  explicit Pages(std::size_t bytes);  // size() == 0 when the memory is not to be had
  ~Pages();
  Pages(Pages&& o) noexcept { swap(o); }
  Pages& operator=(Pages&& o) noexcept {
    Pages(std::move(o)).swap(*this);
    return *this;
  }
  char* data() const { return data_; }
  std::size_t size() const { return size_; }
  // The memory held, the rounding to whole pages included.
  std::size_t held() const { return mapped_ ? mapped_ : size_; }
  // Grows to the given size keeping the bytes held, in place where the system allows it (no
  // second copy held meanwhile; within what is already held, nothing moves); false, and
  // nothing changed, when the memory is not to be had.
  bool grow(std::size_t bytes);
  void swap(Pages& o) noexcept {
    std::swap(data_, o.data_);
    std::swap(size_, o.size_);
    std::swap(mapped_, o.mapped_);
  }

 private:
  static constexpr std::size_t kFromSystem = std::size_t{64} << 10;  // and more: mapped
  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t mapped_ = 0;  // the mapping's length, 0 for memory from the heap
};

// A read-only index over a whole file's text, which it owns; every name and value is a view
// into that text. One hash table over (section, key) pairs: a lookup hashes the key once and
// touches a few cache lines, whatever the size of the file.
class Index {
 public:
  Index(Pages text, std::size_t size);
  Index(const Index&) = delete;
  Index& operator=(const Index&) = delete;

  std::optional<std::string_view> find(std::string_view section, std::string_view key) const;
  bool hasSection(std::string_view section) const;
  std::vector<std::string> keys(std::string_view section) const;
  std::string_view text() const { return std::string_view(text_.data(), size_); }
  // The sections, in the order of their first header.
  const std::vector<std::string_view>& sectionNames() const { return sections_; }

 private:
  friend struct IndexBuilder;
  struct Entry {
    std::uint32_t keyOff, keyLen, valOff, valLen, section;  // keyLen 0: an overridden duplicate
  };
  void build();
  std::optional<std::uint32_t> sectionId(std::string_view name) const;
  std::string_view at(std::uint32_t off, std::uint32_t len) const {
    return std::string_view(text_.data() + off, len);
  }

  Pages text_;
  std::size_t size_ = 0;
  Pages entries_;  // Entry[count_], file order
  std::size_t count_ = 0;
  Pages slots_;  // uint64[mask_ + 1]: 0 empty, else (hash >> 32) << 32 | (entry + 1)
  std::size_t mask_ = 0;
  std::vector<std::string_view> sections_;
  std::unordered_map<std::string_view, std::uint32_t> sectionByName_;
};

// ---------------------------------------------------------------------------------------------

namespace detail {
inline bool isBlank(char c) { return c == ' ' || c == '\t'; }
inline std::string_view trim(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && isBlank(s[b])) ++b;
  while (e > b && isBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
template <class Sink>
void line(std::string_view ln, Sink& sink) {
  ln = trim(ln);
  // Windows tools open every file with a byte-order mark; files joined together carry one at
  // the start of a later line too, where it means no more than at the top.
  while (ln.substr(0, 3) == kByteOrderMark) ln = trim(ln.substr(3));
  if (ln.empty() || ln[0] == ';' || ln[0] == '#') return;
  if (ln[0] == '[') {
    const std::size_t close = ln.find(']');
    if (close != std::string_view::npos) sink.section(trim(ln.substr(1, close - 1)));
    return;
  }
  const std::size_t eq = ln.find('=');
  if (eq == std::string_view::npos) return;
  const std::string_view key = trim(ln.substr(0, eq));
  if (key.empty()) return;
  std::string_view value = trim(ln.substr(eq + 1));
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
    value = value.substr(1, value.size() - 2);
  sink.entry(key, value);
}
}  // namespace detail

template <class Sink>
void scan(std::string_view text, Sink& sink) {
  using Traits = std::char_traits<char>;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  const char* p = text.data();
  const char* const end = p + text.size();
  const bool anyCR = Traits::find(p, text.size(), '\r') != nullptr;  // one pass, then per line
  while (p < end) {
    const char* nl = Traits::find(p, static_cast<std::size_t>(end - p), '\n');
    const char* e = nl ? nl : end;
    // A lone CR ends a line too; the common CRLF leaves one CR at the end.
    const char* q = p;
    while (const char* cr =
               anyCR ? Traits::find(q, static_cast<std::size_t>(e - q), '\r') : nullptr) {
      detail::line(std::string_view(q, static_cast<std::size_t>(cr - q)), sink);
      q = cr + 1;
    }
    detail::line(std::string_view(q, static_cast<std::size_t>(e - q)), sink);
    if (!nl) break;
    p = nl + 1;
  }
}

}  // namespace tivlo::ini
