// quorrel.exe started as a user would: roles, single instance, files, autostart, tray menu and
// bad input. Each test has its own data folder; every instance it starts ends with it.
#include <gtest/gtest.h>

#include <memory>
#include <tuple>

#include "core/device_history.h"
#include "core/level_csv.h"
#include "core/system.h"
#include "e2e/program.h"
#include "support/run_value.h"
#include "support/scratch.h"

namespace quorrel::e2e {
namespace {

using testing::ScratchDir;

const std::wstring kDevices =
    LR"([{"name":"Travel Mouse","id":"001a7dda7113","kind":"mouse","le":true,"level":64},)"
    LR"({"name":"studio phones","kind":"headphones","level":18},)"
    LR"({"name":"Pad","kind":"gamepad","connected":false,"level":35}])";

class Quorrel : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(wait_until([] { return !any_instance_running(); })); }
  void TearDown() override {
    EXPECT_TRUE(wait_until([] { return !any_instance_running(); })) << "an instance outlived its test";
  }

  std::map<std::wstring, std::optional<std::wstring>> env(
      std::map<std::wstring, std::optional<std::wstring>> extra = {}) const {
    extra.emplace(L"BT_FAKE_DEVICES", kDevices);
    extra.emplace(L"BT_POLL_SECS", L"1");
    extra.emplace(L"BT_QUIET", L"");
    return extra;
  }
  std::string devices_json() const { return data.read("Quorrel/devices.json").value_or(""); }

  static bool shown(HWND window) { return window != nullptr && IsWindowVisible(window); }
  // A start in the tray draws the window once far off-screen, then hides it and moves it back
  // on-screen, ready for the tray to show it.
  static bool hidden_in_tray(HWND window) {
    RECT rect;
    return window != nullptr && !IsWindowVisible(window) && GetWindowRect(window, &rect) &&
           rect.left >= 0 && rect.top >= 0;
  }

  ScratchDir data;
  testing::SavedRunValue run_value;
};

TEST_F(Quorrel, PlainSecondStartShowsTheRunningInstance) {
  Program first({L"--tray"}, data.str(), env());
  ASSERT_TRUE(wait_until([&] { return first.tray_window() != nullptr; }));
  ASSERT_TRUE(wait_until([&] { return hidden_in_tray(first.main_window()); }));

  ScratchDir other;
  Program second({}, other.str(), env());
  EXPECT_EQ(second.wait_for_exit(), 0u);
  EXPECT_TRUE(wait_until([&] { return shown(first.main_window()); }));
  EXPECT_TRUE(first.running());
}

TEST_F(Quorrel, TraySecondStartChangesNothing) {
  Program first({L"--tray"}, data.str(), env());
  ASSERT_TRUE(wait_until([&] { return hidden_in_tray(first.main_window()); }));

  Program second({L"--tray"}, data.str(), env());
  EXPECT_EQ(second.wait_for_exit(), 0u);
  Sleep(1000);
  EXPECT_FALSE(shown(first.main_window()));
  EXPECT_TRUE(first.running());
}

TEST_F(Quorrel, UpdaterRoleOnlyAsFirstArgument) {
  Program updater({L"--auto-update", L"--tray"}, data.str(), env());
  EXPECT_EQ(updater.wait_for_exit(), 0u);
  EXPECT_FALSE(any_instance_running());
  EXPECT_EQ(data.read("Quorrel/devices.json"), std::nullopt);  // no monitor ran

  // Anywhere else the switch is ignored: this is a start in the tray.
  Program hidden({L"--tray", L"--auto-update"}, data.str(), env());
  ASSERT_TRUE(wait_until([&] { return hidden.tray_window() != nullptr; }));
  EXPECT_TRUE(wait_until([&] { return !devices_json().empty(); }));
  EXPECT_TRUE(wait_until([&] { return hidden_in_tray(hidden.main_window()); }));
}

TEST_F(Quorrel, RemembersTheSimulatedDevicesInOrder) {
  Program program({}, data.str(), env());
  ASSERT_TRUE(wait_until([&] { return !devices_json().empty(); }));
  const std::string text = devices_json();
  const auto devices = parse_device_history(text);
  ASSERT_TRUE(devices) << text;
  ASSERT_EQ(devices->size(), 3u);
  // Connected first, then by name regardless of case.
  EXPECT_EQ((*devices)[0].id, "fake-studio phones");
  EXPECT_EQ((*devices)[0].last_level, 18);
  EXPECT_FALSE((*devices)[0].armed);  // warned at 18 <= 20
  EXPECT_EQ((*devices)[1].id, "001a7dda7113");
  EXPECT_EQ((*devices)[1].kind, DeviceKind::mouse);
  EXPECT_TRUE((*devices)[1].le);
  EXPECT_GT((*devices)[1].last_seen, 1'700'000'000u);
  EXPECT_EQ((*devices)[2].id, "fake-pad");
  EXPECT_EQ((*devices)[2].last_level, std::nullopt);  // never seen while connected
  EXPECT_EQ(text, serialize_device_history(*devices));  // the exact written form
}

TEST_F(Quorrel, RunEntryFollowsTheRunningExecutable) {
  testing::write_run_text(L"\"C:\\old place\\quorrel.exe\" --tray");
  Program program({}, data.str(), env());
  ASSERT_TRUE(wait_until([&] { return program.tray_window() != nullptr; }));
  const std::wstring expected = L"\"" + program_path() + L"\" --tray";
  EXPECT_TRUE(wait_until([&] {
    const auto value = testing::read_run_value();
    return value && value->type == REG_SZ && _wcsicmp(value->text().c_str(), expected.c_str()) == 0;
  })) << testing::utf8_path(std::filesystem::path(testing::read_run_value()->text()));
}

TEST_F(Quorrel, RunEntryOfAnotherTypeIsLeftAlone) {
  const DWORD one = 1;
  testing::write_run_value(REG_DWORD, &one, sizeof one);
  Program program({}, data.str(), env());
  ASSERT_TRUE(wait_until([&] { return !devices_json().empty(); }));
  const auto value = testing::read_run_value();
  ASSERT_TRUE(value);
  EXPECT_EQ(value->type, DWORD{REG_DWORD});
  EXPECT_EQ(value->bytes.size(), sizeof one);
}

TEST_F(Quorrel, QuitFromTheTrayMenuEndsWithStatusZero) {
  Program program({}, data.str(), env());
  HWND tray = nullptr;
  ASSERT_TRUE(wait_until([&] { return (tray = program.tray_window()) != nullptr; }));
  ASSERT_TRUE(wait_until([&] { return shown(program.main_window()); }));
  // What the shell sends on a right click of the icon.
  PostMessageW(tray, WM_APP + 1, 1, WM_RBUTTONUP);
  HWND menu = nullptr;
  ASSERT_TRUE(wait_until([&] { return (menu = FindWindowW(L"#32768", nullptr)) != nullptr &&
                                      IsWindowVisible(menu); }));
  // Up from no selection lands on the last item, "Quit".
  PostMessageW(menu, WM_KEYDOWN, VK_UP, 0);
  PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_EQ(program.wait_for_exit(), 0u);
}

TEST_F(Quorrel, BadFilesAndVariablesFallBack) {
  const std::string settings = "{\"threshold\": 256}";
  data.write("Quorrel/settings.json", settings);
  data.write("Quorrel/devices.json", "\xEF\xBB\xBF[]");
  Program program({}, data.str(),
                  env({{L"BT_POLL_SECS", L"5s"}, {L"HWC_THEME", L"Light"}, {L"LANG", L"C"}}));
  ASSERT_TRUE(wait_until([&] { return program.tray_window() != nullptr; }));
  EXPECT_TRUE(wait_until([&] { return shown(program.main_window()); }));
  // The first poll replaces the unreadable history; the bad settings stay as they were.
  EXPECT_TRUE(wait_until([&] { return parse_device_history(devices_json()).has_value(); }));
  EXPECT_EQ(data.read("Quorrel/settings.json"), settings);
  EXPECT_TRUE(program.running());
}

class LoggedLevels : public Quorrel {
 protected:
  using Line = std::tuple<std::uint64_t, std::string, int>;

  // The simulated devices, from a file that the program reads again at every poll.
  void simulate(int mouse, int phones) {
    ASSERT_TRUE(write_file_atomically(
        data.file("simulated.json"),
        R"([{"name":"Mouse","id":"m,\"1\"","level":)" + std::to_string(mouse) +
            R"(},{"name":"Phones","kind":"headphones","level":)" + std::to_string(phones) +
            R"(},{"name":"Pad","connected":false,"level":35},{"name":"Quiet"}])"));
  }
  std::unique_ptr<Program> start() {
    return std::make_unique<Program>(
        std::vector<std::wstring>{}, data.str(),
        env({{L"BT_FAKE_DEVICES", testing::path_from_utf8(data.file("simulated.json")).wstring()}}));
  }
  std::string log_text() const { return data.read("Quorrel/levels.csv").value_or(""); }
  std::vector<Line> lines() const {
    std::vector<Line> out;
    for_each_level_line(log_text(), [&](std::uint64_t time, std::string_view id, std::uint8_t level) {
      out.emplace_back(time, std::string(id), level);
    });
    return out;
  }
};

TEST_F(LoggedLevels, OneLinePerChangeAndNoneForAnUnchangedLevel) {
  simulate(80, 50);
  const std::uint64_t started = unix_now();
  const auto program = start();
  ASSERT_TRUE(wait_until([&] { return lines().size() >= 2; })) << log_text();
  Sleep(3000);  // three more polls at the same levels
  std::vector<Line> logged = lines();
  ASSERT_EQ(logged.size(), 2u) << log_text();
  const std::uint64_t first = std::get<0>(logged[0]);
  EXPECT_GE(first, started);
  EXPECT_EQ(logged, (std::vector<Line>{{first, "m,\"1\"", 80}, {first, "fake-phones", 50}}));
  EXPECT_EQ(log_text().substr(0, log_text().find('\n')),
            std::to_string(first) + R"(,"m,""1""",80)");

  simulate(79, 50);
  ASSERT_TRUE(wait_until([&] { return lines().size() >= 3; })) << log_text();
  Sleep(2000);
  logged = lines();
  ASSERT_EQ(logged.size(), 3u) << log_text();
  EXPECT_GT(std::get<0>(logged[2]), first);
  EXPECT_EQ(std::get<1>(logged[2]), "m,\"1\"");
  EXPECT_EQ(std::get<2>(logged[2]), 79);
  EXPECT_TRUE(program->running());
}

TEST_F(LoggedLevels, StartUpCompactsALogOfOldRemovedTornAndForeignLines) {
  simulate(80, 50);
  const std::uint64_t now = unix_now();
  std::string kept;
  append_level_line(kept, now - 100, "fake-phones", 50);
  std::string old;
  append_level_line(old, now - 31 * 86400, "fake-phones", 90);
  std::string gone;
  append_level_line(gone, now - 100, "unpaired", 20);
  data.write("Quorrel/levels.csv", std::string("\x89PNG\r\n\x1a\n", 8) + old + kept + gone +
                                       "{\"levels\": []}\n" + std::to_string(now) + ",m,4");
  const auto program = start();
  ASSERT_TRUE(wait_until([&] {
    const std::vector<Line> now_logged = lines();
    return now_logged.size() == 2 && std::get<1>(now_logged[1]) == "m,\"1\"";
  })) << log_text();
  // The phones' level is unchanged since their line a moment ago: only the mouse is added.
  const std::uint64_t mouse_time = std::get<0>(lines()[1]);
  std::string expected = kept;
  append_level_line(expected, mouse_time, "m,\"1\"", 80);
  EXPECT_EQ(log_text(), expected);
  EXPECT_TRUE(program->running());
}

TEST_F(Quorrel, BlankSimulationChoosesBluetoothWhichFindsNothingHere) {
  Program program({}, data.str(), env({{L"BT_FAKE_DEVICES", L"   "}}));
  ASSERT_TRUE(wait_until([&] { return program.tray_window() != nullptr; }));
  Sleep(1500);
  EXPECT_TRUE(program.running());
  EXPECT_EQ(data.read("Quorrel/devices.json"), std::nullopt);  // failed scans write nothing
}

}  // namespace
}  // namespace quorrel::e2e
