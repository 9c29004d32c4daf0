#pragma once
// The Battery Service characteristics beyond Battery Level, which GattCharacteristicUuids does
// not name: the Bluetooth SIG's 16-bit numbers on the Bluetooth base UUID
// 0000xxxx-0000-1000-8000-00805f9b34fb.

#include <windows.h>

#include <cstdint>

namespace quorrel::win {

constexpr GUID sig_uuid(std::uint16_t short_id) {
  return {short_id, 0x0000, 0x1000, {0x80, 0x00, 0x00, 0x80, 0x5f, 0x9b, 0x34, 0xfb}};
}

inline constexpr GUID kBatteryLevelUuid = sig_uuid(0x2A19);
inline constexpr GUID kBatteryLevelStatusUuid = sig_uuid(0x2BED);
inline constexpr GUID kBatteryCriticalStatusUuid = sig_uuid(0x2BE9);
inline constexpr GUID kBatteryTimeStatusUuid = sig_uuid(0x2BEE);
inline constexpr GUID kBatteryPowerStateUuid = sig_uuid(0x2A1A);

}  // namespace quorrel::win
