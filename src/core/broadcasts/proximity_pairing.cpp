/*
 * Turns the manufacturer data of one advertisement into readings for the pods and their case, or
 * refuses it whole. The parser first checks company, size, type and length, so that later reads by
 * offset stay inside the span, and then looks the product id up in a constant table whose two_pods
 * flag decides whether the status bits are read at all. Levels and flags are decoded in the
 * message's own terms, primary and secondary, and become left and right only near the end. No
 * state is kept between calls.
 */
#include "core/broadcasts/proximity_pairing.h"

#include <algorithm>
#include <array>

namespace quorrel {

namespace {

namespace layout = proximity_layout;

// Product ids from the models' proximity messages as public write-ups list them (the
// documentation of an open AirPods client for Linux and Android, "Proximity Pairing Message",
// and a write-up of Apple's manufacturer data that cites "Handoff All Your Privacy", PETS 2019,
// and "Discontinued Privacy", PETS 2020). Both list the first six; the rest are in one of them.
constexpr std::array kModels = {
    ProximityModel{0x2002, "AirPods", true},
    ProximityModel{0x200F, "AirPods (2nd generation)", true},
    ProximityModel{0x2013, "AirPods (3rd generation)", true},
    ProximityModel{0x200E, "AirPods Pro", true},
    ProximityModel{0x2014, "AirPods Pro (2nd generation)", true},
    ProximityModel{0x200A, "AirPods Max", false},
    ProximityModel{0x2019, "AirPods 4", true},
    ProximityModel{0x201B, "AirPods 4 (ANC)", true},
    ProximityModel{0x201F, "AirPods Max (USB-C)", false},
    ProximityModel{0x2024, "AirPods Pro (2nd generation, USB-C)", true},
    ProximityModel{0x200B, "Powerbeats Pro", true},
    ProximityModel{0x2011, "Beats Studio Buds", true},
    ProximityModel{0x2005, "BeatsX", false},
    ProximityModel{0x2010, "Beats Flex", false},
    ProximityModel{0x2006, "Beats Solo3", false},
    ProximityModel{0x2009, "Beats Studio3", false},
    ProximityModel{0x2003, "Powerbeats3", false},
    ProximityModel{0x200C, "Beats Solo Pro", false},
};

// The case wins when both bits are set. With neither set the pod is out, so unknown is left to
// readings that never pass through here.
PodPlace place(bool in_case, bool in_ear) {
  if (in_case) return PodPlace::in_case;
  return in_ear ? PodPlace::in_ear : PodPlace::out;
}

}  // namespace

std::span<const ProximityModel> proximity_models() { return kModels; }

std::optional<ProximityModel> find_proximity_model(std::uint16_t product_id) {
  const auto found = std::find_if(kModels.begin(), kModels.end(), [&](const ProximityModel& m) {
    return m.product_id == product_id;
  });
  if (found == kModels.end()) return std::nullopt;
  return *found;
}

// The second range stops the multiplication, which would turn 14 into 140. Above 14 there is no
// level, so an argument not masked to four bits gives none as well.
std::optional<std::uint8_t> nibble_level(std::uint8_t nibble) {
  if (nibble <= 10) return static_cast<std::uint8_t>(nibble * 10);
  if (nibble <= 14) return std::uint8_t{100};
  return std::nullopt;
}

std::optional<ProximityMessage> parse_proximity_message(std::uint16_t company_id,
                                                        BroadcastBytes data) {
  if (company_id != kAppleCompanyId) return std::nullopt;
  // Has to come before the first index into data: the highest offset read is the lid's, 8, so nine
  // bytes are enough.
  if (data.size() < layout::minimum_size) return std::nullopt;
  if (data[layout::type] != layout::message_type) return std::nullopt;
  // The length byte counts what follows it; a message cut short of it is not trusted.
  if (data[layout::length] + layout::length + 1 > data.size()) return std::nullopt;
  // The check above bounds the length byte from one side, this one from the other. In nine bytes
  // with a length of 5 the message ends after seven, and the case and lid fields would be read
  // from bytes outside it; 7 is the smallest length accepted.
  if (data[layout::length] + layout::length + 1 < layout::minimum_size) return std::nullopt;
  if (data[layout::prefix] != layout::paired_prefix) return std::nullopt;

  const std::uint16_t product_id = static_cast<std::uint16_t>(
      data[layout::model] | (data[layout::model + 1] << 8));
  const std::optional<ProximityModel> model = find_proximity_model(product_id);
  if (!model) return std::nullopt;

  const std::uint8_t status = data[layout::status];
  const std::uint8_t pods = data[layout::pods];
  const std::uint8_t case_byte = data[layout::case_byte];

  ProximityMessage message;
  message.product_id = product_id;
  message.lid_open = (data[layout::lid] & 0x08) != 0;

  PodReading primary;
  primary.level = nibble_level(pods & 0x0F);
  primary.charging = (case_byte & layout::primary_charging) != 0;
  // A single battery leaves here before the status byte is used, so left and case_ keep no level
  // and every place stays unknown.
  if (!model->two_pods) {
    message.right = primary;
    return message;
  }

  PodReading secondary;
  secondary.level = nibble_level(pods >> 4);
  secondary.charging = (case_byte & layout::secondary_charging) != 0;
  const bool both_in_case = (status & layout::both_in_case) != 0;
  // The one_in_case bit does not say which pod it means, so it counts for the secondary only once
  // the primary is ruled out. Status 0x10 puts the secondary in the case, 0x50 the primary alone,
  // and 0x04 both.
  const bool primary_in_case = both_in_case || (status & layout::primary_in_case) != 0;
  const bool secondary_in_case =
      both_in_case || ((status & layout::one_in_case) != 0 && !primary_in_case);
  primary.place = place(primary_in_case, (status & layout::primary_in_ear) != 0);
  secondary.place = place(secondary_in_case, (status & layout::secondary_in_ear) != 0);

  // Whole readings are swapped, so level, charging and place stay together. A pods byte of 0x85
  // gives the primary 50 and the secondary 80: left is 50 with the bit set and 80 without it.
  const bool primary_left = (status & layout::primary_is_left) != 0;
  message.left = primary_left ? primary : secondary;
  message.right = primary_left ? secondary : primary;
  // For 0x94 the high nibble gives 90 percent and the low one has only the case's charging bit
  // set.
  message.case_.level = nibble_level(case_byte >> 4);
  message.case_.charging = (case_byte & layout::case_charging) != 0;
  return message;
}

}  // namespace quorrel
