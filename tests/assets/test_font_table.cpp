// The font table the platform layers read: every font the game draws with has one row, naming
// a real font file in assets/fonts with its licence beside it, at a size that fits the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "effects/effects.h"
#include "state/names.h"

namespace {

const std::string kFonts = TIVLO_SOURCE_ASSETS "/fonts";

struct Row {
  std::string file;
  double size = 0;
  double outline = -1;
};

// name -> row, and how many rows each name had.
struct Table {
  std::vector<std::string> header;
  std::map<std::string, Row> rows;
  std::map<std::string, int> count;
  std::vector<std::string> bad;  // lines that are not four tab-separated fields
};

std::vector<std::string> split(const std::string& line) {
  std::vector<std::string> out;
  std::stringstream in(line);
  std::string field;
  while (std::getline(in, field, '\t')) out.push_back(field);
  return out;
}

Table readTable() {
  Table t;
  std::ifstream in(kFonts + "/fonts.tsv");
  std::string line;
  if (std::getline(in, line)) t.header = split(line);
  while (std::getline(in, line)) {
    const std::vector<std::string> f = split(line);
    if (f.size() != 4) {
      t.bad.push_back(line);
      continue;
    }
    try {
      t.rows[f[0]] = Row{f[1], std::stod(f[2]), std::stod(f[3])};
      ++t.count[f[0]];
    } catch (const std::exception&) {
      t.bad.push_back(line);
    }
  }
  return t;
}

// TrueType, OpenType (CFF) or Apple TrueType: what FreeType and the browsers read.
bool isFontFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char tag[4] = {};
  if (!in.read(tag, 4)) return false;
  const std::string s(tag, 4);
  return s == std::string("\0\1\0\0", 4) || s == "OTTO" || s == "true";
}

// "Quicksand-Bold.ttf" -> "quicksand.copyright": one licence file per family.
std::string licenceOf(const std::string& file) {
  std::string family = file.substr(0, file.find_first_of("-."));
  std::transform(family.begin(), family.end(), family.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return family + ".copyright";
}

// The game's fonts and the effects layer's.
const std::vector<const char*> kGameFonts = [] {
  std::vector<const char*> v(std::begin(tivlo::names::kGameFonts),
                             std::end(tivlo::names::kGameFonts));
  for (const char* f :
       {tivlo::effects::kFontMessage, tivlo::effects::kFontDamage, tivlo::effects::kFontScore})
    v.push_back(f);
  for (const auto& f : tivlo::effects::kListFonts) v.push_back(f.font);
  // In large print: the larger faces, and the words played of up to nine letters.
  for (const char* f : {tivlo::effects::kFontMessageLarge, tivlo::effects::kFontDamageLarge,
                        tivlo::effects::kFontScoreLarge})
    v.push_back(f);
  for (const auto& f : tivlo::effects::kLargeListFonts)
    if (std::find(v.begin(), v.end(), std::string_view(f.font)) == v.end()) v.push_back(f.font);
  return v;
}();

TEST(FontTable, HasItsHeaderAndOnlyWellFormedRows) {
  const Table t = readTable();
  EXPECT_EQ(t.header, (std::vector<std::string>{"name", "file", "size", "outline"}));
  EXPECT_TRUE(t.bad.empty()) << "first bad line: " << (t.bad.empty() ? "" : t.bad.front());
  EXPECT_TRUE(std::filesystem::exists(kFonts + "/OFL-1.1.txt"));
}

class GameFont : public ::testing::TestWithParam<const char*> {};

TEST_P(GameFont, HasOneRowWithAFontFileItsLicenceAndASaneSize) {
  const Table t = readTable();
  const std::string name = GetParam();
  ASSERT_EQ(t.count.count(name) ? t.count.at(name) : 0, 1) << name << " needs exactly one row";
  const Row& row = t.rows.at(name);
  EXPECT_TRUE(isFontFile(kFonts + "/" + row.file)) << row.file << " is not a font file here";
  EXPECT_TRUE(std::filesystem::exists(kFonts + "/" + licenceOf(row.file)))
      << row.file << " has no " << licenceOf(row.file) << " beside it";
  // Design units of the 640-wide screen: readable on a phone, and a line still fits across.
  EXPECT_GE(row.size, 14.0) << name;
  EXPECT_LE(row.size, 96.0) << name;
  EXPECT_GE(row.outline, 0.0) << name;
  EXPECT_LE(row.outline, row.size / 8.0) << name;
}

// The effects layer's texts stand at least 14 CSS pixels tall on the smallest phones the game
// is made for: the picture is the 640 x 1136 design scaled to fit the screen.
TEST(FontTable, EffectTextsAreReadableOnPhones) {
  const Table t = readTable();
  struct Phone {
    double w, h;
  } phones[] = {{360, 640}, {390, 844}, {412, 915}};
  for (const char* name : {"fonteffet", "fontdegats", "fontscore"}) {
    ASSERT_TRUE(t.rows.count(name)) << name;
    for (const Phone& p : phones) {
      const double scale = std::min(p.w / 640, p.h / 1136);
      EXPECT_GE(t.rows.at(name).size * scale, 14.0) << name << " on " << p.w << "x" << p.h;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Fonts, GameFont, ::testing::ValuesIn(kGameFonts),
                         [](const ::testing::TestParamInfo<const char*>& font) {
                           return std::string(font.param);
                         });

}  // namespace
