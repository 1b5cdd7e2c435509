// The key-value files on disk, fed any file: as a save file (read from disk into an editable
// document, rewritten whole through a temporary file and a rename) and as a data file (read
// into the dictionary's index, kept by its stamp). The readers themselves are fuzzed far faster
// in memory by fuzz_kvfile; this target keeps the disk's path under the same checks.
//
// Besides not crashing: both readers give every key the value that a plain walk over the
// file's lines gives it (the last value under the key, keys matched without regard to case),
// list the same keys in the same order, and a save file rewritten after one more write reads
// back with every earlier key unchanged.
#include <stdlib.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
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

namespace fs = std::filesystem;
using tivlo::Place;

struct Dirs {
  fs::path save, data;
  Dirs() {
    std::string tmpl = (fs::temp_directory_path() / "tivlo-fuzz-kv-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) std::abort();
    save = fs::path(tmpl) / "save";
    data = fs::path(tmpl) / "data";
    fs::create_directories(save);
    fs::create_directories(data);
  }
};

void writeFile(const fs::path& p, std::string_view bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Dirs dirs;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  writeFile(dirs.save / "f.ini", bytes);
  writeFile(dirs.data / "f.ini", bytes);

  auto files = tivlo::makeDiskKeyValueFiles(dirs.save, dirs.data);
  tivlo::fuzz::checkFile(*files, bytes);
  return 0;
}
