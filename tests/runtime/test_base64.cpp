// Base64 as the bonus counts are stored: the RFC 4648 vectors both ways, and malformed texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/base64.h"

namespace tivlo {
namespace {

// Checks the encoder and decoder against fixed pairs, then against each other over many lengths,
// and last feeds the decoder texts it must reject.
TEST(Base64, Rfc4648VectorsBothWays) {
  const std::vector<std::pair<std::string, std::string>> vectors = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      // The bonus counts as the game stores them.
      {"0", "MA=="},
      {"2", "Mg=="},
      {"6", "Ng=="},
      {"10", "MTA="},
      {std::string("\0\xff\xfe", 3), "AP/+"},
  };
  for (const auto& [plain, encoded] : vectors) {
    EXPECT_EQ(base64Encode(plain), encoded);
    EXPECT_EQ(base64Decode(encoded), plain) << encoded;
  }
}

TEST(Base64, EveryByteStringRoundTrips) {
  std::string all;
  for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
  // The step is 1 up to length 8, then grows (8 to 10, 16 to 19), so short inputs meet each
  // padding case.
  for (std::size_t len = 0; len <= all.size(); len += 1 + len / 8) {
    // Takes the last len bytes, so high byte values come first; length 0 starts at 256, the
    // string's end, which substr allows.
    const std::string s = all.substr(256 - len);
    const std::string e = base64Encode(s);
    EXPECT_EQ(e.size() % 4, 0u);
    EXPECT_EQ(base64Decode(e), s);
  }
}

TEST(Base64, MalformedTextIsRefused) {
  // Right length and alphabet are not enough: in "Zh==" the h is 33, binary 100001, whose low four
  // bits belong to no byte and must be zero.
  const std::vector<std::string> bad = {
      "Zg",
      "Zg=",
      "Zm9",
      "Z",
      "Z===",
      "====",
      "=",
      "Zm9v=",
      "Zm9v====",
      "Zg==Zg==",
      "Z=g=",
      "=Zg=",
      "Zm=v",
      "Zm9v\n",
      "Zm 9v",
      " Zm9v",
      "Zm-v",
      "Zm_v",
      std::string("Zm9v\0\0\0\0", 8),
      "Zm9\xc3\xa9",
      "Zh==",
      "Zm9=",  // stray bits after the last byte
      "2",
      "fa!s",
      "Zm9v\r\n",
  };
  // Refusal is nullopt, distinct from the empty string that empty text decodes to.
  for (const std::string& s : bad) EXPECT_EQ(base64Decode(s), std::nullopt) << '"' << s << '"';
}

}  // namespace
}  // namespace tivlo
