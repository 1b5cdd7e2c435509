// Where the tests, the simulator and the tools find the game's data and the tests' own: the
// folders the environment names (CTest gives them to every test), else those of the build
// tree the program was built in, found from the program's own place. Never used by the shipped
// game, which always says where its data is.
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

#include "sim/harness.h"

namespace tivlo {

namespace fs = std::filesystem;

namespace {

// The value of the variable `name`, or an empty path when it is unset or empty.
fs::path fromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? fs::path(value) : fs::path();
}

struct BuildTree {
  fs::path build, source;
};

// The build tree holding the running program (the first folder above it with a CMakeCache.txt)
// and the source tree it was configured from.
BuildTree findBuildTree() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
    std::ifstream cache(dir / "CMakeCache.txt");
    if (cache) {
      const std::string key = "CMAKE_HOME_DIRECTORY:INTERNAL=";
      for (std::string line; std::getline(cache, line);)
        if (line.rfind(key, 0) == 0) return {dir, line.substr(key.size())};
      return {dir, {}};
    }
    if (dir == dir.root_path()) break;
  }
  return {};
}

const BuildTree& buildTree() {
  static const BuildTree tree = findBuildTree();
  return tree;
}

// The folder the variable names, else the fallback found from the build tree.
fs::path folder(const char* variable, const fs::path& fallback) {
  fs::path dir = fromEnvironment(variable);
  if (dir.empty()) dir = fallback;
  if (dir.empty())
    throw std::runtime_error(std::string("no build tree holds this program: set ") + variable);
  return dir;
}

fs::path sourceDir() { return folder("TIVLO_SOURCE_DIR", buildTree().source); }

}  // namespace

fs::path sourceAssetsDir() { return sourceDir() / "assets"; }

fs::path testDataDir() {
  const fs::path dir = fromEnvironment("TIVLO_TEST_DATA");
  return dir.empty() ? sourceDir() / "tests" / "data" : dir;
}

fs::path builtAssetsDir() { return folder("TIVLO_BUILD_DIR", buildTree().build) / "assets"; }

}  // namespace tivlo
