// The game's values as JSON, through nlohmann's library: numbers as the save files write them
// (whole numbers as plain integers, others in the shortest form that reads back exactly),
// texts as UTF-8 whatever bytes they hold.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "runtime/entity.h"

namespace tivlo {

// Keys keep the order they were given in.
using Json = nlohmann::ordered_json;

// A number: whole values as integers, the others as doubles, non-finite ones as null.
Json jsonNumber(double v);
Json toJson(const FieldValue& v);
// One line of JSON. Bytes that are not UTF-8 (a Latin-1 byte in a hand-edited save file) come
// out as U+FFFD, so the text is always valid.
std::string jsonText(const Json& j);

}  // namespace tivlo
