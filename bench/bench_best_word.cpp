// The effects layer's word finder, built a step a frame in a fight's first frames: each kind
// of step (the keys listed, one slice of values read, the finder of one length made), the
// whole build, and the longest word of one deal as the layer asks for it after each word
// played. The goal: no step, and no search, longer than a frame (33 ms) on a phone.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "effects/best_word.h"
#include "runtime/kvfiles.h"
#include "sim/harness.h"
#include "state/names.h"
#include "tray/wordfinder.h"

namespace {

namespace names = tivlo::names;

void BM_DictionaryKeys(benchmark::State& state) {
  auto files = tivlo::makeDiskKeyValueFiles({}, tivlo::builtAssetsDir());
  for (auto _ : state) {
    files->open(names::kDictFile, tivlo::Place::Data);
    auto keys = files->keys(names::kDictSection);
    files->close();
    benchmark::DoNotOptimize(keys);
  }
}
BENCHMARK(BM_DictionaryKeys)->Unit(benchmark::kMillisecond);

void BM_DictionaryValues(benchmark::State& state) {
  auto files = tivlo::makeDiskKeyValueFiles({}, tivlo::builtAssetsDir());
  files->open(names::kDictFile, tivlo::Place::Data);
  const auto keys = files->keys(names::kDictSection);
  files->close();
  for (auto _ : state) {
    files->open(names::kDictFile, tivlo::Place::Data);
    std::size_t n = 0;
    for (const auto& k : keys) n += files->readText(names::kDictSection, k, "false") != "false";
    files->close();
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_DictionaryValues)->Unit(benchmark::kMillisecond);

// One step's slice of values, as the layer reads them.
void BM_DictionaryValuesSlice(benchmark::State& state) {
  auto files = tivlo::makeDiskKeyValueFiles({}, tivlo::builtAssetsDir());
  files->open(names::kDictFile, tivlo::Place::Data);
  const auto keys = files->keys(names::kDictSection);
  files->close();
  const std::size_t slice = tivlo::effects::BestWord::kSlice;
  std::size_t from = 0;
  for (auto _ : state) {
    files->open(names::kDictFile, tivlo::Place::Data);
    std::size_t n = 0;
    for (std::size_t i = 0; i < slice; ++i)
      n += files->readText(names::kDictSection, keys[(from + i) % keys.size()], "false") != "false";
    files->close();
    from += slice;
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_DictionaryValuesSlice)->Unit(benchmark::kMillisecond);

// One finder step: the finder of the words of one length (the lengths with the most words).
void BM_FinderOfOneLength(benchmark::State& state) {
  auto files = tivlo::makeDiskKeyValueFiles({}, tivlo::builtAssetsDir());
  files->open(names::kDictFile, tivlo::Place::Data);
  std::vector<std::string> words;
  for (const auto& k : files->keys(names::kDictSection))
    if (k.size() == 3 + static_cast<std::size_t>(state.range(0))) words.push_back(k.substr(3));
  files->close();
  for (auto _ : state) {
    tivlo::WordFinder f(words);
    benchmark::DoNotOptimize(f);
  }
  state.counters["words"] = static_cast<double>(words.size());
}
BENCHMARK(BM_FinderOfOneLength)->Arg(9)->Arg(10)->Arg(11)->Unit(benchmark::kMillisecond);

// The layer's whole build, step after step; the counter is the steps (frames) it takes.
void BM_BestWordBuild(benchmark::State& state) {
  auto files = tivlo::makeDiskKeyValueFiles({}, tivlo::builtAssetsDir());
  std::size_t steps = 0;
  for (auto _ : state) {
    tivlo::effects::BestWord finder;
    steps = 1;
    while (!finder.step(*files, names::kDictFile)) ++steps;
    benchmark::DoNotOptimize(finder);
  }
  state.counters["steps"] = static_cast<double>(steps);
}
BENCHMARK(BM_BestWordBuild)->Unit(benchmark::kMillisecond);

// The longest word of a deal, as the layer asks after a word played.
void BM_BestWordOfDeal(benchmark::State& state) {
  auto files = tivlo::makeDiskKeyValueFiles({}, tivlo::builtAssetsDir());
  tivlo::effects::BestWord finder;
  finder.finish(*files, names::kDictFile);
  const std::vector<std::string> deals = {"DOTACFOHIEDANUCE", "TIZEPBEHOIPUBOGA",
                                          "RIFOPYUSUACEMOJE", "YUMUFCAFEILALIGO",
                                          "ZADASSIROOHULILU", "JORAMHUBUOFAVEVI"};
  std::size_t i = 0;
  for (auto _ : state) {
    auto w = finder.best(deals[i++ % deals.size()]);
    benchmark::DoNotOptimize(w);
  }
}
BENCHMARK(BM_BestWordOfDeal)->Unit(benchmark::kMicrosecond);

}  // namespace
