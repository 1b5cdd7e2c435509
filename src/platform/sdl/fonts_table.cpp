/*
 * Reads the font table line by line, dropping bad rows singly so that one mistake does not lose
 * the other fonts.
 */
#include "platform/sdl/fonts_table.h"

#include <cstdlib>
#include <sstream>
#include <vector>

namespace tivlo::desktop {

namespace {

std::vector<std::string> splitTabs(const std::string& line) {
  std::vector<std::string> out;
  std::string cell;
  std::istringstream in(line);
  while (std::getline(in, cell, '\t')) out.push_back(cell);
  return out;
}

bool toNumber(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  // The whole cell must be consumed, so "12px" fails, and out == out is false only for NaN.
  return end == s.c_str() + s.size() && out == out;
}

bool bareFileName(const std::string& f) {
  return !f.empty() && f != "." && f != ".." && f.find('/') == std::string::npos &&
         f.find('\\') == std::string::npos;
}

}  // namespace

std::map<std::string, FontSpec, std::less<>> parseFontTable(std::string_view text) {
  std::map<std::string, FontSpec, std::less<>> table;
  std::istringstream in{std::string(text)};
  std::string line;
  bool header = true;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    if (header) {
      // The first line that is neither blank nor a comment is taken as the header, whatever it
      // holds.
      header = false;
      continue;
    }
    const auto cells = splitTabs(line);
    if (cells.size() < 3) continue;
    FontSpec f;
    f.file = cells[1];
    if (!toNumber(cells[2], f.size) || f.size <= 0 || !bareFileName(f.file)) continue;
    // A bad outline costs only the outline, not the row; it is reset because toNumber() may
    // already have written to it.
    if (cells.size() >= 4 && (!toNumber(cells[3], f.outline) || f.outline < 0)) f.outline = 0;
    // A repeated name keeps its last valid row.
    table[cells[0]] = f;
  }
  return table;
}

}  // namespace tivlo::desktop
