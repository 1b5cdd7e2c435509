// The font table of the game's data (fonts/fonts.tsv): each font name the game draws with, its
// file in the fonts folder, its size and its outline width, both in design units.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace tivlo::desktop {

struct FontSpec {
  std::string file;
  double size = 0;
  double outline = 0;
};

// Tab-separated rows of name, file, size, outline, after one header row; blank lines and lines
// starting with '#' are skipped, and so is a row whose size is not a positive number or whose
// file is not a bare file name.
std::map<std::string, FontSpec, std::less<>> parseFontTable(std::string_view text);

}  // namespace tivlo::desktop
