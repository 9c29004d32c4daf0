/*
 * Reads a device kind given either as a name or as an object with that name as its single,
 * unrepeated key and null as its value.
 */
#include "core/devices/device_json.h"

namespace quorrel {

std::optional<DeviceKind> json_kind(const JsonDocument& document, const Json& value,
                                    const std::string& pointer) {
  if (value.is_string()) return parse_kind_name(value.get_ref<const std::string&>());
  if (value.is_object() && value.size() == 1 && value.begin().value().is_null() &&
      !document.has_repeated_keys(pointer)) {
    return parse_kind_name(value.begin().key());
  }
  return std::nullopt;
}

}  // namespace quorrel
