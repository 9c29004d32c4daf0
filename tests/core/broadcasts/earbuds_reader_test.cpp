/*
 * Checks the way from paired device nodes and raw broadcast bytes to the batteries on a scan's
 * readings. read_paired_earbuds finds the supported models through a scripted operating system,
 * and listening_wanted decides whether to listen at all. EarbudsReader keeps state between calls:
 * set_paired names the possible owners, heard takes in a broadcast, and apply fills in the
 * readings. The order matters, because a broadcast heard before its owner is set is dropped, and a
 * disconnect passed to set_paired clears the levels seen so far.
 */
#include "core/broadcasts/earbuds_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/devices/scripted_bluetooth_os.h"

namespace quorrel {
namespace {

using testing::BluetoothScript;
using testing::ScriptedBluetoothOs;

constexpr std::uint64_t kNow = 1'000'000;
constexpr std::uint16_t kPro = 0x200E;

// An AirPods Pro message: left primary, both out, left 30 %, right 70 %, case 80 %.
std::vector<std::uint8_t> pro_message(std::uint8_t pods = 0x73) {
  // The pods byte carries both levels in tens of percent, right in the high half and left in the
  // low one: 0x73 is right 70 and left 30, and 0x99 is 90 for both.
  std::vector<std::uint8_t> bytes = {0x07, 0x19, 0x01, 0x0E, 0x20, 0x20, pods, 0x80, 0x09};
  // Filler up to the full length of 27 bytes; the levels expected below come from the bytes set
  // above.
  bytes.resize(27, 0xA5);
  return bytes;
}

DeviceReading reading(std::string id, bool connected) {
  DeviceReading r;
  r.id = std::move(id);
  r.name = "AirPods Pro";
  r.kind = DeviceKind::headphones;
  r.connected = connected;
  // Starts without a level, because apply leaves alone a reading that already has one.
  r.battery = BatteryState::not_reported();
  return r;
}

TEST(PairedEarbuds, AppleModelsAmongThePairedClassicNodesWithTheirConnection) {
  BluetoothScript script;
  // The second node is a service of the first device, with the same address at its end. The two
  // must give one entry, not two.
  script.enumerators[u"BTHENUM"] = testing::id_list({
      u"BTHENUM\\DEV_A1B2C3D4E5F6\\7&1&0",  // AirPods Pro, connected
      u"BTHENUM\\{0000110b-0000-1000-8000-00805f9b34fb}_VID&0001004c_PID&200e\\7&2&A1B2C3D4E5F6_C00000000",
      u"BTHENUM\\DEV_0A0B0C0D0E0F\\7&3&0",  // another maker's headset with the same product id
      u"BTHENUM\\DEV_111111111111\\7&4&0",  // an Apple model this program does not read
      u"BTHENUM\\DEV_222222222222\\7&5&0",  // AirPods Max, not among the scan's devices
      u"BTHENUM\\DEV_333333333333\\7&6&0",  // no ids
  });
  for (const auto* id : {u"BTHENUM\\DEV_A1B2C3D4E5F6\\7&1&0", u"BTHENUM\\DEV_0A0B0C0D0E0F\\7&3&0",
                         u"BTHENUM\\DEV_111111111111\\7&4&0", u"BTHENUM\\DEV_222222222222\\7&5&0",
                         u"BTHENUM\\DEV_333333333333\\7&6&0"}) {
    script.nodes[id] = std::nullopt;
  }
  // Vendor first, then product. The node ending in 333333333333 gets no entry, so it cannot be
  // recognized.
  script.device_ids[u"BTHENUM\\DEV_A1B2C3D4E5F6\\7&1&0"] = {0x004C, kPro};
  script.device_ids[u"BTHENUM\\DEV_0A0B0C0D0E0F\\7&3&0"] = {0x0057, kPro};
  script.device_ids[u"BTHENUM\\DEV_111111111111\\7&4&0"] = {0x004C, 0x2099};
  script.device_ids[u"BTHENUM\\DEV_222222222222\\7&5&0"] = {0x004C, 0x200A};
  ScriptedBluetoothOs os(script);
  // A reading's id is the Bluetooth address from the node's name in lower case, and that is how
  // the two are joined. The connection state comes from the reading.
  const std::vector<DeviceReading> readings = {
      reading("a1b2c3d4e5f6", true), reading("0a0b0c0d0e0f", true),
      reading("111111111111", true), reading("333333333333", false)};
  const auto paired = read_paired_earbuds(os, readings);
  ASSERT_EQ(paired.size(), 1u);
  EXPECT_EQ(paired[0], (PairedEarbuds{"a1b2c3d4e5f6", 0x004C, kPro, true}));
}

TEST(PairedEarbuds, AServiceNodesInstanceIdIsEnoughWithoutProperties) {
  BluetoothScript script;
  // The device node offers no ids, so vendor and product have to come from the text of the service
  // node with the same address. The device is not connected and must be listed all the same.
  script.enumerators[u"BTHENUM"] = testing::id_list(
      {u"BTHENUM\\DEV_BBBBBBBBBBBB\\7&9&0",
       u"BTHENUM\\{0000110b-0000-1000-8000-00805f9b34fb}_VID&0001004C_PID&2014\\7&9&BBBBBBBBBBBB_C00000000"});
  script.nodes[u"BTHENUM\\DEV_BBBBBBBBBBBB\\7&9&0"] = std::nullopt;  // no ids there
  ScriptedBluetoothOs os(script);
  const auto paired = read_paired_earbuds(os, {reading("bbbbbbbbbbbb", false)});
  ASSERT_EQ(paired.size(), 1u);
  EXPECT_EQ(paired[0], (PairedEarbuds{"bbbbbbbbbbbb", 0x004C, 0x2014, false}));
}

TEST(InstanceIdDeviceIds, ReadsTheServiceNodesVendorAndProduct) {
  struct Case {
    std::u16string id;
    std::optional<std::uint16_t> vendor, product;
  };
  // The eight digits after VID& are a four-digit source and a four-digit vendor: 0001004C is
  // Bluetooth vendor 0x004C, and 000205AC is USB vendor 0x05AC. The letters may be in either case.
  // Another source such as 0003, a missing or two-digit product, a digit that is not hexadecimal
  // or a different tag such as _XVID gives nothing at all, never half a result.
  const Case cases[] = {
      {u"BTHENUM\\{0000110b-0000-1000-8000-00805f9b34fb}_VID&0001004C_PID&200E\\7&2&A1B2C3D4E5F6_C00000000",
       0x004C, 0x200E},
      {u"bthenum\\{0000111e-0000-1000-8000-00805f9b34fb}_vid&0001004c_pid&2014\\7&2&0", 0x004C, 0x2014},
      {u"BTHENUM\\{0000110b}_VID&000205AC_PID&200E\\0", 0x05AC, 0x200E},
      // Apple's Bluetooth number as a USB vendor is not Apple.
      {u"BTHENUM\\{0000110b}_VID&0002004C_PID&200E\\0", 0xFFFF, 0x200E},
      {u"BTHENUM\\{0000110b}_VID&0003004C_PID&200E\\0", {}, {}},
      {u"BTHENUM\\DEV_A1B2C3D4E5F6\\7&1&0", {}, {}},
      {u"BTHENUM\\{0000110b}_VID&0001004C\\0", {}, {}},
      {u"BTHENUM\\{0000110b}_VID&0001004C_PID&20\\0", {}, {}},
      {u"BTHENUM\\{0000110b}_VID&0001004G_PID&200E\\0", {}, {}},
      {u"BTHENUM\\{0000110b}_XVID&0001004C_PID&200E\\0", {}, {}},
  };
  for (const Case& c : cases) {
    const auto ids = instance_id_device_ids(c.id);
    // The rows set vendor and product together or not at all, so checking the vendor is enough
    // before both are dereferenced.
    ASSERT_EQ(ids.has_value(), c.vendor.has_value()) << utf16_to_utf8(c.id);
    if (ids) {
      EXPECT_EQ(ids->vendor, *c.vendor);
      EXPECT_EQ(ids->product, *c.product);
    }
  }
}

TEST(ListeningWanted, OnlyWithTheOptionAPairedOwnerAndWhileHiddenAConnectedOne) {
  const std::vector<PairedEarbuds> away = {{"a", 0x004C, kPro, false}};
  const std::vector<PairedEarbuds> near = {{"a", 0x004C, kPro, true}};
  struct Case {
    bool option;
    std::vector<PairedEarbuds> paired;
    bool shown;
    bool expected;
  };
  // While the window is shown, a paired device that is away is reason enough to listen; while it
  // is hidden, one must be connected. Without the option or without a paired device the answer is
  // no in either state.
  const Case cases[] = {
      {false, near, true, false}, {true, {}, true, false},   {true, away, true, true},
      {true, away, false, false}, {true, near, false, true}, {true, near, true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(listening_wanted(c.option, c.paired, c.shown), c.expected)
        << c.option << c.paired.size() << c.shown;
  }
}

TEST(EarbudsReader, TheOwnConnectedEarbudsGetTheirBatteriesAndKeepThemWhileSilent) {
  EarbudsReader reader;
  const auto bytes = pro_message();
  reader.heard(kAppleCompanyId, bytes, 7, -50, kNow);
  EXPECT_TRUE(reader.paired().empty());
  std::vector<DeviceReading> readings = {reading("a1", true)};
  reader.apply(readings, kNow);
  EXPECT_TRUE(readings[0].batteries.empty()) << "heard before anything was paired: dropped";

  reader.set_paired({{"a1", 0x004C, kPro, true}}, kNow);
  reader.heard(kAppleCompanyId, bytes, 7, -50, kNow);
  reader.heard(0x0006, bytes, 8, -30, kNow);  // another company's section
  reader.apply(readings, kNow + 1);
  ASSERT_EQ(readings[0].batteries.size(), 3u);
  EXPECT_EQ(readings[0].batteries[0].state, BatteryState::make_level(30));
  EXPECT_EQ(readings[0].batteries[1].state, BatteryState::make_level(70));
  EXPECT_EQ(readings[0].batteries[2].state, BatteryState::make_level(80));
  // Both pods are out of the case, so the headline is the lower of 30 and 70; the case's 80 plays
  // no part.
  EXPECT_EQ(readings[0].battery, BatteryState::make_level(30));

  // The case closes: nothing more is heard, and the last levels stay while it is connected.
  std::vector<DeviceReading> later = {reading("a1", true)};
  // The broadcast is long stale by now and the readings are new, so the level can only come from
  // what the reader itself remembers.
  reader.apply(later, kNow + 10 * kFreshForMs);
  EXPECT_EQ(later[0].battery, BatteryState::make_level(30));

  // Disconnected, and then connected again: what was seen before is gone.
  reader.set_paired({{"a1", 0x004C, kPro, false}}, kNow + 11 * kFreshForMs);
  reader.set_paired({{"a1", 0x004C, kPro, true}}, kNow + 12 * kFreshForMs);
  std::vector<DeviceReading> again = {reading("a1", true)};
  reader.apply(again, kNow + 12 * kFreshForMs);
  EXPECT_TRUE(again[0].batteries.empty());
  EXPECT_EQ(again[0].battery, BatteryState::not_reported());
}

TEST(EarbudsReader, TwoConnectedOfTheModelShowNothingAndALevelOfTheirOwnWins) {
  EarbudsReader reader;
  reader.set_paired({{"a1", 0x004C, kPro, true}, {"b2", 0x004C, kPro, true}}, kNow);
  // This one broadcast fits a1 and b2 equally well, so neither may show it.
  reader.heard(kAppleCompanyId, pro_message(), 7, -40, kNow);
  std::vector<DeviceReading> readings = {reading("a1", true), reading("b2", true)};
  reader.apply(readings, kNow);
  EXPECT_TRUE(readings[0].batteries.empty());
  EXPECT_TRUE(readings[1].batteries.empty());

  // With b2 gone the same broadcast has a single possible owner. That leaves the reading's own
  // level as the only reason for a1 to get no batteries below.
  reader.set_paired({{"a1", 0x004C, kPro, true}}, kNow);
  reader.heard(kAppleCompanyId, pro_message(), 7, -40, kNow);
  std::vector<DeviceReading> own = {reading("a1", true)};
  own[0].battery = BatteryState::make_level(64);  // Windows knows this one's level itself
  reader.apply(own, kNow);
  EXPECT_TRUE(own[0].batteries.empty());
  EXPECT_EQ(own[0].battery, BatteryState::make_level(64));
}

TEST(EarbudsReader, KeepsToTheAddressMatchedBeforeWhenANeighbourComesCloser) {
  EarbudsReader reader;
  reader.set_paired({{"a1", 0x004C, kPro, true}}, kNow);
  reader.heard(kAppleCompanyId, pro_message(0x73), 7, -45, kNow);
  std::vector<DeviceReading> first = {reading("a1", true)};
  // From here on address 7 is the one matched before, which is what the louder broadcast is up
  // against.
  reader.apply(first, kNow);
  ASSERT_EQ(first[0].battery, BatteryState::make_level(30));
  // A neighbour's pair of the same model, louder: left 90 %, right 90 %.
  reader.heard(kAppleCompanyId, pro_message(0x99), 9, -30, kNow + 1'000);
  std::vector<DeviceReading> second = {reading("a1", true)};
  reader.apply(second, kNow + 1'000);
  // Address 7 was heard 1,000 ms ago and is still fresh, so its -45 holds against the -30 of
  // address 9. Switching to the neighbour would show 90.
  EXPECT_EQ(second[0].battery, BatteryState::make_level(30));
}

}  // namespace
}  // namespace quorrel
