// tivlo-dico: the game's dictionary from the command line.
//
//   tivlo-dico [--data DIR] check WORD...      each word folded, then "valid" and its spellings,
//                                              or "invalid"
//   tivlo-dico [--data DIR] best LETTERS [N]   the N (10) longest words LETTERS can spell
//   tivlo-dico [--data DIR] stats              words by length, and the total
//
// Every lookup goes through the key-value file service on the game's data files, as the
// game's own word check does. The data directory is the assets folder next to the
// executable, else the source tree's assets folder; never the current directory.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "runtime/kvfiles.h"
#include "sim/harness.h"
#include "state/names.h"
#include "tray/fold.h"
#include "tray/spelling.h"
#include "tray/wordfinder.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kDefaultCount = 10;
constexpr std::size_t kMaxCount = 1000000;

int usage() {
  std::fputs(
      "usage: tivlo-dico [--data DIR] check WORD...\n"
      "       tivlo-dico [--data DIR] best LETTERS [N]\n"
      "       tivlo-dico [--data DIR] stats\n",
      stderr);
  return 2;
}

fs::path defaultDataDir() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const fs::path beside = exe.parent_path() / "assets";
    if (fs::exists(beside / tivlo::names::kDictFile, ec)) return beside;
  }
  return tivlo::sourceAssetsDir();
}

// LETTERS as the game's capitals; "" when it holds anything but the letters a-z or A-Z.
std::string upperLetters(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c >= 'a' && c <= 'z') {
      out += static_cast<char>(c - 'a' + 'A');
    } else if (c >= 'A' && c <= 'Z') {
      out += c;
    } else {
      return {};
    }
  }
  return out;
}

bool parseCount(std::string_view text, std::size_t& n) {
  if (text.empty() || text.size() > 7) return false;
  n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + static_cast<std::size_t>(c - '0');
  }
  return n >= 1 && n <= kMaxCount;
}

int check(tivlo::KeyValueFiles& files, const std::vector<std::string>& words) {
  bool allValid = true;
  for (const auto& text : words) {
    const std::string folded = tivlo::foldWord(text);
    const bool valid =
        !folded.empty() && tivlo::isDictionaryWord(files, tivlo::names::kDictFile, folded);
    allValid = allValid && valid;
    std::string line = folded.empty() ? text : folded;
    line += valid ? " valid" : " invalid";
    if (valid) {
      for (const auto& s : tivlo::spellings(files, tivlo::names::kDictFile, folded)) line += " " + s;
    }
    std::printf("%s\n", line.c_str());
  }
  return allValid ? 0 : 1;
}

int best(tivlo::KeyValueFiles& files, std::string_view letters, std::size_t n) {
  for (const auto& word : tivlo::bestWords(files, tivlo::names::kDictFile, letters, n)) {
    std::printf("%s\n", word.c_str());
  }
  return 0;
}

int stats(tivlo::KeyValueFiles& files) {
  const auto finder = tivlo::WordFinder::fromDictionary(files, tivlo::names::kDictFile);
  for (std::size_t len = 3; len <= 16; ++len) {
    std::printf("%zu letters: %zu\n", len, finder.countOfLength(len));
  }
  std::printf("total: %zu\n", finder.size());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  fs::path dataDir;
  std::vector<std::string> rest;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    if (a == "--data") {
      if (i + 1 >= args.size()) return usage();
      dataDir = args[++i];
    } else if (a.substr(0, 7) == "--data=") {
      dataDir = std::string(a.substr(7));
    } else if (a == "-h" || a == "--help") {
      usage();
      return 0;
    } else {
      rest.emplace_back(a);
    }
  }
  if (rest.empty()) return usage();
  if (dataDir.empty()) dataDir = defaultDataDir();

  // Nothing is ever written: the save area is never touched.
  auto files = tivlo::makeDiskKeyValueFiles(fs::path{}, dataDir);
  if (!files->exists(tivlo::names::kDictFile, tivlo::Place::Data)) {
    std::fprintf(stderr, "tivlo-dico: no %s in %s\n", tivlo::names::kDictFile,
                 dataDir.string().c_str());
    return 2;
  }

  const std::string& command = rest[0];
  if (command == "check") {
    if (rest.size() < 2) return usage();
    return check(*files, std::vector<std::string>(rest.begin() + 1, rest.end()));
  }
  if (command == "best") {
    if (rest.size() < 2 || rest.size() > 3) return usage();
    const std::string letters = upperLetters(rest[1]);
    std::size_t n = kDefaultCount;
    if (letters.empty() || (rest.size() == 3 && !parseCount(rest[2], n))) return usage();
    return best(*files, letters, n);
  }
  if (command == "stats") {
    if (rest.size() != 1) return usage();
    return stats(*files);
  }
  return usage();
}
