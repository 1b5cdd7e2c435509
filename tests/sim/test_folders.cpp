// The folders of the tests' harness, read at run time: what the environment names, else the
// build tree holding the program and the source tree it was configured from.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "sim/harness.h"
#include "state/names.h"

namespace tivlo {
namespace {

namespace fs = std::filesystem;

// Sets (or, given nullopt, unsets) a variable for the test's length.
class Variable {
 public:
  Variable(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* was = std::getenv(name)) was_ = was;
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  ~Variable() {
    if (was_)
      setenv(name_, was_->c_str(), 1);
    else
      unsetenv(name_);
  }
  Variable(const Variable&) = delete;
  Variable& operator=(const Variable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> was_;
};

TEST(HarnessFolders, TheEnvironmentNamesThemElseTheBuildTreeIsFound) {
  {
    const Variable data("TIVLO_TEST_DATA", "/somewhere/data");
    const Variable source("TIVLO_SOURCE_DIR", "/somewhere/src");
    const Variable build("TIVLO_BUILD_DIR", "/somewhere/build");
    EXPECT_EQ(testDataDir(), "/somewhere/data");
    EXPECT_EQ(sourceAssetsDir(), "/somewhere/src/assets");
    EXPECT_EQ(builtAssetsDir(), "/somewhere/build/assets");
    // A harness told nothing plays on the tests' data the environment names.
    EXPECT_EQ(Harness(HarnessOptions{.registerGame = false, .inMemory = true}).dataDir(),
              "/somewhere/data");
  }
  const Variable data("TIVLO_TEST_DATA", std::nullopt);
  const Variable source("TIVLO_SOURCE_DIR", std::nullopt);
  const Variable build("TIVLO_BUILD_DIR", std::nullopt);
  EXPECT_TRUE(fs::is_regular_file(testDataDir() / names::kDictFile)) << testDataDir();
  EXPECT_TRUE(fs::is_regular_file(sourceAssetsDir() / names::kDictFile)) << sourceAssetsDir();
  EXPECT_TRUE(fs::is_regular_file(builtAssetsDir() / names::kDictFile)) << builtAssetsDir();
  EXPECT_EQ(testDataDir().parent_path().parent_path(), sourceAssetsDir().parent_path());
  Harness h;
  EXPECT_EQ(h.dataDir(), testDataDir());
}

}  // namespace
}  // namespace tivlo
