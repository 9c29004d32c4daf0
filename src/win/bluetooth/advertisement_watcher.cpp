/*
 * Listens for Bluetooth LE advertisements through the Windows Runtime and passes the manufacturer
 * sections of one company id to a callback. start() registers a ReceivedHandler and then starts
 * the watcher; advertisements arrive in its Invoke, where hand_over unpacks them. start, stop and
 * listening share running_, watcher_ and token_ without a lock, so their callers must not overlap.
 */
#include "win/bluetooth/advertisement_watcher.h"

#include <roapi.h>

#include <atomic>

#include "win/runtime/winrt_string.h"

namespace quorrel::win {

namespace {

constexpr char16_t kWatcherClass[] =
    u"Windows.Devices.Bluetooth.Advertisement.BluetoothLEAdvertisementWatcher";

// The section's bytes as the buffer holds them, or nothing.
std::optional<BroadcastBytes> buffer_bytes(abi::IBuffer* buffer) {
  UINT32 length = 0;
  if (buffer == nullptr || FAILED(buffer->get_Length(&length))) return std::nullopt;
  ComPtr<abi::IBufferByteAccess> access;
  if (FAILED(buffer->QueryInterface(abi::IBufferByteAccess::kIid, access.put_void())) || !access) {
    return std::nullopt;
  }
  BYTE* bytes = nullptr;
  // A null pointer is accepted only for a buffer of length zero, which gives an empty view rather
  // than nothing.
  if (FAILED(access->Buffer(&bytes)) || (bytes == nullptr && length > 0)) return std::nullopt;
  return BroadcastBytes(bytes, length);
}

// Without a signal strength, an address or the advertisement itself, nothing is reported. A
// section that cannot be read is skipped alone: if the second of three fails, the first and third
// still reach the callback.
void hand_over(abi::IBluetoothLEAdvertisementReceivedEventArgs* args, const HeardSection& heard) {
  INT16 rssi = 0;
  UINT64 address = 0;
  ComPtr<abi::IBluetoothLEAdvertisement> advertisement;
  if (args == nullptr || FAILED(args->get_RawSignalStrengthInDBm(&rssi)) ||
      FAILED(args->get_BluetoothAddress(&address)) ||
      FAILED(args->get_Advertisement(advertisement.put())) || !advertisement) {
    return;
  }
  ComPtr<abi::IVectorView<abi::IBluetoothLEManufacturerData>> sections;
  UINT32 count = 0;
  if (FAILED(advertisement->GetManufacturerDataByCompanyId(kAppleCompanyId, sections.put())) ||
      !sections || FAILED(sections->get_Size(&count))) {
    return;
  }
  for (UINT32 i = 0; i < count; ++i) {
    ComPtr<abi::IBluetoothLEManufacturerData> section;
    UINT16 company = 0;
    ComPtr<abi::IBuffer> data;
    if (FAILED(sections->GetAt(i, section.put())) || !section ||
        FAILED(section->get_CompanyId(&company)) || FAILED(section->get_Data(data.put()))) {
      continue;
    }
    // The bytes live in the buffer, which the reference above keeps, until the callback returns.
    if (const auto bytes = buffer_bytes(data.get())) heard(company, *bytes, address, rssi);
  }
}

// The Received handler. Agile: the Runtime calls it on a thread of its own choosing.
class ReceivedHandler final : public abi::IAdvertisementReceivedHandler {
 public:
  explicit ReceivedHandler(HeardSection heard) : heard_(std::move(heard)) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    if (IsEqualGUID(iid, abi::kIidUnknown) || IsEqualGUID(iid, abi::kIidAgileObject) ||
        IsEqualGUID(iid, abi::IAdvertisementReceivedHandler::kIid)) {
      *object = static_cast<abi::IAdvertisementReceivedHandler*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    // Kept in a local because the members are gone once the object deletes itself.
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }
  HRESULT STDMETHODCALLTYPE Invoke(abi::IBluetoothLEAdvertisementWatcher*,
                                   abi::IBluetoothLEAdvertisementReceivedEventArgs* args) override {
    // Nothing may escape into the Runtime's thread.
    try {
      hand_over(args, heard_);
    } catch (...) {
    }
    return S_OK;
  }

 private:
  const HeardSection heard_;  // a copy: a call already under way may outlive the watcher
  // Starts at one for the creator's reference, which start() gives up after registering the
  // handler.
  std::atomic<ULONG> references_{1};
};

}  // namespace

ComPtr<abi::IBluetoothLEAdvertisementWatcher> activate_watcher() {
  const auto name = HString::create(kWatcherClass);
  ComPtr<IInspectable> instance;
  if (!name || FAILED(RoActivateInstance(name->get(), instance.put())) || !instance) return {};
  return instance.as<abi::IBluetoothLEAdvertisementWatcher>();
}

bool AdvertisementWatcher::listening() const {
  // running_ is set only after a successful start, so watcher_ is not null below.
  if (!running_) return false;
  INT32 status = 0;
  // An unreadable status counts as still listening, so start() leaves the registered handler
  // alone.
  if (FAILED(watcher_->get_Status(&status))) return true;
  return status != abi::kWatcherStopped && status != abi::kWatcherAborted;
}

bool AdvertisementWatcher::start() {
  if (listening()) return true;
  // Stopped by the system (its radio went off, say): the old handler comes off first.
  if (running_) stop();
  // stop() keeps the activated watcher, so a restart reuses it; a failed activation leaves it null
  // and the next call tries again.
  if (!watcher_) watcher_ = activate_();
  if (!watcher_) return false;
  if (FAILED(watcher_->put_ScanningMode(abi::kPassiveScanning))) return false;
  auto* handler = new ReceivedHandler(heard_);
  const HRESULT added = watcher_->add_Received(handler, &token_);
  // Gives up the creator's reference. After a successful add_Received the watcher's own reference
  // keeps the handler alive; after a failed one this frees it.
  handler->Release();
  if (FAILED(added)) return false;
  if (FAILED(watcher_->Start())) {
    // running_ is still false here, so stop() would not take this handler off. Left on, it would
    // be joined by a second one at the next start(), whose token overwrites this one.
    watcher_->remove_Received(token_);
    return false;
  }
  running_ = true;
  return true;
}

void AdvertisementWatcher::stop() {
  if (!running_ || !watcher_) return;
  // Both results are ignored: the watcher may already have been stopped by the system, and the
  // handler has to come off either way.
  watcher_->Stop();
  watcher_->remove_Received(token_);
  running_ = false;
}

}  // namespace quorrel::win
