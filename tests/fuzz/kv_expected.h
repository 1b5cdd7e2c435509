// What the key-value fuzz targets expect of a file: a plain walk over its lines. Shared by
// fuzz_kvfile (files in memory) and fuzz_kvfile_disk (files on disk).
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "runtime/ini.h"
#include "runtime/kvfiles.h"

namespace tivlo::fuzz {

// What a person reading the file line by line expects: the last value given to each key.
struct Expected {
  struct Entry {
    std::string section, key, value;
  };
  std::vector<Entry> entries;  // first place of each key, last value
  std::vector<std::string> sections;
  std::string current;
  bool seen = false;

  void section(std::string_view name) {
    current = std::string(name);
    addSection(current);
  }
  std::unordered_map<std::string, std::size_t> where;  // section, NUL, key in lower case

  void entry(std::string_view key, std::string_view value) {
    if (!seen) addSection(current);
    std::string id = current + '\0';
    for (char c : key) id += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    if (auto it = where.find(id); it != where.end()) {
      entries[it->second].value = std::string(value);
      return;
    }
    if (entries.size() < 300) {
      where.emplace(std::move(id), entries.size());
      entries.push_back({current, std::string(key), std::string(value)});
    }
  }
  void addSection(const std::string& name) {
    seen = true;
    for (const std::string& s : sections)
      if (s == name) return;
    if (sections.size() < 50) sections.push_back(name);
  }
  std::vector<std::string> keysOf(const std::string& section) const {
    std::vector<std::string> out;
    for (const Entry& e : entries)
      if (e.section == section) out.push_back(e.key);
    return out;
  }
};

inline bool sameNumber(double a, double b) {
  return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

inline void check(bool ok) {
  if (!ok) std::abort();
}

// Reads the file "f.ini" that both places hold with these bytes, as a save file and as a data
// file: every key gives the value that the plain walk gives it, sections list the same keys in
// the same order, and a save rewritten after one more write reads back with every earlier key
// unchanged.
inline void checkFile(KeyValueFiles& files, std::string_view bytes) {
  using tivlo::Place;
  Expected want;
  tivlo::ini::scan(bytes, want);
  // Too many keys make the naive walk above the slow part; such files are still read below.
  const bool complete = want.entries.size() < 300 && want.sections.size() < 50;

  for (Place place : {Place::Save, Place::Data}) {
    files.open("f.ini", place);
    for (const auto& e : want.entries) {
      check(files.readText(e.section, e.key, "\x01") == e.value);
      const auto n = tivlo::ini::parseNumber(e.value);
      check(sameNumber(files.readNumber(e.section, e.key, -0.5), n ? *n : -0.5));
    }
    if (complete) {
      for (const std::string& s : want.sections) {
        check(files.sectionExists(s));
        check(files.keys(s) == want.keysOf(s));
      }
    }
    files.readText("dicto", "123CHAT", "false");
    files.readText("bonus", "tri", "TWc==");
    files.close();
  }

  // One more write and the file is rewritten whole: everything read before reads the same.
  files.open("f.ini");
  files.writeText("fuzz", "k", "v");
  files.close();
  files.open("f.ini");
  for (const auto& e : want.entries) {
    if (e.section == "fuzz" && tivlo::ini::keyEquals(e.key, "k")) continue;
    check(files.readText(e.section, e.key, "\x01") == e.value);
  }
  check(files.readText("fuzz", "k", "") == "v");
  if (complete) {
    for (const std::string& s : want.sections)
      if (s != "fuzz") check(files.keys(s) == want.keysOf(s));
  }
  files.close();
}

}  // namespace tivlo::fuzz
