/*
 * Plays the Windows Runtime's Bluetooth advertisement watcher from a text file that a test writes.
 * A started watcher polls for the file on its own thread, takes it, parses its lines and raises
 * Received for each broadcast. From the event's arguments a handler walks to the advertisement,
 * its manufacturer section and the bytes, each object made on request from a copy of the
 * broadcast. What the program does with the watcher goes to the call records and, when a variable
 * names one, to a log file.
 */
#include "advertisements.h"

#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "control.h"
#include "object.h"
#include "slim_lock.h"
#include "vector_view.h"
#include "win/bluetooth/winrt_advertisement_abi.h"

namespace quorrel::scripted {

namespace {

namespace abi = win::abi;

// Values of BluetoothLEAdvertisementWatcherStatus. Stopping, 2, is left out because Stop waits for
// the polling thread before it returns.
constexpr INT32 kCreated = 0;
constexpr INT32 kStarted = 1;
constexpr INT32 kStopped = 3;

// How often a started watcher looks for broadcasts the test wrote.
constexpr DWORD kPollMs = 50;

// The variable's value, or an empty string when it is unset, empty or longer than 1023 characters.
std::wstring variable(const wchar_t* name) {
  std::wstring value(1024, L'\0');
  const DWORD length = GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(value.size()));
  // On success the length excludes the terminator; when the buffer is too small it is the size
  // needed, terminator included, and so at least the buffer's size.
  if (length == 0 || length >= value.size()) return {};
  value.resize(length);
  return value;
}

// One line of the watcher log, appended at once: the test reads it from another process.
void note(const std::string& line) {
  // Recorded in this process even when no log file is named.
  Records::get().call("BluetoothLEAdvertisementWatcher " + line);
  const std::wstring path = variable(kWatcherLogVariable);
  if (path.empty()) return;
  // Opened and closed for every line, so that the line has left this process's buffers when the
  // call returns.
  std::ofstream out(std::filesystem::path(path), std::ios::app | std::ios::binary);
  out << line << "\n";
}

// One received advertisement. The company identifier is kept apart from the data, which holds just
// the bytes that follow it.
struct Broadcast {
  std::uint64_t address = 0;
  std::int16_t rssi = 0;
  std::uint16_t company = 0;
  std::vector<std::uint8_t> data;
};

// "address rssi company bytes", all hexadecimal but the signal: e8abfa112233 -52 004c 0719...
std::optional<Broadcast> parse_line(const std::string& line) {
  // The example above with its bytes cut to 0719 gives address 0xE8ABFA112233, signal -52, company
  // 0x004C and data {0x07, 0x19}. All four words must be there, so a broadcast without data bytes
  // is refused, as is an odd number of digits.
  std::istringstream in(line);
  std::string address, company, bytes;
  int rssi = 0;
  if (!(in >> address >> rssi >> company >> bytes) || bytes.size() % 2 != 0) return std::nullopt;
  Broadcast broadcast;
  // stoull and stoul throw on a word that does not start with a number or is too large; such a
  // line counts as unreadable instead of ending the polling thread.
  try {
    broadcast.address = std::stoull(address, nullptr, 16);
    broadcast.company = static_cast<std::uint16_t>(std::stoul(company, nullptr, 16));
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
      broadcast.data.push_back(static_cast<std::uint8_t>(std::stoul(bytes.substr(i, 2), nullptr, 16)));
    }
  } catch (const std::exception&) {
    return std::nullopt;
  }
  broadcast.rssi = static_cast<std::int16_t>(rssi);
  return broadcast;
}

// The broadcasts the test wrote since the last look; the file is taken, so each is heard once.
std::vector<Broadcast> take_broadcasts() {
  const std::wstring path = variable(kBroadcastsVariable);
  if (path.empty()) return {};
  const std::wstring taken = path + L".taken";
  // Renaming before reading lets the test write a new file under the first name while this one is
  // read. A failed move is the usual case, that nothing was written since the last look.
  if (!MoveFileExW(path.c_str(), taken.c_str(), MOVEFILE_REPLACE_EXISTING)) return {};
  std::vector<Broadcast> broadcasts;
  std::ifstream in(std::filesystem::path(taken), std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (const auto broadcast = parse_line(line)) {
      broadcasts.push_back(*broadcast);
    } else if (!line.empty()) {
      // A line that cannot be read is reported, so that a mistake in a test does not pass for a
      // broadcast nobody heard; empty lines are skipped.
      Records::get().violation("the broadcasts file has a line the watcher cannot read: " + line);
    }
  }
  // Closed first, because Windows can refuse to delete a file that is still open.
  in.close();
  DeleteFileW(taken.c_str());
  return broadcasts;
}

// The bytes behind an IBuffer. Buffer() hands out a pointer into bytes_, which stays valid as long
// as this object lives, since the vector is not resized after construction. Capacity and length
// are the same.
class ByteBuffer final : public Object<abi::IBuffer, abi::IBufferByteAccess> {
 public:
  explicit ByteBuffer(std::vector<std::uint8_t> bytes) : Object("Buffer"), bytes_(std::move(bytes)) {}
  HRESULT STDMETHODCALLTYPE get_Capacity(UINT32* capacity) override { return size(capacity); }
  HRESULT STDMETHODCALLTYPE get_Length(UINT32* length) override { return size(length); }
  HRESULT STDMETHODCALLTYPE Buffer(BYTE** bytes) override {
    if (!alive("Buffer")) return E_UNEXPECTED;
    if (bytes == nullptr) return E_POINTER;
    *bytes = bytes_.data();
    return S_OK;
  }

 private:
  HRESULT size(UINT32* out) {
    if (!alive("get_Length")) return E_UNEXPECTED;
    if (out == nullptr) return E_POINTER;
    *out = static_cast<UINT32>(bytes_.size());
    return S_OK;
  }
  std::vector<std::uint8_t> bytes_;
};

class ManufacturerData final : public Object<abi::IBluetoothLEManufacturerData> {
 public:
  ManufacturerData(std::uint16_t company, std::vector<std::uint8_t> data)
      : Object("BluetoothLEManufacturerData"), company_(company), data_(std::move(data)) {}
  HRESULT STDMETHODCALLTYPE get_CompanyId(UINT16* company) override {
    if (!alive("get_CompanyId")) return E_UNEXPECTED;
    if (company == nullptr) return E_POINTER;
    *company = company_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_CompanyId(UINT16) override { return unexpected("put_CompanyId"); }
  HRESULT STDMETHODCALLTYPE get_Data(abi::IBuffer** data) override {
    if (!alive("get_Data")) return E_UNEXPECTED;
    // Each call makes a buffer with its own copy of the data, so it may outlive this object.
    return hand_out(make<ByteBuffer>(data_).as<abi::IBuffer>(), data);
  }

 private:
  const std::uint16_t company_;
  const std::vector<std::uint8_t> data_;
};

class Advertisement final : public Object<abi::IBluetoothLEAdvertisement> {
 public:
  explicit Advertisement(Broadcast broadcast)
      : Object("BluetoothLEAdvertisement"), broadcast_(std::move(broadcast)) {}
  HRESULT STDMETHODCALLTYPE get_Flags(void**) override { return unexpected("get_Flags"); }
  HRESULT STDMETHODCALLTYPE put_Flags(void*) override { return unexpected("put_Flags"); }
  HRESULT STDMETHODCALLTYPE get_LocalName(HSTRING*) override { return unexpected("get_LocalName"); }
  HRESULT STDMETHODCALLTYPE put_LocalName(HSTRING) override { return unexpected("put_LocalName"); }
  HRESULT STDMETHODCALLTYPE get_ServiceUuids(void**) override {
    return unexpected("get_ServiceUuids");
  }
  HRESULT STDMETHODCALLTYPE get_ManufacturerData(void**) override {
    return unexpected("get_ManufacturerData");
  }
  HRESULT STDMETHODCALLTYPE get_DataSections(void**) override {
    return unexpected("get_DataSections");
  }
  // The advertisement's one manufacturer section, when it is the company's.
  HRESULT STDMETHODCALLTYPE GetManufacturerDataByCompanyId(
      UINT16 company, abi::IVectorView<abi::IBluetoothLEManufacturerData>** sections) override {
    if (!alive("GetManufacturerDataByCompanyId")) return E_UNEXPECTED;
    std::vector<win::ComPtr<abi::IBluetoothLEManufacturerData>> found;
    // Another company's identifier gets an empty list and success, not an error, so a caller has
    // to look at the list's size.
    if (company == broadcast_.company) {
      found.push_back(make<ManufacturerData>(broadcast_.company, broadcast_.data)
                          .as<abi::IBluetoothLEManufacturerData>());
    }
    return hand_out(make<VectorView<abi::IBluetoothLEManufacturerData>>("ManufacturerDataList",
                                                                          std::move(found))
                        .as<abi::IVectorView<abi::IBluetoothLEManufacturerData>>(),
                    sections);
  }

 private:
  const Broadcast broadcast_;
};

// The event's arguments, holding their own copy of the broadcast: a handler that keeps a reference
// can read them after the event.
class ReceivedArgs final : public Object<abi::IBluetoothLEAdvertisementReceivedEventArgs> {
 public:
  explicit ReceivedArgs(Broadcast broadcast)
      : Object("BluetoothLEAdvertisementReceivedEventArgs"), broadcast_(std::move(broadcast)) {}
  HRESULT STDMETHODCALLTYPE get_RawSignalStrengthInDBm(INT16* rssi) override {
    if (!alive("get_RawSignalStrengthInDBm")) return E_UNEXPECTED;
    if (rssi == nullptr) return E_POINTER;
    *rssi = broadcast_.rssi;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_BluetoothAddress(UINT64* address) override {
    if (!alive("get_BluetoothAddress")) return E_UNEXPECTED;
    if (address == nullptr) return E_POINTER;
    *address = broadcast_.address;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_AdvertisementType(INT32*) override {
    return unexpected("get_AdvertisementType");
  }
  HRESULT STDMETHODCALLTYPE get_Timestamp(INT64*) override { return unexpected("get_Timestamp"); }
  HRESULT STDMETHODCALLTYPE get_Advertisement(abi::IBluetoothLEAdvertisement** value) override {
    if (!alive("get_Advertisement")) return E_UNEXPECTED;
    return hand_out(make<Advertisement>(broadcast_).as<abi::IBluetoothLEAdvertisement>(), value);
  }

 private:
  const Broadcast broadcast_;
};

// The watcher and its polling thread. mutex_ guards the status, the mode, the tokens and the
// handlers, which the program's threads and the polling thread share. poller_ and stop_event_ are
// changed without it, so Start and Stop must not run at the same time.
class Watcher final : public Object<abi::IBluetoothLEAdvertisementWatcher> {
 public:
  Watcher() : Object("BluetoothLEAdvertisementWatcher") {}
  // The polling thread uses this object, and destroying a std::thread that was not joined ends the
  // process.
  ~Watcher() override { end_polling(); }

  HRESULT STDMETHODCALLTYPE get_MinSamplingInterval(INT64*) override {
    return unexpected("get_MinSamplingInterval");
  }
  HRESULT STDMETHODCALLTYPE get_MaxSamplingInterval(INT64*) override {
    return unexpected("get_MaxSamplingInterval");
  }
  HRESULT STDMETHODCALLTYPE get_MinOutOfRangeTimeout(INT64*) override {
    return unexpected("get_MinOutOfRangeTimeout");
  }
  HRESULT STDMETHODCALLTYPE get_MaxOutOfRangeTimeout(INT64*) override {
    return unexpected("get_MaxOutOfRangeTimeout");
  }
  HRESULT STDMETHODCALLTYPE get_Status(INT32* status) override {
    if (!alive("get_Status", false)) return E_UNEXPECTED;
    if (status == nullptr) return E_POINTER;
    std::lock_guard lock(mutex_);
    *status = status_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_ScanningMode(INT32* mode) override {
    if (!alive("get_ScanningMode")) return E_UNEXPECTED;
    if (mode == nullptr) return E_POINTER;
    std::lock_guard lock(mutex_);
    *mode = mode_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_ScanningMode(INT32 mode) override {
    if (!alive("put_ScanningMode")) return E_UNEXPECTED;
    // Logged as "active" for every mode but the passive one.
    note(mode == abi::kPassiveScanning ? "passive" : "active");
    std::lock_guard lock(mutex_);
    mode_ = mode;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_SignalStrengthFilter(void**) override {
    return unexpected("get_SignalStrengthFilter");
  }
  HRESULT STDMETHODCALLTYPE put_SignalStrengthFilter(void*) override {
    return unexpected("put_SignalStrengthFilter");
  }
  HRESULT STDMETHODCALLTYPE get_AdvertisementFilter(void**) override {
    return unexpected("get_AdvertisementFilter");
  }
  HRESULT STDMETHODCALLTYPE put_AdvertisementFilter(void*) override {
    return unexpected("put_AdvertisementFilter");
  }
  HRESULT STDMETHODCALLTYPE Start() override {
    if (!alive("Start")) return E_UNEXPECTED;
    {
      std::lock_guard lock(mutex_);
      // The real watcher is active by default: a program that never asked for passive scanning
      // sends scan requests.
      note(mode_ == abi::kPassiveScanning ? "start" : "start active");
      status_ = kStarted;
    }
    // A second Start while polling keeps the running thread. After Stop the thread has been
    // joined, so a new event and a new thread are made.
    if (!poller_.joinable()) {
      stop_event_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
      poller_ = std::thread([this] { poll(); });
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Stop() override {
    if (!alive("Stop")) return E_UNEXPECTED;
    note("stop");
    // Before the lock is taken, because the polling thread may need mutex_ in raise() to finish.
    // Once this returns, no handler is running and none will be called until the next Start.
    end_polling();
    std::lock_guard lock(mutex_);
    status_ = kStopped;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE add_Received(abi::IAdvertisementReceivedHandler* handler,
                                         abi::EventToken* token) override {
    if (!alive("add_Received")) return E_UNEXPECTED;
    if (handler == nullptr || token == nullptr) return E_POINTER;
    std::lock_guard lock(mutex_);
    // The list holds a reference of its own, given back by remove_Received or drop_references.
    handler->AddRef();
    // Tokens count up from 1 and are not used again, so a token left at zero matches no handler.
    token->value = ++last_token_;
    handlers_.push_back({token->value, handler});
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE remove_Received(abi::EventToken token) override {
    if (!alive("remove_Received")) return E_UNEXPECTED;
    // Taken out under the lock but released after it: the last Release may run the handler's
    // destructor, which could call back into this watcher.
    abi::IAdvertisementReceivedHandler* removed = nullptr;
    {
      std::lock_guard lock(mutex_);
      for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
        if (it->first != token.value) continue;
        removed = it->second;
        handlers_.erase(it);
        break;
      }
    }
    // Removing twice, or with a token from elsewhere, is recorded for the test while the program
    // still sees success.
    if (removed == nullptr) {
      Records::get().violation("remove_Received was given a token it never handed out");
      return S_OK;
    }
    removed->Release();
    return S_OK;
  }

 private:
  void drop_references() override {
    // The thread ends first, so that no event is under way when the handlers go. They are then
    // swapped out and released without the lock, as in remove_Received.
    end_polling();
    std::vector<std::pair<INT64, abi::IAdvertisementReceivedHandler*>> handlers;
    {
      std::lock_guard lock(mutex_);
      handlers.swap(handlers_);
    }
    for (auto& handler : handlers) handler.second->Release();
  }

  // Stops and joins the polling thread; does nothing when none runs. It must not be called with
  // mutex_ held, nor from a handler, which runs on the very thread it waits for.
  void end_polling() {
    if (!poller_.joinable()) return;
    SetEvent(stop_event_);
    poller_.join();
    CloseHandle(stop_event_);
    stop_event_ = nullptr;
  }

  // The Runtime raises Received on a thread of its own: this one.
  void poll() {
    // The wait is both the pause between two looks and the stop signal: a timeout means look
    // again, a set event ends the loop. Broadcasts already taken are all raised before the event
    // is looked at again.
    while (WaitForSingleObject(stop_event_, kPollMs) == WAIT_TIMEOUT) {
      for (const Broadcast& broadcast : take_broadcasts()) raise(broadcast);
    }
  }

  void raise(const Broadcast& broadcast) {
    // The handlers are copied under the lock and called without it, so that a handler may call the
    // watcher's locking methods, such as remove_Received. The extra references keep a handler
    // alive through its call even if it is removed meanwhile.
    std::vector<win::ComPtr<abi::IAdvertisementReceivedHandler>> handlers;
    {
      std::lock_guard lock(mutex_);
      for (auto& handler : handlers_) {
        // Writing through put() adds no reference, so the one that held gives back is added here.
        handler.second->AddRef();
        win::ComPtr<abi::IAdvertisementReceivedHandler> held;
        *held.put() = handler.second;
        handlers.push_back(std::move(held));
      }
    }
    // Large enough for the longest line: 16 digits of address, 6 characters of signal and 20 of
    // count make 56 with the words between.
    char line[64];
    std::snprintf(line, sizeof line, "received %012llx %d to %zu",
                  static_cast<unsigned long long>(broadcast.address), broadcast.rssi,
                  handlers.size());
    // Logged before the handlers run, and also when there are none: "received e8abfa112233 -52 to
    // 0" tells the test that the broadcast was taken but nobody listened.
    note(line);
    const auto args = make<ReceivedArgs>(broadcast);
    for (const auto& handler : handlers) handler->Invoke(this, args.get());
  }

  SlimLock mutex_;
  INT32 status_ = kCreated;
  INT32 mode_ = 1;  // BluetoothLEScanningMode.Active, the default
  INT64 last_token_ = 0;
  std::vector<std::pair<INT64, abi::IAdvertisementReceivedHandler*>> handlers_;
  std::thread poller_;
  HANDLE stop_event_ = nullptr;
};

// Makes a new watcher for each activation, with its own mode, handlers and thread. All watchers
// take from the same broadcasts file, so with two started, a broadcast reaches the handlers of
// whichever takes the file first.
class WatcherFactory final : public Object<IActivationFactory> {
 public:
  WatcherFactory() : Object("BluetoothLEAdvertisementWatcher factory") {}
  HRESULT STDMETHODCALLTYPE ActivateInstance(IInspectable** instance) override {
    if (!alive("ActivateInstance")) return E_UNEXPECTED;
    if (instance == nullptr) return E_POINTER;
    note("activated");
    *instance = static_cast<abi::IBluetoothLEAdvertisementWatcher*>(new Watcher);
    return S_OK;
  }
};

}  // namespace

HRESULT advertisement_watcher_factory(IActivationFactory** factory) {
  return hand_out(make<WatcherFactory>(), factory);
}

}  // namespace quorrel::scripted
