// Every screen of the game, drawn offscreen from the screens script of the README's pictures:
// each picture is written, is no blank, and every screen the game has is pictured. The same run
// collects the font names the game draws with, which must all be in the font table.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <system_error>

#include "desktop_test_util.h"
#include "game/house_ads.h"
#include "game/setup.h"
#include "host/advert_card.h"
#include "platform/sdl/fonts_table.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/screenshot.h"
#include "runtime/doubles.h"
#include "sim/harness.h"
#include "sim/script.h"

namespace tivlo::desktop {
namespace {

namespace fs = std::filesystem;

std::string readWhole(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

const fs::path kScreensScript = fs::path(TIVLO_SOURCE_DIR) / "docs" / "screenshots" / "screens.txt";

struct TempDir {
  fs::path path;
  TempDir() {
    std::string tmpl = (fs::temp_directory_path() / "tivlo-shots-XXXXXX").string();
    path = mkdtemp(tmpl.data());
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

TEST(DesktopScreens, EveryScreenRendersOffscreenToAPictureThatIsNotBlank) {
  testing::SdlUp sdl;
  TempDir out;
  PictureOptions o;
  o.outDir = out.path;
  o.dataDir = testing::buildAssets();
  o.width = 320, o.height = 568;  // pictures at half the design size
  const PictureRun run = takePictures(readWhole(kScreensScript), o);
  ASSERT_TRUE(run.ok) << run.error;
  std::set<std::string> pictured;
  for (const Picture& p : run.pictures) {
    pictured.insert(p.screen);
    SDL_Surface* s = IMG_Load(p.file.c_str());
    ASSERT_NE(s, nullptr) << p.file << ": " << IMG_GetError();
    EXPECT_EQ(s->w, 320) << p.file;
    EXPECT_EQ(s->h, 568) << p.file;
    const testing::Spread spread = testing::spreadOf(s);
    EXPECT_LT(spread.commonest, 0.97) << p.file << " (" << p.screen << ") is nearly one colour";
    EXPECT_GT(spread.colours, 64u) << p.file << " (" << p.screen << ") has too few colours";
    SDL_FreeSurface(s);
  }
  // A screen with no picture in the script is a screen the README does not show.
  RecordingAudio audio;
  Harness h;
  for (const auto& [name, def] : h.game().screens())
    EXPECT_TRUE(pictured.count(name)) << name << " is not pictured by " << kScreensScript;
}

TEST(DesktopScreens, EveryFontTheGameDrawsWithIsInTheFontTable) {
  // The fonts of every text drawn at each dump of the screens script, and of the advert's card.
  std::set<std::string> used;
  HarnessOptions ho;
  ho.dataDir = testing::buildAssets();
  Harness h(ho);
  std::vector<ScriptLine> lines;
  for (ScriptLine& l : parseScript(readWhole(kScreensScript))) {
    // The pictures' own command: spelling a word changes no font, so a frame stands for it.
    if (l.words[0] == "spell-best") l.words = {"play-best"};
    lines.push_back(std::move(l));
  }
  std::ostringstream sink;
  const ScriptResult r = runScript(h, lines, sink, [&](Harness& hh) {
    for (const DrawItem& d : hh.game().drawList().items)
      if (d.type == DrawItem::Type::Text) used.insert(d.font);
  });
  ASSERT_TRUE(r.ok) << r.error;
  DrawList card;
  HouseAds ads;
  drawAdvertCard(ads, card);
  for (const DrawItem& d : card.items)
    if (d.type == DrawItem::Type::Text) used.insert(d.font);
  ASSERT_TRUE(used.count("fontacc")) << "the run drew none of the story's texts";

  const fs::path fonts = testing::buildAssets() / "fonts";
  const auto table = parseFontTable(readWhole(fonts / "fonts.tsv"));
  for (const std::string& name : used) {
    auto it = table.find(name);
    ASSERT_NE(it, table.end()) << name << " has no row in fonts.tsv";
    EXPECT_TRUE(fs::is_regular_file(fonts / it->second.file)) << name << ": " << it->second.file;
    testing::SdlUp sdl;
    TTF_Font* f = TTF_OpenFont((fonts / it->second.file).c_str(), 24);
    EXPECT_NE(f, nullptr) << name << ": " << TTF_GetError();
    if (f) TTF_CloseFont(f);
  }
}

TEST(DesktopAssets, EveryImageOfTheGameHasItsArt) {
  Harness h;
  const fs::path images = testing::buildAssets() / "images";
  for (const auto& [name, info] : h.game().images().all()) {
    std::error_code ec;
    const bool found = fs::is_regular_file(images / (name + ".svg"), ec) ||
                       fs::is_regular_file(images / (name + ".png"), ec);
    EXPECT_TRUE(found) << name << " has no images/" << name << ".svg or .png";
  }
}

TEST(DesktopAssets, EverySoundOfTheGameHasItsFile) {
  for (const char* name :
       {"clickbutton", "clicklettre", "bonmot", "soundmelanger", "soundcoupchap1",
        "soundcoupsuttivlo", "soundprincipal", "soundcombat"}) {
    const fs::path f = testing::buildAssets() / "sounds" / (std::string(name) + ".ogg");
    std::error_code ec;
    EXPECT_TRUE(fs::is_regular_file(f, ec)) << f;
    EXPECT_GT(fs::file_size(f, ec), 0u) << f;
  }
}

}  // namespace
}  // namespace tivlo::desktop

namespace tivlo::desktop {
namespace {

// The house advert's card covers the picture; its close button lights once it may be pressed.
TEST(DesktopScreens, TheAdvertCardCoversTheGame) {
  testing::SdlUp sdl;
  testing::Canvas canvas(640, 1136);
  Harness h;
  Painter painter(canvas.renderer, testing::buildAssets(), h.game().images());
  HouseAds ads;
  ads.init("house");
  ads.requestLoad();
  for (int i = 0; i < HouseAds::kLoadFrames; ++i) ads.tick();
  ads.show();
  ASSERT_TRUE(ads.showing());
  const View v = View::fit(640, 1136, 640, 1136);
  const auto& b = ads.card().closeButton;
  // Beside the label, clear of the rounded corners.
  const int bx = static_cast<int>(b.left) + 4, by = static_cast<int>(b.centerY());
  DrawList card;
  drawAdvertCard(ads, card);
  painter.drawGame(card, v);
  const std::uint32_t waiting = canvas.at(bx, by);
  const testing::Spread spread = testing::spreadOf(canvas.surface);
  EXPECT_LT(spread.commonest, 0.9);
  EXPECT_GT(spread.colours, 64u);
  for (int i = 0; i < HouseAds::kCloseDelayFrames; ++i) ads.tick();
  card.items.clear();
  drawAdvertCard(ads, card);
  painter.drawGame(card, v);
  EXPECT_NE(canvas.at(bx, by), waiting) << "the close button looks the same when it can be pressed";
  if (const char* keep = std::getenv("TIVLO_KEEP_PICTURES")) {
    IMG_SavePNG(canvas.surface, (fs::path(keep) / "advert.png").c_str());
  }
}

}  // namespace
}  // namespace tivlo::desktop
