#pragma once
// How the program's files write a device's kind.

#include <optional>
#include <string>

#include "core/base/json_read.h"
#include "core/devices/device.h"

namespace quorrel {

// One of the five kind names, or the object form whose only key is a name and whose value is null.
std::optional<DeviceKind> json_kind(const JsonDocument& document, const Json& value,
                                    const std::string& pointer);

}  // namespace quorrel
