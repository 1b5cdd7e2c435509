// The effects layer's word finder timed the same way natively and as WebAssembly, so that the
// ratio of the two carries the native benchmarks (bench/bench_best_word.cpp) over to a browser:
//   bench/wasm/run.sh
// Prints the median time of each step of the layer's build and of the search of one deal.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "effects/best_word.h"
#include "runtime/kvfiles.h"
#include "state/names.h"
#include "tray/wordfinder.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace names = tivlo::names;

template <class F>
double medianMs(int runs, F&& f) {
  std::vector<double> ms;
  for (int i = 0; i < runs; ++i) {
    const auto t0 = Clock::now();
    f();
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  return ms[ms.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path data = argc > 1 ? argv[1] : "assets";
  auto files = tivlo::makeDiskKeyValueFiles(std::filesystem::temp_directory_path(), data);
  files->prefetch(names::kDictFile);
  // The layer's build, step by step (one a frame in the game), three times over; each step's
  // median.
  std::vector<std::vector<double>> steps;
  tivlo::effects::BestWord best;
  for (int run = 0; run < 3; ++run) {
    best = tivlo::effects::BestWord{};
    for (std::size_t i = 0;; ++i) {
      const auto t0 = Clock::now();
      const bool done = best.step(*files, names::kDictFile);
      if (steps.size() <= i) steps.emplace_back();
      steps[i].push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
      if (done) break;
    }
  }
  double total = 0, slowest = 0;
  std::printf("build steps (ms):");
  for (auto& v : steps) {
    std::sort(v.begin(), v.end());
    const double m = v[v.size() / 2];
    total += m;
    slowest = std::max(slowest, m);
    std::printf(" %.1f", m);
  }
  std::printf("\nbuild: %zu steps, %.1f ms in all, the slowest %.1f ms\n", steps.size(), total,
              slowest);
  const std::vector<std::string> deals = {"DOTACFOHIEDANUCE", "TIZEPBEHOIPUBOGA",
                                          "RIFOPYUSUACEMOJE", "YUMUFCAFEILALIGO",
                                          "ZADASSIROOHULILU", "JORAMHUBUOFAVEVI"};
  std::size_t d = 0;
  std::string last;
  const double searchMs = medianMs(301, [&] { last = best.best(deals[d++ % deals.size()]); });
  std::printf("best of a deal: %.3f ms (median of 301 deals; the last: %s)\n", searchMs,
              last.c_str());
  return 0;
}
