#pragma once
// Reads earbuds' batteries from their broadcasts for the Bluetooth source: after every scan it
// starts or stops the watcher by the option, the paired earbuds and whether the window shows,
// and folds what the user's own earbuds said into the scan's readings.

#include <cstdint>
#include <functional>
#include <vector>

#include "core/broadcasts/earbuds_reader.h"
#include "win/bluetooth/advertisement_watcher.h"

namespace quorrel::win {

struct EarbudsWish {
  bool option_on = false;
  bool window_shown = false;
};

class EarbudsListener {
 public:
  // `wish` is asked on the monitor thread after each scan; `paired_found` tells whether Apple
  // earbuds are paired, for the settings card.
  EarbudsListener(std::function<EarbudsWish()> wish, std::function<void(bool)> paired_found,
                  WatcherActivation activate = activate_watcher);

  void after_scan(BluetoothOs& os, std::vector<DeviceReading>& readings);

  // How often the watcher was started and stopped, for the tests.
  std::uint32_t starts() const { return starts_; }
  std::uint32_t stops() const { return stops_; }

 private:
  void run(bool wanted);

  std::function<EarbudsWish()> wish_;
  std::function<void(bool)> paired_found_;
  EarbudsReader reader_;
  AdvertisementWatcher watcher_;
  std::uint32_t starts_ = 0;
  std::uint32_t stops_ = 0;
};

}  // namespace quorrel::win
