// tivlo-dico: the game's dictionary from the command line.
//
//   tivlo-dico [--data DIR] check WORD...      each word folded, then "valid" and its spellings,
//                                              or "invalid"
//   tivlo-dico [--data DIR] best LETTERS [N]   the N (10) longest words LETTERS can spell,
//                                              then "common: " and the longest common word
//                                              (commun.ini), which the game names after a
//                                              blow ("common: -" for none)
//   tivlo-dico [--data DIR] stats              words by length, and the total
//
// Every lookup goes through the key-value file service on the game's data files, as the
// game's own word check does. The data directory is the assets folder next to the
// executable, else the source tree's assets folder; never the current directory.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "effects/common_words.h"
#include "runtime/kvfiles.h"
#include "sim/cli.h"
#include "sim/harness.h"
#include "state/names.h"
#include "tray/fold.h"
#include "tray/spelling.h"
#include "tray/word_check.h"
#include "tray/wordfinder.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kDefaultCount = 10;
constexpr std::size_t kMaxCount = 1000000;

fs::path defaultDataDir() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    fs::path beside = exe.parent_path() / "assets";
    if (fs::exists(beside / tivlo::names::kDictFile, ec)) return beside;
  }
  return tivlo::builtAssetsDir();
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

int check(tivlo::KeyValueFiles& files, const std::vector<std::string>& words) {
  bool allValid = true;
  for (const auto& text : words) {
    const std::string folded = tivlo::foldWord(text);
    const bool valid = !folded.empty() && tivlo::lookUpWord(files, folded);
    allValid = allValid && valid;
    std::string line = folded.empty() ? text : folded;
    line += valid ? " valid" : " invalid";
    if (valid) {
      for (const auto& s : tivlo::spellings(files, tivlo::names::kDictFile, folded))
        line += " " + s;
    }
    std::printf("%s\n", line.c_str());
  }
  return allValid ? 0 : 1;
}

int best(tivlo::KeyValueFiles& files, std::string_view letters, std::size_t n) {
  for (const auto& word : tivlo::bestWords(files, tivlo::names::kDictFile, letters, n)) {
    std::printf("%s\n", word.c_str());
  }
  tivlo::effects::CommonWords common;
  common.finish(files);
  const std::string word = common.best(letters);
  std::printf("common: %s\n", word.empty() ? "-" : word.c_str());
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

int run(int argc, char** argv) {
  fs::path dataDir;
  std::vector<std::string> words;
  std::string letters;
  std::size_t count = kDefaultCount;
  CLI::App app{"The game's dictionary from the command line.", "tivlo-dico"};
  app.add_option("--data", dataDir,
                 "the game's data folder (default: beside the tool, else the "
                 "source tree's assets)");
  app.require_subcommand(1);
  CLI::App* checkCmd = app.add_subcommand("check", "each word folded, then valid or invalid");
  checkCmd->add_option("WORD", words, "the words")->required();
  CLI::App* bestCmd = app.add_subcommand(
      "best", "the N longest words LETTERS can spell, then the longest common one");
  bestCmd->add_option("LETTERS", letters, "the letters, a to z")->required();
  tivlo::cli::wholeOption<std::size_t>(*bestCmd, "N", count, 1, kMaxCount, "how many (10)");
  CLI::App* statsCmd = app.add_subcommand("stats", "words by length, and the total");
  if (const int code = tivlo::cli::parse(app, argc, argv, "tivlo-dico"); code >= 0) return code;
  if (dataDir.empty()) dataDir = defaultDataDir();

  // Nothing is ever written: the save area is never touched.
  auto files = tivlo::makeDiskKeyValueFiles(fs::path{}, dataDir);
  if (!files->exists(tivlo::names::kDictFile, tivlo::Place::Data)) {
    std::fprintf(stderr, "tivlo-dico: no %s in %s\n", tivlo::names::kDictFile,
                 dataDir.string().c_str());
    return 2;
  }
  // A dictionary that cannot be read (too large, the service says why) holds no words: saying
  // "invalid" of every word would blame the words.
  files->open(tivlo::names::kDictFile, tivlo::Place::Data);
  const bool readable = files->sectionExists(tivlo::names::kDictSection);
  files->close();
  if (!readable) {
    std::fprintf(stderr, "tivlo-dico: %s in %s holds no [%s] section to look words up in\n",
                 tivlo::names::kDictFile, dataDir.string().c_str(), tivlo::names::kDictSection);
    return 2;
  }
  if (*checkCmd) return check(*files, words);
  if (*bestCmd) {
    const std::string upper = upperLetters(letters);
    if (upper.empty()) {
      std::fprintf(stderr, "tivlo-dico: LETTERS are the letters a to z, not %s\n", letters.c_str());
      return 2;
    }
    return best(*files, upper, count);
  }
  if (*statsCmd) return stats(*files);
  return 2;
}

}  // namespace

// What no part of the tool expected (a file system error, memory running out) ends it with a
// message rather than an abort.
int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tivlo-dico: %s\n", e.what());
    return 1;
  }
}
