/*
 * Checks how raw battery characteristic values are decoded and how battery_from_service folds the
 * results into one Battery. The parse functions take the bytes as read and give an empty optional
 * when there are fewer than the value needs, while surplus bytes and reserved bits are passed
 * over. The later tests fill a BatteryServiceRead with some of the parts a device may give, partly
 * through those same parsers, and check which source wins when two speak of the same thing.
 */
#include "core/devices/battery_gatt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorrel {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The order is format, exponent, unit, namespace, description. The exponent is signed, so 0xFE is
// -2; the unit bytes AD 27 become 0x27AD and the description bytes 0D 01 become 0x010D.
TEST(PresentationFormat, ReadsSevenLittleEndianBytesAndRefusesFewer) {
  const auto format = parse_presentation_format(Bytes{0x04, 0xFE, 0xAD, 0x27, 0x01, 0x0D, 0x01});
  ASSERT_TRUE(format);
  EXPECT_EQ(*format, (PresentationFormat{0x04, -2, 0x27AD, 0x01, 0x010D}));
  // A byte more is ignored; a byte less is no descriptor.
  EXPECT_EQ(parse_presentation_format(Bytes{0x04, 0xFE, 0xAD, 0x27, 0x01, 0x0D, 0x01, 0xFF}),
            format);
  EXPECT_FALSE(parse_presentation_format(Bytes{0x04, 0xFE, 0xAD, 0x27, 0x01, 0x0D}));
  EXPECT_FALSE(parse_presentation_format(Bytes{}));
}

// In namespace 1 the descriptions 1 to 255 are ordinals and named places start at 0x0100, with
// gaps such as 0x0102 that give none. The cases sit at the edges: 0x00FF is still ordinal 255, the
// most a one-byte ordinal can hold, and 0x0100 is already front.
TEST(PresentationFormat, GivesTheRoleTheDeviceNamesAndNoneForTheRest) {
  struct Case {
    std::uint8_t name_space;
    std::uint16_t description;
    BatteryRole role;
    // Stays 0 unless the role is ordinal.
    std::uint8_t ordinal;
  };
  const Case cases[] = {
      {0x01, 0x0000, BatteryRole::none, 0},      {0x01, 0x0001, BatteryRole::ordinal, 1},
      {0x01, 0x0003, BatteryRole::ordinal, 3},   {0x01, 0x00FF, BatteryRole::ordinal, 255},
      {0x01, 0x0100, BatteryRole::front, 0},     {0x01, 0x0101, BatteryRole::back, 0},
      {0x01, 0x0102, BatteryRole::none, 0},      {0x01, 0x0106, BatteryRole::main, 0},
      {0x01, 0x0107, BatteryRole::none, 0},      {0x01, 0x010C, BatteryRole::none, 0},
      {0x01, 0x010D, BatteryRole::left, 0},      {0x01, 0x010E, BatteryRole::right, 0},
      {0x01, 0x010F, BatteryRole::internal, 0},  {0x01, 0x0110, BatteryRole::external, 0},
      {0x01, 0x0111, BatteryRole::none, 0},      {0x01, 0xFFFF, BatteryRole::none, 0},
      // Another body's namespace says nothing in the SIG's terms.
      {0x00, 0x010D, BatteryRole::none, 0},      {0x02, 0x0003, BatteryRole::none, 0},
  };
  for (const Case& c : cases) {
    const auto [role, ordinal] = role_from_presentation(c.name_space, c.description);
    // std::hex stays in force for the description too; the cast keeps the one-byte namespace from
    // printing as a character.
    EXPECT_EQ(role, c.role) << std::hex << int(c.name_space) << " " << c.description;
    EXPECT_EQ(ordinal, c.ordinal) << std::hex << c.description;
  }
}

// A flags byte comes first, then the power state as 16 bits, low byte first. From bit 0 up it
// holds present (1 bit), wired power, wireless power, charge and charge level (2 bits each),
// charging type and charging fault (3 bits each).
TEST(LevelStatus, ReadsEveryFieldOfThePowerState) {
  struct Case {
    Bytes bytes;
    LevelStatus expected;
  };
  // Fields not set here are expected at their defaults, so a bit read into the wrong field fails
  // the comparison.
  LevelStatus charging_on_wire;
  charging_on_wire.battery_present = true;
  charging_on_wire.wired_power = Tristate::yes;
  charging_on_wire.wireless_power = Tristate::no;
  charging_on_wire.charge = LevelStatusCharge::charging;
  charging_on_wire.charge_level = ChargeLevel::good;
  // present, wired yes (1 << 1), wireless no, charging (1 << 5), good (1 << 7)
  const std::uint16_t on_wire = 0x0001 | 0x0002 | 0x0020 | 0x0080;

  LevelStatus wireless_low;
  wireless_low.battery_present = true;
  wireless_low.wired_power = Tristate::unknown;      // 2
  wireless_low.wireless_power = Tristate::yes;       // 1
  wireless_low.charge = LevelStatusCharge::discharging_inactive;
  wireless_low.charge_level = ChargeLevel::critical;
  wireless_low.charging_type = 5;
  // The three fault bits are kept together as one number, here from bits 12 and 14.
  wireless_low.charging_fault = 0b101;
  // Adds up to 0x5BED, sent as ED 5B. It has to stay const: the braces below accept its two halves
  // as uint8_t only because their values are known at compile time.
  const std::uint16_t wireless = 0x0001 | (2 << 1) | (1 << 3) | (3 << 5) | (3 << 7) | (5 << 9) |
                                 (5 << 12);

  // The bytes 5E 81 make 0x815E. Bits 1 to 4 are set, so both power fields hold 3; bit 6 without
  // bit 5 gives charge 2, and bit 8 without bit 7 gives charge level 2.
  LevelStatus reserved;  // the reserved value 3 of both power fields, and bit 15
  reserved.wired_power = Tristate::unknown;
  reserved.wireless_power = Tristate::unknown;
  reserved.charge = LevelStatusCharge::discharging_active;
  reserved.charge_level = ChargeLevel::low;

  const Case cases[] = {
      {{0x00, on_wire & 0xFF, on_wire >> 8}, charging_on_wire},
      {{0x00, wireless & 0xFF, wireless >> 8}, wireless_low},
      {{0xF8, 0x5E, 0x81}, reserved},  // reserved flag bits too: no field follows
  };
  for (const Case& c : cases) {
    const auto status = parse_level_status(c.bytes);
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, c.expected);
  }
}

// Flag bit 0 announces a two-byte identifier, bit 1 a one-byte level and bit 2 a one-byte
// additional status. A field that is not announced takes no room, so the ones after it move
// forward.
TEST(LevelStatus, ReadsTheOptionalFieldsTheFlagsAnnounceInOrder) {
  // identifier 0x010E (right), level 64, additional status: service required, battery fault
  const Bytes all = {0x07, 0x01, 0x00, 0x0E, 0x01, 64, 0x05};
  const auto status = parse_level_status(all);
  ASSERT_TRUE(status);
  EXPECT_EQ(status->identifier, 0x010E);
  EXPECT_EQ(status->level, 64);
  // The low two bits of 0x05 are 1, which is yes, and bit 2 is the fault.
  EXPECT_EQ(status->service_required, Tristate::yes);
  EXPECT_EQ(status->battery_fault, true);

  // Each flag alone: the field sits right after the power state.
  EXPECT_EQ(parse_level_status(Bytes{0x01, 0, 0, 0x0D, 0x01})->identifier, 0x010D);
  EXPECT_EQ(parse_level_status(Bytes{0x02, 0, 0, 88})->level, 88);
  const auto additional = parse_level_status(Bytes{0x04, 0, 0, 0x02});
  // The low two bits of 0x02 hold 2, which is unknown rather than no.
  EXPECT_EQ(additional->service_required, Tristate::unknown);
  EXPECT_EQ(additional->battery_fault, false);
  // Empty, not 0: the byte after the power state belongs to the additional status here.
  EXPECT_FALSE(additional->level);
  EXPECT_FALSE(additional->identifier);

  // Level and additional status without an identifier.
  const auto two = parse_level_status(Bytes{0x06, 0, 0, 40, 0x00});
  // 40 sits at index 3, where an identifier would have begun.
  EXPECT_EQ(two->level, 40);
  EXPECT_EQ(two->service_required, Tristate::no);
  // A byte after the last announced field is ignored.
  EXPECT_EQ(parse_level_status(Bytes{0x02, 0, 0, 88, 0xAA})->level, 88);
}

// Flags and power state make three bytes the least. Past that, one missing or halved field refuses
// the whole value instead of giving the part that arrived: flags 0x07 need seven bytes and get
// six.
TEST(LevelStatus, RefusesValuesShorterThanTheirFlagsAnnounce) {
  const Bytes cases[] = {
      {}, {0x00}, {0x00, 0x01}, {0x01, 0, 0, 0x0D}, {0x02, 0, 0}, {0x04, 0, 0},
      {0x07, 0x01, 0x00, 0x0E, 0x01, 64},  // additional status missing
      {0x03, 0x01, 0x00, 0x0E, 0x01},      // level missing
  };
  for (const Bytes& bytes : cases) {
    EXPECT_FALSE(parse_level_status(bytes)) << bytes.size() << " bytes";
  }
}

// Bit 0 is the critical flag, bit 1 the call for service. 0xFC sets only the six bits above them
// and so reads as neither.
TEST(CriticalStatus, ReadsTwoBitsOfOneByte) {
  EXPECT_EQ(parse_critical_status(Bytes{0x00}), (CriticalStatus{false, false}));
  EXPECT_EQ(parse_critical_status(Bytes{0x01}), (CriticalStatus{true, false}));
  EXPECT_EQ(parse_critical_status(Bytes{0x02}), (CriticalStatus{false, true}));
  EXPECT_EQ(parse_critical_status(Bytes{0xFF, 0x00}), (CriticalStatus{true, true}));
  EXPECT_EQ(parse_critical_status(Bytes{0xFC}), (CriticalStatus{false, false}));
  EXPECT_FALSE(parse_critical_status(Bytes{}));
}

// Each time takes three bytes, low byte first, so 01 02 03 is 0x030201. The first is there
// whatever the flags say; bit 0 announces the second and bit 1 the third, so under flags 0x02 the
// bytes after the first time fill the third member. 0xFFFFFF gives an empty time, and 0xFFFFFE
// gives kMinutesMoreThanShown.
TEST(TimeStatus, ReadsTheMinutesTheFlagsAnnounce) {
  struct Case {
    Bytes bytes;
    // std::nullopt is a refused value; a TimeStatus with three empty times was read and simply has
    // no minutes to tell.
    std::optional<TimeStatus> expected;
  };
  const Case cases[] = {
      {{0x00, 0x3C, 0x00, 0x00}, TimeStatus{60, {}, {}}},
      {{0x00, 0xFF, 0xFF, 0xFF}, TimeStatus{{}, {}, {}}},  // unknown
      {{0x00, 0xFE, 0xFF, 0xFF}, TimeStatus{kMinutesMoreThanShown, {}, {}}},
      {{0x01, 0x01, 0x02, 0x03, 0x10, 0x00, 0x00}, TimeStatus{0x030201, 16, {}}},
      {{0x02, 0x3C, 0x00, 0x00, 0xB4, 0x00, 0x00}, TimeStatus{60, {}, 180}},
      {{0x03, 0x3C, 0, 0, 0x10, 0, 0, 0xB4, 0, 0}, TimeStatus{60, 16, 180}},
      {{0xFC, 0x3C, 0, 0, 0xAA}, TimeStatus{60, {}, {}}},  // reserved flags, a byte more
      {{0x00, 0x3C, 0x00}, std::nullopt},
      {{0x01, 0x3C, 0, 0, 0x10, 0}, std::nullopt},
      {{0x03, 0x3C, 0, 0, 0x10, 0, 0, 0xB4, 0}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parse_time_status(c.bytes), c.expected) << c.bytes.size() << " bytes";
  }
}

TEST(PowerState, ReadsFourTwoBitFieldsFromBitZero) {
  // present yes (3), discharging no (2), charging yes (3), level good (2)
  EXPECT_EQ(parse_power_state(Bytes{0b10'11'10'11}), (PowerState{3, 2, 3, 2}));
  // Read from the lowest pair up: 01, 11, 10, 11.
  EXPECT_EQ(parse_power_state(Bytes{0b11'10'11'01}), (PowerState{1, 3, 2, 3}));
  EXPECT_EQ(parse_power_state(Bytes{0x00, 0xFF}), (PowerState{0, 0, 0, 0}));
  EXPECT_FALSE(parse_power_state(Bytes{}));
}

TEST(BatteryFromService, TakesLevelRoleChargeAndPowerFromWhatTheServiceGave) {
  BatteryServiceRead read;
  read.level = 80;
  // 0x010D in namespace 1 is left. Nothing in this read speaks of charging, so charge and power
  // must stay unknown.
  read.format = PresentationFormat{0x04, 0, 0x27AD, 0x01, 0x010D};
  Battery battery = battery_from_service(read);
  EXPECT_EQ(battery.role, BatteryRole::left);
  EXPECT_EQ(battery.state, BatteryState::make_level(80));
  EXPECT_EQ(battery.charge, ChargeState::unknown);
  EXPECT_EQ(battery.power, ExternalPower::unknown);

  // Level Status only: its level and identifier stand in for the missing ones.
  BatteryServiceRead status_only;
  // Flags 0x03 announce identifier and level. Power state 0x0023 says present, wired power 1 and
  // charge 1, and the level of 150 is brought down to 100.
  status_only.level_status = parse_level_status(Bytes{0x03, 0x23, 0x00, 0x0E, 0x01, 150});
  battery = battery_from_service(status_only);
  EXPECT_EQ(battery.role, BatteryRole::right);
  EXPECT_EQ(battery.state, BatteryState::make_level(100));
  EXPECT_EQ(battery.charge, ChargeState::charging);
  EXPECT_EQ(battery.power, ExternalPower::wired);

  // 0x2A19 wins over Level Status's level; the descriptor's role over the identifier.
  status_only.level = 30;
  status_only.format = PresentationFormat{0x04, 0, 0x27AD, 0x01, 0x0106};
  battery = battery_from_service(status_only);
  EXPECT_EQ(battery.state, BatteryState::make_level(30));
  EXPECT_EQ(battery.role, BatteryRole::main);

  // With no level from either source the battery is unreadable, not at 0.
  EXPECT_EQ(battery_from_service({}).state, BatteryState::unreadable());
}

TEST(BatteryFromService, PowerStateSpeaksOnlyWhereLevelStatusDoesNot) {
  BatteryServiceRead read;
  read.level = 50;
  // The second field is discharging, the third charging, the fourth the level. 3 means yes in the
  // middle two and critical in the last.
  read.power_state = PowerState{3, 2, 3, 3};
  Battery battery = battery_from_service(read);
  EXPECT_EQ(battery.charge, ChargeState::charging);
  EXPECT_TRUE(battery.critical);

  read.power_state = PowerState{3, 3, 2, 2};
  EXPECT_EQ(battery_from_service(read).charge, ChargeState::discharging);
  read.power_state = PowerState{3, 2, 2, 2};  // neither: not a guess at "full"
  EXPECT_EQ(battery_from_service(read).charge, ChargeState::unknown);

  read.level_status = parse_level_status(Bytes{0x00, 0x41, 0x00});  // discharging active
  // Claims charging against the Level Status above, so the result shows which of them is heeded.
  read.power_state = PowerState{3, 2, 3, 2};
  EXPECT_EQ(battery_from_service(read).charge, ChargeState::discharging);
}

// The critical and service flags can come from the critical status or from Level Status, and each
// source is tried without the other.
TEST(BatteryFromService, CollectsTheCriticalAndServiceFlagsAndTheDevicesTimes) {
  BatteryServiceRead read;
  read.level = 5;
  read.critical_status = CriticalStatus{false, true};
  // Three different times, so a mix-up would show: 42 is the time to empty, 95 the time to full,
  // and 300 ends up in neither.
  read.time_status = TimeStatus{42, 300, 95};
  Battery battery = battery_from_service(read);
  EXPECT_FALSE(battery.critical);
  EXPECT_TRUE(battery.service_required);
  EXPECT_EQ(battery.minutes_to_empty, 42u);
  EXPECT_EQ(battery.minutes_to_full, 95u);

  read.critical_status = CriticalStatus{true, false};
  EXPECT_TRUE(battery_from_service(read).critical);
  EXPECT_FALSE(battery_from_service(read).service_required);

  BatteryServiceRead status;
  // 0x0180 sets bits 7 and 8, charge level 3. The flags come through although this read gives no
  // level.
  status.level_status = parse_level_status(Bytes{0x04, 0x80, 0x01, 0x01});  // critical, service
  battery = battery_from_service(status);
  EXPECT_TRUE(battery.critical);
  EXPECT_TRUE(battery.service_required);
}

}  // namespace
}  // namespace quorrel
