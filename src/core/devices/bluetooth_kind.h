#pragma once
// The device kind of a Bluetooth device, from what the radio advertises about it.

#include <cstdint>

#include "core/devices/device.h"

namespace quorrel {

// From the 16-bit GAP appearance of a Low Energy device.
DeviceKind kind_from_appearance(std::uint16_t appearance);

// From the 32-bit class of device of a classic device.
DeviceKind kind_from_class_of_device(std::uint32_t class_of_device);

}  // namespace quorrel
