// The Bluetooth source that ships, run against the scripted Windows Runtime registered in this
// Wine prefix: what it reads, and whether it gives back everything it was handed.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

#include "scripted_runtime/harness.h"
#include "support/process_usage.h"
#include "support/readings_text.h"
#include "support/scratch.h"
#include "support/wine_path.h"
#include "win/bluetooth/advertisement_watcher.h"
#include "win/bluetooth/bluetooth_source.h"

namespace quorrel::win {
namespace {

using namespace std::chrono_literals;
using scripted::RuntimeRegistration;
using scripted::ScriptedRuntime;
using testing::describe;
using testing::describe_batteries;
using Readings = std::vector<DeviceReading>;

// Runs `work` on a thread of its own, as the monitor's; nothing when it has not returned within
// two minutes (the thread is then left behind, so that a hang fails the test, not the suite).
template <class T>
std::optional<T> on_monitor_thread(std::function<T()> work) {
  auto done = std::make_shared<std::promise<T>>();
  std::future<T> result = done->get_future();
  std::thread([done, work = std::move(work)] { done->set_value(work()); }).detach();
  if (result.wait_for(2min) != std::future_status::ready) return std::nullopt;
  return result.get();
}

class BluetoothRuntime : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    registration_ = new RuntimeRegistration;
    if (runtime_ == nullptr) runtime_ = new ScriptedRuntime;
    strings_tracked_ = runtime_->track_strings(GetModuleHandleW(nullptr));
  }
  static void TearDownTestSuite() {
    delete registration_;
    registration_ = nullptr;
  }

  void SetUp() override {
    ASSERT_TRUE(registration_->registered());
    ASSERT_TRUE(runtime_->loaded());
    ASSERT_TRUE(strings_tracked_);
    runtime_->reset();
  }

  // Scans with the scenario in these files, the way the monitor thread does.
  std::optional<Readings> scan(const std::vector<std::wstring>& scenarios) {
    EXPECT_TRUE(runtime_->use(scenarios));
    const auto scanned =
        on_monitor_thread<std::optional<Readings>>([] { return make_bluetooth_source()->scan(); });
    EXPECT_TRUE(scanned) << "the scan did not return";
    return scanned.value_or(std::nullopt);
  }

  std::wstring scenario_file(const std::string& json) {
    const std::string name = "scenario" + std::to_string(++files_) + ".json";
    scratch_.write(name, json);
    return testing::windows_path(scratch_.file(name));
  }

  // Everything the runtime handed out, and every string the program made for it, is gone.
  void expect_everything_given_back() {
    ASSERT_TRUE(runtime_->wait_idle(10s));
    const ScriptedRuntimeCounts counts = runtime_->counts();
    EXPECT_GT(counts.objects_created, 0);
    EXPECT_EQ(counts.live_objects, 0);
    EXPECT_EQ(counts.live_strings, 0);
    EXPECT_EQ(runtime_->violations(), "");
  }

  static RuntimeRegistration* registration_;
  static ScriptedRuntime* runtime_;  // the library stays loaded for the life of the process
  static bool strings_tracked_;

 private:
  testing::ScratchDir scratch_;
  int files_ = 0;
};

RuntimeRegistration* BluetoothRuntime::registration_ = nullptr;
ScriptedRuntime* BluetoothRuntime::runtime_ = nullptr;
bool BluetoothRuntime::strings_tracked_ = false;

TEST_F(BluetoothRuntime, ReadsThePairedDevicesAsTheSystemListsThem) {
  const auto readings = scan({scripted::scenario_path("paired_devices.json")});
  // Wine's configuration manager lists no device nodes, so no level comes from a battery
  // property: the classic headset reports none, the Earbuds' failed read is unreadable.
  EXPECT_EQ(describe(readings),
            "001a7dda7113 'Travel Mouse' mouse connected le 64%\n"
            "5c0e8b1f2a3d 'Desk Keyboard' keyboard connected le 80%\n"
            "98b6e9c4d201 'Game Pad' gamepad off le unreadable\n"
            "e8abfa112233 'Earbuds' headphones connected le unreadable\n"
            "d4f5130a0b0c 'Bike Sensor' other connected le not reported\n"
            "0c8a3f5e7d91 'Kopfh\xC3\xB6rer' headphones connected classic not reported\n");
  expect_everything_given_back();

  // The battery service is closed after each successful read, and only then.
  const std::string log = runtime_->log();
  EXPECT_EQ(runtime_->counts().services_closed, 2);
  EXPECT_NE(log.find("GattDeviceService 001a7dda7113.Close"), std::string::npos);
  EXPECT_NE(log.find("GattDeviceService 5c0e8b1f2a3d.Close"), std::string::npos);
}

TEST_F(BluetoothRuntime, ReadsEveryBatteryServiceEachOnItsOwn) {
  const auto readings = scan({scripted::scenario_path("batteries.json")});
  // Buds: left and right by their presentation formats, the third without one and charging;
  // the right one's failed Level Status read leaves its state unknown. Pad: Level Status alone.
  // Mouse: charging, with the device's own time to full. Keyboard: on its cable at 100, full.
  // Controller: its second service fails and is left out. Headset: the descriptor read fails
  // and the old Power State says charging; the second service has no Battery Level, so Level
  // Status's own level and identifier count.
  EXPECT_EQ(describe_batteries(readings),
            "e8abfa110001 'Buds' headphones connected le 80%\n"
            "  left 80% discharging none\n"
            "  right 75% unknown unknown\n"
            "  - 40% charging wired\n"
            "e8abfa110002 'Pad' gamepad connected le 55%\n"
            "  - 55% discharging none\n"
            "e8abfa110003 'Mouse' mouse connected le 45%\n"
            "  - 45% charging wired full in 90 min\n"
            "e8abfa110004 'Keyboard' keyboard connected le 100%\n"
            "  - 100% full wired\n"
            "e8abfa110005 'Controller' gamepad connected le 70%\n"
            "  main 70% unknown unknown critical\n"
            "e8abfa110006 'Headset' headphones connected le 60%\n"
            "  - 60% charging unknown\n"
            "  right 50% unknown none\n");
  expect_everything_given_back();

  // Every service is closed, the failed one too; every read is uncached (no violation above)
  // and made once.
  const ScriptedRuntimeCounts counts = runtime_->counts();
  EXPECT_EQ(counts.services_handed_out, 10);
  EXPECT_EQ(counts.services_closed, 10);
  const std::string log = runtime_->log();
  const auto occurrences = [&](const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) {
      ++n;
    }
    return n;
  };
  EXPECT_EQ(occurrences("GattCharacteristic e8abfa110001 2a19.ReadValueAsync started"), 1u);
  EXPECT_EQ(occurrences("GattCharacteristic e8abfa110001 #3 2bed.ReadValueAsync started"), 1u);
  EXPECT_EQ(occurrences("GattCharacteristic e8abfa110005 #2 2a19.ReadValueAsync started"), 0u);
  EXPECT_EQ(occurrences("GattDeviceService e8abfa110005 #2.Close"), 1u);
}

struct GiveBackCase {
  const char* name;
  const char* scenario;
  const char* readings;
};

void PrintTo(const GiveBackCase& c, std::ostream* os) { *os << c.name; }

class GivesBack : public BluetoothRuntime, public ::testing::WithParamInterface<GiveBackCase> {};

// Every way a scan can end, with the objects and strings alive at that point all given back.
TEST_P(GivesBack, EverythingItWasHanded) {
  const GiveBackCase& c = GetParam();
  EXPECT_EQ(describe(scan({scenario_file(c.scenario)})), c.readings);
  expect_everything_given_back();
}

INSTANTIATE_TEST_SUITE_P(
    Scans, GivesBack,
    ::testing::Values(
        GiveBackCase{"no paired devices", "{}", ""},
        GiveBackCase{"Low Energy enumeration fails",
                     R"({"find_all": {"le": {"delay_ms": 5, "outcome": "fails"}},
                "classic": [{"address": "000000000001", "connected": true}]})",
                     "scan failed"},
        GiveBackCase{"classic enumeration refused, after the Low Energy devices were read",
                     R"({"find_all": {"classic": {"outcome": "refused"}},
                         "le": [{"address": "000000000001", "connected": true,
                                 "gatt": {"read": {"value": [50]}}}]})",
                     "scan failed"},
        GiveBackCase{"a name that cannot be read, with a level already read",
                     R"({"le": [{"address": "000000000001", "connected": true,
                                 "gatt": {"read": {"value": [50]}}, "failing": ["name"]}]})",
                     "scan failed"},
        GiveBackCase{
            "a class of device that cannot be read",
            R"({"classic": [{"address": "000000000001", "failing": ["class_of_device"]}]})",
            "scan failed"},
        GiveBackCase{"devices that do not open",
                     R"({"le": [{"address": "000000000001", "open": {"outcome": "refused"}},
                       {"address": "000000000002", "open": {"at_once": true, "outcome": "fails"}},
                       {"address": "000000000003", "open": {"delay_ms": 3, "outcome": "empty"}}],
                "classic": [{"address": "000000000004", "open": {"outcome": "refused"}}]})",
                     ""},
        GiveBackCase{"every GATT step failing its own way",
                     R"({"le": [
                {"address": "000000000001", "connected": true,
                 "gatt": {"services": {"delay_ms": 3, "outcome": "fails"}}},
                {"address": "000000000002", "connected": true,
                 "gatt": {"services": {"status": 1}}},
                {"address": "000000000003", "connected": true,
                 "gatt": {"characteristics": {"outcome": "refused"}}},
                {"address": "000000000004", "connected": true,
                 "gatt": {"characteristics": {"at_once": true, "status": 3}}},
                {"address": "000000000005", "connected": true,
                 "gatt": {"characteristics": {"count": 0}}},
                {"address": "000000000006", "connected": true,
                 "gatt": {"read": {"delay_ms": 3, "outcome": "empty"}}},
                {"address": "000000000007", "connected": true, "gatt": {"read": {"value": []}}},
                {"address": "000000000008", "connected": true,
                 "gatt": {"read": {"value": [150], "at_once": true}}}]})",
                     "000000000001 '' other connected le unreadable\n"
                     "000000000002 '' other connected le unreadable\n"
                     "000000000003 '' other connected le unreadable\n"
                     "000000000004 '' other connected le unreadable\n"
                     "000000000005 '' other connected le not reported\n"
                     "000000000006 '' other connected le unreadable\n"
                     "000000000007 '' other connected le unreadable\n"
                     "000000000008 '' other connected le 100%\n"},
        GiveBackCase{"every further battery read failing its own way",
                     R"({"le": [
                {"address": "000000000001", "connected": true, "gatt": {"batteries": [
                  {"level": {"value": [90]}, "formats": "fails",
                   "lookup": {"outcome": "refused"}},
                  {"lookup": {"status": 1}, "level": {"value": [10]}},
                  {"lookup": {"at_once": true, "outcome": "empty"}, "level": {"value": [11]}},
                  {"level": {"delay_ms": 3, "outcome": "fails"},
                   "level_status": {"outcome": "refused"},
                   "critical_status": {"at_once": true, "outcome": "empty"},
                   "time_status": {"status": 2},
                   "power_state": {"value": []}},
                  {"level": {"value": [30]}, "formats": [[4, 0, 10159, 1, 3]],
                   "level_status": {"delay_ms": 2, "outcome": "fails"}}]}},
                {"address": "000000000002", "connected": true, "gatt": {"batteries": [
                  {"level": {"value": [70]}, "lookup": {"delay_ms": 3, "outcome": "fails"}}]}}]})",
                     "000000000001 '' other connected le 90%\n"
                     "000000000002 '' other connected le 70%\n"}));

class FlatOverScans : public BluetoothRuntime,
                      public ::testing::WithParamInterface<const char*> {};

// Twenty devices answering without delay; then twenty with three batteries each.
TEST_P(FlatOverScans, HandlesAndMemoryOverAThousandScans) {
  ASSERT_TRUE(runtime_->use({scripted::scenario_path(GetParam())}));
  struct Run {
    int failed = 0;
    DWORD handles_before = 0, handles_after = 0;
    std::uint64_t memory_before = 0, memory_after = 0;
  };
  const auto run = on_monitor_thread<Run>([] {
    const auto source = make_bluetooth_source();
    Run counts;
    auto scans = [&](int n) {
      for (int i = 0; i < n; ++i) {
        runtime_->reset();  // the call log would grow with every scan
        if (!source->scan()) ++counts.failed;
      }
      runtime_->wait_idle(10s);
    };
    // The first scans load libraries and fill the heap's caches.
    scans(20);
    counts.handles_before = testing::handle_count();
    counts.memory_before = testing::private_bytes();
    scans(1000);
    counts.handles_after = testing::handle_count();
    counts.memory_after = testing::private_bytes();
    return counts;
  });
  ASSERT_TRUE(run) << "the scans did not return";
  EXPECT_EQ(run->failed, 0);
  EXPECT_EQ(run->handles_after, run->handles_before);
  // A leak of even a few hundred bytes a scan would show; the heap may still settle a little.
  EXPECT_LT(run->memory_after, run->memory_before + 256 * 1024)
      << run->memory_before << " bytes before, " << run->memory_after << " after";
  expect_everything_given_back();
}

INSTANTIATE_TEST_SUITE_P(Scenarios, FlatOverScans,
                         ::testing::Values("twenty_devices.json",
                                           "twenty_three_battery_devices.json"));

}  // namespace
}  // namespace quorrel::win

namespace quorrel::win {
namespace {

// The watcher that ships against the scripted one, activated through the Runtime: it asks for
// passive scanning, hears what the broadcasts file holds with its address and signal, Apple's
// sections only, nothing after Stop, and gives every object back.
TEST_F(BluetoothRuntime, TheWatcherHearsTheBroadcastsOfTheFileAndGivesEverythingBack) {
  testing::ScratchDir files;
  const testing::EnvOverride broadcasts("QUORREL_SCRIPTED_BROADCASTS",
                                        files.file("broadcasts.txt"));
  const testing::EnvOverride log("QUORREL_SCRIPTED_WATCHER_LOG", files.file("watcher.log"));
  struct Heard {
    std::uint16_t company;
    std::vector<std::uint8_t> data;
    std::uint64_t address;
    std::int16_t rssi;
  };
  std::mutex mutex;
  std::vector<Heard> heard;
  const auto wait_for_file_taken = [&] {
    for (int i = 0; i < 200 && std::filesystem::exists(files.path() / "broadcasts.txt"); ++i) {
      Sleep(20);
    }
    Sleep(200);  // the handlers of what was taken have run
  };
  const auto put = [&](const std::string& lines) {
    files.write("broadcasts.tmp", lines);
    std::filesystem::rename(files.path() / "broadcasts.tmp", files.path() / "broadcasts.txt");
  };
  {
    AdvertisementWatcher watcher(
        [&](std::uint16_t company, BroadcastBytes data, std::uint64_t address, std::int16_t rssi) {
          std::lock_guard lock(mutex);
          heard.push_back({company, {data.begin(), data.end()}, address, rssi});
        });
    ASSERT_EQ(on_monitor_thread<bool>([&] {
                static_cast<void>(CoInitializeEx(nullptr, COINIT_MULTITHREADED));
                return watcher.start();
              }),
              std::optional<bool>(true));
    EXPECT_TRUE(watcher.listening());
    put("5a0b0c0d0e0f -50 004c 0719010e2022785409\n8d0b0c0d0e0f -45 0006 0102\n");
    wait_for_file_taken();
    watcher.stop();
    EXPECT_FALSE(watcher.listening());
    put("5a0b0c0d0e0f -50 004c 0719010e2022785409\n");
    Sleep(300);
  }
  std::lock_guard lock(mutex);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].company, kAppleCompanyId);
  EXPECT_EQ(heard[0].data,
            (std::vector<std::uint8_t>{0x07, 0x19, 0x01, 0x0E, 0x20, 0x22, 0x78, 0x54, 0x09}));
  EXPECT_EQ(heard[0].address, 0x5a0b0c0d0e0fu);
  EXPECT_EQ(heard[0].rssi, -50);
  EXPECT_EQ(files.read("watcher.log").value_or(""),
            "activated\npassive\nstart\nreceived 5a0b0c0d0e0f -50 to 1\n"
            "received 8d0b0c0d0e0f -45 to 1\nstop\n");
  EXPECT_TRUE(std::filesystem::exists(files.path() / "broadcasts.txt"))
      << "a stopped watcher took the file";
  expect_everything_given_back();
}

}  // namespace
}  // namespace quorrel::win
