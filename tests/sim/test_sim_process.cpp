// tivlo-sim as a process: how it meets the limits its system sets.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace tivlo {
namespace {

namespace fs = std::filesystem;

// Under a file-size limit of zero every save fails as on a full disk: the game must play on
// (the signal the limit raises would kill it at its first save, leaving an empty temporary
// file), keep nothing half-written and end its script normally.
TEST(SimProcess, SavesUnderAZeroFileSizeLimitFailCleanly) {
  char dir[] = "/tmp/tivlo-fsize-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const fs::path root = dir;
  {
    std::ofstream script(root / "play.txt");
    script << "screen roomcombat\nframes 3\ntap casevid1\nframes 3\nexpect-screen roomcombat\n"
              "dump\n";
  }
  const std::string cmd = "ulimit -f 0; exec " + std::string(TIVLO_SIM_EXE) + " --save " +
                          (root / "save").string() + " " + (root / "play.txt").string() + " 2>&1";
  FILE* p = popen(("sh -c '" + cmd + "'").c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buf[4096];
  while (std::fgets(buf, sizeof buf, p)) out += buf;
  const int status = pclose(p);
  ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0) << out.substr(0, 2000);
  // The bonus counts held for the run all the same: the dump shows the fresh install's 2 and 2.
  EXPECT_NE(out.find("\"boost\":2"), std::string::npos) << out.substr(0, 2000);
  EXPECT_NE(out.find("\"melange\":2"), std::string::npos) << out.substr(0, 2000);
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(root / "save", ec))
    ADD_FAILURE() << "left in the save area: " << e.path().filename();
  fs::remove_all(root);
}

}  // namespace
}  // namespace tivlo
