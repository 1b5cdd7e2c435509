// Drawing the draw list: where a sprite lands when moved, mirrored, turned and scaled, that art is
// rasterised at its drawn size (crisp, not a blurred upscale), that the raster cache holds, and
// where texts stand for each alignment.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <system_error>

#include "desktop_test_util.h"
#include "platform/sdl/painter.h"

namespace tivlo::desktop {
namespace {

namespace fs = std::filesystem;
using testing::Canvas;

constexpr std::uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kBlack = 0xFF000000;

// A data folder with two probe images and the game's fonts.
struct ProbeData {
  fs::path dir;
  ProbeData() {
    std::string tmpl = (fs::temp_directory_path() / "tivlo-painter-XXXXXX").string();
    dir = mkdtemp(tmpl.data());
    fs::create_directories(dir / "images");
    // Left half red, right half blue.
    std::ofstream(dir / "images" / "probe.svg")
        << "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='50' viewBox='0 0 100 50'>"
           "<rect x='0' y='0' width='50' height='50' fill='#ff0000'/>"
           "<rect x='50' y='0' width='50' height='50' fill='#0000ff'/></svg>";
    // White with a line one unit wide down the middle.
    std::ofstream(dir / "images" / "line.svg")
        << "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='20' viewBox='0 0 20 20'>"
           "<rect x='0' y='0' width='20' height='20' fill='#ffffff'/>"
           "<rect x='10' y='0' width='1' height='20' fill='#000000'/></svg>";
    fs::create_directory_symlink(testing::buildAssets() / "fonts", dir / "fonts");
  }
  ~ProbeData() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

struct PainterTest : ::testing::Test {
  testing::SdlUp sdl;
  ProbeData data;
  ImageTable images;
  PainterTest() {
    images.add("probe", {100, 50, 0, 0});
    images.add("line", {20, 20, 0, 0});
    images.add("nofile", {40, 40, 20, 20});
  }
};

DrawList one(const std::string& image, double x, double y, double sx = 1, double sy = 1,
             double rot = 0) {
  DrawList l;
  l.width = 640, l.height = 1136;
  l.sprite(image, x, y, sx, sy, rot);
  return l;
}

TEST_F(PainterTest, SpritesLandWhereTheGamePutsThem) {
  struct Probe {
    int x, y;
    std::uint32_t colour;
  };
  struct Case {
    const char* what;
    double sx, sy, rot;
    std::vector<Probe> probes;
  };
  const Case cases[] = {
      // clang-format off
      {"plain", 1, 1, 0,
       {{125, 125, kRed}, {175, 125, kBlue}, {95, 125, kBlack}, {205, 125, kBlack}}},
      // Mirrored about its origin: the image now lies left of its position.
      {"mirrored", -1, 1, 0, {{75, 125, kRed}, {25, 125, kBlue}, {125, 125, kBlack}}},
      {"flipped", 1, -1, 0, {{125, 75, kRed}, {175, 75, kBlue}, {125, 125, kBlack}}},
      // Turned a quarter counter-clockwise about its origin: its left half now lies below.
      {"turned", 1, 1, 90, {{125, 75, kRed}, {125, 25, kBlue}, {125, 125, kBlack}}},
      {"doubled", 2, 2, 0, {{150, 190, kRed}, {250, 190, kBlue}, {305, 150, kBlack}}},
      // clang-format on
  };
  for (const Case& c : cases) {
    Canvas canvas(640, 1136);
    Painter p(canvas.renderer, data.dir, images);
    p.drawGame(one("probe", 100, 100, c.sx, c.sy, c.rot), View::fit(640, 1136, 640, 1136));
    for (const Probe& pr : c.probes)
      EXPECT_EQ(canvas.at(pr.x, pr.y), pr.colour) << c.what << " at " << pr.x << "," << pr.y;
  }
}

TEST_F(PainterTest, TheViewScalesAndCentresThePicture) {
  Canvas canvas(800, 1136);  // wider than the design: bars of 80 pixels left and right
  Painter p(canvas.renderer, data.dir, images);
  p.drawGame(one("probe", 0, 0), View::fit(800, 1136, 640, 1136));
  EXPECT_EQ(canvas.at(80 + 25, 25), kRed);
  EXPECT_EQ(canvas.at(80 + 75, 25), kBlue);
  EXPECT_EQ(canvas.at(75, 25), kBlack);
}

// On a screen of another shape than the design, the bars show the backdrop run on outwards:
// its top row above, its bottom row below, its side columns at the sides. Without a backdrop
// they stay black.
TEST_F(PainterTest, TheBarsShowTheBackdropRunOn) {
  ImageTable t = images;
  t.add("sky", {640, 1136, 0, 0});
  std::ofstream(data.dir / "images" / "sky.svg")
      << "<svg xmlns='http://www.w3.org/2000/svg' width='640' height='1136' viewBox='0 0 640 1136'>"
         "<rect x='0' y='0' width='640' height='568' fill='#0000ff'/>"
         "<rect x='0' y='568' width='640' height='568' fill='#00ff00'/>"
         "<rect x='0' y='0' width='320' height='1136' fill='#ff0000' fill-opacity='0'/></svg>";
  struct Case {
    int w, h;
    struct Probe {
      int x, y;
      std::uint32_t colour;
    };
    std::vector<Probe> probes;
  } cases[] = {
      // A tall phone: bars above and below.
      {390, 844, {{195, 5, kBlue}, {195, 838, 0xFF00FF00}, {5, 60, kBlue}}},
      // A landscape window: bars at the sides, each the backdrop's edge column.
      {1000, 568, {{20, 100, kBlue}, {980, 100, kBlue}, {20, 500, 0xFF00FF00}}},
  };
  for (const auto& c : cases) {
    Canvas canvas(c.w, c.h);
    Painter p(canvas.renderer, data.dir, t);
    p.drawGame(one("sky", 0, 0), View::fit(c.w, c.h, 640, 1136));
    for (const auto& pr : c.probes)
      EXPECT_EQ(canvas.at(pr.x, pr.y), pr.colour)
          << c.w << "x" << c.h << " at " << pr.x << "," << pr.y;
    Canvas bare(c.w, c.h);
    Painter q(bare.renderer, data.dir, t);
    q.drawGame(one("probe", 100, 100), View::fit(c.w, c.h, 640, 1136));
    EXPECT_EQ(bare.at(c.probes[0].x, c.probes[0].y), kBlack);
  }
}

// Dark pixels across the line drawn four times its size: rasterised at the drawn size the line
// is four pixels of full black; a one-pixel raster stretched four times would be a soft ramp.
TEST_F(PainterTest, ArtIsRasterisedAtItsDrawnSize) {
  struct Case {
    const char* what;
    double spriteScale, viewScale;
  };
  for (const Case& c : {Case{"sprite scale", 4, 1}, Case{"window scale", 1, 4}}) {
    Canvas canvas(640, 1136);
    Painter p(canvas.renderer, data.dir, images);
    p.drawGame(one("line", 0, 0, c.spriteScale, c.spriteScale),
               View::fit(640 * c.viewScale, 1136 * c.viewScale, 640, 1136));
    int dark = 0;
    for (int x = 0; x < 80; ++x) {
      const std::uint32_t px = canvas.at(x, 40);
      if ((px & 0xFF) < 24 && ((px >> 8) & 0xFF) < 24) ++dark;
    }
    EXPECT_EQ(dark, 4) << c.what;
  }
}

TEST_F(PainterTest, RasterSizesStepByASixteenthOfAnOctave) {
  for (double v : {1.0, 7.5, 16.0, 16.5, 100.0, 200.0, 567.3, 2048.0}) {
    const int r = Painter::rasterSize(v);
    EXPECT_GE(r, v) << v;
    EXPECT_LE(r, v * std::exp2(1.0 / 16) + 1) << v;
  }
  // Sizes a few per cent apart share a raster.
  EXPECT_EQ(Painter::rasterSize(300), Painter::rasterSize(301));
}

TEST_F(PainterTest, TheRasterCacheHolds) {
  Canvas canvas(640, 1136);
  Painter p(canvas.renderer, data.dir, images);
  const View v = View::fit(640, 1136, 640, 1136);
  p.drawGame(one("probe", 10, 10), v);
  EXPECT_EQ(p.rasterisations(), 1u);
  p.drawGame(one("probe", 300, 400), v);            // moved: the same raster
  p.drawGame(one("probe", 300, 400, 1, 1, 33), v);  // turned: the same raster
  EXPECT_EQ(p.rasterisations(), 1u);
  // A breathing sprite, its scale swaying by a few per cent, needs few rasters.
  for (int i = 0; i < 60; ++i) {
    const double s = 1 + 0.03 * std::sin(i / 5.0);
    p.drawGame(one("probe", 300, 400, s, s), v);
    p.endFrame();
  }
  EXPECT_LE(p.rasterisations(), 5u);
}

TEST_F(PainterTest, AnImageWithoutAFileIsDrawnAsAPlaceholder) {
  Canvas canvas(640, 1136);
  Painter p(canvas.renderer, data.dir, images);
  EXPECT_FALSE(p.hasImageFile("nofile"));
  EXPECT_TRUE(p.hasImageFile("probe"));
  p.drawGame(one("nofile", 320, 568), View::fit(640, 1136, 640, 1136));
  EXPECT_NE(canvas.at(320 - 18, 568 - 18), kBlack);  // inside its box
  EXPECT_EQ(canvas.at(320 - 30, 568), kBlack);       // outside
}

// The box of the pixels a text lit, in design units of a 1:1 view.
struct Lit {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};
Lit litBox(const Canvas& c) {
  Lit b;
  for (int y = 0; y < c.surface->h; ++y)
    for (int x = 0; x < c.surface->w; ++x)
      if (c.at(x, y) != kBlack) {
        b.left = std::min(b.left, x), b.right = std::max(b.right, x);
        b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
      }
  return b;
}

TEST_F(PainterTest, TextsStandByTheirAlignment) {
  struct Case {
    Align a;
    VAlign v;
    const char* font;
  };
  const Case cases[] = {
      {Align::Left, VAlign::Top, "fontacc"},      {Align::Center, VAlign::Middle, "fontacc"},
      {Align::Right, VAlign::Bottom, "fontacc"},  {Align::Center, VAlign::Middle, "fontgameover"},
      {Align::Left, VAlign::Top, "no-such-font"},  // the default face
  };
  for (const Case& c : cases) {
    Canvas canvas(640, 400);
    Painter p(canvas.renderer, data.dir, images);
    DrawList l;
    l.text("MOTS TROUVES", c.font, 320, 200, Color{255, 255, 255, 255}, c.a, c.v);
    p.drawGame(l, View::fit(640, 400, 640, 400));
    const Lit b = litBox(canvas);
    const std::string what = std::string(c.font) + " " + std::to_string(static_cast<int>(c.a)) +
                             "/" + std::to_string(static_cast<int>(c.v));
    ASSERT_GE(b.right, 0) << what << ": nothing drawn";
    if (c.a == Align::Left) {
      EXPECT_NEAR(b.left, 320, 4) << what;
    }
    if (c.a == Align::Right) {
      EXPECT_NEAR(b.right, 320, 4) << what;
    }
    if (c.a == Align::Center) {
      EXPECT_NEAR((b.left + b.right) / 2.0, 320, 4) << what;
    }
    if (c.v == VAlign::Top) {
      EXPECT_GE(b.top, 198) << what;
    }
    if (c.v == VAlign::Bottom) {
      EXPECT_LE(b.bottom, 202) << what;
    }
    if (c.v == VAlign::Middle) {
      EXPECT_NEAR((b.top + b.bottom) / 2.0, 200, 12) << what;
    }
  }
}

TEST_F(PainterTest, TextsGrowWithTheWindow) {
  auto width = [&](double scale) {
    Canvas canvas(static_cast<int>(640 * scale), static_cast<int>(200 * scale));
    Painter p(canvas.renderer, data.dir, images);
    DrawList l;
    l.text("Chapitre 01", "fontacc", 10, 10, Color{255, 255, 255, 255});
    p.drawGame(l, View::fit(640 * scale, 200 * scale, 640, 200));
    const Lit b = litBox(canvas);
    return b.right - b.left;
  };
  const int one = width(1), three = width(3);
  ASSERT_GT(one, 20);
  EXPECT_NEAR(three, 3 * one, 0.1 * 3 * one);
}

}  // namespace
}  // namespace tivlo::desktop
