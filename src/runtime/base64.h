// Standard Base64 (RFC 4648 alphabet, "=" padding).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tivlo {

std::string base64Encode(std::string_view bytes);
// nullopt for text that is not well-formed Base64 (bad character, bad length or padding).
std::optional<std::string> base64Decode(std::string_view text);

}  // namespace tivlo
