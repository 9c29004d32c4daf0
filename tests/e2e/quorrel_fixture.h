#pragma once
// The fixture of the tests that start quorrel.exe: a data folder of its own, simulated devices
// polled every second, the Run value restored afterwards, and no instance left running.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "e2e/program.h"
#include "support/run_value.h"
#include "support/scratch.h"

namespace quorrel::e2e {

inline const std::wstring kDevices =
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

  testing::ScratchDir data;
  testing::SavedRunValue run_value;
};

// quorrel.exe started with its window shown in the light look (or the one given), in front, and
// clear of the notification area's own window in the top-left corner, once its devices are known.
class ShownWindow : public Quorrel {
 protected:
  void start(const std::wstring& devices, const std::wstring& theme = L"light") {
    start_with_environment({{L"BT_FAKE_DEVICES", devices}, {L"HWC_THEME", theme}});
  }
  // With these variables over the fixture's own.
  void start_with_environment(std::map<std::wstring, std::optional<std::wstring>> variables) {
    program_.emplace(std::vector<std::wstring>{}, data.str(), env(std::move(variables)));
    // The suite's first start can be slow on a busy machine: Wine loads the program afresh.
    ASSERT_TRUE(
        wait_until([&] { return (tray_ = program_->tray_window()) != nullptr; }, 30s));
    ASSERT_TRUE(wait_until([&] { return shown(main_ = program_->main_window()); }));
    ASSERT_TRUE(wait_until([&] { return !devices_json().empty(); }));
    SetWindowPos(main_, HWND_TOP, 220, 100, 0, 0, SWP_NOSIZE);
    SetForegroundWindow(main_);
    Sleep(1000);
  }
  void TearDown() override {
    program_.reset();
    Quorrel::TearDown();
  }

  std::optional<Program> program_;
  HWND tray_ = nullptr;
  HWND main_ = nullptr;
};

}  // namespace quorrel::e2e
