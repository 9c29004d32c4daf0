/*
 * Plays the operating system's Bluetooth and device-node calls from a BluetoothScript that a test
 * fills in. An unset optional in the script makes the matching call fail, so each step of a scan
 * can be failed by itself. What ScriptedBluetoothOs hands out are positions: an id such as dev1
 * leads back to an entry of the le or classic list, and a node number to an entry in the list of
 * nodes located so far. Opened devices refer to the script and write to the same call log, so they
 * must not outlive the object that opened them.
 */
#pragma once
// A BluetoothOs that answers from a script and logs every call, for the scan's tests.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/devices/bluetooth_os.h"
#include "core/text/text.h"

namespace quorrel::testing {

// One paired Low Energy device. By default it opens, reads fine and has no battery service.
struct ScriptedLe {
  bool opens = true;
  std::optional<std::uint64_t> address;
  std::optional<std::int32_t> status;
  std::optional<std::u16string> name;
  std::optional<std::uint16_t> appearance;
  // A lookup that succeeds and finds nothing, which is different from an unset one, where the
  // lookup itself fails.
  std::optional<GattLookup> services = GattLookup{kGattSuccess, 0};
  std::optional<GattLookup> characteristics;
  std::optional<GattValue> value;
  // Kept apart from value because the two are read by separate calls, so a script can pair any
  // length with any byte, or fail just one of them.
  std::optional<std::uint8_t> first_byte;
  // The first service's other values, and the services after it (nothing: unreadable).
  BatteryServiceValues first_values;
  std::vector<std::optional<BatteryServiceValues>> more_services;

  // Further Battery Services after the first, which `gatt` gives.
  ScriptedLe with_services(BatteryServiceValues first,
                           std::vector<std::optional<BatteryServiceValues>> more) const {
    // Changes a copy, so one base device can serve several variants.
    ScriptedLe copy = *this;
    copy.first_values = std::move(first);
    copy.more_services = std::move(more);
    // The first service counts too: two further ones give 3. A failed lookup stays failed. Call
    // this after gatt, which sets the count back to 1.
    if (copy.services) copy.services->count = 1 + static_cast<std::uint32_t>(copy.more_services.size());
    return copy;
  }

  // A Battery Level value of `length` bytes starting with `byte`.
  ScriptedLe gatt(std::uint8_t byte, std::uint32_t length = 1) const {
    // The length is only what the value claims: the first byte stays set even for a length of 0,
    // so a test can see whether the scan checks the length before using the byte.
    ScriptedLe copy = *this;
    copy.services = GattLookup{kGattSuccess, 1};
    copy.characteristics = GattLookup{kGattSuccess, 1};
    copy.value = GattValue{kGattSuccess, length};
    copy.first_byte = byte;
    return copy;
  }
};

// The result has no battery service yet; gatt adds one.
inline ScriptedLe le(std::uint64_t address, bool connected, std::u16string name = u"Le",
                     std::uint16_t appearance = 0) {
  ScriptedLe device;
  device.address = address;
  device.status = connected ? kConnectionConnected : 0;
  device.name = std::move(name);
  device.appearance = appearance;
  return device;
}

struct ScriptedClassic {
  bool opens = true;
  std::optional<std::uint64_t> address;
  std::optional<std::int32_t> status;
  std::optional<std::u16string> name;
  std::optional<std::uint32_t> class_of_device;
};

inline ScriptedClassic classic(std::uint64_t address, bool connected,
                               std::u16string name = u"Classic",
                               std::uint32_t class_of_device = 0) {
  // Filled by position, so this line depends on the order of the fields in ScriptedClassic.
  return {true, address, connected ? kConnectionConnected : 0, std::move(name), class_of_device};
}

// The device nodes of one enumerator.
struct ScriptedEnumerator {
  // Independent of the list, so a script can announce a size that no longer fits, as when devices
  // appear between the two calls.
  std::optional<std::uint32_t> size;  // what the size call says
  std::u16string list;                // what the list call writes when it fits
};

// A list of instance IDs as the configuration manager writes it: each ended by a NUL, then an
// empty string.
inline ScriptedEnumerator id_list(const std::vector<std::u16string>& ids) {
  // For the ids A and BC the list is A, NUL, B, C, NUL, NUL and the size 6, counted in UTF-16
  // units with every NUL included. No ids at all still give one NUL and size 1.
  ScriptedEnumerator e;
  for (const auto& id : ids) e.list += id + u'\0';
  e.list += u'\0';
  e.size = static_cast<std::uint32_t>(e.list.size());
  return e;
}

struct BluetoothScript {
  std::map<std::u16string, ScriptedEnumerator> enumerators;
  // An id missing here cannot be located. An id with an unset property is located, but reading its
  // battery fails.
  std::map<std::u16string, std::optional<DevNodeProperty>> nodes;  // located IDs
  std::map<std::u16string, DeviceIds> device_ids;                  // of located IDs
  // Unset makes listing the paired devices fail; the empty default means that none are paired.
  std::optional<std::vector<ScriptedLe>> le = std::vector<ScriptedLe>{};
  std::optional<std::vector<ScriptedClassic>> classic = std::vector<ScriptedClassic>{};

  // A located node whose battery property is one byte of the given type and size.
  BluetoothScript& node(std::u16string id, std::uint8_t level,
                        std::uint32_t type = kDevPropTypeByte, std::uint32_t size = 1) {
    // A type or size other than the defaults describes a property that is not a plain one-byte
    // level. Adding the same id again replaces the earlier node.
    DevNodeProperty property;
    property.type = type;
    property.size = size;
    property.bytes[0] = level;
    nodes[std::move(id)] = property;
    return *this;
  }
};

class ScriptedBluetoothOs final : public BluetoothOs {
 public:
  explicit ScriptedBluetoothOs(BluetoothScript script) : script_(std::move(script)) {}

  // In the order made, including the calls on opened devices, so a test can check which calls were
  // made and which were skipped.
  std::vector<std::string> calls;

  std::optional<std::uint32_t> device_id_list_size(const char16_t* enumerator) override {
    calls.push_back("list_size " + utf16_to_utf8(enumerator));
    const auto it = script_.enumerators.find(enumerator);
    return it == script_.enumerators.end() ? std::nullopt : it->second.size;
  }

  std::optional<std::u16string> device_id_list(const char16_t* enumerator,
                                               std::uint32_t length) override {
    calls.push_back("list " + utf16_to_utf8(enumerator));
    const auto it = script_.enumerators.find(enumerator);
    // A list longer than the caller's buffer fails as a whole; it is not cut short.
    if (it == script_.enumerators.end() || it->second.list.size() > length) return std::nullopt;
    std::u16string buffer = it->second.list;
    // A larger buffer is filled up with NULs, so the reader has to stop at the empty string and
    // not at the end of the buffer.
    buffer.resize(length);
    return buffer;
  }

  std::optional<std::uint32_t> locate_dev_node(const char16_t* instance_id) override {
    calls.push_back("locate " + utf16_to_utf8(instance_id));
    const auto it = script_.nodes.find(instance_id);
    if (it == script_.nodes.end()) return std::nullopt;
    located_.push_back(&it->second);
    located_ids_.push_back(it->first);
    // Numbers run from 0 in the order of locating. Locating the same id twice gives two numbers
    // for the same node.
    return static_cast<std::uint32_t>(located_.size() - 1);
  }

  std::optional<DeviceIds> device_ids(std::uint32_t dev_inst) override {
    calls.push_back("ids");
    if (dev_inst >= located_ids_.size()) return std::nullopt;
    const auto it = script_.device_ids.find(located_ids_[dev_inst]);
    if (it == script_.device_ids.end()) return std::nullopt;
    return it->second;
  }

  std::optional<DevNodeProperty> battery_property(std::uint32_t dev_inst) override {
    calls.push_back("property");
    // Unset both for a number that was never given out and for a node scripted without a property.
    return dev_inst < located_.size() ? *located_[dev_inst] : std::nullopt;
  }

  std::optional<std::vector<std::u16string>> paired_device_ids(BluetoothRadio radio) override {
    const bool low_energy = radio == BluetoothRadio::low_energy;
    calls.push_back(low_energy ? "ids le" : "ids classic");
    // One more than the number of devices, so that 0 is free to mean a failed listing. Two devices
    // give 3 and the ids dev0 and dev1; an empty list gives 1 and no ids.
    const std::size_t count = low_energy ? (script_.le ? script_.le->size() + 1 : 0)
                                         : (script_.classic ? script_.classic->size() + 1 : 0);
    if (count == 0) return std::nullopt;
    std::vector<std::u16string> ids;
    for (std::size_t i = 0; i + 1 < count; ++i) ids.push_back(id_of(i));
    return ids;
  }

  // Expects an id that paired_device_ids gave out for the low energy radio, since the number in it
  // is used directly as an index.
  std::unique_ptr<LeDeviceOs> open_le_device(std::u16string_view id) override {
    calls.push_back("open le " + utf16_to_utf8(id));
    const ScriptedLe& device = (*script_.le)[index_of(id)];
    return device.opens ? std::make_unique<Le>(device, calls) : nullptr;
  }

  std::unique_ptr<ClassicDeviceOs> open_classic_device(std::u16string_view id) override {
    calls.push_back("open classic " + utf16_to_utf8(id));
    const ScriptedClassic& device = (*script_.classic)[index_of(id)];
    return device.opens ? std::make_unique<Classic>(device, calls) : nullptr;
  }

 private:
  class Le final : public LeDeviceOs {
   public:
    Le(const ScriptedLe& d, std::vector<std::string>& calls) : d_(d), calls_(calls) {}
    std::optional<std::uint64_t> bluetooth_address() override { return log("address", d_.address); }
    std::optional<std::int32_t> connection_status() override { return log("status", d_.status); }
    std::optional<std::u16string> name() override { return log("name", d_.name); }
    std::optional<std::uint16_t> appearance() override { return log("appearance", d_.appearance); }
    std::optional<GattLookup> find_battery_services() override {
      return log("services", d_.services);
    }
    std::optional<GattLookup> find_battery_level_characteristics() override {
      return log("characteristics", d_.characteristics);
    }
    std::optional<GattValue> read_battery_level_value() override { return log("value", d_.value); }
    std::optional<std::uint8_t> read_first_value_byte() override {
      return log("byte", d_.first_byte);
    }
    // Has no result, so the log entry is the only trace of whether and when the service was
    // closed.
    void close_battery_service() override { calls_.push_back("close"); }
    BatteryServiceValues read_first_service_values() override {
      return log("first values", d_.first_values);
    }
    std::optional<BatteryServiceValues> read_battery_service(std::uint32_t index) override {
      calls_.push_back("service " + std::to_string(index));
      // Index 0 is the first service, so index 1 reads more_services[0]. For index 0 the unsigned
      // subtraction wraps to a huge number and the result is unset.
      return index - 1 < d_.more_services.size() ? d_.more_services[index - 1] : std::nullopt;
    }

   private:
    template <class T>
    T log(const char* call, const T& result) {
      // Logged whether or not the result is set, so failed calls show up too. The entry does not
      // name the device; the open entry before it does.
      calls_.push_back(call);
      return result;
    }
    const ScriptedLe& d_;
    std::vector<std::string>& calls_;
  };

  class Classic final : public ClassicDeviceOs {
   public:
    Classic(const ScriptedClassic& d, std::vector<std::string>& calls) : d_(d), calls_(calls) {}
    std::optional<std::uint64_t> bluetooth_address() override { return log("address", d_.address); }
    std::optional<std::int32_t> connection_status() override { return log("status", d_.status); }
    std::optional<std::u16string> name() override { return log("name", d_.name); }
    std::optional<std::uint32_t> class_of_device() override {
      return log("class", d_.class_of_device);
    }

   private:
    template <class T>
    T log(const char* call, const T& result) {
      calls_.push_back(call);
      return result;
    }
    const ScriptedClassic& d_;
    std::vector<std::string>& calls_;
  };

  // Both radios use the same ids, so dev0 can be two different devices; which list it means
  // depends on the open call.
  static std::u16string id_of(std::size_t index) {
    return u"dev" + utf8_to_utf16(std::to_string(index));
  }
  static std::size_t index_of(std::u16string_view id) {
    // Skips the three letters of "dev", so dev12 gives 12.
    return std::stoul(utf16_to_utf8(id.substr(3)));
  }

  BluetoothScript script_;
  // Points into script_.nodes, whose entries stay in place because the script is not changed after
  // construction. Grows in step with located_ids_, so one number serves both.
  std::vector<const std::optional<DevNodeProperty>*> located_;
  std::vector<std::u16string> located_ids_;
};

}  // namespace quorrel::testing
