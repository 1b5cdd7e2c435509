// What a frame draws: sprites of visible entities, then overlay texts and icons; the host's
// cards add filled boxes (their backdrops, panels and buttons).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/utf8.h"

namespace tivlo {

struct Color {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  bool operator==(const Color&) const = default;
};

// A box in screen units: left and top inside, right and bottom outside.
struct Rect {
  double left = 0, top = 0, right = 0, bottom = 0;
  bool contains(double x, double y) const {
    return x >= left && x < right && y >= top && y < bottom;
  }
  bool overlaps(const Rect& o) const {
    return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
  }
  double width() const { return right - left; }
  double height() const { return bottom - top; }
  double centerX() const { return (left + right) / 2; }
  double centerY() const { return (top + bottom) / 2; }
  // The box grown by d on every side (shrunk when d is negative).
  Rect grown(double d) const { return {left - d, top - d, right + d, bottom + d}; }
  bool operator==(const Rect&) const = default;
};

enum class Align { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

// What a drawn item stands for, for those that touch the picture up after the game drew it
// (the effects layer): they look for a role, never for a font or an image by its name.
enum class DrawRole : std::uint8_t {
  Plain,
  WordLetter,  // a letter of the word being spelled, on the word row
  WordPlayed,  // a word of the list of words played this chapter
};

struct DrawItem {
  enum class Type { Sprite, Text, Box } type = Type::Sprite;
  // Sprite: image drawn with its origin at (x, y), screen units.
  std::string image;
  double x = 0, y = 0;
  double scaleX = 1, scaleY = 1;  // includes the screen scale
  double rotation = 0;            // degrees, counter-clockwise
  // Where the image turns, as an offset from (x, y) in screen units; (0, 0) turns about the
  // origin.
  double pivotX = 0, pivotY = 0;
  double alpha = 1;
  // Text: anchored at (x, y) by align / valign.
  std::string text;
  std::string font;
  Color color;
  Align align = Align::Left;
  VAlign valign = VAlign::Top;
  DrawRole role = DrawRole::Plain;
  // Box: filled with `color`, from (x, y) over width x height, its corners rounded by radius
  // (0: square), screen units.
  double width = 0, height = 0, radius = 0;
  bool operator==(const DrawItem&) const = default;
};

// The most a drawn text holds, far past any text of the game: whatever a text is made from (a
// damaged dictionary's spelling, a foreign save), its picture stays small.
inline constexpr std::size_t kMaxTextBytes = 4096;

// A text as it is drawn: cut to kMaxTextBytes at the start of a character, and with at most two
// combining marks on a character (further ones are dropped: no script the game shows stacks
// more, and a run of thousands would make one glyph cost gigabytes to lay out).
inline std::string boundedText(std::string s) {
  const auto byte = [&s](std::size_t i) {
    return i < s.size() ? static_cast<unsigned char>(s[i]) : 0u;
  };
  bool plain = s.size() <= kMaxTextBytes;
  for (std::size_t i = 0; plain && i < s.size(); ++i) plain = byte(i) < 0x80;
  if (plain) return s;
  std::string out;
  out.reserve(std::min(s.size(), kMaxTextBytes));
  int marks = 0;
  for (std::size_t i = 0; i < s.size();) {
    const utf8::Char c = utf8::decode(s, i);
    const char32_t cp = c.code;
    const bool mark = (cp >= 0x300 && cp <= 0x36F) || (cp >= 0x1AB0 && cp <= 0x1AFF) ||
                      (cp >= 0x1DC0 && cp <= 0x1DFF) || (cp >= 0x20D0 && cp <= 0x20FF) ||
                      (cp >= 0xFE20 && cp <= 0xFE2F);
    marks = mark ? marks + 1 : 0;
    const std::size_t take = c.length;
    if (!mark || marks <= 2) {
      if (out.size() + take > kMaxTextBytes) break;
      out.append(s, i, take);
    }
    i += take;
  }
  return out;
}

struct DrawList {
  double width = 0, height = 0;  // the overlay size, screen units
  std::vector<DrawItem> items;

  void sprite(std::string image, double x, double y, double sx = 1, double sy = 1,
              double rotation = 0) {
    DrawItem d;
    d.type = DrawItem::Type::Sprite;
    d.image = std::move(image);
    d.x = x, d.y = y, d.scaleX = sx, d.scaleY = sy, d.rotation = rotation;
    items.push_back(std::move(d));
  }
  void text(std::string s, std::string font, double x, double y, Color c = {},
            Align a = Align::Left, VAlign v = VAlign::Top) {
    DrawItem d;
    d.type = DrawItem::Type::Text;
    d.text = boundedText(std::move(s));
    d.font = std::move(font);
    d.x = x, d.y = y, d.color = c, d.align = a, d.valign = v;
    items.push_back(std::move(d));
  }
  void box(const Rect& r, Color c, double radius = 0) {
    DrawItem d;
    d.type = DrawItem::Type::Box;
    d.x = r.left, d.y = r.top, d.width = r.width(), d.height = r.height();
    d.color = c, d.radius = radius;
    items.push_back(std::move(d));
  }
};

}  // namespace tivlo
