#pragma once
// Which advertisement speaks for which of the user's own earbuds. A broadcast is anyone's: it is
// used only when it can be tied to a device paired with this PC, and the rest is dropped on
// arrival, never kept.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/broadcasts/proximity_pairing.h"

namespace quorrel {

// A device paired with this PC whose Device ID names an Apple model.
struct PairedEarbuds {
  std::string device_id;
  std::uint16_t vendor_id = 0;
  std::uint16_t product_id = 0;
  bool connected = false;

  friend bool operator==(const PairedEarbuds&, const PairedEarbuds&) = default;
};

// Apple's vendor id under either numbering a Device ID record may use: the Bluetooth SIG's
// company id and the USB-IF's.
inline constexpr std::uint16_t kAppleBluetoothVendorId = 0x004C;
inline constexpr std::uint16_t kAppleUsbVendorId = 0x05AC;
bool is_apple_vendor(std::uint16_t vendor_id);

struct HeardBroadcast {
  std::uint64_t address = 0;
  std::int16_t rssi = 0;        // dBm
  std::uint64_t seen_ms = 0;    // the program's steady clock
  ProximityMessage message;

  friend bool operator==(const HeardBroadcast&, const HeardBroadcast&) = default;
};

// Weaker than this is a device across the room or beyond a wall: not taken for the user's own.
inline constexpr std::int16_t kMinimumRssi = -70;
inline constexpr std::uint64_t kFreshForMs = 30'000;

// Whether any paired device could own a message of this model; a broadcast for which this is
// false is dropped where it arrives.
bool any_owner(const std::vector<PairedEarbuds>& paired, std::uint16_t product_id);

// The broadcasts heard lately, one per address, for models the user owns only. Never written.
class BroadcastBook {
 public:
  // Keeps the broadcast when a paired device could own it and tells whether it did.
  bool offer(const std::vector<PairedEarbuds>& paired, const HeardBroadcast& heard);
  // Forgets what is older than kFreshForMs and what no paired device could own any more.
  void prune(const std::vector<PairedEarbuds>& paired, std::uint64_t now_ms);
  void clear() { heard_.clear(); }
  const std::vector<HeardBroadcast>& heard() const { return heard_; }

 private:
  std::vector<HeardBroadcast> heard_;
};

// The broadcast that speaks for `device` now, or nothing:
// - the device is paired and connected and its Device ID is an Apple one whose product id is
//   the broadcast's model;
// - another paired device of the same model connected too: nothing, since the two cannot be told
//   apart (one of them not connected does not count: only a connected device is matched);
// - among fresh broadcasts (kFreshForMs) of the model at kMinimumRssi or stronger, the one from
//   `previous_address` while it is still among them, since a neighbour's earbuds may come
//   closer than the user's own for a moment; else the strongest.
std::optional<HeardBroadcast> match_broadcast(const PairedEarbuds& device,
                                              const std::vector<PairedEarbuds>& paired,
                                              const std::vector<HeardBroadcast>& heard,
                                              std::optional<std::uint64_t> previous_address,
                                              std::uint64_t now_ms);

}  // namespace quorrel
