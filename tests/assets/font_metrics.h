// How wide and how tall a text of the game comes out in one of its fonts, read from the font
// files of assets/fonts and their sizes in fonts.tsv, without SDL: the sum of the glyphs'
// advances (the cmap and hmtx tables of the TrueType or OpenType file) plus the outline on
// both sides. Kerning is left out; a small allowance covers it and the rasteriser's rounding.
// Layout tests hold the texts of a screen to their panels and lanes with it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/draw.h"
#include "runtime/game.h"

namespace tivlo::fonttest {

inline std::string assetsDir() { return TIVLO_SOURCE_ASSETS; }

class FontFile {
 public:
  explicit FontFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    data_ = s.str();
    if (data_.size() < 12) throw std::runtime_error("cannot read " + path);
    const std::uint32_t tables = u16(4);
    for (std::uint32_t i = 0; i < tables; ++i) {
      const std::size_t rec = 12 + 16 * i;
      tables_[data_.substr(rec, 4)] = u32(rec + 8);
    }
    const std::size_t head = table("head"), hhea = table("hhea");
    unitsPerEm_ = u16(head + 18);
    ascent_ = s16(hhea + 4);
    descent_ = s16(hhea + 6);
    metrics_ = u16(hhea + 34);
    hmtx_ = table("hmtx");
    findUnicodeMap();
  }

  // Advance of a UTF-8 text, in ems.
  double advance(const std::string& utf8) const {
    double units = 0;
    for (std::uint32_t cp : codePoints(utf8)) {
      std::uint32_t glyph = glyphOf(cp);
      if (glyph >= metrics_) glyph = metrics_ - 1;  // the last advance serves the rest
      units += u16(hmtx_ + std::size_t{4} * glyph);
    }
    return units / unitsPerEm_;
  }
  // Whether the face has a glyph of its own for the character (not the missing-glyph box).
  bool hasGlyph(std::uint32_t cp) const { return glyphOf(cp) != 0; }
  // The characters of a UTF-8 text.
  static std::vector<std::uint32_t> characters(const std::string& utf8) { return codePoints(utf8); }
  // The line's height (ascent down to descent), in ems.
  double lineHeight() const { return (ascent_ - descent_) / static_cast<double>(unitsPerEm_); }

 private:
  std::uint32_t u16(std::size_t at) const {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(data_.at(at)) << 8 |
                                      static_cast<unsigned char>(data_.at(at + 1)));
  }
  int s16(std::size_t at) const { return static_cast<std::int16_t>(u16(at)); }
  std::uint32_t u32(std::size_t at) const { return u16(at) << 16 | u16(at + 2); }
  std::size_t table(const std::string& tag) const {
    auto it = tables_.find(tag);
    if (it == tables_.end()) throw std::runtime_error("no " + tag + " table");
    return it->second;
  }

  // The Windows Unicode map of format 4 (the one that both families carry).
  void findUnicodeMap() {
    const std::size_t cmap = table("cmap");
    for (std::size_t i = 0; i < u16(cmap + 2); ++i) {
      const std::size_t rec = cmap + 4 + 8 * i;
      const std::size_t sub = cmap + u32(rec + 4);
      if (u16(rec) == 3 && u16(rec + 2) == 1 && u16(sub) == 4) {
        map_ = sub;
        return;
      }
    }
    throw std::runtime_error("no Unicode map of format 4");
  }

  std::uint32_t glyphOf(std::uint32_t cp) const {
    const std::size_t segments = u16(map_ + 6) / 2;
    const std::size_t ends = map_ + 14, starts = ends + 2 * segments + 2;
    const std::size_t deltas = starts + 2 * segments, offsets = deltas + 2 * segments;
    for (std::size_t i = 0; i < segments; ++i) {
      if (u16(ends + 2 * i) < cp) continue;
      const std::uint32_t start = u16(starts + 2 * i);
      if (start > cp) return 0;
      const std::uint32_t delta = u16(deltas + 2 * i), offset = u16(offsets + 2 * i);
      if (offset == 0) return (cp + delta) & 0xFFFF;
      const std::uint32_t g = u16(offsets + 2 * i + offset + std::size_t{2} * (cp - start));
      return g == 0 ? 0 : (g + delta) & 0xFFFF;
    }
    return 0;
  }

  static std::vector<std::uint32_t> codePoints(const std::string& s) {
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < s.size();) {
      const auto c = static_cast<unsigned char>(s[i]);
      const int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
      std::uint32_t cp = extra == 0 ? c : c & (0x3Fu >> extra);
      for (int k = 1; k <= extra && i + static_cast<std::size_t>(k) < s.size(); ++k)
        cp = cp << 6 | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3Fu);
      out.push_back(cp);
      i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
  }

  std::string data_;
  std::map<std::string, std::size_t> tables_;
  std::uint32_t unitsPerEm_ = 1000, metrics_ = 1;
  int ascent_ = 0, descent_ = 0;
  std::size_t hmtx_ = 0, map_ = 0;
};

struct GameFont {
  std::string file;
  double size = 0, outline = 0;
};

// The rows of fonts.tsv by name.
inline const std::map<std::string, GameFont>& gameFonts() {
  static const std::map<std::string, GameFont> fonts = [] {
    std::map<std::string, GameFont> out;
    std::ifstream in(assetsDir() + "/fonts/fonts.tsv");
    std::string line;
    std::getline(in, line);  // the header
    while (std::getline(in, line)) {
      std::istringstream row(line);
      std::string name;
      GameFont f;
      if (row >> name >> f.file >> f.size >> f.outline) out[name] = f;
    }
    return out;
  }();
  return fonts;
}

inline const FontFile& fontFile(const std::string& file) {
  static std::map<std::string, FontFile> files;
  auto it = files.find(file);
  if (it == files.end()) it = files.emplace(file, FontFile(assetsDir() + "/fonts/" + file)).first;
  return it->second;
}

// A text's width and height in design units, in a font of the game.
struct TextSize {
  double width = 0, height = 0;
};
inline TextSize measure(const std::string& text, const std::string& font) {
  const GameFont& f = gameFonts().at(font);
  const FontFile& file = fontFile(f.file);
  // 1.5 % and a unit for the kerning left out, hinting and rounding to whole pixels: SDL_ttf
  // draws these fonts' texts at most 1.3 % wider than their advances.
  return {file.advance(text) * f.size * 1.015 + 2 * f.outline + 1,
          file.lineHeight() * f.size + 2 * f.outline};
}

// The box a drawn text covers, in the units of the draw list.
inline Rect boxOf(const DrawItem& d, double sx = 1, double sy = 1) {
  const TextSize t = measure(d.text, d.font);
  const double w = t.width * sx, h = t.height * sy;
  const double left = d.align == Align::Left     ? d.x
                      : d.align == Align::Center ? d.x - w / 2
                                                 : d.x - w;
  const double top = d.valign == VAlign::Top      ? d.y
                     : d.valign == VAlign::Middle ? d.y - h / 2
                                                  : d.y - h;
  return Rect{left, top, left + w, top + h};
}

// The widest word of the game's dictionary, in a font, among the words of `least` to `most`
// letters (the sum of its letters' advances).
inline std::string widestWord(const std::string& font, std::size_t least, std::size_t most) {
  const GameFont& f = gameFonts().at(font);
  double advance[26];
  for (int c = 0; c < 26; ++c)
    advance[c] = fontFile(f.file).advance(std::string(1, static_cast<char>('A' + c)));
  std::ifstream in(assetsDir() + "/dicto.ini");
  std::string line, widest;
  double widestWidth = 0;
  while (std::getline(in, line)) {
    const auto eq = line.find('=');
    if (line.rfind("123", 0) != 0 || eq == std::string::npos || eq - 3 < least || eq - 3 > most)
      continue;
    double w = 0;
    for (std::size_t i = 3; i < eq; ++i)
      if (line[i] >= 'A' && line[i] <= 'Z') w += advance[line[i] - 'A'];
    if (w > widestWidth) widestWidth = w, widest = line.substr(3, eq - 3);
  }
  return widest;
}

inline bool inside(const Rect& inner, const Rect& outer) {
  return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
         inner.bottom <= outer.bottom;
}

inline ::testing::Message describe(const Rect& r) {
  ::testing::Message m;
  m << "[" << r.left << ", " << r.top << " - " << r.right << ", " << r.bottom << "]";
  return m;
}

}  // namespace tivlo::fonttest
