/*
 * Ties advertisements to paired earbuds by model number, then picks one by age, signal strength
 * and the address matched before. BroadcastBook filters on arrival and holds the latest broadcast
 * of each address; match_broadcast tests freshness again, so its result does not depend on a
 * recent prune.
 */
#include "core/broadcasts/broadcast_match.h"

#include <algorithm>

namespace quorrel {

bool is_apple_vendor(std::uint16_t vendor_id) {
  return vendor_id == kAppleBluetoothVendorId || vendor_id == kAppleUsbVendorId;
}

namespace {

bool owns_model(const PairedEarbuds& device, std::uint16_t product_id) {
  return is_apple_vendor(device.vendor_id) && device.product_id == product_id;
}

// A time later than now counts as stale, and testing that first keeps the unsigned subtraction
// from wrapping. An age of exactly kFreshForMs is still fresh.
bool fresh(const HeardBroadcast& heard, std::uint64_t now_ms) {
  return heard.seen_ms <= now_ms && now_ms - heard.seen_ms <= kFreshForMs;
}

}  // namespace

bool any_owner(const std::vector<PairedEarbuds>& paired, std::uint16_t product_id) {
  return std::any_of(paired.begin(), paired.end(),
                     [&](const PairedEarbuds& device) { return owns_model(device, product_id); });
}

bool BroadcastBook::offer(const std::vector<PairedEarbuds>& paired, const HeardBroadcast& heard) {
  if (!any_owner(paired, heard.message.product_id)) return false;
  const auto same = std::find_if(heard_.begin(), heard_.end(), [&](const HeardBroadcast& kept) {
    return kept.address == heard.address;
  });
  // The newer broadcast replaces the older one whole, even when its signal is weaker.
  if (same != heard_.end()) {
    *same = heard;
  } else {
    heard_.push_back(heard);
  }
  return true;
}

void BroadcastBook::prune(const std::vector<PairedEarbuds>& paired, std::uint64_t now_ms) {
  std::erase_if(heard_, [&](const HeardBroadcast& kept) {
    // The model is checked again because the paired list may have changed since the broadcast was
    // offered.
    return !fresh(kept, now_ms) || !any_owner(paired, kept.message.product_id);
  });
}

std::optional<HeardBroadcast> match_broadcast(const PairedEarbuds& device,
                                              const std::vector<PairedEarbuds>& paired,
                                              const std::vector<HeardBroadcast>& heard,
                                              std::optional<std::uint64_t> previous_address,
                                              std::uint64_t now_ms) {
  if (!device.connected || !is_apple_vendor(device.vendor_id)) return std::nullopt;
  const bool twin_connected = std::any_of(paired.begin(), paired.end(), [&](const auto& other) {
    return other.device_id != device.device_id && other.connected &&
           owns_model(other, device.product_id);
  });
  if (twin_connected) return std::nullopt;

  const HeardBroadcast* best = nullptr;
  for (const HeardBroadcast& candidate : heard) {
    if (candidate.message.product_id != device.product_id) continue;
    if (!fresh(candidate, now_ms) || candidate.rssi < kMinimumRssi) continue;
    // This wins even over a stronger candidate already seen: at -60 from the previous address and
    // -45 from another, the -60 one is returned.
    if (previous_address && candidate.address == *previous_address) return candidate;
    // On equal strength the earlier entry stays.
    if (!best || candidate.rssi > best->rssi) best = &candidate;
  }
  if (!best) return std::nullopt;
  return *best;
}

}  // namespace quorrel
