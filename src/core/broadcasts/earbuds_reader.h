#pragma once
// Earbuds' batteries from their broadcasts, folded into a scan's readings. The listener's thread
// hands in what it hears; the monitor's scan asks which paired devices could own a broadcast and
// takes the levels of those connected. Nothing is kept of a broadcast no paired device could
// own, and nothing of this is written.

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/broadcasts/broadcast_match.h"
#include "core/devices/bluetooth_os.h"
#include "core/devices/device.h"

namespace quorrel {

// The vendor and product id a Bluetooth service node's instance id carries, as in
// BTHENUM\{0000110b-...}_VID&0001004C_PID&200E\...: four hexadecimal digits of the vendor id's
// source (1 the Bluetooth SIG, 2 the USB-IF) and the vendor id, then the product id.
std::optional<DeviceIds> instance_id_device_ids(std::u16string_view instance_id);

// The paired classic devices whose Device ID is an Apple model this program reads, with whether
// each is connected by the scan's readings. The ids come from a node's properties, or else from
// a service node's instance id.
std::vector<PairedEarbuds> read_paired_earbuds(BluetoothOs& os,
                                               const std::vector<DeviceReading>& readings);

// Whether the listener should run: the option is on and a paired device could own a broadcast,
// and, while the window is hidden, one of them is connected (no one looks at the levels of a
// device away, so the radio may rest).
bool listening_wanted(bool option_on, const std::vector<PairedEarbuds>& paired,
                      bool window_shown);

class EarbudsReader {
 public:
  // The listener's thread, for every manufacturer section heard. Dropped at once unless it is a
  // proximity message a paired device could own.
  void heard(std::uint16_t company_id, BroadcastBytes data, std::uint64_t address,
             std::int16_t rssi, std::uint64_t now_ms);

  // The monitor's thread, after each scan: which devices may be matched from now on.
  void set_paired(std::vector<PairedEarbuds> paired, std::uint64_t now_ms);
  std::vector<PairedEarbuds> paired() const;

  // Gives each connected, matched device its batteries and headline from its broadcast, or the
  // last ones seen while it is still connected: a closed case with both pods inside sends
  // nothing. A device whose own reading already has a level keeps it.
  void apply(std::vector<DeviceReading>& readings, std::uint64_t now_ms);

  // Everything forgotten: the option went off.
  void clear();

 private:
  struct Matched {
    std::uint64_t address = 0;
    ProximityMessage message;
  };

  mutable std::mutex mutex_;
  std::vector<PairedEarbuds> paired_;
  BroadcastBook book_;
  std::map<std::string, Matched> matched_;  // by device id: the user's own only
};

}  // namespace quorrel
