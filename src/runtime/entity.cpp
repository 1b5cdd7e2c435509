/*
 * Typed reads of a field's variant, which fall back to a neutral value on a type mismatch, and a
 * linear lookup of fields by name.
 */
#include "runtime/entity.h"

namespace tivlo {

double FieldValue::number() const {
  const double* v = std::get_if<double>(&value_);
  return v ? *v : 0;
}

const std::string& FieldValue::text() const {
  // Static because the caller receives a reference that must outlive this call.
  static const std::string kNone;
  const std::string* v = std::get_if<std::string>(&value_);
  return v ? *v : kNone;
}

const std::vector<std::string>& FieldValue::list() const {
  static const std::vector<std::string> kNone;
  const auto* v = std::get_if<std::vector<std::string>>(&value_);
  return v ? *v : kNone;
}

const FieldValue* Fields::find(const std::string& name) const {
  for (const auto& [k, v] : items_)
    if (k == name) return &v;
  return nullptr;
}

}  // namespace tivlo
