#include "state/names.h"

#include "runtime/base64.h"
#include "state/chapters.h"

namespace tivlo::names {

std::string encodeCount(long long count) {
  if (count < 0) count = 0;
  return base64Encode(std::to_string(count));
}

int decodeCount(std::string_view stored) {
  auto text = base64Decode(stored);
  if (!text || text->empty()) return 0;
  long long v = 0;
  for (char c : *text) {
    if (c < '0' || c > '9') return 0;
    v = v * 10 + (c - '0');
    if (v > kCountMax) v = kCountMax;  // keeps reading: a later non-digit still reads 0
  }
  return static_cast<int>(v);
}

std::string chapterTitle(int chap) {
  const ChapterRow* row = chapterRow(chap);
  return row ? row->title : std::string();
}

}  // namespace tivlo::names
