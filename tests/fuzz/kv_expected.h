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

bool sameNumber(double a, double b) {
  return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace tivlo::fuzz
