// Every image the game names, with its size and origin in design units, so that presses and
// contacts work the same with or without a window.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace tivlo {

struct ImageInfo {
  double width = 0, height = 0;     // design units
  double originX = 0, originY = 0;  // the point of the image placed at the entity's position
  // The point the image turns about when the entity is rotated; the origin unless set.
  bool hasPivot = false;
  double pivotX = 0, pivotY = 0;
  double turnX() const { return hasPivot ? pivotX : originX; }
  double turnY() const { return hasPivot ? pivotY : originY; }
};

class ImageTable {
 public:
  void add(std::string name, ImageInfo info) { images_[std::move(name)] = info; }
  const ImageInfo* find(std::string_view name) const {
    auto it = images_.find(name);
    return it == images_.end() ? nullptr : &it->second;
  }
  const std::map<std::string, ImageInfo, std::less<>>& all() const { return images_; }

 private:
  std::map<std::string, ImageInfo, std::less<>> images_;
};

}  // namespace tivlo
