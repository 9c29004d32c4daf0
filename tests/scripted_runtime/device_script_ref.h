#pragma once
// One device of the scenario in force, kept alive with it by the objects made for the device.

#include <memory>
#include <string>

#include "scenario.h"

namespace quorrel::scripted {

struct DeviceRef {
  std::shared_ptr<const Scenario> scenario;
  const DeviceScript* device = nullptr;

  const DeviceScript& operator*() const { return *device; }
  const DeviceScript* operator->() const { return device; }
};

// "<kind> <the address as twelve hexadecimal digits>", for the call log.
std::string device_label(const char* kind, const DeviceScript& device);

}  // namespace quorrel::scripted
