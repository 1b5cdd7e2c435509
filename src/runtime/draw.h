// What a frame draws: sprites of visible entities, then overlay texts and icons.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tivlo {

struct Color {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  bool operator==(const Color&) const = default;
};

enum class Align { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct DrawItem {
  enum class Type { Sprite, Text } type = Type::Sprite;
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
};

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
    d.text = std::move(s);
    d.font = std::move(font);
    d.x = x, d.y = y, d.color = c, d.align = a, d.valign = v;
    items.push_back(std::move(d));
  }
};

}  // namespace tivlo
