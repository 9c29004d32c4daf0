#pragma once
// Simulated devices for development and demonstration, described in JSON either inline or in a
// file, and read afresh at every scan so that an edited file shows at the next poll.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/devices/device.h"

namespace quorrel {

// The readings a description text gives, or nothing when it is invalid in any way.
// Leading byte-order marks are skipped.
std::optional<std::vector<DeviceReading>> parse_fake_devices(std::string_view description);

class FakeSource final : public DeviceSource {
 public:
  // The raw value of BT_FAKE_DEVICES: inline JSON when it starts with "[" after trimming,
  // otherwise the path of a file holding it.
  explicit FakeSource(std::string value) : value_(std::move(value)) {}

  std::optional<std::vector<DeviceReading>> scan() override;

 private:
  std::string value_;
};

}  // namespace quorrel
