// Faults that the fuzz targets found, kept as tests (their inputs also stay in the seed corpora
// under tests/fuzz/corpus/).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/kvfiles.h"
#include "sim/harness.h"
#include "sim/script.h"

namespace tivlo {
namespace {

namespace fs = std::filesystem;

struct Dir {
  Dir() {
    std::string tmpl = (fs::temp_directory_path() / "tivlo-finds-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path = tmpl;
  }
  ~Dir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  void write(const std::string& name, const std::string& bytes) const {
    std::ofstream(path / name, std::ios::binary) << bytes;
  }
  fs::path path;
};

constexpr const char* kBom = "\xEF\xBB\xBF";

// Found by fuzz_kvfile (corpus/kvfile/bom-mid-file-crash): a byte-order mark at the start of a
// line other than the first made that line a key of its own. A header after it was lost, so two
// Windows files joined together put the second file's keys in the first file's section; and a
// rewrite, which writes keys of no section first, moved such a key to the top of the file,
// where the mark is skipped, and changed it.
TEST(FuzzFinds, AByteOrderMarkStartingAnyLineIsSkipped) {
  struct Case {
    const char* what;
    std::string bytes, section, key, value;
  };
  const std::vector<Case> cases = {
      {"two Windows files joined",
       std::string(kBom) + "[chapitre]\r\nchap2=unlock\r\n" + kBom + "[bonus]\r\nboost=Mw==\r\n",
       "bonus", "boost", "Mw=="},
      {"the second file's keys stay out of the first's section",
       std::string(kBom) + "[chapitre]\r\nchap2=unlock\r\n" + kBom + "[bonus]\r\nchap3=unlock\r\n",
       "chapitre", "chap3", "<default>"},
      {"a mark before a key", std::string("[s]\n") + kBom + "k=v\n", "s", "k", "v"},
      {"a mark before a comment", std::string("[s]\n") + kBom + "; k=x\nk=v\n", "s", "k", "v"},
      // Found next (corpus/kvfile/two-marks-crash): one mark skipped left the next one in the key.
      {"two marks in a row", std::string("[s]\n") + kBom + kBom + "k=v\n", "s", "k", "v"},
  };
  for (Place place : {Place::Save, Place::Data}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      Dir d;
      d.write("f.ini", c.bytes);
      auto files = makeDiskKeyValueFiles(d.path, d.path);
      files->open("f.ini", place);
      EXPECT_EQ(files->readText(c.section, c.key, "<default>"), c.value);
      files->close();
    }
  }

  // The fuzz input itself: rewritten once, every key reads as before.
  Dir d;
  const std::string found =
      std::string("\n\n") + kBom + "; saved by=x\n[ ]\n=nokey\n[bro\xE1hand\n[dicto]\n123CHAT=1\n";
  d.write("f.ini", found);
  auto files = makeDiskKeyValueFiles(d.path, d.path);
  files->open("f.ini");
  const std::vector<std::string> before = files->keys("");
  files->writeText("fuzz", "k", "v");
  files->close();
  files->open("f.ini");
  EXPECT_EQ(files->keys(""), before);
  EXPECT_EQ(files->readText("dicto", "123CHAT", "false"), "1");
  files->close();
}

// Found while probing what fuzz_script can reach (corpus/script/score-overflow): "set" took any
// value its field's type holds, so a script could put the game where its own arithmetic
// overflows (a score near the largest number, then an attack) or where an attack grows the word
// list to billions of entries. Values outside a field's range are refused now.
TEST(FuzzFinds, ScriptsCannotSetAFieldOutsideItsRange) {
  struct Case {
    const char* set;
    bool taken;
  };
  const std::vector<Case> cases = {
      // clang-format off
      {"monscore 9223372036854775807", false}, {"monscore 1000000", true},
      {"melange 2147483647", false},           {"melange 7", true},
      {"boost 6", false},                      {"boost 5", true},
      {"motniveau -1", false},                 {"nbrmottrouver 2000000000", false},
      {"nbrmottrouver 3", true},               {"numero 17", false},
      {"tivlo_attack 99", false},              {"chap 0", false},
      {"chap 11", false},                      {"chap 10", true},
      {"son 1", false},                        {"son 3", true},
      {"pause 2", false},                      {"attack 1", true},
      // clang-format on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    Harness h;
    std::ostringstream out;
    const auto r = runScript(h, parseScript(std::string("set ") + c.set + "\n"), out);
    EXPECT_EQ(r.ok, c.taken) << r.error;
  }
  // The list of words played stays as long as its count says.
  Harness h;
  std::ostringstream out;
  ASSERT_TRUE(runScript(h, parseScript("set nbrmottrouver 3\n"), out).ok);
  EXPECT_EQ(h.state().tabmot.size(), 4u);

  // The script that overflowed the score stops at its set line, the game untouched.
  Harness fight;
  const auto r = runScript(fight,
                           parseScript("screen roomcombat\nset mot AMI\n"
                                       "set monscore 9223372036854775807\ntap fondattack\n"
                                       "frames 1\ntap fondattack\nframes 1\n"),
                           out);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error.rfind("line 3:", 0), 0u) << r.error;
}

}  // namespace
}  // namespace tivlo
