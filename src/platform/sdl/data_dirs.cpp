/*
 * Finds the data folder by testing each candidate for the dictionary file, build tree first, so a
 * built copy prefers its own assets to installed ones.
 */
#include "platform/sdl/data_dirs.h"

#include <system_error>

#include "state/names.h"

namespace tivlo::desktop {

namespace fs = std::filesystem;

std::vector<fs::path> dataDirCandidates(const fs::path& exe) {
  std::vector<fs::path> out;
  // A relative or unknown executable path would resolve against the current directory.
  if (exe.is_absolute()) {
    const fs::path dir = exe.parent_path();
    out.push_back((dir / TIVLO_BUILD_ASSETS_REL).lexically_normal());
    out.push_back((dir / TIVLO_INSTALL_DATA_REL).lexically_normal());
  }
  out.push_back(fs::path(TIVLO_INSTALL_DATA_DIR));
  return out;
}

fs::path findDataDir(const fs::path& exe) {
  std::error_code ec;
  for (const fs::path& d : dataDirCandidates(exe))
    if (fs::is_regular_file(d / names::kDictFile, ec)) return d;
  return {};
}

fs::path executablePath() {
  std::error_code ec;
  fs::path p = fs::read_symlink("/proc/self/exe", ec);
  // On failure the empty path is not absolute, so dataDirCandidates() offers only the configured
  // install folder.
  return ec ? fs::path() : p;
}

}  // namespace tivlo::desktop
