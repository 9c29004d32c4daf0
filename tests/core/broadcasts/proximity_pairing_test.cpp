/*
 * Builds proximity messages byte by byte and checks what parse_proximity_message makes of them.
 * The message helper lays out a full-size message from the bytes a case varies, the parser gets it
 * together with a company id, and the result is compared field by field with expected pod
 * readings. Refusals are tested only after the message they are derived from has been shown to
 * parse. The nibble scale and the model table behind the product ids are checked directly.
 */
#include "core/broadcasts/proximity_pairing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorrel {
namespace {

using Bytes = std::vector<std::uint8_t>;

// An AirPods Pro message as Windows hands it out (after the company id): type, length 0x19,
// paired, model 0E 20, then status, pods, case byte and lid, then the encrypted rest.
Bytes message(std::uint8_t status, std::uint8_t pods, std::uint8_t case_byte,
              Bytes model = {0x0E, 0x20}) {
  // Tests below overwrite bytes by index, so the order matters: 0 is the type, 1 the length and 2
  // the paired byte, while the case byte sits at 7 and the lid at 8.
  Bytes bytes = {0x07, 0x19, 0x01, model[0], model[1], status, pods, case_byte, 0x09};
  // 27 is the type and length bytes plus the 25 (0x19) that the length announces. A smaller size
  // would fall short of that and be refused.
  bytes.resize(27, 0xA5);
  return bytes;
}

// An empty level means unknown, which differs from 0: that is a real reading of an empty battery.
constexpr PodReading pod(std::optional<std::uint8_t> level, bool charging, PodPlace place) {
  return {level, charging, place};
}

TEST(NibbleLevel, StepsOfTenFullAboveTenUnknownAtFifteen) {
  const std::optional<std::uint8_t> expected[16] = {0,   10,  20,  30,  40,  50,  60, 70,
                                                    80,  90,  100, 100, 100, 100, 100, {}};
  for (std::uint8_t nibble = 0; nibble < 16; ++nibble) {
    // Without the cast a uint8_t would print as a character.
    EXPECT_EQ(nibble_level(nibble), expected[nibble]) << int(nibble);
  }
}

TEST(ProximityMessage, ReadsEachPodByWhichIsPrimaryAndWhereEachIs) {
  struct Case {
    std::string what;
    // 0x20 makes the left pod primary, its absence the right. 0x02 puts the primary pod in its
    // ear. With one pod in the case (0x10), 0x40 says it is the primary one.
    std::uint8_t status;
    // The low nibble is the primary pod's level, the high nibble the other's.
    std::uint8_t pods;
    // The high nibble is the case's level; bits 0, 1 and 2 say that the primary pod, the other pod
    // and the case are charging. 0xA2 is a case at 100 with only the other pod charging.
    std::uint8_t case_byte;
    PodReading left, right, case_;
  };
  using P = PodPlace;
  // Traced for 0x50, 0x96, 0xA1: 0x20 is clear, so the right pod is primary and takes nibble 6
  // (60) and charging bit 0, while the left takes 90. With status 0x70 the same two bytes give the
  // mirror image.
  const Case cases[] = {
      // Left primary: the low nibble and the first charging bit are the left pod's.
      {"left primary, both out", 0x20, 0x73, 0x80, pod(30, false, P::out), pod(70, false, P::out),
       pod(80, false, P::unknown)},
      {"right primary, both out", 0x00, 0x73, 0x80, pod(70, false, P::out), pod(30, false, P::out),
       pod(80, false, P::unknown)},
      {"left primary, both in ears", 0x2A, 0x99, 0x50, pod(90, false, P::in_ear),
       pod(90, false, P::in_ear), pod(50, false, P::unknown)},
      {"right primary, only the primary in its ear", 0x02, 0x84, 0x50, pod(80, false, P::out),
       pod(40, false, P::in_ear), pod(50, false, P::unknown)},
      {"both in the case, all charging", 0x24, 0x55, 0x37, pod(50, true, P::in_case),
       pod(50, true, P::in_case), pod(30, true, P::unknown)},
      {"left primary in the case and charging, right out", 0x70, 0x96, 0xA1,
       pod(60, true, P::in_case), pod(90, false, P::out), pod(100, false, P::unknown)},
      {"right primary in the case, left out", 0x50, 0x96, 0xA1, pod(90, false, P::out),
       pod(60, true, P::in_case), pod(100, false, P::unknown)},
      {"left primary out, right in the case and charging", 0x30, 0x96, 0xA2,
       pod(60, false, P::out), pod(90, true, P::in_case), pod(100, false, P::unknown)},
      {"unknown levels everywhere", 0x20, 0xFF, 0xF0, pod({}, false, P::out),
       pod({}, false, P::out), pod({}, false, P::unknown)},
      {"levels past ten read as full", 0x20, 0xBE, 0xC4, pod(100, false, P::out),
       pod(100, false, P::out), pod(100, true, P::unknown)},
  };
  for (const Case& c : cases) {
    const auto read = parse_proximity_message(kAppleCompanyId, message(c.status, c.pods, c.case_byte));
    // Has to stop the test here, as the lines after it dereference the result.
    ASSERT_TRUE(read) << c.what;
    EXPECT_EQ(read->product_id, 0x200E) << c.what;
    EXPECT_EQ(read->left, c.left) << c.what;
    EXPECT_EQ(read->right, c.right) << c.what;
    EXPECT_EQ(read->case_, c.case_) << c.what;
  }
}

// The low nibble 6 and charging bit 0 give 60 and charging. Status 0x20 would name the left pod
// primary on a two-pod model, yet the reading still lands in right.
TEST(ProximityMessage, HeadphonesWithOneBatteryGiveItAsTheRightOne) {
  // AirPods Max: 0A 20.
  const auto read = parse_proximity_message(kAppleCompanyId, message(0x20, 0xF6, 0xF1, {0x0A, 0x20}));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->product_id, 0x200A);
  EXPECT_EQ(read->right, pod(60, true, PodPlace::unknown));
  EXPECT_EQ(read->left, PodReading{});
  EXPECT_EQ(read->case_, PodReading{});
}

TEST(ProximityMessage, RefusesWhatIsNoPairedProximityMessageOfAKnownModel) {
  const Bytes good = message(0x20, 0x73, 0x80);
  ASSERT_TRUE(parse_proximity_message(kAppleCompanyId, good));
  struct Case {
    std::string what;
    std::uint16_t company;
    Bytes bytes;
  };
  Bytes other_type = good;
  other_type[0] = 0x10;  // "nearby info"
  Bytes pairing_mode = good;
  pairing_mode[2] = 0x00;
  Bytes unknown_model = message(0x20, 0x73, 0x80, {0x99, 0x20});
  // Read low byte first this is 0x0E20, not 0x200E; a parser with the wrong byte order would
  // accept it.
  Bytes swapped_model = message(0x20, 0x73, 0x80, {0x20, 0x0E});
  Bytes cut_short = good;
  // 20 bytes still hold the fields up to the lid, so only the unmet length of 27 can get it
  // refused.
  cut_short.resize(20);  // the length byte still says 0x19
  Bytes short_length = good;
  short_length[1] = 0x05;  // says it ends before the lid byte
  const Case cases[] = {
      {"another company", 0x0006, good},
      {"no company", 0x0000, good},
      {"another message type", kAppleCompanyId, other_type},
      {"pairing mode", kAppleCompanyId, pairing_mode},
      {"unknown model", kAppleCompanyId, unknown_model},
      {"model bytes swapped", kAppleCompanyId, swapped_model},
      {"shorter than its length byte", kAppleCompanyId, cut_short},
      {"length byte shorter than the fields", kAppleCompanyId, short_length},
      {"only up to the case byte", kAppleCompanyId, Bytes(good.begin(), good.begin() + 8)},
      {"empty", kAppleCompanyId, Bytes{}},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(parse_proximity_message(c.company, c.bytes)) << c.what;
  }
}

TEST(ProximityMessage, ReadsTheShortestWholeMessageAndIgnoresBytesAfterIt) {
  // Length 7 covers the paired byte through the lid, nine bytes in all.
  Bytes shortest = {0x07, 0x07, 0x01, 0x0E, 0x20, 0x20, 0x73, 0x80, 0x00};
  const auto read = parse_proximity_message(kAppleCompanyId, shortest);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->left.level, 30);
  Bytes longer = message(0x20, 0x73, 0x80);
  // The length byte still says 0x19, so the message ends after 27 bytes and the 13 bytes of 0xFF
  // lie beyond it.
  longer.resize(40, 0xFF);
  const auto read_longer = parse_proximity_message(kAppleCompanyId, longer);
  ASSERT_TRUE(read_longer);
  EXPECT_EQ(read_longer->left, read->left);
  EXPECT_EQ(read_longer->right, read->right);
}

TEST(ProximityModels, ProductIdsAreAppleStyleAndUnique) {
  const auto models = proximity_models();
  for (std::size_t i = 0; i < models.size(); ++i) {
    // Every known model's bytes end in 0x20, so its product id starts with it.
    EXPECT_EQ(models[i].product_id >> 8, 0x20) << models[i].name;
    // Starting at i + 1 compares each pair once and no model with itself.
    for (std::size_t j = i + 1; j < models.size(); ++j) {
      EXPECT_NE(models[i].product_id, models[j].product_id) << models[i].name;
    }
  }
  ASSERT_TRUE(find_proximity_model(0x2014));
  EXPECT_TRUE(find_proximity_model(0x2014)->two_pods);
  EXPECT_FALSE(find_proximity_model(0x200A)->two_pods);
  // 0x2014 with its bytes swapped is no known model.
  EXPECT_FALSE(find_proximity_model(0x1420));
}

}  // namespace
}  // namespace quorrel
