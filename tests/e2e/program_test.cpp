// quorrel.exe started as a user would: roles, single instance, files, autostart, tray menu and
// bad input. Each test has its own data folder; every instance it starts ends with it.
#include <gtest/gtest.h>

#include "core/history/device_history.h"
#include "core/settings/settings.h"
#include "e2e/quorrel_fixture.h"

namespace quorrel::e2e {
namespace {

using testing::ScratchDir;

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
  // The first poll replaces the unreadable history. The bad settings count as all defaults, so
  // an update check is due at once, and its stamp writes the defaults back (threshold 20).
  EXPECT_TRUE(wait_until([&] { return parse_device_history(devices_json()).has_value(); }));
  const auto saved = parse_settings(data.read("Quorrel/settings.json").value_or(""));
  ASSERT_TRUE(saved);
  EXPECT_GT(saved->last_update_check, 0u);
  Settings defaults;
  defaults.last_update_check = saved->last_update_check;
  EXPECT_EQ(*saved, defaults);
  EXPECT_TRUE(program.running());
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
