// The cost of a scan's own logic over an operating system that answers at once: 50 paired
// devices (25 Low Energy, half of them connected with a GATT level; 25 classic, 5 of them the
// classic side of a Low Energy device) and a battery property on every device node.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/devices/bluetooth_scan.h"
#include "core/text/text.h"

namespace quorrel {
namespace {

// One simulated paired device, which the fake below hands by reference to the object opened for
// it.
struct Record {
  std::uint64_t address;
  bool connected;
  std::u16string name;
};

// Answers each query with a constant or a field of its record, so the scan never waits on a radio.
// It keeps only a reference, so the InstantOs that owns the record must outlive it.
class Le final : public LeDeviceOs {
 public:
  explicit Le(const Record& r) : r_(r) {}
  std::optional<std::uint64_t> bluetooth_address() override { return r_.address; }
  std::optional<std::int32_t> connection_status() override { return r_.connected ? 1 : 0; }
  std::optional<std::u16string> name() override { return r_.name; }
  std::optional<std::uint16_t> appearance() override { return 0x3C2; }
  std::optional<GattLookup> find_battery_services() override { return GattLookup{0, 1}; }
  std::optional<GattLookup> find_battery_level_characteristics() override {
    return GattLookup{0, 1};
  }
  std::optional<GattValue> read_battery_level_value() override { return GattValue{0, 1}; }
  std::optional<std::uint8_t> read_first_value_byte() override { return 77; }
  void close_battery_service() override {}

 private:
  const Record& r_;
};

class Classic final : public ClassicDeviceOs {
 public:
  explicit Classic(const Record& r) : r_(r) {}
  std::optional<std::uint64_t> bluetooth_address() override { return r_.address; }
  std::optional<std::int32_t> connection_status() override { return r_.connected ? 1 : 0; }
  std::optional<std::u16string> name() override { return r_.name; }
  std::optional<std::uint32_t> class_of_device() override { return 0x240404; }

 private:
  const Record& r_;
};

// The device address follows directly after this prefix when add_node builds an instance id.
constexpr char16_t kClassicPrefix[] =
    u"BTHENUM\\{0000111e-0000-1000-8000-00805f9b34fb}_LOCALMFG&0002\\7&2b7a8e5&0&";

class InstantOs final : public BluetoothOs {
 public:
  // Fills the records and node lists once. The vectors don't change afterwards, so references to
  // their elements stay valid for the opened devices.
  InstantOs() {
    for (std::uint64_t i = 0; i < 25; ++i) {
      const std::uint64_t address = 0x5C0000000000 + i;
      le_.push_back({address, i % 2 == 0, u"Wireless Mouse " + utf8_to_utf16(std::to_string(i))});
      add_node(bthle_, u"BTHLE\\DEV_", address);
    }
    for (std::uint64_t i = 0; i < 25; ++i) {
      // The first five classic records reuse Low Energy addresses, so le_ has to be filled first.
      // Connection states can differ within such a pair: device 2 is connected only on its Low
      // Energy side, device 3 only on its classic side.
      const std::uint64_t address = i < 5 ? le_[i].address : 0x7A0000000000 + i;
      classic_.push_back({address, i % 3 == 0, u"Headset " + utf8_to_utf16(std::to_string(i))});
      add_node(bthenum_, kClassicPrefix, address);
    }
    // Each id already ends in a null; this second one closes the list, the form in which Windows
    // returns device id lists.
    bthenum_ += u'\0';
    bthle_ += u'\0';
    for (std::size_t i = 0; i < 25; ++i) ids_.push_back(utf8_to_utf16(std::to_string(i)));
  }

  std::optional<std::uint32_t> device_id_list_size(const char16_t* enumerator) override {
    // The size counts characters, including every separating null and the closing one.
    return static_cast<std::uint32_t>(list(enumerator).size());
  }
  std::optional<std::u16string> device_id_list(const char16_t* enumerator, std::uint32_t) override {
    return list(enumerator);
  }
  std::optional<std::uint32_t> locate_dev_node(const char16_t*) override { return 1; }
  std::optional<DevNodeProperty> battery_property(std::uint32_t) override {
    return DevNodeProperty{kDevPropTypeByte, 1, {60, 0, 0, 0}};
  }
  // Both radios get the same ids, "0" to "24"; which open function receives an id decides whether
  // it indexes le_ or classic_.
  std::optional<std::vector<std::u16string>> paired_device_ids(BluetoothRadio) override {
    return ids_;
  }
  std::unique_ptr<LeDeviceOs> open_le_device(std::u16string_view id) override {
    return std::make_unique<Le>(le_[index(id)]);
  }
  std::unique_ptr<ClassicDeviceOs> open_classic_device(std::u16string_view id) override {
    return std::make_unique<Classic>(classic_[index(id)]);
  }

 private:
  static void add_node(std::u16string& list, const std::u16string& prefix, std::uint64_t address) {
    list += prefix + utf8_to_utf16(address_text(address)) + u"_C00000000" + u'\0';
  }
  const std::u16string& list(const char16_t* enumerator) const {
    // Compares the text, not the pointers; any enumerator other than BTHENUM gets the Low Energy
    // list.
    return std::u16string_view(enumerator) == u"BTHENUM" ? bthenum_ : bthle_;
  }
  // Turns an id back into its position, digit by digit: "12" gives 1, then 1 * 10 + 2 = 12. It
  // expects decimal digits only, as the constructor writes them.
  static std::size_t index(std::u16string_view id) {
    std::size_t n = 0;
    for (const char16_t c : id) n = n * 10 + static_cast<std::size_t>(c - u'0');
    return n;
  }

  std::vector<Record> le_, classic_;
  std::u16string bthenum_, bthle_;
  std::vector<std::u16string> ids_;
};

void BM_ScanFiftyDevices(benchmark::State& state) {
  // Built outside the loop, so that preparing the records and lists is not timed.
  InstantOs os;
  std::size_t count = 0;
  for (auto _ : state) {
    auto readings = scan_bluetooth(os);
    // A failed scan counts as 0, so it shows in the counter of the last iteration.
    count = readings ? readings->size() : 0;
    benchmark::DoNotOptimize(readings);
  }
  state.counters["readings"] = static_cast<double>(count);  // 45: five dual-mode devices merge
}
BENCHMARK(BM_ScanFiftyDevices);

}  // namespace
}  // namespace quorrel
