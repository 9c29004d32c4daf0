// quorrel.exe reading Bluetooth through the Windows Runtime, no simulation: the scripted runtime
// stands in for the system's in this Wine prefix, with one GATT read that never completes.
#include <gtest/gtest.h>

#include "core/base/unix_time.h"
#include "core/devices/bluetooth_kind.h"
#include "core/history/device_history.h"
#include "e2e/quorrel_fixture.h"
#include "e2e/tray_tips.h"
#include "scripted_runtime/harness.h"
#include "support/wine_path.h"

namespace quorrel::e2e {
namespace {

// The device table as its file keeps it, one line a device.
std::string describe(const std::vector<Device>& devices, std::uint64_t since) {
  std::string text;
  for (const Device& d : devices) {
    text += d.id + " '" + d.name + "' " + std::string(kind_name(d.kind)) +
            (d.le ? " le " : " classic ") +
            (d.last_level ? std::to_string(*d.last_level) + "%" : "no level") +
            (d.armed ? " armed" : " disarmed");
    // A level is stamped with the time it was read, in this run.
    if (d.last_level ? d.last_seen < since : d.last_seen != 0) text += " wrong time";
    text += "\n";
  }
  return text;
}

bool responds(HWND window) {
  DWORD_PTR result = 0;
  return window != nullptr &&
         SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &result) != 0;
}

using RealBluetooth = Quorrel;

TEST_F(RealBluetooth, FillsTheHistoryThroughTheRuntimeDespiteAReadThatNeverCompletes) {
  scripted::RuntimeRegistration registration;
  ASSERT_TRUE(registration.registered());
  const std::uint64_t start = unix_now();
  Program program(
      {}, data.str(),
      env({{L"BT_FAKE_DEVICES", std::nullopt},
           {L"BT_POLL_SECS", std::nullopt},
           {scripted::kScenarioVariable, scripted::scenario_path("paired_devices.json") + L";" +
                                             scripted::scenario_path("stalled_read.json")}}));
  ASSERT_TRUE(wait_until([&] { return program.main_window() != nullptr; }));

  // The scan now waits on the read that never completes; the windows answer meanwhile.
  Sleep(3000);
  EXPECT_EQ(data.read("Quorrel/devices.json"), std::nullopt);
  EXPECT_TRUE(responds(program.main_window()));
  EXPECT_TRUE(responds(program.tray_window()));

  // The read's time limit ends the scan.
  ASSERT_TRUE(wait_until([&] { return !devices_json().empty(); }, 40s))
      << "no scan finished within its time limit";
  const std::string text = devices_json();
  const auto devices = parse_device_history(text);
  ASSERT_TRUE(devices) << text;
  EXPECT_EQ(text, serialize_device_history(*devices));
  // Connected devices first, by name; no battery property under Wine, so levels come from GATT
  // reads only.
  EXPECT_EQ(describe(*devices, start),
            "d4f5130a0b0c 'Bike Sensor' other le no level armed\n"
            "5c0e8b1f2a3d 'Desk Keyboard' keyboard le 80% armed\n"
            "e8abfa112233 'Earbuds' headphones le no level armed\n"
            "0c8a3f5e7d91 'Kopfh\xC3\xB6rer' headphones classic no level armed\n"
            "3e2d1c0b0a09 'Slow Sensor' other le no level armed\n"
            "001a7dda7113 'Travel Mouse' mouse le 64% armed\n"
            "98b6e9c4d201 'Game Pad' gamepad le no level armed\n");
  EXPECT_TRUE(program.running());
}

TEST_F(RealBluetooth, KeepsEveryBatteryInTheFilesThroughTheRuntime) {
  scripted::RuntimeRegistration registration;
  ASSERT_TRUE(registration.registered());
  Program program({}, data.str(),
                  env({{L"BT_FAKE_DEVICES", std::nullopt},
                       {scripted::kScenarioVariable, scripted::scenario_path("batteries.json")}}));
  ASSERT_TRUE(wait_until([&] { return !devices_json().empty(); }, 40s));
  const auto devices = parse_device_history(devices_json());
  ASSERT_TRUE(devices) << devices_json();
  // Only devices with more than one battery keep the others; the rest stay as they always were.
  std::string others;
  for (const Device& d : *devices) {
    for (const BatteryHistory& b : d.other_batteries) {
      others += d.name + " " + b.key + " " +
                (b.last_level ? std::to_string(*b.last_level) : std::string("-")) +
                (b.armed ? " armed" : " disarmed") + "\n";
    }
  }
  EXPECT_EQ(others,
            "Buds right 75 armed\n"
            "Buds #3 40 armed\n"
            "Headset right 50 armed\n");
  // levels.csv logs each of them under the device's id and its name.
  ASSERT_TRUE(wait_until([&] { return data.read("Quorrel/levels.csv").has_value(); }));
  const std::string log = data.read("Quorrel/levels.csv").value_or("");
  for (const char* id : {"e8abfa110001,", "e8abfa110001/right,", "e8abfa110001/#3,",
                         "e8abfa110006/right,", "e8abfa110003,"}) {
    EXPECT_NE(log.find(id), std::string::npos) << id << " in\n" << log;
  }
  EXPECT_EQ(log.find("e8abfa110005/"), std::string::npos) << log;
  EXPECT_TRUE(program.running());
}

// Wine's notification area draws the tooltip and the balloon in its own process; they are read
// from its tooltip windows. Their title does not come back from there: the in-process tray
// test checks it.
TEST_F(RealBluetooth, TheTrayTooltipAndTheBalloonNameEachBattery) {
  scripted::RuntimeRegistration registration;
  ASSERT_TRUE(registration.registered());
  data.write("buds.json", R"({"le": [{"address": "e8abfa110001", "name": "Buds",
    "connected": true, "appearance": 2369, "gatt": {"batteries": [
      {"level": {"value": [80]}, "formats": [[4, 0, 10159, 1, 269]]},
      {"level": {"value": [15]}, "formats": [[4, 0, 10159, 1, 270]]},
      {"level": {"value": [40]}, "level_status": {"value": [0, 35, 0]}}]}}]})");
  Program program({}, data.str(),
                  env({{L"BT_FAKE_DEVICES", std::nullopt},
                       {L"BT_QUIET", std::nullopt},
                       {scripted::kScenarioVariable,
                        testing::windows_path(data.file("buds.json"))}}));
  std::vector<TrayTip> tips;
  const auto has = [&](bool balloon, const std::string& text) {
    for (const TrayTip& tip : tips) {
      if (tip.balloon == balloon && tip.text == text) return true;
    }
    return false;
  };
  const std::string tooltip = "Buds: L 80% \xC2\xB7 R 15% \xC2\xB7 Battery 3 40%, charging";
  const std::string balloon = "Buds (Right) is at 15%";
  // The balloon goes after a while: what each look saw is kept.
  std::string seen;
  bool tooltip_seen = false, balloon_seen = false;
  wait_until([&] {
    tips = tray_tips();
    for (const TrayTip& tip : tips) {
      seen += (tip.balloon ? "balloon: " : "tip: ") + tip.text + "\n";
    }
    tooltip_seen = tooltip_seen || has(false, tooltip);
    balloon_seen = balloon_seen || has(true, balloon);
    return tooltip_seen && balloon_seen;
  }, 40s);
  EXPECT_TRUE(tooltip_seen) << seen;
  EXPECT_TRUE(balloon_seen) << seen;
  EXPECT_TRUE(program.running());
}

}  // namespace
}  // namespace quorrel::e2e
