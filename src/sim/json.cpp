#include "sim/json.h"

#include <cmath>
#include <cstdint>

namespace tivlo {

Json jsonNumber(double v) {
  if (!std::isfinite(v)) return nullptr;
  // The same bound as the save files' numbers (runtime/ini.h).
  if (v == std::trunc(v) && std::fabs(v) < 9.0e18) return static_cast<std::int64_t>(v);
  return v;
}

Json toJson(const FieldValue& v) {
  if (v.isNumber()) return jsonNumber(v.number());
  if (v.isList()) return Json(v.list());
  return Json(v.text());
}

std::string jsonText(const Json& j) {
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace tivlo
