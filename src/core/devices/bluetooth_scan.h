#pragma once
// One scan of the paired Bluetooth devices: the battery map from the device nodes' battery
// property, the Low Energy devices (with a GATT battery read for connected ones), the classic
// devices, and the merge of the two lists.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/devices/bluetooth_os.h"
#include "core/devices/device.h"

namespace quorrel {

// Address -> level (0..100); the first level found for an address stays.
using BatteryMap = std::unordered_map<std::uint64_t, std::uint8_t>;

// The readings of one scan, or nothing when the scan as a whole failed.
std::optional<std::vector<DeviceReading>> scan_bluetooth(BluetoothOs& os);

// The address that ends a device instance ID: the piece nearest the end, cut at backslashes,
// ampersands and underscores, that is exactly 12 hexadecimal digits.
std::optional<std::uint64_t> instance_id_address(std::u16string_view instance_id);

// The battery levels of the "BTHENUM" then the "BTHLE" device nodes.
BatteryMap read_battery_map(BluetoothOs& os);

// Twelve lower-case hexadecimal digits (more only for a value beyond 48 bits).
std::string address_text(std::uint64_t address);

// Puts the classic readings into the Low Energy list: a classic reading takes the place of the
// Low Energy reading of the same id unless that one has a level, and is appended when there is
// none.
void merge_classic_readings(std::vector<DeviceReading>& readings,
                            std::vector<DeviceReading> classic);

}  // namespace quorrel
