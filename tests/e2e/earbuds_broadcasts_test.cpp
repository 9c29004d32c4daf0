// quorrel.exe reading the batteries of the user's own earbuds from their broadcasts: the scripted
// Runtime's paired devices, the device nodes a PC with them would have, and the scripted
// advertisement watcher, which raises the broadcasts this test writes and logs its starts and
// stops. Wine's configuration manager lists no nodes, so they are named in BT_DEVICE_NODES.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "core/history/device_history.h"
#include "core/settings/earbuds_option.h"
#include "e2e/quorrel_fixture.h"
#include "e2e/screen.h"
#include "e2e/tray_tips.h"
#include "scripted_runtime/harness.h"
#include "support/wine_path.h"

namespace quorrel::e2e {
namespace {

// The paired AirPods Pro of the scenario (a1b2c3d4e5f6) under their Hands-Free service node,
// whose instance id carries Apple's Bluetooth vendor id and the model.
constexpr wchar_t kEarbudsNode[] =
    LR"(BTHENUM\{0000111e-0000-1000-8000-00805f9b34fb}_VID&0001004c_PID&200e\7&2&A1B2C3D4E5F6_C00000000)";

// Broadcasts as the watcher hears them: a rotating address, the signal, Apple's company id and
// the proximity message, its encrypted tail as filler. The user's: left (primary) 80 % in the ear, right 70 %, the case 50 %
// and charging.
constexpr char kOwn[] = "5a0b0c0d0e0f -50 004c 0719010e2022785409"
    "a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5";
// A neighbour's AirPods Max, a model no paired device is, heard louder.
constexpr char kNeighboursOtherModel[] = "6b0b0c0d0e0f -40 004c 0719010a2020115409"
    "a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5";
// A neighbour's AirPods Pro, at 10 % everywhere: beyond the wall, then close by.
constexpr char kNeighbourFar[] = "7c0b0c0d0e0f -85 004c 0719010e2020111109"
    "a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5";
constexpr char kNeighbourNear[] = "7c0b0c0d0e0f -40 004c 0719010e2020111109"
    "a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5";
// What the tray's tooltip says of them.
constexpr char kOwnTooltip[] =
    "AirPods Pro: L \xE2\x89\x88" "80% \xC2\xB7 R \xE2\x89\x88" "70% \xC2\xB7 Case \xE2\x89\x88" "50%, charging\n";
// Another maker's section.
constexpr char kOtherCompany[] = "8d0b0c0d0e0f -45 0006 0102030405";

class EarbudsBroadcasts : public Quorrel {
 protected:
  void start(bool option_on,
             const std::wstring& scenario = scripted::scenario_path("paired_earbuds.json")) {
    ASSERT_TRUE(registration_.registered());
    if (option_on) data.write("Quorrel/earbuds.json", serialize_earbuds_option(true));
    program_.emplace(
        std::vector<std::wstring>{}, data.str(),
        env({{L"BT_FAKE_DEVICES", std::nullopt},
             {scripted::kScenarioVariable, scenario},
             {L"BT_DEVICE_NODES", kEarbudsNode},
             {scripted::kBroadcastsVariable, testing::windows_path(data.file("broadcasts.txt"))},
             {scripted::kWatcherLogVariable, testing::windows_path(data.file("watcher.log"))}}));
    ASSERT_TRUE(wait_until([&] { return shown(main_ = program_->main_window()); }, 30s));
    ASSERT_TRUE(wait_until([&] { return !devices_json().empty(); }));
  }
  void to_front() {
    SetWindowPos(main_, HWND_TOP, 220, 100, 0, 0, SWP_NOSIZE);
    // The keys go to the foreground window, which on a busy machine can take a while to change.
    ASSERT_TRUE(wait_until([&] {
      SetForegroundWindow(main_);
      return GetForegroundWindow() == main_;
    })) << "the window never came to the front";
    // A frame or two for the settings card to take the earbuds' row the scan made room for.
    Sleep(1000);
  }
  void TearDown() override {
    program_.reset();
    Quorrel::TearDown();
  }

  // Written whole, then put in place, so that the watcher never takes half a file.
  void broadcast(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines) text += std::string(line) + "\n";
    ASSERT_TRUE(wait_until([&] { return !std::filesystem::exists(data.path() / "broadcasts.txt"); }))
        << "the watcher took no broadcasts";
    data.write("broadcasts.tmp", text);
    std::filesystem::rename(data.path() / "broadcasts.tmp", data.path() / "broadcasts.txt");
    ASSERT_TRUE(wait_until([&] { return !std::filesystem::exists(data.path() / "broadcasts.txt"); }))
        << "the watcher took no broadcasts";
  }

  std::string watcher_log() const { return data.read("watcher.log").value_or(""); }
  int logged(const std::string& line) const {
    std::istringstream in(watcher_log());
    int count = 0;
    for (std::string read; std::getline(in, read);) count += read == line;
    return count;
  }

  // The level log's lines for the earbuds, without their times.
  std::string earbuds_levels() const {
    std::istringstream in(data.read("Quorrel/levels.csv").value_or(""));
    std::string lines;
    for (std::string line; std::getline(in, line);) {
      const std::size_t comma = line.find(',');
      if (comma != std::string::npos && line.find("a1b2c3d4e5f6", comma) == comma + 1) {
        lines += line.substr(comma + 1) + "\n";
      }
    }
    return lines;
  }

  std::optional<std::uint8_t> earbuds_level() const {
    const auto devices = parse_device_history(devices_json());
    if (!devices) return std::nullopt;
    for (const Device& device : *devices) {
      if (device.id == "a1b2c3d4e5f6") return device.last_level;
    }
    return std::nullopt;
  }

  scripted::RuntimeRegistration registration_;
  std::optional<Program> program_;
  HWND main_ = nullptr;
};

TEST_F(EarbudsBroadcasts, TheUsersOwnShowLeftRightAndCaseAndNoNeighboursAreKept) {
  start(true);
  ASSERT_TRUE(wait_until([&] { return logged("start") == 1; })) << watcher_log();
  EXPECT_EQ(logged("passive"), 1) << watcher_log();

  broadcast({kNeighboursOtherModel, kNeighbourFar, kOtherCompany, kOwn});
  // The headline is the lower pod out of the case; the level log keeps each battery.
  ASSERT_TRUE(wait_until([&] { return earbuds_level() == 70; })) << devices_json() << watcher_log();
  ASSERT_TRUE(wait_until([&] { return !earbuds_levels().empty(); }));
  // The log keeps the headline under the device's id and each further battery under its name.
  EXPECT_EQ(earbuds_levels(), "a1b2c3d4e5f6,70\na1b2c3d4e5f6/right,70\na1b2c3d4e5f6/case,50\n");
  // The main icon's tooltip, as Wine's notification area holds it, names each battery, the
  // earbuds first as the connected device with a level.
  std::string seen;
  EXPECT_TRUE(wait_until([&] {
    seen.clear();
    for (const TrayTip& tip : tray_tips()) {
      if (tip.balloon) continue;
      seen += tip.text + "\n";
      if (tip.text.rfind(kOwnTooltip, 0) == 0) return true;
    }
    return false;
  })) << seen;

  // Once the user's own are matched, a neighbour's of the model coming closer is not taken.
  broadcast({kNeighbourNear});
  Sleep(3000);  // a few scans
  EXPECT_EQ(earbuds_level(), 70) << devices_json();
  EXPECT_EQ(earbuds_levels().find(",10"), std::string::npos) << earbuds_levels();

  // Nothing of any broadcast is written but the user's own levels.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(data.path() / "Quorrel")) {
    if (!entry.is_regular_file()) continue;
    const std::string text = data.read("Quorrel/" + entry.path().filename().string()).value_or("");
    for (const char* address : {"5a0b0c0d0e0f", "6b0b0c0d0e0f", "7c0b0c0d0e0f", "8d0b0c0d0e0f"}) {
      EXPECT_EQ(text.find(address), std::string::npos) << entry.path().filename() << ": " << text;
    }
  }
  EXPECT_EQ(logged("start"), 1) << watcher_log();
  EXPECT_EQ(logged("stop"), 0) << watcher_log();
  EXPECT_TRUE(program_->running());
}

TEST_F(EarbudsBroadcasts, TheWatcherRunsOnlyWhileTheOptionIsOn) {
  start(true);
  ASSERT_TRUE(wait_until([&] { return logged("start") == 1; })) << watcher_log();
  to_front();
  // From nothing backwards: the language chooser, "Export history…", the sharing option, then
  // the option (automatic updates is out of reach in a copy the setup did not install).
  for (int i = 0; i < 4; ++i) press_key(VK_TAB, true);
  press_key(VK_SPACE);
  EXPECT_TRUE(wait_until([&] {
    return data.read("Quorrel/earbuds.json") == serialize_earbuds_option(false);
  })) << data.read("Quorrel/earbuds.json").value_or("(no file)") << "; alerts "
      << data.read("Quorrel/alerts.json").value_or("(no file)");
  EXPECT_TRUE(wait_until([&] { return logged("stop") == 1; })) << watcher_log();

  // Several scans later it is still stopped; on again, it starts again.
  Sleep(2500);
  EXPECT_EQ(logged("start"), 1) << watcher_log();
  press_key(VK_SPACE);
  EXPECT_TRUE(wait_until([&] { return logged("start") == 2; })) << watcher_log();
  EXPECT_EQ(logged("stop"), 1) << watcher_log();
  EXPECT_EQ(logged("activated"), 1) << "one watcher serves every start: " << watcher_log();
}

// Earbuds paired but away: nobody reads their levels in the tray, so the radio rests while the
// window is hidden.
TEST_F(EarbudsBroadcasts, EarbudsAwayAreListenedForOnlyWhileTheWindowShows) {
  data.write("away.json", R"({"classic": [{"address": "a1b2c3d4e5f6", "name": "AirPods Pro",
    "connected": false, "class_of_device": 2360344}]})");
  start(true, testing::windows_path(data.file("away.json")));
  ASSERT_TRUE(wait_until([&] { return logged("start") == 1; })) << watcher_log();
  to_front();
  press_key(VK_ESCAPE);
  ASSERT_TRUE(wait_until([&] { return !IsWindowVisible(main_); })) << "Escape left the window";
  EXPECT_TRUE(wait_until([&] { return logged("stop") == 1; })) << watcher_log();
  PostMessageW(program_->tray_window(), WM_APP + 2, 0, 0);  // what a click on the main icon does
  ASSERT_TRUE(wait_until([&] { return shown(main_); }));
  EXPECT_TRUE(wait_until([&] { return logged("start") == 2; })) << watcher_log();
  EXPECT_EQ(logged("stop"), 1) << watcher_log();
}

TEST_F(EarbudsBroadcasts, OffByDefaultNothingListens) {
  start(false);
  Sleep(3000);  // a few scans
  EXPECT_EQ(logged("start"), 0) << watcher_log();
  EXPECT_EQ(data.read("Quorrel/earbuds.json"), std::nullopt);
}

}  // namespace
}  // namespace quorrel::e2e
