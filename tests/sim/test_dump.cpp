// The dump as JSON: read back by the JSON library, whatever bytes the save files hold, with
// numbers written as the save files write them.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>

#include "runtime/ini.h"
#include "sim/dump.h"
#include "sim/harness.h"
#include "sim/json.h"

namespace tivlo {
namespace {

TEST(Dump, StaysValidUtf8WhateverBytesASaveFileHolds) {
  struct Case {
    const char* what;
    std::string text;
    std::string readBack;  // the file's text as the dump gives it
  };
  const Case cases[] = {
      {"a Latin-1 e acute", "[chap]\nnom=Caf\xe9\n", "[chap]\nnom=Caf\xef\xbf\xbd\n"},
      {"a lone continuation byte", "x=\x80\n", "x=\xef\xbf\xbd\n"},
      {"a cut-off sequence", "x=\xc3", "x=\xef\xbf\xbd"},
      {"UTF-8 as it should be", "nom=Caf\xc3\xa9\n", "nom=Caf\xc3\xa9\n"},
      {"control characters and quotes", "a=\"\x01\t\\\n", "a=\"\x01\t\\\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Harness h;
    h.writeSaved("chap.ini", c.text);
    const std::string text = h.dump();
    Json d;
    ASSERT_NO_THROW(d = Json::parse(text)) << text;
    EXPECT_EQ(d["files"]["chap.ini"], c.readBack);
    // The rest of the dump is as full as ever.
    EXPECT_EQ(d["screen"], h.game().screenName());
    EXPECT_FALSE(d["entities"].empty());
  }
}

// The dump reads the save area's files as the game does: a sparse 10 GB "*.ini" there is no
// save of the game and is never read into memory (it would take gigabytes, then fail).
TEST(Dump, AHugeFileInTheSaveAreaIsLeftOut) {
  Harness h;
  h.writeSaved("chap.ini", "[chapitre]\nchap2=lock\n");
  h.writeSaved("huge.ini", "[x]\n");
  std::filesystem::resize_file(h.saveDir() / "huge.ini", std::uintmax_t{10} << 30);
  h.writeSaved("limit.ini", std::string(std::size_t{1} << 20, '\n'));
  const Json d = Json::parse(h.dump());
  EXPECT_EQ(d["files"]["chap.ini"], "[chapitre]\nchap2=lock\n");
  EXPECT_FALSE(d["files"].contains("huge.ini"));
  EXPECT_EQ(d["files"]["limit.ini"].get<std::string>().size(), std::size_t{1} << 20);
}

TEST(Dump, NumbersAreWrittenAsTheSaveFilesWriteThem) {
  const double values[] = {0,    110,          -75,     56.66207, 2.0 / 3.0, 0.1,
                           1e-7, 123456789012, 1.5e300, -0.5,     1e17};
  for (double v : values) {
    SCOPED_TRACE(v);
    const std::string json = jsonText(jsonNumber(v));
    EXPECT_EQ(json, ini::formatNumber(v));
    EXPECT_EQ(Json::parse(json).get<double>(), v);  // reads back exactly
  }
  EXPECT_EQ(jsonText(jsonNumber(std::numeric_limits<double>::quiet_NaN())), "null");
  EXPECT_EQ(jsonText(jsonNumber(std::numeric_limits<double>::infinity())), "null");
}

TEST(Dump, KeepsItsKeysInOrder) {
  Harness h;
  const Json d = Json::parse(h.dump());
  std::vector<std::string> keys;
  for (const auto& [k, v] : d.items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"screen", "frame", "state", "entities", "files"}));
  ASSERT_FALSE(d["entities"].empty());
  keys.clear();
  for (const auto& [k, v] : d["entities"][0].items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"name", "kind", "x", "y", "image", "visible",
                                            "rotation", "fields"}));
}

}  // namespace
}  // namespace tivlo
