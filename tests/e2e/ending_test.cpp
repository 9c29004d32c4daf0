// quorrel.exe ended from outside, and started the ways launchers start it: closed by tools that
// close an application's windows, by the end of the session, killed at any moment while it
// writes its history, and started in the tray with a minimised or hidden show state.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>

#include "core/base/system.h"
#include "core/history/device_history.h"
#include "core/settings/temporary_files.h"
#include "e2e/quorrel_fixture.h"

namespace quorrel::e2e {
namespace {

std::vector<std::string> leftover_temporaries(const testing::ScratchDir& data) {
  std::vector<std::string> found;
  for (const std::string& name : list_folder(data.file("Quorrel")).value_or(std::vector<std::string>{})) {
    if (is_leftover_temporary(name)) found.push_back(name);
  }
  return found;
}

TEST_F(Quorrel, ClosingTheHiddenWindowQuitsCleanly) {
  Program program({L"--tray"}, data.str(), env());
  HWND tray = nullptr;
  ASSERT_TRUE(wait_until([&] { return (tray = program.tray_window()) != nullptr; }));
  PostMessageW(tray, WM_CLOSE, 0, 0);
  EXPECT_EQ(program.wait_for_exit(), 0u);
}

TEST_F(Quorrel, TaskkillWithoutForceQuitsCleanly) {
  Program program({}, data.str(), env());
  ASSERT_TRUE(wait_until([&] { return shown(program.main_window()); }));
  // taskkill closes every top-level window of the process: the main window hides itself to the
  // tray, the hidden window ends the program.
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  std::wstring command = L"taskkill /PID " + std::to_wstring(program.pid());
  ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                             nullptr, &startup, &info));
  WaitForSingleObject(info.hProcess, 15000);
  CloseHandle(info.hProcess);
  CloseHandle(info.hThread);
  EXPECT_EQ(program.wait_for_exit(), 0u);
}

TEST_F(Quorrel, EndOfSessionQuitsCleanlyOnlyWhenTheSessionEnds) {
  Program program({L"--tray"}, data.str(), env());
  HWND tray = nullptr;
  ASSERT_TRUE(wait_until([&] { return (tray = program.tray_window()) != nullptr; }));
  SendMessageTimeoutW(tray, WM_ENDSESSION, FALSE, 0, SMTO_ABORTIFHUNG, 5000, nullptr);
  EXPECT_EQ(program.wait_for_exit(500ms), std::nullopt);  // the end was called off
  SendMessageTimeoutW(tray, WM_ENDSESSION, TRUE, 0, SMTO_ABORTIFHUNG, 5000, nullptr);
  EXPECT_EQ(program.wait_for_exit(), 0u);
}

class ShowState : public Quorrel, public ::testing::WithParamInterface<WORD> {};

TEST_P(ShowState, TrayStartEndsHiddenInTheTrayWhateverTheLauncherAsked) {
  Program program({L"--tray"}, data.str(), env(), GetParam());
  HWND window = nullptr;
  ASSERT_TRUE(wait_until([&] { return (window = program.main_window()) != nullptr; }));
  ASSERT_TRUE(wait_until([&] { return hidden_in_tray(window) && !IsIconic(window); }));
  // The first click on the icon brings it up where the user can see it.
  PostMessageW(program.tray_window(), WM_APP + 2, 0, 0);
  ASSERT_TRUE(wait_until([&] { return shown(window); }));
  RECT rect;
  ASSERT_TRUE(GetWindowRect(window, &rect));
  EXPECT_GE(rect.left, 0);
  EXPECT_GE(rect.top, 0);
  EXPECT_FALSE(IsIconic(window));
}

INSTANTIATE_TEST_SUITE_P(Launchers, ShowState,
                         ::testing::Values(WORD{SW_SHOWMINNOACTIVE}, WORD{SW_MINIMIZE},
                                           WORD{SW_HIDE}, WORD{SW_SHOWNORMAL}));

int tray_icons_shown() { return static_cast<int>(tray_icon_windows().size()); }

// Run by its own test entry with Direct3D disabled through WINEDLLOVERRIDES, which Wine takes
// from the environment of the process that starts the program, not from its environment block.
class WithoutDirect3D : public Quorrel {
 protected:
  void SetUp() override {
    Quorrel::SetUp();
    if (HMODULE d3d11 = LoadLibraryW(L"d3d11.dll")) {
      FreeLibrary(d3d11);
      GTEST_SKIP() << "Direct3D 11 is available here";
    }
  }
};

TEST_F(WithoutDirect3D, RendererThatCannotStartTakesTheIconWithIt) {
  const int before = tray_icons_shown();
  Program program({}, data.str(), env());
  ASSERT_TRUE(wait_until([&] { return tray_icons_shown() > before; }));
  // The first drawn frame fails and the program ends.
  ASSERT_EQ(program.wait_for_exit(), 0u);
  EXPECT_NE(program.standard_error().find("Direct3D"), std::string::npos);
  EXPECT_TRUE(wait_until([&] { return tray_icons_shown() == before; }, 5s))
      << tray_icons_shown() - before << " icon(s) left behind";
}

// Hundreds of devices whose levels change at every poll, so that the history is rewritten every
// second, and the program killed at random moments: the history is always whole, and one clean
// start clears what the kills left.
TEST_F(Quorrel, HistorySurvivesKillsAtAnyMoment) {
  constexpr int kDevices = 300;
  constexpr int kKills = 16;
  std::mt19937 random(20261214);
  const std::string description = data.file("simulated.json");
  const auto describe = [&] {
    std::string text = "[";
    for (int i = 0; i < kDevices; ++i) {
      text += (i ? "," : "") + std::string("{\"name\":\"Device ") + std::to_string(i) +
              "\",\"level\":" + std::to_string(random() % 101) + "}";
    }
    // The program may have the file open for its poll, when Windows refuses to replace it.
    ASSERT_TRUE(wait_until([&] { return write_file_atomically(description, text + "]"); }));
  };
  const auto environment =
      env({{L"BT_FAKE_DEVICES", testing::path_from_utf8(description).wstring()}});

  int kills_with_a_write_in_progress = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    describe();
    Program program({L"--tray"}, data.str(), environment);
    ASSERT_TRUE(program.started());
    // Every other kill comes at a random moment; the others the moment a temporary file shows,
    // in the middle of a write.
    const bool mid_write = kill % 2 == 1;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(300 + random() % 2500);
    while (std::chrono::steady_clock::now() < end) {
      describe();
      const auto next = std::chrono::steady_clock::now() + 100ms;
      while (std::chrono::steady_clock::now() < next) {
        if (mid_write && !leftover_temporaries(data).empty()) break;
        if (!mid_write) Sleep(100);
      }
      if (mid_write && !leftover_temporaries(data).empty()) break;
    }
    program.kill();
    if (!leftover_temporaries(data).empty()) ++kills_with_a_write_in_progress;
    if (const auto text = data.read("Quorrel/devices.json")) {
      const auto devices = parse_device_history(*text);
      ASSERT_TRUE(devices) << "torn history after kill " << kill << ": " << text->size() << " bytes";
      EXPECT_EQ(devices->size(), std::size_t{kDevices});
    }
    // Wine's desktop stays busy for a moment after an instance with an icon was killed.
    ASSERT_TRUE(wait_until([] { return !any_instance_running(); }));
  }
  RecordProperty("kills_with_a_write_in_progress", kills_with_a_write_in_progress);
  EXPECT_GT(kills_with_a_write_in_progress, 0) << "no kill came during a write";
  ASSERT_TRUE(data.read("Quorrel/devices.json")) << "no poll finished in any run";

  Program clean({L"--tray"}, data.str(), environment);
  HWND tray = nullptr;
  ASSERT_TRUE(wait_until([&] { return (tray = clean.tray_window()) != nullptr; }));
  EXPECT_TRUE(wait_until([&] { return leftover_temporaries(data).empty(); }));
  PostMessageW(tray, WM_CLOSE, 0, 0);
  EXPECT_EQ(clean.wait_for_exit(), 0u);
  EXPECT_EQ(leftover_temporaries(data), std::vector<std::string>{});
  EXPECT_TRUE(parse_device_history(data.read("Quorrel/devices.json").value_or("")));
}

// The shipped program reads no benchmark or test switch: the one variable of its own it knows is
// the mark an updater leaves for the program it starts again, which the README names.
TEST(ShippedProgram, CarriesNoPrivateVariable) {
  std::ifstream in(std::filesystem::path(program_path()), std::ios::binary);
  ASSERT_TRUE(in);
  const std::string bytes(std::istreambuf_iterator<char>(in), {});
  // UTF-16 names, at either alignment, read as their ASCII letters.
  std::string narrowed[2];
  for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
    narrowed[i % 2] += bytes[i + 1] == '\0' ? bytes[i] : '\1';
  }
  std::set<std::string> names;
  const std::string* texts[] = {&bytes, &narrowed[0], &narrowed[1]};
  for (const std::string* text : texts) {
    for (std::size_t at = text->find("QUORREL_"); at != std::string::npos;
         at = text->find("QUORREL_", at + 1)) {
      std::size_t end = at;
      while (end < text->size() && (std::isupper(static_cast<unsigned char>((*text)[end])) ||
                                    (*text)[end] == '_')) {
        ++end;
      }
      names.insert(text->substr(at, end - at));
    }
  }
  EXPECT_EQ(names, std::set<std::string>{"QUORREL_UPDATE_NOT_STARTED"});
}

}  // namespace
}  // namespace quorrel::e2e
