#include "state/names.h"

#include "runtime/base64.h"
#include "runtime/whole_number.h"
#include "state/chapters.h"

namespace tivlo::names {

std::string encodeCount(long long count) {
  if (count < 0) count = 0;
  return base64Encode(std::to_string(count));
}

int decodeCount(std::string_view stored) {
  auto text = base64Decode(stored);
  // Digits only (no sign): anything else reads 0, and digits past the largest count read it.
  if (!text || text->empty() || text->find_first_not_of("0123456789") != std::string::npos)
    return 0;
  return parseWhole<int>(*text, 0, kCountMax).value_or(kCountMax);
}

std::string chapterTitle(int chap) {
  const ChapterRow* row = chapterRow(chap);
  return row ? row->title : std::string();
}

}  // namespace tivlo::names
