// The pictures in assets/images/: one SVG for every image the game registers, at the table's
// size, using only what both the desktop's SVG rasteriser (SDL2_image's nanosvg) and a browser's
// <img> draw.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "game/setup.h"
#include "runtime/game.h"

namespace tivlo {
namespace {

namespace fs = std::filesystem;

fs::path imageFile(const std::string& name) {
  return fs::path(TIVLO_SOURCE_ASSETS) / "images" / (name + ".svg");
}

std::string readWhole(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The registered table, as the game builds it (other parts may add images of their own).
std::map<std::string, ImageInfo, std::less<>> imageTable() {
  Game g(Ports{});
  registerGame(g);
  return g.images().all();
}

// The value of an attribute of the root <svg> element, or "" when it has none.
std::string rootAttribute(const std::string& svg, const std::string& attr) {
  const auto start = svg.find("<svg");
  if (start == std::string::npos) return "";
  const std::string tag = svg.substr(start, svg.find('>', start) - start);
  std::smatch m;
  if (std::regex_search(tag, m, std::regex("\\s" + attr + "=\"([^\"]*)\""))) return m[1];
  return "";
}

TEST(Images, EveryRegisteredImageHasAnSvgOfTheTablesSize) {
  const auto table = imageTable();
  ASSERT_FALSE(table.empty());
  for (const auto& [name, info] : table) {
    SCOPED_TRACE(name);
    const std::string svg = readWhole(imageFile(name));
    ASSERT_FALSE(svg.empty()) << "missing or empty: " << imageFile(name);
    // The generator rounds to one decimal.
    EXPECT_NEAR(std::atof(rootAttribute(svg, "width").c_str()), info.width, 0.05);
    EXPECT_NEAR(std::atof(rootAttribute(svg, "height").c_str()), info.height, 0.05);
    std::istringstream box(rootAttribute(svg, "viewBox"));
    double x = -1, y = -1, w = 0, h = 0;
    box >> x >> y >> w >> h;
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_NEAR(w, info.width, 0.05);
    EXPECT_NEAR(h, info.height, 0.05);
    // A browser's <img> draws an SVG only with its namespace.
    EXPECT_EQ(rootAttribute(svg, "xmlns"), "http://www.w3.org/2000/svg");
  }
}

TEST(Images, UseOnlyWhatNanosvgAndBrowsersDraw) {
  // nanosvg ignores text, filters, clipping, masks, <use>, style sheets and pictures inside
  // pictures; a browser's <img> loads nothing from outside the file.
  const char* forbidden[] = {"<text",      "<filter", "<clipPath", "<mask",   "<use",
                             "<style",     "<image",  "<pattern",  "<symbol", "<foreignObject",
                             "<script",    " class=", " style=",   "href=",   "filter=",
                             "clip-path=", "mask=",   "@import"};
  // A gradient's definition, or a reference to a paint.
  const std::regex defOrRef("<(?:linear|radial)Gradient id=\"([^\"]+)\"|url\\(([^)]*)\\)");
  for (const auto& [name, info] : imageTable()) {
    SCOPED_TRACE(name);
    const std::string svg = readWhole(imageFile(name));
    for (const char* f : forbidden) EXPECT_EQ(svg.find(f), std::string::npos) << f;
    // Every paint refers to a gradient of the same file, defined before it: nanosvg as older
    // SDL2_image releases carry it resolves a reference as it reads the shape.
    std::set<std::string> defined;
    for (std::sregex_iterator it(svg.begin(), svg.end(), defOrRef), end; it != end; ++it) {
      const std::smatch& m = *it;
      if (m[1].matched) {
        defined.insert(m[1]);
        continue;
      }
      const std::string target = m[2];
      EXPECT_EQ(target.rfind('#', 0), 0u) << "an outside reference: " << target;
      EXPECT_TRUE(defined.count(target.substr(1))) << "undefined before use: " << target;
    }
  }
}

TEST(Images, TheWholeSetStaysLightEnoughForPhones) {
  // The browser build serves every picture to the phone.
  std::uintmax_t total = 0;
  for (const auto& [name, info] : imageTable()) {
    std::error_code ec;
    const auto size = fs::file_size(imageFile(name), ec);
    if (!ec) total += size;
  }
  EXPECT_LT(total, 1'500'000u);
}

}  // namespace
}  // namespace tivlo
