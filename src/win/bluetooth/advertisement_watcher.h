#pragma once
// The Runtime's advertisement watcher, passive (it sends no scan requests), handing each Apple
// manufacturer section it hears to a callback on the Runtime's thread.

#include <cstdint>
#include <functional>

#include "core/broadcasts/proximity_pairing.h"
#include "win/bluetooth/winrt_advertisement_abi.h"
#include "win/system/com_ptr.h"

namespace quorrel::win {

using HeardSection =
    std::function<void(std::uint16_t company, BroadcastBytes data, std::uint64_t address,
                       std::int16_t rssi)>;

// Makes the Runtime's watcher; tests hand in their own.
using WatcherActivation = std::function<ComPtr<abi::IBluetoothLEAdvertisementWatcher>()>;
ComPtr<abi::IBluetoothLEAdvertisementWatcher> activate_watcher();

class AdvertisementWatcher {
 public:
  explicit AdvertisementWatcher(HeardSection heard, WatcherActivation activate = activate_watcher)
      : heard_(std::move(heard)), activate_(std::move(activate)) {}
  ~AdvertisementWatcher() { stop(); }
  AdvertisementWatcher(const AdvertisementWatcher&) = delete;
  AdvertisementWatcher& operator=(const AdvertisementWatcher&) = delete;

  // Activates the watcher when needed and starts it, again when the system stopped it; false
  // when any step fails, and the next call tries again.
  bool start();
  // Stops it and takes the handler off; the Runtime calls it no more after remove_Received.
  void stop();
  // Started by us and not stopped since, by us or by the system.
  bool listening() const;

 private:
  HeardSection heard_;
  WatcherActivation activate_;
  ComPtr<abi::IBluetoothLEAdvertisementWatcher> watcher_;
  abi::EventToken token_{};
  bool running_ = false;
};

}  // namespace quorrel::win
