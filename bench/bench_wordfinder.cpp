// The word finder on the real dictionary: loading it once, then the best words of a deal; over
// the compiled image (compiled:1) and built from the text (compiled:0).
// The finder's goal is best() on sixteen letters within 20 ms; loading is measured apart.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "runtime/kvfiles.h"
#include "sim/harness.h"
#include "state/names.h"
#include "tray/wordfinder.h"

namespace {

using tivlo::WordFinder;

// Deals of the game's shape: eight vowels, eight consonants, no letter three times.
std::vector<std::string> sampleDeals(std::size_t count) {
  std::mt19937 rng(7);
  const std::string vowels = "AAEEIIOOUU";
  const std::string consonants = "BBCCDDFFGGHJJLLMMNNPPQRRSSTTVV";
  std::vector<std::string> deals;
  for (std::size_t i = 0; i < count; ++i) {
    std::string v = vowels, c = consonants;
    std::shuffle(v.begin(), v.end(), rng);
    std::shuffle(c.begin(), c.end(), rng);
    deals.push_back(v.substr(0, 8) + c.substr(0, 8));
  }
  return deals;
}

// The finder over the compiled image (the build's data folder), or built from the text alone
// (the source tree's folder).
const WordFinder& realFinder(bool compiled) {
  static const WordFinder fromImage = [] {
    auto files = tivlo::makeDiskKeyValueFiles({}, tivlo::builtAssetsDir());
    return WordFinder::fromDictionary(*files, tivlo::names::kDictFile);
  }();
  static const WordFinder fromText = [] {
    auto files = tivlo::makeDiskKeyValueFiles({}, tivlo::sourceAssetsDir());
    return WordFinder::fromDictionary(*files, tivlo::names::kDictFile);
  }();
  return compiled ? fromImage : fromText;
}

void BM_LoadDictionary(benchmark::State& state) {
  auto files = tivlo::makeDiskKeyValueFiles(
      {}, state.range(0) == 1 ? tivlo::builtAssetsDir() : tivlo::sourceAssetsDir());
  for (auto _ : state) {
    auto finder = WordFinder::fromDictionary(*files, tivlo::names::kDictFile);
    benchmark::DoNotOptimize(finder);
  }
}
BENCHMARK(BM_LoadDictionary)->ArgName("compiled")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// best(deal, N) over a rotation of deals; N=10 is what the tools ask, the larger N walks
// much further down the lengths.
void BM_BestOfDeal(benchmark::State& state) {
  const WordFinder& finder = realFinder(state.range(1) == 1);
  const auto deals = sampleDeals(64);
  const auto n = static_cast<std::size_t>(state.range(0));
  std::size_t i = 0;
  for (auto _ : state) {
    auto words = finder.best(deals[i++ % deals.size()], n);
    benchmark::DoNotOptimize(words);
  }
}
BENCHMARK(BM_BestOfDeal)
    ->ArgNames({"n", "compiled"})
    ->ArgsProduct({{1, 10, 1000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

// The lookup path of the game: list the keys and check the candidates through readText.
void BM_BestWordsThroughFiles(benchmark::State& state) {
  auto files = tivlo::makeDiskKeyValueFiles({}, tivlo::builtAssetsDir());
  const auto deals = sampleDeals(8);
  std::size_t i = 0;
  for (auto _ : state) {
    auto words = tivlo::bestWords(*files, tivlo::names::kDictFile, deals[i++ % deals.size()], 10);
    benchmark::DoNotOptimize(words);
  }
}
BENCHMARK(BM_BestWordsThroughFiles)->Unit(benchmark::kMillisecond);

}  // namespace
