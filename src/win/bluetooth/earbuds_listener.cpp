/*
 * Decides after each device scan whether to listen for earbud broadcasts, and lets the reader add
 * what it heard to that scan's readings. The watcher's callback feeds reader_ between scans, and
 * after_scan updates and applies it.
 */
#include "win/bluetooth/earbuds_listener.h"

#include <windows.h>

namespace quorrel::win {

EarbudsListener::EarbudsListener(std::function<EarbudsWish()> wish,
                                 std::function<void(bool)> paired_found,
                                 WatcherActivation activate)
    : wish_(std::move(wish)),
      paired_found_(std::move(paired_found)),
      watcher_([this](std::uint16_t company, BroadcastBytes data, std::uint64_t address,
                      std::int16_t rssi) {
        // Stamped with the same clock that after_scan reads for its own calls to the reader.
        reader_.heard(company, data, address, rssi, GetTickCount64());
      }, std::move(activate)) {}

void EarbudsListener::run(bool wanted) {
  if (wanted && !watcher_.listening()) {
    // A failed start is not counted, and the next scan that wants listening tries again.
    if (watcher_.start()) ++starts_;
  } else if (!wanted && watcher_.listening()) {
    watcher_.stop();
    ++stops_;
  }
}

void EarbudsListener::after_scan(BluetoothOs& os, std::vector<DeviceReading>& readings) {
  const EarbudsWish wish = wish_();
  const std::uint64_t now = GetTickCount64();
  // The device nodes are read with the option off too, only to offer it where it applies.
  std::vector<PairedEarbuds> paired = read_paired_earbuds(os, readings);
  paired_found_(!paired.empty());
  if (!wish.option_on) {
    run(false);
    reader_.clear();
    reader_.set_paired({}, now);
    return;
  }
  run(listening_wanted(wish.option_on, paired, wish.window_shown));
  // Moves the list away, so the decision about listening has to come first.
  reader_.set_paired(std::move(paired), now);
  reader_.apply(readings, now);
}

}  // namespace quorrel::win
