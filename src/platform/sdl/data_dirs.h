// Where the game's own data lies: never the current directory, always found from the
// executable's location (the build tree, or an install under PREFIX/bin and PREFIX/share).
#pragma once

#include <filesystem>
#include <vector>

namespace tivlo::desktop {

// The folders to try, in order, for an executable at `exe`: the build tree's assembled assets,
// then the install's data folder beside the executable's prefix, then the configured install
// prefix's data folder.
std::vector<std::filesystem::path> dataDirCandidates(const std::filesystem::path& exe);

// The first candidate holding the dictionary; empty when none does.
std::filesystem::path findDataDir(const std::filesystem::path& exe);

// This process's executable.
std::filesystem::path executablePath();

}  // namespace tivlo::desktop
