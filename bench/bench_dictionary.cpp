// The word check of a new press: open dicto.ini among the game's data files, read one key,
// close it. The game caches nothing, so this runs on every press, inside the frame.
//
// Side by side, each over the text alone (compiled:0) and over the build's data folder, where
// the compiled image answers for the text (compiled:1):
//   BM_Press/hit, BM_Press/miss    the disk service as the game uses it (prefetched at launch)
//   BM_FirstPress/cold             the first press of a fresh service, no prefetch
//   BM_FirstPress/prefetched       the first press after prefetch at launch
//   BM_Prefetch                    what prefetch costs the launch (its work goes on on a thread)
//   BM_NaiveMapPerOpen             a simple INI library: the whole file into std::map per open
//   BM_Floor                       one probe of an in-memory std::unordered_set of the keys
// Goals for BM_Press: median <= 5 us, slowest press <= 2 ms (also the first after launch).
// The per-press counters p50_us, p99_us and max_us are measured press by press.
//
// Uses assets/dicto.ini when present, else a synthetic dictionary of 300,000 random keys.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#include "runtime/dict_image.h"
#include "runtime/ini_disk.h"
#include "runtime/kvfiles.h"
#include "sim/harness.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Dictionary {
  fs::path dir;
  bool synthetic = false;
  std::vector<std::string> keys;          // "123WORD", file order
  std::vector<std::string> hits, misses;  // words without the prefix
};

// A directory of this run, removed at exit.
struct ScratchDir {
  fs::path path;
  explicit ScratchDir(const std::string& what)
      : path(fs::temp_directory_path() / ("tivlo-bench-" + what + "-" + std::to_string(getpid()))) {
    fs::create_directories(path);
  }
  ~ScratchDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

std::string randomWord(std::mt19937& rng) {
  static const char letters[] = "ABCDEFGHIJLMNOPQRSTUVXYZ";  // never K or W
  std::string w(3 + rng() % 14, 'A');
  for (char& c : w) c = letters[rng() % (sizeof letters - 1)];
  return w;
}

std::vector<std::string> keysOf(const fs::path& file) {
  std::vector<std::string> keys;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("123", 0) != 0) continue;
    keys.push_back(line.substr(0, line.find('=')));
  }
  return keys;
}

const Dictionary& dictionary() {
  static const Dictionary d = [] {
    Dictionary out;
    std::mt19937 rng(2024);
    const fs::path real = fs::path(TIVLO_SOURCE_ASSETS) / "dicto.ini";
    if (fs::exists(real)) {
      out.dir = real.parent_path();
    } else {
      out.synthetic = true;
      static const ScratchDir scratch("dict");
      out.dir = scratch.path;
      std::vector<std::string> words;
      words.reserve(300000);
      for (int i = 0; i < 300000; ++i) words.push_back(randomWord(rng));
      std::sort(words.begin(), words.end());
      words.erase(std::unique(words.begin(), words.end()), words.end());
      const fs::path file = out.dir / "dicto.ini";
      std::ofstream f(file);
      f << "[dicto]\n";
      for (const auto& w : words) f << "123" << w << "=1\n";
      f.close();
      // An installed game's file was written long ago. The service reads a file changed in
      // the last few seconds afresh at every open (its times cannot yet vouch for it), so
      // wait until this one is past that.
      std::this_thread::sleep_for(std::chrono::milliseconds(3500));
    }
    out.keys = keysOf(out.dir / "dicto.ini");
    std::unordered_set<std::string> set(out.keys.begin(), out.keys.end());
    std::vector<std::string> sample = out.keys;
    std::shuffle(sample.begin(), sample.end(), rng);
    for (std::size_t i = 0; i < 4096 && i < sample.size(); ++i)
      out.hits.push_back(sample[i].substr(3));
    while (out.misses.size() < 4096) {
      std::string w = randomWord(rng);
      if (!set.count("123" + w)) out.misses.push_back(w);
    }
    std::fprintf(stderr, "dictionary: %s, %zu keys\n",
                 out.synthetic ? "synthetic" : (out.dir / "dicto.ini").c_str(), out.keys.size());
    return out;
  }();
  return d;
}

// The folder a benchmark reads: the text alone (compiled 0, the source tree's assets), or the
// build's data folder, where the compiled image answers for the text (compiled 1).
fs::path dataDir(std::int64_t compiled) {
  const Dictionary& d = dictionary();
  if (compiled == 1 && !d.synthetic && fs::exists(tivlo::builtAssetsDir() / "dicto.img"))
    return tivlo::builtAssetsDir();
  return d.dir;
}

const fs::path& emptySaveDir() {
  static const ScratchDir dir("save");
  return dir.path;
}

// The game's word check, as the attack pad does it on a new press.
std::string press(tivlo::KeyValueFiles& files, const std::string& word) {
  files.open("dicto.ini", tivlo::Place::Data);
  std::string v = files.readText("dicto", "123" + word, "false");
  files.close();
  return v;
}

double percentile(std::vector<double>& v, double p) {
  if (v.empty()) return 0;
  const std::size_t i =
      std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())));
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(i), v.end());
  return v[i];
}

void reportPresses(benchmark::State& state, std::vector<double>& us) {
  const double mx = us.empty() ? 0 : *std::max_element(us.begin(), us.end());
  state.counters["p50_us"] = percentile(us, 0.50);
  state.counters["p99_us"] = percentile(us, 0.99);
  state.counters["max_us"] = mx;
}

void BM_Press(benchmark::State& state) {
  const Dictionary& d = dictionary();
  const bool hit = state.range(0) == 1;
  const auto& words = hit ? d.hits : d.misses;
  auto files = tivlo::makeDiskKeyValueFiles(emptySaveDir(), dataDir(state.range(1)));
  files->prefetch("dicto.ini", tivlo::Place::Data);  // at launch
  std::vector<double> us;
  us.reserve(1 << 20);
  std::size_t i = 0;
  for (auto _ : state) {
    const std::string& w = words[i++ % words.size()];
    const auto t0 = Clock::now();
    std::string v = press(*files, w);
    const auto t1 = Clock::now();
    benchmark::DoNotOptimize(v);
    if ((v != "false") != hit) {
      state.SkipWithError(("wrong answer for " + w).c_str());
      break;
    }
    if (us.size() < us.capacity())
      us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
  }
  reportPresses(state, us);
}
BENCHMARK(BM_Press)
    ->ArgNames({"hit", "compiled"})
    ->ArgsProduct({{1, 0}, {0, 1}})
    ->Unit(benchmark::kNanosecond);

// The first press of a fresh service: cold (nothing prefetched) or after prefetch at launch.
// The file itself is in the system's page cache, as after any earlier run.
void BM_FirstPress(benchmark::State& state) {
  const Dictionary& d = dictionary();
  const bool prefetched = state.range(0) == 1;
  std::vector<double> us;
  std::size_t i = 0;
  for (auto _ : state) {
    auto files = tivlo::makeDiskKeyValueFiles(emptySaveDir(), dataDir(state.range(1)));
    if (prefetched) files->prefetch("dicto.ini", tivlo::Place::Data);
    const auto t0 = Clock::now();
    std::string v = press(*files, d.hits[i++ % d.hits.size()]);
    const auto t1 = Clock::now();
    benchmark::DoNotOptimize(v);
    const double t = std::chrono::duration<double>(t1 - t0).count();
    state.SetIterationTime(t);
    us.push_back(t * 1e6);
  }
  reportPresses(state, us);
}
BENCHMARK(BM_FirstPress)
    ->ArgNames({"prefetched", "compiled"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->UseManualTime()
    ->Iterations(30)
    ->Unit(benchmark::kMicrosecond);

// What the launch waits for: the prefetch call alone (its work goes on on a thread of its own,
// which the first open waits for: BM_FirstPress/prefetched:1 is a press made at once).
void BM_Prefetch(benchmark::State& state) {
  const fs::path dir = dataDir(state.range(0));
  for (auto _ : state) {
    auto files = tivlo::makeDiskKeyValueFiles(emptySaveDir(), dir);
    const auto t0 = Clock::now();
    files->prefetch("dicto.ini", tivlo::Place::Data);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
    benchmark::DoNotOptimize(files);
  }
}
BENCHMARK(BM_Prefetch)
    ->ArgName("compiled")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

// The parts of a launch over the compiled image: the text's hash (checked against the image's
// record; on this thread alone, or with helpers besides it as the service does), and the
// image's load (its bytes taken, then one pass over its edges).
void BM_TextHash(benchmark::State& state) {
  const std::string path = (dictionary().dir / "dicto.ini").string();
  const auto helpers = static_cast<unsigned>(state.range(0));
  for (auto _ : state) {
    auto seen =
        tivlo::ini::hashSlices(path, tivlo::dict::kHashSlice, tivlo::dict::sliceHash, helpers);
    benchmark::DoNotOptimize(seen);
  }
}
BENCHMARK(BM_TextHash)
    ->ArgName("helpers")
    ->Arg(0)
    ->Arg(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_ImageLoad(benchmark::State& state) {
  const auto file = tivlo::ini::readWhole((dataDir(1) / "dicto.img").string());
  if (!file) {
    state.SkipWithError("no dicto.img in the build's data folder");
    return;
  }
  for (auto _ : state) {
    auto image = tivlo::dict::Image::load(file->text());
    benchmark::DoNotOptimize(image);
  }
}
BENCHMARK(BM_ImageLoad)->Unit(benchmark::kMillisecond);

// One lookup in the loaded image, without the service's open and close around it.
void BM_ImageFind(benchmark::State& state) {
  const Dictionary& d = dictionary();
  const auto file = tivlo::ini::readWhole((dataDir(1) / "dicto.img").string());
  const auto image = file ? tivlo::dict::Image::load(file->text()) : nullptr;
  if (!image) {
    state.SkipWithError("no dicto.img in the build's data folder");
    return;
  }
  const bool hit = state.range(0) == 1;
  std::vector<std::string> keys;
  for (const std::string& w : hit ? d.hits : d.misses) keys.push_back("123" + w);
  std::size_t i = 0;
  for (auto _ : state) {
    auto v = image->find("dicto", keys[i++ % keys.size()]);
    benchmark::DoNotOptimize(v);
  }
}
BENCHMARK(BM_ImageFind)->ArgName("hit")->Arg(1)->Arg(0)->Unit(benchmark::kNanosecond);

// What a simple INI library does: every open reads and parses the whole file into maps.
void BM_NaiveMapPerOpen(benchmark::State& state) {
  const Dictionary& d = dictionary();
  const fs::path file = d.dir / "dicto.ini";
  std::size_t i = 0;
  for (auto _ : state) {
    std::map<std::string, std::map<std::string, std::string>> ini;
    std::ifstream in(file);
    std::string line, section;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty() || line[0] == ';' || line[0] == '#') continue;
      if (line[0] == '[') {
        section = line.substr(1, line.find(']') - 1);
        continue;
      }
      const auto eq = line.find('=');
      if (eq != std::string::npos) ini[section][line.substr(0, eq)] = line.substr(eq + 1);
    }
    const std::string key = "123" + d.hits[i++ % d.hits.size()];
    auto s = ini.find("dicto");
    std::string v = "false";
    if (s != ini.end())
      if (auto k = s->second.find(key); k != s->second.end()) v = k->second;
    benchmark::DoNotOptimize(v);
  }
}
BENCHMARK(BM_NaiveMapPerOpen)->Iterations(5)->Unit(benchmark::kMillisecond);

// The floor: the keys already in memory, one hash probe.
void BM_Floor(benchmark::State& state) {
  const Dictionary& d = dictionary();
  const bool hit = state.range(0) == 1;
  const auto& words = hit ? d.hits : d.misses;
  const std::unordered_set<std::string> set(d.keys.begin(), d.keys.end());
  std::size_t i = 0;
  for (auto _ : state) {
    const bool found = set.count("123" + words[i++ % words.size()]) != 0;
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_Floor)->ArgName("hit")->Arg(1)->Arg(0)->Unit(benchmark::kNanosecond);

// Resident memory the prefetched index adds (the whole game must stay under 100 MB); with the
// compiled image, also the memory it holds.
void BM_IndexMemory(benchmark::State& state) {
  auto rssMiB = [] {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
      if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
      std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
  };
  const fs::path dir = dataDir(state.range(0));
  double added = 0;
  for (auto _ : state) {
    const double before = rssMiB();
    auto files = tivlo::makeDiskKeyValueFiles(emptySaveDir(), dir);
    files->prefetch("dicto.ini", tivlo::Place::Data);
    added = rssMiB() - before;
    benchmark::DoNotOptimize(files);
  }
  state.counters["rss_added_MiB"] = added;
  // What the compiled image holds, counted: the heap may hand it memory freed earlier in the
  // run, which the resident size does not see grow.
  auto files = tivlo::makeDiskKeyValueFiles(emptySaveDir(), dir);
  files->open("dicto.ini", tivlo::Place::Data);
  if (const auto image = files->image())
    state.counters["image_held_MiB"] = static_cast<double>(image->memoryHeld()) / (1 << 20);
  files->close();
}
BENCHMARK(BM_IndexMemory)
    ->ArgName("compiled")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// A deal's save of letre.ini: delete the section, sixteen counts, close (temporary file,
// fsync, rename). For reference: it runs inside the frame of every attack.
void BM_SaveLetterCounts(benchmark::State& state) {
  auto files = tivlo::makeDiskKeyValueFiles(emptySaveDir(), emptySaveDir());
  const char* keys[] = {"a", "e", "i", "o", "u", "b", "c", "d",
                        "l", "m", "n", "r", "s", "t", "p", "v"};
  for (auto _ : state) {
    files->open("letre.ini");
    if (files->sectionExists("letre")) files->deleteSection("letre");
    for (const char* k : keys) files->writeNumber("letre", k, files->readNumber("letre", k, 0) + 1);
    files->close();
  }
}
BENCHMARK(BM_SaveLetterCounts)->Unit(benchmark::kMicrosecond);

}  // namespace
