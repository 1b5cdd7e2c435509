// The INI scanner and the number reader alone, on any text in memory: no key-value service, no
// files. fuzz_kvfile checks what the readers built on them answer; this one checks what they
// are made of, many times faster.
//
// Besides not crashing: every name and value the scanner gives lies in the text, on one line,
// and can be written back as it was read (a key read is a writable key, and so on); a number
// read is written in a form that reads back to the same number; a document read from the
// text and written out reads back to the same text (the written form is a fixed point); and
// the document (the save files' reader) and the index (the data files') both give a key the
// value of its last line.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/ini.h"

namespace {

namespace ini = tivlo::ini;

void check(bool ok) {
  if (!ok) std::abort();
}

// Equal as numbers: a negative zero is written "0", which is the same count.
bool sameNumber(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

// The written form of a number reads back to the same number, and a whole one is written as
// a plain integer.
void checkNumber(double x) {
  const std::string written = ini::formatNumber(x);
  const auto back = ini::parseNumber(written);
  check(back.has_value() && sameNumber(*back, x));
  if (std::isfinite(x) && x == std::trunc(x) && std::fabs(x) < 9.0e18)
    check(written.find_first_of(".eE") == std::string::npos);
}

struct Checker {
  struct Entry {
    std::string_view section, key, value;
  };
  std::string_view text;
  std::string_view current;
  std::vector<Entry> entries;

  bool inside(std::string_view v) const {
    return v.data() >= text.data() && v.data() + v.size() <= text.data() + text.size();
  }
  static bool oneLine(std::string_view v) { return v.find_first_of("\r\n") == v.npos; }
  static bool trimmed(std::string_view v) {
    return v.empty() ||
           (v.front() != ' ' && v.front() != '\t' && v.back() != ' ' && v.back() != '\t');
  }

  void section(std::string_view name) {
    check(inside(name) && oneLine(name) && trimmed(name));
    check(name.find(']') == name.npos);
    check(ini::writableSection(name));
    current = name;
  }
  void entry(std::string_view key, std::string_view value) {
    check(inside(key) && oneLine(key) && trimmed(key) && !key.empty());
    check(key.find('=') == key.npos);
    check(ini::writableKey(key));
    check(ini::keyEquals(key, key));
    check(inside(value) && oneLine(value) && ini::writableValue(value));
    if (auto n = ini::parseNumber(value)) checkNumber(*n);
    entries.push_back({current, key, value});
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Checker c{text, {}, {}};
  ini::scan(text, c);

  // Any eight bytes as a number: its written form reads back to it.
  if (size >= sizeof(double)) {
    double x = 0;
    std::memcpy(&x, data, sizeof x);
    checkNumber(x);
  }

  // A document written out and read again writes the same text.
  const ini::Document doc = ini::Document::parse(text);
  const std::string once = doc.serialize();
  const ini::Document again = ini::Document::parse(once);
  check(again.serialize() == once);

  ini::Pages copy(size + 1);
  if (size) std::memcpy(copy.data(), data, size);
  const ini::Index index(std::move(copy), size);
  // The first keys of the file (enough to meet every kind of line) against the later lines.
  for (std::size_t i = 0; i < c.entries.size() && i < 24; ++i) {
    const Checker::Entry& e = c.entries[i];
    std::string_view last = e.value;
    for (std::size_t j = i + 1; j < c.entries.size(); ++j)
      if (c.entries[j].section == e.section && ini::keyEquals(c.entries[j].key, e.key))
        last = c.entries[j].value;
    const std::string* saved = doc.find(e.section, e.key);
    check(saved && *saved == last);
    const auto data_value = index.find(e.section, e.key);
    check(data_value && *data_value == last);
    check(doc.hasSection(e.section) && index.hasSection(e.section));
  }
  return 0;
}
