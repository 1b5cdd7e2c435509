// Where the build tree keeps the game's data and the tests' own: linked into the tests, the
// simulator and the tools, never into the shipped game.
#include "sim/harness.h"

namespace tivlo {

std::filesystem::path sourceAssetsDir() { return TIVLO_SOURCE_ASSETS; }
std::filesystem::path builtAssetsDir() { return TIVLO_BUILT_ASSETS; }
std::filesystem::path testDataDir() { return TIVLO_TEST_DATA; }

}  // namespace tivlo
