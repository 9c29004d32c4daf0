// The watcher and the earbuds' listener against a watcher of our own: what the Runtime is asked
// (passive scanning, one handler, Start and Stop), what the handler hands over, and when the
// listener starts and stops listening. Wine has no advertisement watcher of its own.

#include "win/bluetooth/advertisement_watcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/devices/scripted_bluetooth_os.h"
#include "win/bluetooth/earbuds_listener.h"

namespace quorrel::win {
namespace {

// Objects that live on the test's stack: references are not counted.
template <class I>
struct Fake : I {
  // Answers for the faked interface and IUnknown only; any other request gets a null pointer and
  // E_NOINTERFACE. No reference is taken, which matches the constant counts below.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (IsEqualGUID(iid, iid_of<I>) || IsEqualGUID(iid, abi::kIidUnknown)) {
      *object = static_cast<I*>(this);
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  // Never reports zero, and deletes nothing: a smart pointer that lets go of a fake leaves it
  // alive until the test's scope ends.
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE GetIids(ULONG*, IID**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetRuntimeClassName(HSTRING*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetTrustLevel(TrustLevel*) override { return E_NOTIMPL; }
};

// One object behind two interfaces, as with a Runtime buffer: the length comes from IBuffer, the
// bytes from IBufferByteAccess, reached through QueryInterface.
struct BytesBuffer final : Fake<abi::IBuffer>, abi::IBufferByteAccess {
  std::vector<BYTE> bytes;
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    // The base knows only IBuffer, so the second interface is answered here. The cast matters: the
    // two bases sit at different addresses within the object.
    if (IsEqualGUID(iid, abi::IBufferByteAccess::kIid)) {
      *object = static_cast<abi::IBufferByteAccess*>(this);
      return S_OK;
    }
    return Fake<abi::IBuffer>::QueryInterface(iid, object);
  }
  // Repeated here because IBufferByteAccess brings its own AddRef and Release, which the base
  // template does not implement.
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE get_Capacity(UINT32* capacity) override {
    *capacity = static_cast<UINT32>(bytes.size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Length(UINT32* length) override {
    *length = static_cast<UINT32>(bytes.size());
    return S_OK;
  }
  // Points straight into the vector, so the pointer holds only until bytes is resized or
  // reassigned.
  HRESULT STDMETHODCALLTYPE Buffer(BYTE** data) override {
    *data = bytes.data();
    return S_OK;
  }
};

struct Section final : Fake<abi::IBluetoothLEManufacturerData> {
  UINT16 company = 0;
  BytesBuffer data;
  HRESULT STDMETHODCALLTYPE get_CompanyId(UINT16* value) override {
    *value = company;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_CompanyId(UINT16) override { return E_NOTIMPL; }
  // Hands out a member of this object, so the buffer lives exactly as long as the section.
  HRESULT STDMETHODCALLTYPE get_Data(abi::IBuffer** value) override {
    *value = &data;
    return S_OK;
  }
};

struct Sections final : Fake<abi::IVectorView<abi::IBluetoothLEManufacturerData>> {
  // Not owned: the sections must outlive every call that reads this list.
  std::vector<Section*> items;
  HRESULT STDMETHODCALLTYPE GetAt(UINT32 index, abi::IBluetoothLEManufacturerData** item) override {
    if (index >= items.size()) return E_INVALIDARG;
    *item = items[index];
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Size(UINT32* size) override {
    *size = static_cast<UINT32>(items.size());
    return S_OK;
  }
};

struct Advertisement final : Fake<abi::IBluetoothLEAdvertisement> {
  Sections apple;
  // Each company asked for, in order. The lookup below returns the same list whatever the company,
  // so only this record shows that the right one was requested.
  std::vector<UINT16> asked;
  HRESULT STDMETHODCALLTYPE get_Flags(void**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Flags(void*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_LocalName(HSTRING*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_LocalName(HSTRING) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_ServiceUuids(void**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_ManufacturerData(void**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_DataSections(void**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetManufacturerDataByCompanyId(
      UINT16 company, abi::IVectorView<abi::IBluetoothLEManufacturerData>** sections) override {
    asked.push_back(company);
    *sections = &apple;
    return S_OK;
  }
};

// One advertisement as the handler receives it. The type and timestamp getters fail, so the code
// under test has to manage without them.
struct Received final : Fake<abi::IBluetoothLEAdvertisementReceivedEventArgs> {
  INT16 rssi = 0;
  UINT64 address = 0;
  Advertisement advertisement;
  HRESULT STDMETHODCALLTYPE get_RawSignalStrengthInDBm(INT16* value) override {
    *value = rssi;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_BluetoothAddress(UINT64* value) override {
    *value = address;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_AdvertisementType(INT32*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Timestamp(INT64*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Advertisement(abi::IBluetoothLEAdvertisement** value) override {
    *value = &advertisement;
    return S_OK;
  }
};

struct Watcher final : Fake<abi::IBluetoothLEAdvertisementWatcher> {
  // Log of the calls that change something, in order; the tests compare it as a whole or count
  // entries. Reading the status leaves no trace in it.
  std::vector<std::string> calls;
  abi::IAdvertisementReceivedHandler* handler = nullptr;
  HRESULT STDMETHODCALLTYPE get_MinSamplingInterval(INT64*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_MaxSamplingInterval(INT64*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_MinOutOfRangeTimeout(INT64*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_MaxOutOfRangeTimeout(INT64*) override { return E_NOTIMPL; }
  // Follows Start and Stop, but a test may also set it directly to imitate a watcher that the
  // system ended by itself.
  INT32 status = 0;
  HRESULT STDMETHODCALLTYPE get_Status(INT32* value) override {
    *value = status;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_ScanningMode(INT32*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_ScanningMode(INT32 mode) override {
    calls.push_back("mode " + std::to_string(mode));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_SignalStrengthFilter(void**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_SignalStrengthFilter(void*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_AdvertisementFilter(void**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_AdvertisementFilter(void*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Start() override {
    calls.push_back("Start");
    status = 1;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Stop() override {
    calls.push_back("Stop");
    status = abi::kWatcherStopped;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE add_Received(abi::IAdvertisementReceivedHandler* h,
                                         abi::EventToken* token) override {
    calls.push_back("add_Received");
    // The handler belongs to the code under test and is really handed over, so a reference is held
    // until remove_Received gives it back.
    h->AddRef();
    handler = h;
    // A fixed token: "remove_Received 42" in the log proves that the caller kept the token and
    // passed it back.
    token->value = 42;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE remove_Received(abi::EventToken token) override {
    calls.push_back("remove_Received " + std::to_string(token.value));
    // The pointer is cleared before Release, which may destroy the handler. A removal without a
    // handler is only logged.
    if (handler != nullptr) std::exchange(handler, nullptr)->Release();
    return S_OK;
  }
  // What the Runtime does when it hears something.
  void hear(Received& args) {
    // Runs the handler on the calling thread, so its effects can be checked as soon as hear()
    // returns. Without a handler it does nothing.
    if (handler != nullptr) handler->Invoke(this, &args);
  }
};

// Every activation yields the same fake, so its log runs on across restarts. The fake is captured
// by reference and must outlive the returned function.
WatcherActivation activation_of(Watcher& watcher, int* activations = nullptr) {
  return [&watcher, activations] {
    if (activations != nullptr) ++*activations;
    ComPtr<abi::IBluetoothLEAdvertisementWatcher> p;
    watcher.QueryInterface(abi::IBluetoothLEAdvertisementWatcher::kIid, p.put_void());
    return p;
  };
}

// AirPods Pro, left primary, both out: left 30 %, right 70 %, case 80 %.
std::vector<BYTE> pro_message() {
  std::vector<BYTE> bytes = {0x07, 0x19, 0x01, 0x0E, 0x20, 0x20, 0x73, 0x80, 0x09};
  // Fills the nine bytes above up to 27 with 18 bytes of 0xA5.
  bytes.resize(27, 0xA5);
  return bytes;
}

// A copy of one callback's arguments, so the checks do not depend on how long the delivered data
// stays valid.
struct Heard {
  std::uint16_t company;
  std::vector<std::uint8_t> bytes;
  std::uint64_t address;
  std::int16_t rssi;
};

TEST(AdvertisementWatcher, ListensPassivelyWithOneHandlerAndHandsOverAppleSections) {
  Watcher runtime;
  std::vector<Heard> heard;
  AdvertisementWatcher watcher(
      [&](std::uint16_t company, BroadcastBytes data, std::uint64_t address, std::int16_t rssi) {
        heard.push_back({company, {data.begin(), data.end()}, address, rssi});
      },
      activation_of(runtime));
  ASSERT_TRUE(watcher.start());
  EXPECT_TRUE(watcher.start()) << "already running";
  // The second start() added nothing to the log. The mode and the handler come before Start, so
  // nothing heard early can be missed.
  EXPECT_EQ(runtime.calls, (std::vector<std::string>{"mode 0", "add_Received", "Start"}));

  Received args;
  args.rssi = -48;
  args.address = 0x7A0B0C0D0E0F;
  Section first;
  first.company = 0x004C;
  first.data.bytes = pro_message();
  Section second;
  second.company = 0x004C;
  second.data.bytes = {0x10, 0x05};
  // Two sections in one advertisement must give two callbacks, in this order, with the same
  // address and signal strength.
  args.advertisement.apple.items = {&first, &second};
  runtime.hear(args);
  EXPECT_EQ(args.advertisement.asked, std::vector<UINT16>{0x004C}) << "Apple's sections only";
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0].company, 0x004C);
  EXPECT_EQ(heard[0].bytes, pro_message());
  EXPECT_EQ(heard[0].address, 0x7A0B0C0D0E0Fu);
  EXPECT_EQ(heard[0].rssi, -48);
  EXPECT_EQ(heard[1].bytes, (std::vector<std::uint8_t>{0x10, 0x05}));

  // Drops the starting calls so that the next comparison sees only what stop() does.
  runtime.calls.clear();
  watcher.stop();
  // Listening ends before the handler is taken off.
  EXPECT_EQ(runtime.calls, (std::vector<std::string>{"Stop", "remove_Received 42"}));
  EXPECT_FALSE(watcher.listening());
  runtime.hear(args);
  EXPECT_EQ(heard.size(), 2u) << "nothing after the handler is off";
}

TEST(AdvertisementWatcher, AWatcherThatCannotBeMadeIsAskedForAgainNextTime) {
  Watcher runtime;
  bool available = false;
  int activations = 0;
  AdvertisementWatcher watcher([](auto...) {}, [&] {
    ++activations;
    ComPtr<abi::IBluetoothLEAdvertisementWatcher> p;
    if (available) runtime.QueryInterface(abi::IBluetoothLEAdvertisementWatcher::kIid, p.put_void());
    return p;
  });
  // The activation returns an empty pointer, which start() must report as false rather than use.
  EXPECT_FALSE(watcher.start());
  available = true;
  EXPECT_TRUE(watcher.start());
  // Two activations for two starts: the first failure was not remembered.
  EXPECT_EQ(activations, 2);
}

TEST(EarbudsListener, StartsAndStopsByTheOptionThePairedEarbudsAndTheWindow) {
  testing::BluetoothScript script;
  const std::u16string node = u"BTHENUM\\DEV_A1B2C3D4E5F6\\7&1&0";
  // The address in this node's name is the id of the reading below in capitals; that is how the
  // two can be matched.
  script.enumerators[u"BTHENUM"] = testing::id_list({node});
  script.nodes[node] = std::nullopt;
  script.device_ids[node] = {0x004C, 0x200E};
  testing::ScriptedBluetoothOs os(script);

  Watcher runtime;
  EarbudsWish wish;
  bool paired_found = false;
  // The wish is captured by reference, so changing the variable between scans is enough for the
  // listener to see it.
  EarbudsListener listener([&] { return wish; }, [&](bool found) { paired_found = found; },
                           activation_of(runtime));
  // Fresh readings without any battery level: levels found after a scan can only come from what
  // was heard.
  auto readings = [](bool connected) {
    DeviceReading r;
    r.id = "a1b2c3d4e5f6";
    r.name = "AirPods Pro";
    r.connected = connected;
    r.battery = BatteryState::not_reported();
    return std::vector<DeviceReading>{r};
  };

  // Off: nothing listens, but the option is offered.
  auto scan = readings(true);
  listener.after_scan(os, scan);
  EXPECT_TRUE(paired_found);
  EXPECT_EQ(listener.starts(), 0u);

  // Option on, window hidden: connected earbuds alone are reason enough to listen.
  wish = {true, false};
  listener.after_scan(os, scan);
  EXPECT_EQ(listener.starts(), 1u);
  Received args;
  args.rssi = -50;
  args.address = 5;
  Section section;
  section.company = 0x004C;
  section.data.bytes = pro_message();
  args.advertisement.apple.items = {&section};
  runtime.hear(args);
  auto next = readings(true);
  // What was heard between scans reaches the readings only here, when after_scan() fills them in.
  listener.after_scan(os, next);
  EXPECT_EQ(listener.starts(), 1u) << "still running";
  ASSERT_EQ(next[0].batteries.size(), 3u);
  // The reading's single level becomes 30, that of the left earbud, while batteries holds all
  // three parts.
  EXPECT_EQ(next[0].battery, BatteryState::make_level(30));

  // Hidden in the tray with the earbuds away: the radio rests.
  auto away = readings(false);
  listener.after_scan(os, away);
  EXPECT_EQ(listener.stops(), 1u);
  // The levels heard earlier are not put on earbuds that are no longer connected.
  EXPECT_TRUE(away[0].batteries.empty());
  // The window opens: it listens again, for earbuds that may connect.
  wish.window_shown = true;
  listener.after_scan(os, away);
  EXPECT_EQ(listener.starts(), 2u);
  // The radio goes off and on: the system stopped the watcher, the next scan starts it again.
  runtime.status = abi::kWatcherAborted;
  // The status was changed without a Stop call, so the listener has to notice it by itself during
  // the scan.
  listener.after_scan(os, away);
  EXPECT_EQ(listener.starts(), 3u);
  // The option goes off.
  wish.option_on = false;
  listener.after_scan(os, away);
  // Two, not three: the watcher ended by the system does not count as a stop.
  EXPECT_EQ(listener.stops(), 2u);
  EXPECT_EQ(std::count(runtime.calls.begin(), runtime.calls.end(), "Start"), 3);
  EXPECT_EQ(std::count(runtime.calls.begin(), runtime.calls.end(), "add_Received"), 3);
  // Three added and three removed: the aborted watcher's handler was taken off as well before the
  // restart, so none is left behind.
  EXPECT_EQ(std::count(runtime.calls.begin(), runtime.calls.end(), "remove_Received 42"), 3);
}

}  // namespace
}  // namespace quorrel::win
