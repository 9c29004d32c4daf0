/*
 * Checks how battery levels are gathered from the Windows device nodes of the BTHENUM and BTHLE
 * enumerators into one map from Bluetooth address to level. Each case builds a BluetoothScript of
 * lists, nodes and failures, hands it to a ScriptedBluetoothOs and lets read_battery_map run
 * against it. The resulting map is compared as text, while a separate test compares the recorded
 * calls, because the order BTHENUM before BTHLE decides which level an address gets. The last two
 * tests pin the helpers underneath: finding an address in an instance ID, and writing an address
 * as text.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "core/devices/bluetooth_scan.h"
#include "core/devices/scripted_bluetooth_os.h"

namespace quorrel {
namespace {

using testing::BluetoothScript;
using testing::id_list;
using testing::ScriptedBluetoothOs;

// Address text -> level, so that a failing case prints readably.
std::map<std::string, int> as_text(const BatteryMap& map) {
  std::map<std::string, int> text;
  for (const auto& [address, level] : map) text[address_text(address)] = level;
  return text;
}

// Builds just the ID lists. A case still has to add a node for each ID that should have a level,
// and an empty vector leaves its enumerator without an entry in the script.
BluetoothScript lists(const std::vector<std::u16string>& bthenum,
                      const std::vector<std::u16string>& bthle) {
  BluetoothScript script;
  if (!bthenum.empty()) script.enumerators[u"BTHENUM"] = id_list(bthenum);
  if (!bthle.empty()) script.enumerators[u"BTHLE"] = id_list(bthle);
  return script;
}

// The address is the twelve-digit piece 001A7DDA7113. C00000000 after it has nine characters, so a
// search from the end has to pass over it.
const std::u16string kClassicId =
    u"BTHENUM\\{0000111e-0000-1000-8000-00805f9b34fb}_LOCALMFG&0002\\7&2b7a8e5&0&001A7DDA7113_"
    u"C00000000";
// Holds the same address as kClassicId, once in each letter case, so the two IDs compete for one
// map entry.
const std::u16string kLeId = u"BTHLE\\DEV_001A7DDA7113\\8&3a1c5b2&0&001a7dda7113";
// A second address under BTHLE, which shows whether trouble in the BTHENUM list leaves the other
// enumerator's levels alone.
const std::u16string kOtherId = u"BTHLE\\DEV_A0B1C2D3E4F5\\8&1&0&a0b1c2d3e4f5";

struct MapCase {
  const char* name;
  BluetoothScript script;
  std::map<std::string, int> expected;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in place of
// the raw bytes of the struct.
void PrintTo(const MapCase& c, std::ostream* os) { *os << c.name; }

class BatteryMapCase : public ::testing::TestWithParam<MapCase> {};

TEST_P(BatteryMapCase, HoldsTheLevelsThatCount) {
  ScriptedBluetoothOs os(GetParam().script);
  // Compares the whole map, so an entry too many fails the case just as a missing one does.
  EXPECT_EQ(as_text(read_battery_map(os)), GetParam().expected);
}

BluetoothScript list_grew() {
  BluetoothScript script = lists({kClassicId}, {kOtherId});
  script.node(kClassicId, 10).node(kOtherId, 20);
  // The size now falls one short of the list. The case expects nothing from BTHENUM, not a cut-off
  // ID, and still expects 20 from BTHLE.
  --*script.enumerators[u"BTHENUM"].size;  // a node arrived after the size call
  return script;
}

// Writes the list by hand, since the point is a layout with stray NULs. The explicit lengths 2 and
// 3 are needed: a string built from the pointer alone would stop at the first NUL and come out
// empty.
BluetoothScript ragged_list() {
  BluetoothScript script;
  // Empty pieces inside, and a last ID without its NUL.
  script.enumerators[u"BTHLE"].list =
      std::u16string(u"\0\0", 2) + kLeId + std::u16string(u"\0\0\0", 3) + kOtherId;
  // Counted in UTF-16 units, NULs included, and taken after the list is complete so that the two
  // agree.
  script.enumerators[u"BTHLE"].size =
      static_cast<std::uint32_t>(script.enumerators[u"BTHLE"].list.size());
  script.node(kLeId, 1).node(kOtherId, 2);
  return script;
}

// In node, the level may be followed by a property type and a byte count: 50, 3, 2 is a value of
// two bytes and 50, 7, 1 one of the wrong type. A value that does not count must not claim its
// address: in value_that_does_not_count_leaves_room the BTHENUM value 30 has type 7, so the BTHLE
// node's 60 is used. With two values that count, the earlier one stays, so bthenum_beats_bthle
// gives 30 and not 60.
INSTANTIATE_TEST_SUITE_P(
    Nodes, BatteryMapCase,
    ::testing::Values(
        MapCase{"suffix_passed_over",
                lists({kClassicId}, {}).node(kClassicId, 42),
                {{"001a7dda7113", 42}}},
        MapCase{"piece_nearer_the_end_wins",
                lists({u"BTHENUM\\DEV_001122334455\\7&1&0&AABBCCDDEEFF_C00000000"}, {})
                    .node(u"BTHENUM\\DEV_001122334455\\7&1&0&AABBCCDDEEFF_C00000000", 5),
                {{"aabbccddeeff", 5}}},
        MapCase{"non_hex_piece_passed_over",
                lists({}, {u"BTHLE\\DEV_001A7DDA7113\\ABCDEF01234G"})
                    .node(u"BTHLE\\DEV_001A7DDA7113\\ABCDEF01234G", 7),
                {{"001a7dda7113", 7}}},
        MapCase{"broken_utf16_elsewhere_in_the_id",
                lists({std::u16string(u"BTHENUM\\\xDC00\\&001A7DDA7113")}, {})
                    .node(std::u16string(u"BTHENUM\\\xDC00\\&001A7DDA7113"), 8),
                {{"001a7dda7113", 8}}},
        MapCase{
            "no_address_in_id",
            lists({u"BTHENUM\\DEV_1234567890A\\1_2"}, {}).node(u"BTHENUM\\DEV_1234567890A\\1_2", 9),
            {}},
        MapCase{"bthenum_beats_bthle",
                lists({kClassicId}, {kLeId}).node(kClassicId, 30).node(kLeId, 60),
                {{"001a7dda7113", 30}}},
        MapCase{"first_node_of_an_address_wins",
                lists({}, {kLeId, u"BTHLE\\X\\001A7DDA7113"})
                    .node(kLeId, 1)
                    .node(u"BTHLE\\X\\001A7DDA7113", 2),
                {{"001a7dda7113", 1}}},
        MapCase{"value_that_does_not_count_leaves_room",
                lists({kClassicId}, {kLeId}).node(kClassicId, 30, 7).node(kLeId, 60),
                {{"001a7dda7113", 60}}},
        MapCase{"bounds_0_and_100_count",
                lists({kClassicId}, {kOtherId}).node(kClassicId, 0).node(kOtherId, 100),
                {{"001a7dda7113", 0}, {"a0b1c2d3e4f5", 100}}},
        MapCase{"byte_101_ignored", lists({kClassicId}, {}).node(kClassicId, 101), {}},
        MapCase{"two_bytes_ignored", lists({kClassicId}, {}).node(kClassicId, 50, 3, 2), {}},
        MapCase{"no_bytes_ignored", lists({kClassicId}, {}).node(kClassicId, 0, 3, 0), {}},
        MapCase{"uint32_type_ignored", lists({kClassicId}, {}).node(kClassicId, 50, 7, 1), {}},
        MapCase{"node_not_located",
                lists({kClassicId}, {kOtherId}).node(kOtherId, 3),
                {{"a0b1c2d3e4f5", 3}}},
        MapCase{"property_not_read",
                [] {
                  BluetoothScript script = lists({kClassicId}, {});
                  // An entry without a value differs from no entry at all, which is what
                  // node_not_located uses for kClassicId. Both end without a level for the
                  // address.
                  script.nodes[kClassicId] = std::nullopt;
                  return script;
                }(),
                {}},
        MapCase{"size_call_fails",
                [] {
                  BluetoothScript script = lists({kClassicId}, {kOtherId});
                  script.node(kClassicId, 10).node(kOtherId, 20);
                  // The failure costs this enumerator alone: kClassicId's 10 is lost and
                  // kOtherId's 20 still arrives.
                  script.enumerators[u"BTHENUM"].size = std::nullopt;
                  return script;
                }(),
                {{"a0b1c2d3e4f5", 20}}},
        MapCase{"size_zero",
                [] {
                  BluetoothScript script = lists({kClassicId}, {});
                  script.node(kClassicId, 10);
                  // The node would give 10, so an empty map shows that a size of zero ends the
                  // work on this enumerator.
                  script.enumerators[u"BTHENUM"].size = 0;
                  return script;
                }(),
                {}},
        MapCase{"list_grew_between_calls", list_grew(), {{"a0b1c2d3e4f5", 20}}},
        MapCase{"ragged_list", ragged_list(), {{"001a7dda7113", 1}, {"a0b1c2d3e4f5", 2}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Two IDs must not be looked up: the one with NOADDRESS, and kLeId, whose address already has
// level 3 from kClassicId. ElementsAre compares the full sequence, so one extra lookup fails the
// test.
TEST(BatteryMapCalls, AsksOnlyAboutIdsWithAnAddressNotMappedYet) {
  ScriptedBluetoothOs os(
      lists({kClassicId, u"BTHENUM\\NOADDRESS"}, {kLeId}).node(kClassicId, 3).node(kLeId, 4));
  read_battery_map(os);
  EXPECT_THAT(os.calls, ::testing::ElementsAre("list_size BTHENUM", "list BTHENUM",
                                               "locate " + utf16_to_utf8(kClassicId), "property",
                                               "list_size BTHLE", "list BTHLE"));
}

TEST(InstanceIdAddress, TakesTheLastTwelveHexDigitPiece) {
  struct Case {
    std::u16string id;
    std::optional<std::uint64_t> address;
  };
  // Pieces end at a backslash, '&' or '_', and a piece counts when it has exactly twelve hex
  // digits. With '#' the text stays one piece of 24 characters, so nothing in it qualifies.
  const Case cases[] = {
      {u"001A7DDA7113", 0x001a7dda7113},
      {u"A\\B&C_aAbBcCdDeEfF", 0xaabbccddeeff},
      {u"001122334455_AABBCCDDEEFF_", 0xaabbccddeeff},  // trailing empty piece
      {u"001122334455&0011223344556", 0x001122334455},  // 13 digits is no address
      {u"001122334455\\00112233445", 0x001122334455},   // nor 11
      {u"001122334455#00112233445", std::nullopt},      // '#' does not split
      {u"", std::nullopt},
      {u"\\&_", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(instance_id_address(c.id), c.address) << utf16_to_utf8(c.id);
  }
}

// The padding matters for addresses that begin with zeros: 0x001A7DDA7113 would otherwise come out
// as the ten digits 1a7dda7113.
TEST(AddressText, IsTwelveLowerCaseDigitsZeroPadded) {
  EXPECT_EQ(address_text(0), "000000000000");
  EXPECT_EQ(address_text(0x001A7DDA7113), "001a7dda7113");
  EXPECT_EQ(address_text(0xFFFFFFFFFFFF), "ffffffffffff");
}

}  // namespace
}  // namespace quorrel
