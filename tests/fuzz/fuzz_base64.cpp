// The Base64 decoder and the bonus counts built on it, fed any text.
//
// Besides not crashing: a text the decoder accepts is the one and only encoding of what it
// decodes to, any bytes survive encoding and decoding, and a stored count never reads back
// negative nor past its bound, and reads back as written (up to that bound).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "runtime/base64.h"
#include "state/names.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  if (auto decoded = tivlo::base64Decode(text)) {
    if (tivlo::base64Encode(*decoded) != text) std::abort();
  }
  const std::string encoded = tivlo::base64Encode(text);
  const auto back = tivlo::base64Decode(encoded);
  if (!back || *back != text) std::abort();

  const int count = tivlo::names::decodeCount(text);
  if (count < 0 || count > tivlo::names::kCountMax) std::abort();
  // The input read as a count, when it is one, round-trips through the stored form.
  long long n = 0;
  bool digits = !text.empty() && text.size() <= 9;
  for (char c : text) {
    if (c < '0' || c > '9') digits = false;
    n = digits ? n * 10 + (c - '0') : 0;
  }
  // Counts past the bound read back as the bound.
  const long long held = n > tivlo::names::kCountMax ? tivlo::names::kCountMax : n;
  if (digits && tivlo::names::decodeCount(tivlo::names::encodeCount(n)) != held) std::abort();
  return 0;
}
