#include "state/names.h"

#include "runtime/base64.h"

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
  if (chap < 1 || chap > 10) return {};
  return std::string("Chapitre ") + (chap < 10 ? "0" : "") + std::to_string(chap);
}

}  // namespace tivlo::names
