// The tivlo-sim script reader and runner, fed any text, against a fresh headless game whose
// saved files are held in memory.
//
// Any script must end in a result (done, or an error naming its line), never a crash. Scripts
// that ask for more than a few thousand frames are left out, so that each input stays quick.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "sim/harness.h"
#include "sim/script.h"

namespace {

constexpr long long kMaxFrames = 4000;

long long framesAskedFor(const std::vector<tivlo::ScriptLine>& lines) {
  long long total = 0;
  for (const auto& l : lines) {
    const std::string* count = nullptr;
    if (l.words[0] == "frames" && l.words.size() >= 2) count = &l.words[1];
    if (l.words[0] == "hold" && l.words.size() >= 3) count = &l.words[2];
    total += 1;
    if (count) {
      long long n = 0;
      auto r = std::from_chars(count->data(), count->data() + count->size(), n);
      if (r.ec == std::errc::result_out_of_range || n > kMaxFrames) return kMaxFrames + 1;
      if (r.ec == std::errc() && n > 0) total += n;
    }
    if (total > kMaxFrames) return total;
  }
  return total;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto lines = tivlo::parseScript(text);
  if (framesAskedFor(lines) > kMaxFrames) return -1;
  tivlo::HarnessOptions o;
  o.inMemory = true;
  tivlo::Harness h(o);
  std::ostringstream out;
  tivlo::runScript(h, lines, out);
  return 0;
}
