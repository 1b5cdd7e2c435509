// The key-value file reader, fed any file held in memory: as a save file (read into an editable
// document) and as a data file (read into the dictionary's index). fuzz_kvfile_disk runs the
// same checks through files on disk.
//
// Besides not crashing: both readers give every key the value that a plain walk over the
// file's lines gives it (the last value under the key, keys matched without regard to case),
// list the same keys in the same order, and a save file rewritten after one more write reads
// back with every earlier key unchanged.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kv_expected.h"
#include "runtime/ini.h"
#include "runtime/kvfiles.h"

namespace {

using tivlo::Place;
using tivlo::fuzz::check;
using tivlo::fuzz::Expected;
using tivlo::fuzz::sameNumber;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto files = tivlo::makeMemoryKeyValueFiles();
  files->put("f.ini", Place::Save, std::string(bytes));
  files->put("f.ini", Place::Data, std::string(bytes));

  Expected want;
  tivlo::ini::scan(bytes, want);
  // Too many keys make the naive walk above the slow part; such files are still read below.
  const bool complete = want.entries.size() < 300 && want.sections.size() < 50;

  for (Place place : {Place::Save, Place::Data}) {
    files->open("f.ini", place);
    for (const auto& e : want.entries) {
      check(files->readText(e.section, e.key, "\x01") == e.value);
      const auto n = tivlo::ini::parseNumber(e.value);
      check(sameNumber(files->readNumber(e.section, e.key, -0.5), n ? *n : -0.5));
    }
    if (complete) {
      for (const std::string& s : want.sections) {
        check(files->sectionExists(s));
        check(files->keys(s) == want.keysOf(s));
      }
    }
    files->readText("dicto", "123CHAT", "false");
    files->readText("bonus", "tri", "TWc==");
    files->close();
  }

  // One more write and the file is rewritten whole: everything read before reads the same.
  files->open("f.ini");
  files->writeText("fuzz", "k", "v");
  files->close();
  files->open("f.ini");
  for (const auto& e : want.entries) {
    if (e.section == "fuzz" && tivlo::ini::keyEquals(e.key, "k")) continue;
    check(files->readText(e.section, e.key, "\x01") == e.value);
  }
  check(files->readText("fuzz", "k", "") == "v");
  if (complete) {
    for (const std::string& s : want.sections)
      if (s != "fuzz") check(files->keys(s) == want.keysOf(s));
  }
  files->close();
  return 0;
}
