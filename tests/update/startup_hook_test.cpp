// A package left waiting by a hand-over that never ran: the next start applies it and comes
// back with the same arguments, and a package that cannot be applied is dropped after two tries.
#include <windows.h>

#include <fstream>

#include <set>

#include "core/update/release_feed.h"
#include "update/installation_fixture.h"
#include "win/system/handle.h"
#include "win/update/object_names.h"
#include "win/update/sha256.h"

namespace quorrel::update_test {
namespace {

class StartupHook : public Installed {
 protected:
  void wait_package(const std::string& setup, const std::string& signature, const Version& version,
                    std::uint32_t attempts = 0) {
    const auto packages = folder() / "packages";
    std::error_code ignored;
    std::filesystem::remove_all(packages, ignored);
    std::filesystem::create_directories(packages);
    std::filesystem::copy_file(served_file(setup), packages / setup_file_name(version));
    std::ifstream in(served_file(signature), std::ios::binary);
    const auto raw = signature_from_der(std::string(std::istreambuf_iterator<char>(in), {}));
    ASSERT_TRUE(raw);
    std::ofstream(packages / "pending.json", std::ios::binary)
        << serialize_pending_package(PendingPackage{version, *raw, attempts});
  }

  // No setup and no note of one waits; the note of a release given up on may remain.
  bool no_package_left() const {
    std::error_code ignored;
    for (const auto& entry :
         std::filesystem::directory_iterator(folder() / "packages", ignored)) {
      if (entry.path().filename() != "dropped.json") return false;
    }
    return true;
  }

  std::optional<DroppedRelease> dropped() const {
    const auto text = data.read("Programs/Quorrel/packages/dropped.json");
    return text ? parse_dropped_release(*text) : std::nullopt;
  }

  static Sha256Digest digest_of(const std::string& served) {
    std::ifstream in(served_file(served), std::ios::binary);
    const auto digest = win::sha256(std::string(std::istreambuf_iterator<char>(in), {}));
    return digest.value_or(Sha256Digest{});
  }

  bool packages_empty() const {
    std::error_code ignored;
    return std::filesystem::is_empty(folder() / "packages", ignored) ||
           !std::filesystem::exists(folder() / "packages", ignored);
  }

  // The one instance that runs now, whichever process it is.
  HWND instance_main_window() const {
    const HWND tray = FindWindowW(L"QuorrelHiddenWindow", nullptr);
    DWORD pid = 0;
    if (tray == nullptr || !GetWindowThreadProcessId(tray, &pid)) return nullptr;
    return e2e::main_window_of(pid);
  }

  // The feed the daily check finds: these releases, newest first.
  static void publish(const std::vector<std::string>& names) {
    std::vector<ReleaseEntry> releases;
    for (const std::string& name : names) {
      releases.push_back({.version = test_version_text(name),
                          .setup = name + ".exe",
                          .signature = name + ".sig"});
    }
    Feed::publish(feed_json(releases));
  }

  std::size_t failed_setup_runs() const {
    const auto text = data.read("Programs/Quorrel/failed-setup-runs.log").value_or("");
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
  }

  std::optional<PendingPackage> pending() const {
    const auto text = data.read("Programs/Quorrel/packages/pending.json");
    return text ? parse_pending_package(*text) : std::nullopt;
  }

  std::string slow_setup_log() const {
    return data.read("Programs/Quorrel/slow-setup-runs.log").value_or("");
  }

  void end_instances() {
    end_processes_in(folder());
    EXPECT_TRUE(wait_until([] { return !e2e::any_instance_running(); }));
  }
};

TEST_F(StartupHook, AppliesAWaitingPackageAndComesBackWithTheSameArguments) {
  wait_package("newer.exe", "newer.sig", test_version("newer"));
  Program start(exe(), {L"--tray"}, data.str(), env());
  EXPECT_EQ(start.wait_for_exit(), 0u);
  EXPECT_EQ(start.tray_window(), nullptr);

  EXPECT_TRUE(
      wait_until([&] { return record() && record()->version == test_version("newer"); }, 60s));
  // Back in the tray, as "--tray" asks: the window is drawn once off-screen and hidden.
  HWND main = nullptr;
  EXPECT_TRUE(wait_until([&] { return (main = instance_main_window()) != nullptr; }, 30s));
  EXPECT_TRUE(wait_until([&] { return !IsWindowVisible(main); }));
  Sleep(1000);
  EXPECT_FALSE(IsWindowVisible(main));
  EXPECT_TRUE(packages_empty());
  end_instances();
}

TEST_F(StartupHook, DropsAPackageThatFailsTwice) {
  wait_package("broken.exe", "broken.sig", test_version("broken"));
  Program start(exe(), {}, data.str(), env());
  EXPECT_EQ(start.wait_for_exit(), 0u);

  // Tried, restarted, tried again, dropped: the third start is the program itself.
  HWND main = nullptr;
  EXPECT_TRUE(wait_until([&] { return (main = instance_main_window()) != nullptr; }, 60s));
  EXPECT_TRUE(wait_until([&] { return IsWindowVisible(main); }));
  EXPECT_EQ(failed_setup_runs(), 2u);
  EXPECT_TRUE(no_package_left());
  EXPECT_EQ(dropped(), (DroppedRelease{test_version("broken"), digest_of("broken.exe")}));
  EXPECT_EQ(record()->version, test_version("base"));
  end_instances();
}

TEST_F(StartupHook, ARepeatedlyFailingReleaseIsNotFetchedAgainButANewerOneIs) {
  wait_package("broken.exe", "broken.sig", test_version("broken"));
  Program start(exe(), {}, data.str(), env());
  EXPECT_EQ(start.wait_for_exit(), 0u);
  HWND main = nullptr;
  EXPECT_TRUE(wait_until([&] { return (main = instance_main_window()) != nullptr; }, 60s));
  EXPECT_EQ(failed_setup_runs(), 2u);
  end_instances();

  // The next day the feed still offers it: the update process leaves it alone.
  Feed::reset();
  publish({"broken"});
  EXPECT_EQ(run_update_process(), 0u);
  EXPECT_EQ(Feed::requests(), std::vector<std::string>{kFeedPath});
  EXPECT_EQ(failed_setup_runs(), 2u);
  EXPECT_TRUE(no_package_left());

  // A release above it is fetched and applied.
  Feed::reset();
  publish({"newest", "broken"});
  EXPECT_EQ(run_update_process(), 0u);
  EXPECT_EQ(Feed::requests(),
            (std::vector<std::string>{kFeedPath, "/files/newest.sig", "/files/newest.exe"}));
  EXPECT_EQ(record()->version, test_version("newest"));
  EXPECT_EQ(failed_setup_runs(), 2u);
}

TEST_F(StartupHook, ASetupThatOutlastsItsTimeKeepsThePackageLockedUntilItEnds) {
  wait_package("slow.exe", "slow.sig", test_version("broken"));
  Program start(exe(), {L"--tray"}, data.str(), env());
  EXPECT_EQ(start.wait_for_exit(), 0u);
  const auto log = [&] { return data.read("Programs/Quorrel/slow-setup-runs.log").value_or(""); };
  ASSERT_TRUE(wait_until([&] { return !log().empty(); }, 30s));

  // The setup that runs is a private copy of the checked package, away from the installation
  // folder; it and the updater were started in the background.
  const std::wstring setup_name =
      testing::path_from_utf8(setup_file_name(test_version("broken"))).wstring();
  const auto setups = processes_named(setup_name);
  ASSERT_EQ(setups.size(), 1u);
  const std::wstring setup_image = image_of(setups.front());
  EXPECT_FALSE(setup_image.empty());
  EXPECT_NE(_wcsnicmp(setup_image.c_str(), folder().wstring().c_str(), folder().wstring().size()),
            0)
      << std::filesystem::path(setup_image).string();
  const auto updaters = processes_in(folder());
  ASSERT_EQ(updaters.size(), 1u);
  for (const DWORD pid : {setups.front(), updaters.front()}) {
    EXPECT_EQ(startup_flags(pid).value_or(0) & STARTF_FORCEOFFFEEDBACK,
              static_cast<DWORD>(STARTF_FORCEOFFFEEDBACK))
        << pid;
  }

  // Past its time the program comes back, but the package stays locked: no second setup starts
  // beside the first, whose end the updater still waits for.
  HWND main = nullptr;
  EXPECT_TRUE(wait_until([&] { return (main = instance_main_window()) != nullptr; }, 60s));
  EXPECT_TRUE(wait_until([&] { return log() != "start\r\n"; }, 60s));
  EXPECT_TRUE(wait_until([&] { return processes_named(setup_name).empty(); }, 30s));
  Sleep(3000);
  EXPECT_EQ(log(), "start\r\nend\r\n");
  // Tried once, so it waits for the next start.
  const auto note = data.read("Programs/Quorrel/packages/pending.json");
  ASSERT_TRUE(note);
  EXPECT_EQ(parse_pending_package(*note)->attempts, 1u);
  end_instances();
}

TEST_F(StartupHook, TheUpdaterRefusesAHandleThatNamesItself) {
  wait_package("newer.exe", "newer.sig", test_version("newer"));
  // (HANDLE)-1 is this process, -2 this thread, -6 down to -4 its tokens.
  for (const wchar_t* value : {L"18446744073709551615", L"18446744073709551614",
                               L"18446744073709551610"}) {
    SCOPED_TRACE(std::filesystem::path(value).string());
    Program updater(exe(), {L"--apply-update", value}, data.str(), env());
    EXPECT_EQ(updater.wait_for_exit(30s), 0u);
    EXPECT_EQ(record()->version, test_version("base"));
    if (updater.running()) updater.kill();
  }
}

TEST_F(StartupHook, DropsAPackageThatIsNotTheSignedSetup) {
  // The signature of the newer setup, but another file in its place.
  wait_package("broken.exe", "newer.sig", test_version("newer"));
  Program start(exe(), {}, data.str(), env());
  EXPECT_EQ(start.wait_for_exit(), 0u);

  HWND main = nullptr;
  EXPECT_TRUE(wait_until([&] { return (main = instance_main_window()) != nullptr; }, 60s));
  EXPECT_TRUE(wait_until([&] { return IsWindowVisible(main); }));
  EXPECT_EQ(failed_setup_runs(), 0u);
  EXPECT_TRUE(packages_empty());
  EXPECT_EQ(record()->version, test_version("base"));
  end_instances();
}

TEST_F(StartupHook, DropsAPackageTriedTwiceWithoutTryingAgain) {
  wait_package("broken.exe", "broken.sig", test_version("broken"), 2);
  Program start(exe(), {}, data.str(), env());
  // This very process goes on to be the program.
  EXPECT_TRUE(wait_until([&] { return start.tray_window() != nullptr; }));
  EXPECT_TRUE(no_package_left());
  EXPECT_EQ(dropped(), (DroppedRelease{test_version("broken"), digest_of("broken.exe")}));
  EXPECT_EQ(failed_setup_runs(), 0u);
  end_instances();
}

// The updater's returns before any setup ran: none is a try, so a good release is never dropped
// for them, and the program the user started comes back once (not again and again), unless an
// uninstaller has asked the installation's update processes to stop.
TEST_F(StartupHook, AnUpdaterThatStartsNoSetupCountsNoTry) {
  const auto names = win::installation_object_names(folder().wstring());
  ASSERT_TRUE(names);
  const std::wstring no_folder = (data.path() / "no-such-folder").wstring();
  struct Case {
    const char* name;
    std::string setup;
    std::string signature;
    Version version;
    std::map<std::wstring, std::optional<std::wstring>> env;
    bool hold_update_mutex;
    bool cancel;
  };
  const Case cases[] = {
      {"the private copy cannot be made",
       "newer.exe", "newer.sig", test_version("newer"),
       {{L"TMP", no_folder}, {L"TEMP", no_folder}}, false, false},
      {"the setup cannot be started",
       "not-a-program.exe", "not-a-program.sig", test_version("broken"), {}, false, false},
      {"another update process holds the update mutex",
       "newer.exe", "newer.sig", test_version("newer"), {}, true, false},
      {"the uninstaller asked to stop",
       "newer.exe", "newer.sig", test_version("newer"), {}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    wait_package(c.setup, c.signature, c.version);
    const win::UniqueHandle mutex(CreateMutexW(nullptr, FALSE, names->update_mutex.c_str()));
    if (c.hold_update_mutex) {
      ASSERT_EQ(WaitForSingleObject(mutex.get(), 0), WAIT_OBJECT_0);
    }
    const win::UniqueHandle cancel(
        CreateEventW(nullptr, TRUE, FALSE, names->cancel_event.c_str()));
    if (c.cancel) {
      ASSERT_TRUE(SetEvent(cancel.get()));
    }

    auto variables = env();
    variables.insert(c.env.begin(), c.env.end());
    Program start(exe(), {L"--tray"}, data.str(), variables);
    EXPECT_EQ(start.wait_for_exit(), 0u);
    if (c.cancel) {
      EXPECT_TRUE(wait_until([&] { return processes_in(folder()).empty(); }, 30s));
    } else {
      EXPECT_TRUE(wait_until([&] { return instance_main_window() != nullptr; }, 60s));
      // Once: no updater comes after it, and it stays.
      Sleep(3000);
      EXPECT_EQ(processes_in(folder()).size(), 1u);
      EXPECT_NE(instance_main_window(), nullptr);
    }
    ASSERT_TRUE(pending());
    EXPECT_EQ(pending()->version, c.version);
    EXPECT_EQ(pending()->attempts, 0u);
    EXPECT_TRUE(std::filesystem::exists(folder() / "packages" / setup_file_name(c.version)));
    EXPECT_EQ(dropped(), std::nullopt);
    EXPECT_EQ(record()->version, test_version("base"));
    if (c.hold_update_mutex) ReleaseMutex(mutex.get());
    if (c.cancel) ResetEvent(cancel.get());
    end_instances();
  }
}

// Folders of updaters that were ended while their setup ran: each updater removes this user's,
// and only those.
TEST_F(StartupHook, AnUpdaterRemovesLeftoverPrivateCopiesAndNothingElse) {
  const testing::ScratchDir temp;
  const std::string setup = "quorrel-setup-9.9.9.exe";
  const std::string live = std::to_string(GetCurrentProcessId());
  write_files(temp.path(), {
                               {"quorrel-update-999996-123/" + setup, "MZ"},
                               {"quorrel-update-999996-125/notes.txt", "mine"},
                               {"quorrel-update-999996-126/" + setup, "MZ"},
                               {"quorrel-update-999996-126/notes.txt", "mine"},
                               {"quorrel-update-" + live + "-127/" + setup, "MZ"},
                               {"quorrel-update-999996-12x/" + setup, "MZ"},
                               {"quorrel-update-0999996-128/" + setup, "MZ"},
                               {"quorrel-update-999996/" + setup, "MZ"},
                               {"quorrel-update-999996-129", "a file"},
                               {"quorrel-updates/" + setup, "MZ"},
                           });
  std::filesystem::create_directories(temp.path() / "quorrel-update-999996-124");

  wait_package("newer.exe", "newer.sig", test_version("newer"));
  auto variables = env();
  variables[L"TMP"] = variables[L"TEMP"] = temp.path().wstring();
  Program start(exe(), {L"--tray"}, data.str(), variables);
  EXPECT_EQ(start.wait_for_exit(), 0u);
  EXPECT_TRUE(
      wait_until([&] { return record() && record()->version == test_version("newer"); }, 60s));
  EXPECT_TRUE(wait_until([&] { return instance_main_window() != nullptr; }, 30s));

  std::set<std::string> left;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(temp.path())) {
    const auto relative = entry.path().lexically_relative(temp.path()).generic_u8string();
    // The setup keeps its own files there for a while.
    if (relative.starts_with(u8"quorrel-update")) {
      left.insert(std::string(relative.begin(), relative.end()));
    }
  }
  EXPECT_EQ(left, (std::set<std::string>{
                      "quorrel-update-999996-125",
                      "quorrel-update-999996-125/notes.txt",
                      "quorrel-update-999996-126",
                      "quorrel-update-999996-126/notes.txt",
                      "quorrel-update-" + live + "-127",
                      "quorrel-update-" + live + "-127/" + setup,
                      "quorrel-update-999996-12x",
                      "quorrel-update-999996-12x/" + setup,
                      "quorrel-update-0999996-128",
                      "quorrel-update-0999996-128/" + setup,
                      "quorrel-update-999996",
                      "quorrel-update-999996/" + setup,
                      "quorrel-update-999996-129",
                      "quorrel-updates",
                      "quorrel-updates/" + setup,
                  }));
  end_instances();
}

// An uninstaller started while an updater's setup runs waits for the setup to end before it
// removes anything, however long the setup takes within the uninstaller's wait; the updater does
// not start the program again into the folder being removed.
TEST_F(StartupHook, TheUninstallerWaitsForTheSetupAnUpdaterRuns) {
  wait_package("slower.exe", "slower.sig", test_version("broken"));
  Program start(exe(), {L"--tray"}, data.str(), env());
  EXPECT_EQ(start.wait_for_exit(), 0u);
  ASSERT_TRUE(wait_until([&] { return !slow_setup_log().empty(); }, 30s));

  Program uninstaller((folder() / "uninstall.exe").wstring(), {L"/S"}, data.str(), env());
  EXPECT_EQ(uninstaller.wait_for_exit(), 0u);
  std::string log_when_removed;
  EXPECT_TRUE(wait_until(
      [&] {
        if (std::filesystem::exists(folder() / "quorrel.exe")) return false;
        log_when_removed = slow_setup_log();
        return true;
      },
      90s));
  EXPECT_EQ(log_when_removed, "start\r\nend\r\n");
  EXPECT_TRUE(wait_until(
      [&] {
        return !std::filesystem::exists(folder() / "uninstall.exe") &&
               !std::filesystem::exists(folder() / "installation.json");
      },
      30s));
  EXPECT_TRUE(processes_in(folder()).empty());
  EXPECT_FALSE(std::filesystem::exists(folder() / "packages"));
  HKEY key = nullptr;
  EXPECT_NE(RegOpenKeyExW(HKEY_CURRENT_USER, kUninstallKey, 0, KEY_READ, &key), ERROR_SUCCESS);
  if (key != nullptr) RegCloseKey(key);
}

}  // namespace
}  // namespace quorrel::update_test
