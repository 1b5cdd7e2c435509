// The key-value files on disk: round trips, lenient reading of damaged or foreign files,
// refused names, numbers, sections, the read-only data place, the dictionary seen afresh after
// a change on disk, and failed saves that must leave the old file alone.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "runtime/kvfiles.h"
#include "storage_helpers.h"

namespace tivlo {
namespace {

using testing::listDir;
using testing::readRaw;
using testing::TempDir;
using testing::writeRaw;

struct Dirs {
  TempDir save, data;
  std::unique_ptr<KeyValueFiles> files = makeDiskKeyValueFiles(save.path(), data.path());
};

TEST(KeyValueFiles, WritesReadBackAfterReopeningInANewService) {
  Dirs d;
  EXPECT_FALSE(d.files->exists("chap.ini"));
  d.files->open("chap.ini");
  d.files->writeText("chapitre", "chap2", "unlock");
  d.files->writeText("chapitre", "chap3", "lock");
  d.files->writeText("bonus", "tri", "Mg==");
  d.files->writeNumber("letre", "a", 2);
  // A deal reads back what it wrote before closing.
  EXPECT_EQ(d.files->readText("chapitre", "chap2", "lock"), "unlock");
  EXPECT_EQ(d.files->readNumber("letre", "a", 0), 2);
  d.files->close();

  EXPECT_TRUE(d.files->exists("chap.ini"));
  EXPECT_EQ(readRaw(d.save / "chap.ini"),
            "[chapitre]\nchap2=unlock\nchap3=lock\n\n[bonus]\ntri=Mg==\n\n[letre]\na=2\n");
  EXPECT_EQ(listDir(d.save.path()), std::vector<std::string>{"chap.ini"});  // no temporary left

  auto again = makeDiskKeyValueFiles(d.save.path(), d.data.path());
  again->open("chap.ini");
  EXPECT_EQ(again->readText("chapitre", "chap2", "lock"), "unlock");
  EXPECT_EQ(again->readText("chapitre", "chap3", "x"), "lock");
  EXPECT_EQ(again->readText("chapitre", "chap4", "lock"), "lock");
  EXPECT_EQ(again->readText("bonus", "tri", ""), "Mg==");
  EXPECT_EQ(again->readText("nosection", "tri", "none"), "none");
  again->writeText("chapitre", "chap3", "unlock");  // replaces in place
  again->close();
  EXPECT_EQ(readRaw(d.save / "chap.ini"),
            "[chapitre]\nchap2=unlock\nchap3=unlock\n\n[bonus]\ntri=Mg==\n\n[letre]\na=2\n");
}

TEST(KeyValueFiles, OpeningWithoutWritingCreatesNothing) {
  Dirs d;
  d.files->open("bonus.ini");
  EXPECT_EQ(d.files->readText("bonus", "tri", "MA=="), "MA==");
  d.files->deleteSection("bonus");
  d.files->close();
  EXPECT_FALSE(d.files->exists("bonus.ini"));
  EXPECT_TRUE(listDir(d.save.path()).empty());
}

TEST(KeyValueFiles, OpeningAnotherFileSavesTheFirst) {
  Dirs d;
  d.files->open("a.ini");
  d.files->writeText("s", "k", "from a");
  d.files->open("b.ini");
  EXPECT_EQ(d.files->readText("s", "k", "none"), "none");  // b is its own file
  d.files->writeText("s", "k", "from b");
  d.files->close();
  d.files->close();  // closing twice is harmless
  EXPECT_EQ(readRaw(d.save / "a.ini"), "[s]\nk=from a\n");
  EXPECT_EQ(readRaw(d.save / "b.ini"), "[s]\nk=from b\n");
}

TEST(KeyValueFiles, DestroyingTheServiceSavesTheOpenFile) {
  TempDir save;
  {
    auto files = makeDiskKeyValueFiles(save.path(), save.path());
    files->open("letre.ini");
    files->writeNumber("letre", "e", 1);
  }
  EXPECT_EQ(readRaw(save / "letre.ini"), "[letre]\ne=1\n");
}

struct ReadCase {
  const char* what;
  std::string bytes;
  std::string section, key;
  std::string expected;  // "<default>" when the read must fall back
};

TEST(KeyValueFiles, ReadsDamagedAndForeignFilesAsAPersonWould) {
  std::string garbage;
  std::mt19937 rng(7);
  for (int i = 0; i < 4096; ++i) garbage += static_cast<char>(rng() & 0xFF);
  // Long, yet within the size of a save file (past it, a save file reads as absent).
  const std::string longValue((1 << 20) - 64, 'v');

  const std::vector<ReadCase> cases = {
      {"empty file", "", "s", "k", "<default>"},
      {"binary garbage", garbage, "s", "k", "<default>"},
      {"garbage then a good section", garbage + "\n[s]\nk=v\n", "s", "k", "v"},
      {"no final newline", "[s]\nk=v", "s", "k", "v"},
      {"CRLF line ends", "[s]\r\nk=v\r\nj=w\r\n", "s", "k", "v"},
      {"lone CR line ends", "[s]\rk=v\rj=w", "s", "j", "w"},
      {"byte-order mark", "\xEF\xBB\xBF[s]\nk=v\n", "s", "k", "v"},
      {"semicolon comments", "; k=x\n[s]\n;k=y\nk=v\n; k=z\n", "s", "k", "v"},
      {"hash comments", "#[s]\n[s]\n# k=y\nk=v\n  #k=z", "s", "k", "v"},
      {"a commented header hides nothing", "[t]\nk=v\n;[s]\nk=w\n", "t", "k", "w"},
      {"spaces and tabs around =", "[s]\n  k \t=\t v w  \n", "s", "k", "v w"},
      {"spaces in the header", "[ s ]\nk=v\n", "s", "k", "v"},
      {"double-quoted value", "[s]\nk=\"v\"\n", "s", "k", "v"},
      {"quotes keep inner spaces", "[s]\nk=\"  v \"\n", "s", "k", "  v "},
      {"one quote is a value", "[s]\nk=\"\n", "s", "k", "\""},
      {"empty value is a value", "[s]\nk=\n", "s", "k", ""},
      {"value holding =", "[bonus]\ntri=MTA=\n", "bonus", "tri", "MTA="},
      {"duplicate key: last wins", "[s]\nk=1\nk=2\nk=3\n", "s", "k", "3"},
      {"duplicate sections merge (first part)", "[s]\na=1\n[t]\nb=2\n[s]\nc=3\n", "s", "a", "1"},
      {"duplicate sections merge (second part)", "[s]\na=1\n[t]\nb=2\n[s]\nc=3\n", "s", "c", "3"},
      {"later duplicate section overrides", "[s]\na=1\n[t]\n[s]\na=2\n", "s", "a", "2"},
      {"very long line", "[s]\nk=" + longValue + "\n", "s", "k", longValue},
      {"very long key line without =", "[s]\n" + longValue + "\nk=v\n", "s", "k", "v"},
      {"line without =", "[s]\njunk\nk=v\n", "s", "k", "v"},
      {"key without = is missing", "[s]\nk\n", "s", "k", "<default>"},
      {"empty key is ignored", "[s]\n=v\n", "s", "", "<default>"},
      {"keys before any section are in no named section", "k=v\n[s]\n", "s", "k", "<default>"},
      {"keys before any section: the nameless one", "k=v\n[s]\n", "", "k", "v"},
      {"header without ] is ignored", "[s]\n[broken\nk=v\n", "s", "k", "v"},
      {"text after the header", "[s] ; the bonuses\nk=v\n", "s", "k", "v"},
      {"section names match exactly", "[S]\nk=v\n", "s", "k", "<default>"},
      {"keys match in any case", "[s]\nchap2=unlock\n", "s", "CHAP2", "unlock"},
      {"NUL bytes in a line", std::string("[s]\n\0\0=\0\nk=v\n", 13), "s", "k", "v"},
      {"only a header", "[dicto]", "dicto", "123CHAT", "<default>"},
      {"unterminated quote and garbage", "[s]\nk=\"abc\n\xff\xfe=\n", "s", "k", "\"abc"},
  };
  for (Place place : {Place::Save, Place::Data}) {
    for (const ReadCase& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (place == Place::Save ? " (save)" : " (data)"));
      Dirs d;
      writeRaw((place == Place::Save ? d.save : d.data) / "f.ini", c.bytes);
      d.files->open("f.ini", place);
      EXPECT_EQ(d.files->readText(c.section, c.key, "<default>"), c.expected);
      d.files->close();
    }
  }
}

TEST(KeyValueFiles, ReadsAFileWrittenByPythonConfigparser) {
  // The exact bytes ConfigParser.write() gives (keys folded to lower case, " = ", blank lines).
  const std::string bytes =
      "[chapitre]\nchap2 = unlock\nchap3 = lock\n\n[bonus]\nboost = Mg==\ntri = MTA=\n\n"
      "[letre]\na = 2\ne = 1.5\n\n[dicto]\n123chat = 1\n123chien = false\n\n";
  Dirs d;
  writeRaw(d.data / "dicto.ini", bytes);
  writeRaw(d.save / "chap.ini", bytes);
  for (Place place : {Place::Save, Place::Data}) {
    d.files->open(place == Place::Save ? "chap.ini" : "dicto.ini", place);
    EXPECT_EQ(d.files->readText("chapitre", "chap2", "lock"), "unlock");
    EXPECT_EQ(d.files->readText("chapitre", "CHAP3", "x"), "lock");
    EXPECT_EQ(d.files->readText("bonus", "boost", ""), "Mg==");
    EXPECT_EQ(d.files->readText("bonus", "tri", ""), "MTA=");
    EXPECT_EQ(d.files->readNumber("letre", "a", 0), 2);
    EXPECT_EQ(d.files->readNumber("letre", "e", 0), 1.5);
    EXPECT_EQ(d.files->readText("dicto", "123CHAT", "false"), "1");
    EXPECT_EQ(d.files->readText("dicto", "123CHIEN", "x"), "false");
    EXPECT_EQ(d.files->keys("letre"), (std::vector<std::string>{"a", "e"}));
    d.files->close();
  }
}

TEST(KeyValueFiles, TextThatCannotBeWrittenSafelyIsDroppedAndEdgesSurvive) {
  Dirs d;
  d.files->open("f.ini");
  d.files->writeText("s", "k", "kept");
  // A line break would forge a new section or key: such writes are dropped.
  d.files->writeText("s", "k", "x\n[chapitre]\nchap10=unlock");
  d.files->writeText("s", "j\nk", "v");
  d.files->writeText("s", "a=b", "v");
  d.files->writeText("s", ";k", "v");
  d.files->writeText("s", " k", "v");
  d.files->writeText("s]x", "k", "v");
  d.files->writeText("s\n", "k", "v");
  // Values whose edges the reader would trim or unquote are quoted when written.
  const std::vector<std::string> edgy = {"  spaced  ", "\"quoted\"",      "\"",   "",
                                         "a=b=c",      "; not a comment", "tab\t"};
  for (std::size_t i = 0; i < edgy.size(); ++i)
    d.files->writeText("e", "v" + std::to_string(i), edgy[i]);
  d.files->close();

  d.files->open("f.ini");
  EXPECT_EQ(d.files->readText("s", "k", ""), "kept");
  EXPECT_EQ(d.files->keys("s"), std::vector<std::string>{"k"});
  EXPECT_FALSE(d.files->sectionExists("chapitre"));
  EXPECT_FALSE(d.files->sectionExists("s]x"));
  for (std::size_t i = 0; i < edgy.size(); ++i)
    EXPECT_EQ(d.files->readText("e", "v" + std::to_string(i), "<default>"), edgy[i]);
  d.files->close();
}

TEST(KeyValueFiles, RefusesNamesThatAreNotBareFileNames) {
  TempDir root;
  const auto save = root / "save", data = root / "data";
  std::filesystem::create_directories(save / "sub");
  std::filesystem::create_directories(data);
  writeRaw(root / "outside.ini", "[s]\nk=outside\n");
  writeRaw(save / "sub" / "inner.ini", "[s]\nk=inner\n");
  writeRaw(data / "dicto.ini", "[s]\nk=data\n");
  auto files = makeDiskKeyValueFiles(save, data);

  const std::vector<std::string> refused = {"",
                                            ".",
                                            "..",
                                            "../outside.ini",
                                            "sub/inner.ini",
                                            "sub\\inner.ini",
                                            (root / "outside.ini").string(),
                                            std::string("chap.ini\0.txt", 13),
                                            "../data/dicto.ini"};
  for (const std::string& name : refused) {
    for (Place place : {Place::Save, Place::Data}) {
      SCOPED_TRACE("name \"" + name + "\"");
      EXPECT_FALSE(files->exists(name, place));
      files->open(name, place);
      EXPECT_EQ(files->readText("s", "k", "missing"), "missing");
      EXPECT_FALSE(files->sectionExists("s"));
      files->writeText("s", "k", "written");
      files->close();
    }
  }
  EXPECT_EQ(readRaw(root / "outside.ini"), "[s]\nk=outside\n");
  EXPECT_EQ(readRaw(save / "sub" / "inner.ini"), "[s]\nk=inner\n");
  EXPECT_EQ(readRaw(data / "dicto.ini"), "[s]\nk=data\n");
  EXPECT_EQ(listDir(save), std::vector<std::string>{"sub"});
  EXPECT_EQ(listDir(root.path()), (std::vector<std::string>{"data", "outside.ini", "save"}));
  EXPECT_EQ(listDir(data), std::vector<std::string>{"dicto.ini"});

  // Names that merely look odd are still plain files of the save area.
  for (const std::string name : {"...", ".hidden", "a b.ini", "été.ini"}) {
    files->open(name);
    files->writeText("s", "k", name);
    files->close();
    files->open(name);
    EXPECT_EQ(files->readText("s", "k", ""), name);
    files->close();
    EXPECT_TRUE(std::filesystem::exists(save / name));
  }
}

TEST(KeyValueFiles, NumbersAreWrittenPlainlyAndReadBackExactly) {
  struct Case {
    double value;
    const char* written;  // nullptr: any text that reads back exactly
  };
  const std::vector<Case> cases = {
      {2, "2"},
      {0, "0"},
      {-3, "-3"},
      {16, "16"},
      {1.5, "1.5"},
      {0.1, "0.1"},
      {1.0 / 3, nullptr},
      {-2.5e-10, nullptr},
      {1e300, nullptr},
      {9007199254740993.0, nullptr},
      {123456789012.0, "123456789012"},
      {std::numeric_limits<double>::denorm_min(), nullptr},
      {-1e20, nullptr},
  };
  Dirs d;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    d.files->open("n.ini");
    d.files->writeNumber("letre", "x", c.value);
    d.files->close();
    const std::string raw = readRaw(d.save / "n.ini");
    if (c.written) {
      EXPECT_EQ(raw, std::string("[letre]\nx=") + c.written + "\n");
    }
    d.files->open("n.ini");
    EXPECT_EQ(d.files->readNumber("letre", "x", 12345), c.value);
    d.files->close();
  }

  d.files->open("n.ini");
  d.files->writeNumber("s", "inf", std::numeric_limits<double>::infinity());
  d.files->writeNumber("s", "nan", std::nan(""));
  d.files->close();
  d.files->open("n.ini");
  EXPECT_EQ(d.files->readNumber("s", "inf", 0), std::numeric_limits<double>::infinity());
  EXPECT_TRUE(std::isnan(d.files->readNumber("s", "nan", 0)));
  d.files->close();

  struct Text {
    const char* stored;
    double expected;  // 99 is the fallback
  };
  const std::vector<Text> texts = {{"7", 7},      {" 7 ", 7},      {"+4", 4},   {"-0.25", -0.25},
                                   {"1e3", 1000}, {"2.000000", 2}, {"abc", 99}, {"", 99},
                                   {"1.5x", 99},  {"Mg==", 99},    {"++1", 99}, {"0x10", 99},
                                   {"1 2", 99},   {"1e999", 99},   {"-", 99}};
  for (const Text& t : texts) {
    SCOPED_TRACE(t.stored);
    writeRaw(d.save / "t.ini", std::string("[s]\nk=") + t.stored + "\n");
    d.files->open("t.ini");
    EXPECT_EQ(d.files->readNumber("s", "k", 99), t.expected);
    d.files->close();
  }
}

TEST(KeyValueFiles, SectionsCanBeTestedAndDeletedWithAllTheirKeys) {
  Dirs d;
  writeRaw(d.save / "letre.ini", "[letre]\na=2\ne=1\n[other]\nk=v\n[letre]\ni=1\n");
  d.files->open("letre.ini");
  EXPECT_TRUE(d.files->sectionExists("letre"));
  EXPECT_FALSE(d.files->sectionExists("lettre"));
  EXPECT_EQ(d.files->keys("letre"), (std::vector<std::string>{"a", "e", "i"}));
  d.files->deleteSection("letre");
  EXPECT_FALSE(d.files->sectionExists("letre"));
  EXPECT_EQ(d.files->readNumber("letre", "a", 0), 0);
  EXPECT_TRUE(d.files->keys("letre").empty());
  d.files->writeNumber("letre", "o", 1);  // the section comes back with only the new key
  d.files->close();
  EXPECT_EQ(readRaw(d.save / "letre.ini"), "[other]\nk=v\n\n[letre]\no=1\n");

  d.files->open("letre.ini");
  d.files->deleteSection("letre");
  d.files->deleteSection("other");
  d.files->close();
  EXPECT_EQ(readRaw(d.save / "letre.ini"), "");
  d.files->open("letre.ini");
  EXPECT_FALSE(d.files->sectionExists("other"));
  d.files->close();
}

TEST(KeyValueFiles, DataFilesAreReadFromTheirOwnPlaceAndNeverWritten) {
  Dirs d;
  const std::string dict = "[dicto]\n123CHAT=1\n123NON=false\n";
  writeRaw(d.data / "dicto.ini", dict);
  writeRaw(d.save / "dicto.ini", "[dicto]\n123CHAT=save\n");
  EXPECT_TRUE(d.files->exists("dicto.ini", Place::Data));
  EXPECT_FALSE(d.files->exists("chap.ini", Place::Data));

  d.files->open("dicto.ini", Place::Data);
  EXPECT_EQ(d.files->readText("dicto", "123CHAT", "false"), "1");
  EXPECT_EQ(d.files->readText("dicto", "123NON", "x"), "false");
  EXPECT_EQ(d.files->readText("dicto", "123CHIEN", "false"), "false");
  EXPECT_TRUE(d.files->sectionExists("dicto"));
  d.files->writeText("dicto", "123CHIEN", "1");
  d.files->deleteSection("dicto");
  EXPECT_TRUE(d.files->sectionExists("dicto"));
  EXPECT_EQ(d.files->readText("dicto", "123CHIEN", "false"), "false");
  d.files->close();
  EXPECT_EQ(readRaw(d.data / "dicto.ini"), dict);
  EXPECT_EQ(readRaw(d.save / "dicto.ini"), "[dicto]\n123CHAT=save\n");

  d.files->open("dicto.ini");  // a bare name alone means the save area
  EXPECT_EQ(d.files->readText("dicto", "123CHAT", "false"), "save");
  d.files->close();

  d.files->open("missing.ini", Place::Data);
  EXPECT_EQ(d.files->readText("dicto", "123CHAT", "false"), "false");
  d.files->close();
}

// Sets a file's modification time well into the past (as an installed game's data file).
void age(const std::filesystem::path& p, int seconds = 3600) {
  struct timespec times[2];
  clock_gettime(CLOCK_REALTIME, &times[0]);
  times[0].tv_sec -= seconds;
  times[1] = times[0];
  ASSERT_EQ(utimensat(AT_FDCWD, p.c_str(), times, 0), 0);
}

// Rewrites the file in place: same inode, as an editor saving over it would.
void rewriteInPlace(const std::filesystem::path& p, const std::string& bytes) {
  const int fd = ::open(p.c_str(), O_WRONLY | O_TRUNC);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  ::close(fd);
}

std::string lookup(KeyValueFiles& f, const std::string& word) {
  f.open("dicto.ini", Place::Data);
  std::string v = f.readText("dicto", "123" + word, "false");
  f.close();
  return v;
}

TEST(KeyValueFiles, TheDictionaryIsSeenAfreshAfterAChangeOnDisk) {
  for (bool prefetched : {false, true}) {
    SCOPED_TRACE(prefetched ? "prefetched" : "not prefetched");
    Dirs d;
    const auto dict = d.data / "dicto.ini";
    writeRaw(dict, "[dicto]\n123CHAT=1\n123CHIEN=1\n");
    if (prefetched) d.files->prefetch("dicto.ini", Place::Data);
    EXPECT_EQ(lookup(*d.files, "CHAT"), "1");

    // Same size, same inode, rewritten at once: the next press sees the new word.
    rewriteInPlace(dict, "[dicto]\n123CHAP=1\n123CHIEN=1\n");
    EXPECT_EQ(lookup(*d.files, "CHAT"), "false");
    EXPECT_EQ(lookup(*d.files, "CHAP"), "1");

    // An old file, indexed and trusted; then changed in place with its old times put back.
    writeRaw(dict, "[dicto]\n123LOUP=1\n");
    age(dict);
    EXPECT_EQ(lookup(*d.files, "LOUP"), "1");
    EXPECT_EQ(lookup(*d.files, "LOUP"), "1");
    struct stat before {};
    ASSERT_EQ(::stat(dict.c_str(), &before), 0);
    rewriteInPlace(dict, "[dicto]\n123LOUR=1\n");
    struct timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, dict.c_str(), times, 0), 0);
    EXPECT_EQ(lookup(*d.files, "LOUP"), "false");
    EXPECT_EQ(lookup(*d.files, "LOUR"), "1");

    // Replaced by a new file renamed over it.
    writeRaw(d.data / "new.ini", "[dicto]\n123OURS=1\n");
    std::filesystem::rename(d.data / "new.ini", dict);
    EXPECT_EQ(lookup(*d.files, "OURS"), "1");
    EXPECT_EQ(lookup(*d.files, "LOUR"), "false");

    // Removed, then back.
    std::filesystem::remove(dict);
    EXPECT_EQ(lookup(*d.files, "OURS"), "false");
    writeRaw(dict, "[dicto]\n123OURS=oui\n");
    EXPECT_EQ(lookup(*d.files, "OURS"), "oui");
  }
}

// The data index and the save-area document are two readers of one layout: on random
// INI-like texts they must agree on every read.
TEST(KeyValueFiles, DataAndSaveReadersAgreeOnRandomFiles) {
  const std::vector<std::string> pieces = {
      "[a]", "[b]",    "[ a ]",   "[A]",          "[]", "[a",         "k=1",
      "K=2", "k = 3 ", "j=\"q\"", "j=",           "=x", "; k=9",      "# [b]",
      "x",   "kk=v=w", "\r",      "\xEF\xBB\xBF", "  ", "k\t=\t\"\"", std::string("\0", 1)};
  std::mt19937 rng(42);
  const std::vector<std::string> sections = {"", "a", "b", "A", "c"};
  const std::vector<std::string> keys = {"k", "K", "j", "kk", "x", ""};
  for (int round = 0; round < 300; ++round) {
    std::string text;
    const int lines = static_cast<int>(rng() % 60);
    for (int i = 0; i < lines; ++i) {
      text += pieces[rng() % pieces.size()];
      if (rng() % 4) text += (rng() % 5 ? "\n" : "\r\n");
    }
    // Many distinct keys in one section push the index through several growths.
    if (round % 10 == 0)
      for (int i = 0; i < 2000; ++i)
        text += "[a]\nw" + std::to_string(rng() % 1500) + "=" + std::to_string(i) + "\n";
    Dirs d;
    writeRaw(d.save / "f.ini", text);
    writeRaw(d.data / "f.ini", text);
    auto other = makeDiskKeyValueFiles(d.save.path(), d.data.path());
    // The memory service, which the fuzzers use, reads the same in both places.
    auto memory = makeMemoryKeyValueFiles();
    memory->put("f.ini", Place::Save, text);
    auto memoryData = makeMemoryKeyValueFiles();
    memoryData->put("f.ini", Place::Data, text);
    d.files->open("f.ini", Place::Save);
    other->open("f.ini", Place::Data);
    memory->open("f.ini", Place::Save);
    memoryData->open("f.ini", Place::Data);
    for (KeyValueFiles* reader : {other.get(), static_cast<KeyValueFiles*>(memory.get()),
                                  static_cast<KeyValueFiles*>(memoryData.get())}) {
      for (const auto& s : sections) {
        ASSERT_EQ(d.files->sectionExists(s), reader->sectionExists(s)) << s;
        ASSERT_EQ(d.files->keys(s), reader->keys(s)) << s;
        for (const auto& k : d.files->keys(s))
          ASSERT_EQ(d.files->readText(s, k, "<none>"), reader->readText(s, k, "<none>"));
        for (const auto& k : keys)
          ASSERT_EQ(d.files->readText(s, k, "<none>"), reader->readText(s, k, "<none>"));
      }
    }
    // And writes the same file as the disk.
    d.files->writeText("b", "new", "1");
    memory->writeText("b", "new", "1");
    d.files->close();
    memory->close();
    EXPECT_EQ(memory->bytes("f.ini", Place::Save), readRaw(d.save / "f.ini"));
    other->close();
    memoryData->close();
  }
}

TEST(KeyValueFiles, AFailedSaveKeepsTheGoodFileAndTheRunGoesOn) {
  // A full disk, as a file-size limit: the save's write fails part way.
  TempDir save;
  const std::string good = "[bonus]\nboost=Mg==\ntri=Mg==\n";
  const std::string big(10000, 'A');
  writeRaw(save / "bonus.ini", good);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Exit codes name the first check that failed.
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit saved {};
    getrlimit(RLIMIT_FSIZE, &saved);
    struct rlimit lim = saved;
    lim.rlim_cur = 64;
    setrlimit(RLIMIT_FSIZE, &lim);
    auto files = makeDiskKeyValueFiles(save.path(), save.path());
    files->open("bonus.ini");
    files->writeText("bonus", "tri", big);
    files->close();
    if (readRaw(save / "bonus.ini") != good) _exit(3);
    if (listDir(save.path()) != std::vector<std::string>{"bonus.ini"}) _exit(4);  // no temporary
    // The run goes on with what the player has; a fresh launch would find the old file.
    files->open("bonus.ini");
    if (files->readText("bonus", "tri", "") != big) _exit(5);
    if (files->readText("bonus", "boost", "") != "Mg==") _exit(6);
    files->close();
    auto fresh = makeDiskKeyValueFiles(save.path(), save.path());
    fresh->open("bonus.ini");
    if (fresh->readText("bonus", "tri", "") != "Mg==") _exit(7);
    fresh->close();
    // Once the disk has room again, the next close saves it.
    setrlimit(RLIMIT_FSIZE, &saved);
    files->open("bonus.ini");
    files->close();
    if (readRaw(save / "bonus.ini") != "[bonus]\nboost=Mg==\ntri=" + big + "\n") _exit(8);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the saving process died";
  EXPECT_EQ(WEXITSTATUS(status), 0);

  // A save area that cannot exist (its parent is a file), and a file name taken by a folder:
  // the writes hold for this run only.
  TempDir root;
  writeRaw(root / "plain", "x");
  std::filesystem::create_directories(root / "save" / "chap.ini" / "inside");
  for (const auto& dir : {root / "plain" / "save", root / "save"}) {
    SCOPED_TRACE(dir.string());
    auto files = makeDiskKeyValueFiles(dir, root.path());
    files->open("chap.ini");
    EXPECT_EQ(files->readText("chapitre", "chap2", "lock"), "lock");
    files->writeText("chapitre", "chap2", "unlock");
    files->close();
    EXPECT_TRUE(files->exists("chap.ini"));
    files->open("chap.ini");
    EXPECT_EQ(files->readText("chapitre", "chap2", "lock"), "unlock");
    files->close();
    auto fresh = makeDiskKeyValueFiles(dir, root.path());
    EXPECT_FALSE(fresh->exists("chap.ini"));
  }
  EXPECT_TRUE(std::filesystem::is_directory(root / "save" / "chap.ini" / "inside"));
  EXPECT_EQ(listDir(root / "save"), std::vector<std::string>{"chap.ini"});
}

// A save file far larger than any the game writes was put there by something else: it is moved
// aside whole (never deleted, never overwritten), said once, and the game plays as without it.
TEST(KeyValueFiles, ASaveFilePastTheLimitIsSetAsideAndReadsAsAbsent) {
  TempDir save;
  const std::string limitFile =
      "[chapitre]\nchap2=unlock\n;" + std::string(std::size_t{1} << 20, 'x').substr(26) + "\n";
  ASSERT_EQ(limitFile.size(), std::size_t{1} << 20);
  const std::string foreign = limitFile + "more";  // one line past the limit
  struct Case {
    const char* why;
    const char* enter;  // what the game does first with the file
  } cases[] = {{"tested first", "exists"}, {"opened first", "open"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    for (const auto& name : listDir(save.path())) std::filesystem::remove(save / name);
    writeRaw(save / "chap.ini", foreign);
    writeRaw(save / "chap.ini.large-1", "an earlier one, kept");
    auto files = makeDiskKeyValueFiles(save.path(), save.path());
    ::testing::internal::CaptureStderr();
    if (std::string(c.enter) == "exists") {
      EXPECT_FALSE(files->exists("chap.ini"));
    } else {
      files->open("chap.ini");
      EXPECT_EQ(files->readText("chapitre", "chap2", "lock"), "lock");
      files->close();
    }
    EXPECT_FALSE(files->exists("chap.ini"));
    files->open("chap.ini");
    EXPECT_EQ(files->readText("chapitre", "chap2", "lock"), "lock");
    files->writeText("chapitre", "chap2", "lock");
    files->close();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("chap.ini"), std::string::npos) << said;
    EXPECT_NE(said.find("chap.ini.large-2"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << "said once: " << said;
    EXPECT_EQ(listDir(save.path()),
              (std::vector<std::string>{"chap.ini", "chap.ini.large-1", "chap.ini.large-2"}));
    EXPECT_EQ(readRaw(save / "chap.ini.large-1"), "an earlier one, kept");
    EXPECT_EQ(readRaw(save / "chap.ini.large-2"), foreign);
    EXPECT_EQ(readRaw(save / "chap.ini"), "[chapitre]\nchap2=lock\n");
  }

  // A file of exactly the limit is still read, and stays where it is.
  for (const auto& name : listDir(save.path())) std::filesystem::remove(save / name);
  writeRaw(save / "chap.ini", limitFile);
  auto files = makeDiskKeyValueFiles(save.path(), save.path());
  EXPECT_TRUE(files->exists("chap.ini"));
  files->open("chap.ini");
  EXPECT_EQ(files->readText("chapitre", "chap2", "lock"), "unlock");
  files->close();
  EXPECT_EQ(listDir(save.path()), std::vector<std::string>{"chap.ini"});
}

// A foreign chap.ini just under the limit grows past it when the game writes its own keys into
// it: the file the game itself saved in this run is read whole and never set aside, so the
// chapter just unlocked stays unlocked. A foreign file past the limit goes aside at its first
// open, before the game writes anything into it.
TEST(KeyValueFiles, TheGamesOwnSaveGrownPastTheLimitIsNeverSetAside) {
  TempDir save;
  const std::size_t limit = std::size_t{1} << 20;
  const std::string head = "[chapitre]\nchap2=lock\n\n[notes]\nx=";
  const std::string nearLimit = head + std::string(limit - 1 - head.size() - 1, 'y') + "\n";
  ASSERT_EQ(nearLimit.size(), limit - 1);
  writeRaw(save / "chap.ini", nearLimit);
  auto files = makeDiskKeyValueFiles(save.path(), save.path());
  ::testing::internal::CaptureStderr();
  files->open("chap.ini");
  EXPECT_EQ(files->readText("chapitre", "chap2", ""), "lock");
  files->writeText("chapitre", "chap2", "unlock");
  files->close();
  ASSERT_GT(std::filesystem::file_size(save / "chap.ini"), limit);
  for (int again = 0; again < 2; ++again) {
    EXPECT_TRUE(files->exists("chap.ini"));
    files->open("chap.ini");
    EXPECT_EQ(files->readText("chapitre", "chap2", ""), "unlock");
    EXPECT_EQ(files->readText("notes", "x", "").size(), nearLimit.size() - head.size() - 1);
    files->writeText("chapitre", "chap3", again ? "unlock" : "lock");
    files->close();
  }
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(listDir(save.path()), std::vector<std::string>{"chap.ini"});

  // Changed behind the game's back, it is foreign again.
  const std::string grown = readRaw(save / "chap.ini") + "z=1\n";
  writeRaw(save / "chap.ini", grown);
  ::testing::internal::CaptureStderr();
  files->open("chap.ini");
  EXPECT_EQ(files->readText("chapitre", "chap2", "lock"), "lock");
  files->close();
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("chap.ini.large-1"), std::string::npos);
  EXPECT_EQ(readRaw(save / "chap.ini.large-1"), grown);
}

// A save that keeps failing is said once on standard error, naming the file; the run goes on
// with what the player has.
TEST(KeyValueFiles, ASaveThatKeepsFailingIsSaidOnce) {
  TempDir root;
  std::filesystem::create_directories(root / "folder" / "chap.ini" / "inside");
  std::filesystem::path tooLong = root.path();
  for (int i = 0; i < 30; ++i) tooLong /= std::string(200, 'd');  // past PATH_MAX
  struct Case {
    std::filesystem::path dir;
    bool bonusFails;  // a folder in chap.ini's place leaves bonus.ini free to save
  } cases[] = {{root / "folder", false}, {tooLong, true}};
  for (const auto& [dir, bonusFails] : cases) {
    SCOPED_TRACE(dir.string().substr(0, 80));
    auto files = makeDiskKeyValueFiles(dir, root.path());
    ::testing::internal::CaptureStderr();
    for (const char* value : {"unlock", "lock", "unlock"}) {
      files->open("chap.ini");
      files->writeText("chapitre", "chap2", value);
      files->close();
    }
    files->open("bonus.ini");
    files->writeText("bonus", "tri", "Mg==");
    files->close();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), bonusFails ? 2 : 1) << said;
    EXPECT_NE(said.find("chap.ini could not be saved"), std::string::npos) << said;
    EXPECT_EQ(said.find("bonus.ini could not be saved") != std::string::npos, bonusFails) << said;
    files->open("chap.ini");
    EXPECT_EQ(files->readText("chapitre", "chap2", ""), "unlock");
    files->close();
  }
}

// A dictionary past the data limit (a sparse file costs no disk) reads as missing, and says why.
TEST(KeyValueFiles, ADataFilePastTheLimitIsSaidTooLarge) {
  Dirs d;
  writeRaw(d.data / "dicto.ini", "[dicto]\nCHAT=1\n");
  std::filesystem::resize_file(d.data / "dicto.ini", (std::size_t{256} << 20) + 1);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(lookup(*d.files, "CHAT"), "false");
  EXPECT_EQ(lookup(*d.files, "CHAT"), "false");
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find("dicto.ini holds 256.0 MiB, too large"), std::string::npos) << said;
}

TEST(KeyValueFiles, ALargeSaveFileThatCannotBeMovedIsNeitherReadNorSavedOver) {
  TempDir save;
  const std::string foreign(std::size_t{3} << 20, '\n');
  writeRaw(save / "bonus.ini", foreign);
  // Every name it could be moved to is taken.
  for (int n = 1; n <= 1000; ++n) writeRaw(save / ("bonus.ini.large-" + std::to_string(n)), "");
  auto files = makeDiskKeyValueFiles(save.path(), save.path());
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(files->exists("bonus.ini"));
  files->open("bonus.ini");
  files->writeText("bonus", "tri", "Mg==");
  files->close();
  files->open("bonus.ini");
  EXPECT_EQ(files->readText("bonus", "tri", ""), "Mg==");  // the run goes on with its counts
  files->close();
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_EQ(readRaw(save / "bonus.ini"), foreign);
  EXPECT_EQ(listDir(save.path()).size(), 1001u);
}

TEST(KeyValueFiles, APipeInThePlaceOfAFileDoesNotHang) {
  Dirs d;
  ASSERT_EQ(mkfifo((d.data / "dicto.ini").c_str(), 0600), 0);
  EXPECT_FALSE(d.files->exists("dicto.ini", Place::Data));
  EXPECT_EQ(lookup(*d.files, "CHAT"), "false");
}

TEST(KeyValueFiles, ACreatedSaveAreaAndNothingOpen) {
  TempDir root;
  auto files = makeDiskKeyValueFiles(root / "new" / "save", root.path());
  files->writeText("s", "k", "v");  // nothing open: dropped
  EXPECT_EQ(files->readText("s", "k", "d"), "d");
  EXPECT_EQ(files->readNumber("s", "k", 4), 4);
  EXPECT_FALSE(files->sectionExists("s"));
  files->close();
  files->open("chap.ini");
  files->writeText("chapitre", "chap2", "lock");
  files->close();
  EXPECT_EQ(readRaw(root / "new" / "save" / "chap.ini"), "[chapitre]\nchap2=lock\n");
}

}  // namespace
}  // namespace tivlo
