// The tivlo-sim script reader alone, on any text: the script is split into command lines and
// never run (fuzz_script runs it against a whole game, far more slowly).
//
// Besides not crashing: every command line has words, none of them empty or holding a blank or
// a line end, and none a comment; lines come in file order with their line numbers; and the
// lines written out again, one word after another, read back to the same lines at the same
// numbers.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "sim/script.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto lines = tivlo::parseScript(text);

  std::size_t lineEnds = 0;
  for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
    ++lineEnds;
  const int lastLine = static_cast<int>(lineEnds + (text.empty() || text.back() == '\n' ? 0 : 1));

  int previous = 0;
  std::string written;
  for (const auto& l : lines) {
    check(l.number > previous && l.number <= lastLine);
    check(!l.words.empty() && l.words[0][0] != '#');
    for (const std::string& w : l.words)
      check(!w.empty() && w.find_first_of(" \t\n\v\f\r") == std::string::npos);
    // Blank lines up to the command's own, then its words one space apart.
    written.append(static_cast<std::size_t>(l.number - previous - 1), '\n');
    for (std::size_t i = 0; i < l.words.size(); ++i) {
      if (i) written += ' ';
      written += l.words[i];
    }
    written += '\n';
    previous = l.number;
  }

  const auto back = tivlo::parseScript(written);
  check(back.size() == lines.size());
  for (std::size_t i = 0; i < back.size(); ++i)
    check(back[i].number == lines[i].number && back[i].words == lines[i].words);
  return 0;
}
