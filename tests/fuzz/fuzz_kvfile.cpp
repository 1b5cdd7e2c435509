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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto files = tivlo::makeMemoryKeyValueFiles();
  files->put("f.ini", Place::Save, std::string(bytes));
  files->put("f.ini", Place::Data, std::string(bytes));

  tivlo::fuzz::checkFile(*files, bytes);
  return 0;
}
