// The Battery Service's values from any bytes: no parser reads past the value, and whatever a
// parser accepts it accepts again with bytes added after it, unchanged (the fields a value's
// flags announce come first and trailing bytes never count).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/devices/battery_gatt.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quorrel;
  // A copy of exactly `size` bytes, so that AddressSanitizer sees any read beyond it.
  const std::vector<std::uint8_t> bytes(data, data + size);
  const GattBytes value(bytes.data(), bytes.size());
  std::vector<std::uint8_t> longer = bytes;
  longer.push_back(0xA5);
  const GattBytes more(longer.data(), longer.size());

  const auto format = parse_presentation_format(value);
  const auto status = parse_level_status(value);
  const auto critical = parse_critical_status(value);
  const auto time = parse_time_status(value);
  const auto power = parse_power_state(value);
  if (format && parse_presentation_format(more) != format) std::abort();
  if (status && parse_level_status(more) != status) std::abort();
  if (critical && parse_critical_status(more) != critical) std::abort();
  if (time && parse_time_status(more) != time) std::abort();
  if (power && parse_power_state(more) != power) std::abort();

  BatteryServiceRead read;
  if (size > 0) read.level = bytes[0];
  read.format = format;
  read.level_status = status;
  read.critical_status = critical;
  read.time_status = time;
  read.power_state = power;
  const Battery battery = battery_from_service(read);
  if (battery.state.has_level() && battery.state.level > 100) std::abort();
  if (battery.role == BatteryRole::ordinal && battery.ordinal == 0) std::abort();
  return 0;
}
