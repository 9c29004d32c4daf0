/*
 * Joins paired devices, broadcasts and scan readings into battery levels for earbuds.
 * read_paired_earbuds builds the list that set_paired takes; heard files broadcasts against that
 * list, and apply matches them and writes the levels into the readings. A broadcast is kept only
 * if its model is already in the list, so set_paired has to come before heard. The list, the book
 * and the last matches are shared under one mutex, which each of the reader's methods here takes.
 */
#include "core/broadcasts/earbuds_reader.h"

#include <algorithm>

#include "core/broadcasts/earbud_batteries.h"
#include "core/devices/bluetooth_scan.h"

namespace quorrel {

namespace {

std::optional<std::uint32_t> hex_digits(std::u16string_view text) {
  if (text.empty()) return std::nullopt;
  std::uint32_t value = 0;
  for (const char16_t c : text) {
    int digit = -1;
    if (c >= u'0' && c <= u'9') digit = c - u'0';
    if (c >= u'a' && c <= u'f') digit = c - u'a' + 10;
    if (c >= u'A' && c <= u'F') digit = c - u'A' + 10;
    if (digit < 0) return std::nullopt;
    // Eight digits fill the 32 bits; the callers ask for eight or four, so nothing is shifted out.
    value = value << 4 | static_cast<std::uint32_t>(digit);
  }
  return value;
}

// The digits after `key` (matched without regard to case) up to the next separator.
std::optional<std::uint32_t> field_after(std::u16string_view id, std::u16string_view key,
                                         std::size_t digits) {
  for (std::size_t at = 0; at + key.size() + digits <= id.size(); ++at) {
    bool same = true;
    for (std::size_t i = 0; i < key.size() && same; ++i) {
      char16_t c = id[at + i];
      // Only the id is folded to upper case, so the key must be passed in upper case.
      if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
      same = c == key[i];
    }
    if (!same) continue;
    // The key has to begin a field; the same letters inside a longer word do not count.
    if (at > 0 && id[at - 1] != u'_' && id[at - 1] != u'&') continue;
    const std::size_t end = at + key.size() + digits;
    // The digit count must be exact: five digits after PID& are passed over, not cut to four.
    if (end < id.size() && id[end] != u'_' && id[end] != u'&' && id[end] != u'\\') continue;
    return hex_digits(id.substr(at + key.size(), digits));
  }
  return std::nullopt;
}

}  // namespace

std::optional<DeviceIds> instance_id_device_ids(std::u16string_view instance_id) {
  const auto vendor = field_after(instance_id, u"VID&", 8);
  const auto product = field_after(instance_id, u"PID&", 4);
  if (!vendor || !product) return std::nullopt;
  // The upper four digits name the numbering body and the lower four the vendor: 0001004C gives
  // source 1 and id 0x004C.
  const std::uint32_t source = *vendor >> 16;
  std::uint16_t id = static_cast<std::uint16_t>(*vendor & 0xFFFF);
  if (source != 1 && source != 2) return std::nullopt;
  // Apple's number under one body is someone else's under the other.
  if ((source == 1 && id == kAppleUsbVendorId) || (source == 2 && id == kAppleBluetoothVendorId)) {
    // This value is neither of Apple's ids, so is_apple_vendor refuses it. Returning it instead of
    // nothing also keeps read_paired_earbuds from asking the device node for ids.
    id = 0xFFFF;
  }
  return DeviceIds{id, static_cast<std::uint16_t>(*product)};
}

std::vector<PairedEarbuds> read_paired_earbuds(BluetoothOs& os,
                                               const std::vector<DeviceReading>& readings) {
  std::vector<PairedEarbuds> paired;
  const auto length = os.device_id_list_size(u"BTHENUM");
  if (!length || *length == 0) return paired;
  const auto list = os.device_id_list(u"BTHENUM", *length);
  if (!list) return paired;
  std::size_t start = 0;
  while (start < list->size()) {
    // The list holds NUL-separated strings; one without a final NUL runs to the end of the list.
    std::size_t end = list->find(u'\0', start);
    if (end == std::u16string::npos) end = list->size();
    const std::u16string_view instance(list->data() + start, end - start);
    start = end + 1;
    const auto address = instance_id_address(instance);
    if (!address) continue;
    const std::string id = address_text(*address);
    // Several nodes can share one address. Only accepted devices are in the result, so a node that
    // fails the tests below leaves later nodes of the same address to be tried.
    if (std::any_of(paired.begin(), paired.end(), [&](const auto& p) { return p.device_id == id; })) {
      continue;
    }
    std::optional<DeviceIds> ids = instance_id_device_ids(instance);
    if (!ids) {
      // Passing the bare pointer works because the view stops at a NUL in the list or at the
      // string's own terminator.
      const auto dev_inst = os.locate_dev_node(instance.data());
      if (!dev_inst) continue;
      ids = os.device_ids(*dev_inst);
    }
    if (!ids || !is_apple_vendor(ids->vendor) || !find_proximity_model(ids->product)) continue;
    const auto reading = std::find_if(readings.begin(), readings.end(),
                                      [&](const DeviceReading& r) { return r.id == id; });
    // A node of a device that is not among the paired ones of the scan is no device of the user's.
    if (reading == readings.end()) continue;
    paired.push_back({id, ids->vendor, ids->product, reading->connected});
  }
  return paired;
}

bool listening_wanted(bool option_on, const std::vector<PairedEarbuds>& paired,
                      bool window_shown) {
  if (!option_on || paired.empty()) return false;
  // A shown window is reason enough to listen, even with none of the paired earbuds connected.
  if (window_shown) return true;
  return std::any_of(paired.begin(), paired.end(), [](const auto& p) { return p.connected; });
}

void EarbudsReader::heard(std::uint16_t company_id, BroadcastBytes data, std::uint64_t address,
                          std::int16_t rssi, std::uint64_t now_ms) {
  // Parsing comes before the lock, so advertisements of other kinds never wait for the mutex.
  const auto message = parse_proximity_message(company_id, data);
  if (!message) return;
  const std::lock_guard lock(mutex_);
  book_.offer(paired_, {address, rssi, now_ms, *message});
}

void EarbudsReader::set_paired(std::vector<PairedEarbuds> paired, std::uint64_t now_ms) {
  const std::lock_guard lock(mutex_);
  paired_ = std::move(paired);
  // The new list must be in place first, since pruning drops the models it no longer holds.
  book_.prune(paired_, now_ms);
  // A disconnected device loses its match, so its next connection starts without a preferred
  // address or old levels.
  std::erase_if(matched_, [&](const auto& entry) {
    return std::none_of(paired_.begin(), paired_.end(), [&](const PairedEarbuds& p) {
      return p.device_id == entry.first && p.connected;
    });
  });
}

std::vector<PairedEarbuds> EarbudsReader::paired() const {
  const std::lock_guard lock(mutex_);
  return paired_;
}

void EarbudsReader::apply(std::vector<DeviceReading>& readings, std::uint64_t now_ms) {
  const std::lock_guard lock(mutex_);
  book_.prune(paired_, now_ms);
  for (const PairedEarbuds& device : paired_) {
    const auto reading = std::find_if(readings.begin(), readings.end(),
                                      [&](const DeviceReading& r) { return r.id == device.device_id; });
    // A level the scan itself delivered is kept; broadcasts only fill in where there is none.
    if (reading == readings.end() || !reading->connected || reading->battery.has_level()) continue;
    // Two of the model connected cannot be told apart: neither is shown rather than a guess.
    const bool twin = std::any_of(paired_.begin(), paired_.end(), [&](const PairedEarbuds& other) {
      return other.device_id != device.device_id && other.connected &&
             other.product_id == device.product_id;
    });
    if (twin) {
      // Dropping the match keeps old levels from returning once the twin disconnects.
      matched_.erase(device.device_id);
      continue;
    }
    std::optional<std::uint64_t> previous;
    if (const auto last = matched_.find(device.device_id); last != matched_.end()) {
      previous = last->second.address;
    }
    // heard() refers to the book's own storage, so the lock has to be held until the match has
    // been copied out.
    if (const auto match = match_broadcast(device, paired_, book_.heard(), previous, now_ms)) {
      matched_[device.device_id] = {match->address, match->message};
    }
    // Without a new match the last one still stands: earbuds silent for longer than kFreshForMs
    // keep their levels until they disconnect, a twin connects or clear is called.
    const auto last = matched_.find(device.device_id);
    if (last == matched_.end()) continue;
    const auto model = find_proximity_model(device.product_id);
    reading->batteries = earbud_batteries(last->second.message, model && model->two_pods);
    reading->battery = earbud_headline(reading->batteries);
  }
}

void EarbudsReader::clear() {
  const std::lock_guard lock(mutex_);
  // The paired list stays, so later broadcasts can be accepted without another set_paired.
  book_.clear();
  matched_.clear();
}

}  // namespace quorrel
