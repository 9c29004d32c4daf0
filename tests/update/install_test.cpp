// The setup and the uninstaller, run silently as an administrator or a user's script would.
#include <windows.h>

#include "core/base/system.h"
#include "core/settings/settings.h"
#include "update/installation_fixture.h"

namespace quorrel::update_test {
namespace {

std::optional<std::wstring> uninstall_value(const wchar_t* name) {
  wchar_t text[1024];
  DWORD size = sizeof text;
  if (RegGetValueW(HKEY_CURRENT_USER, kUninstallKey, name, RRF_RT_REG_SZ, nullptr, text, &size) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  return std::wstring(text);
}

std::optional<DWORD> uninstall_number(const wchar_t* name) {
  DWORD value = 0;
  DWORD size = sizeof value;
  if (RegGetValueW(HKEY_CURRENT_USER, kUninstallKey, name, RRF_RT_REG_DWORD, nullptr, &value,
                   &size) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  return value;
}

bool present(const std::filesystem::path& path) {
  std::error_code ignored;
  return std::filesystem::exists(path, ignored);
}

using SetupAndUninstall = Installed;

FileTree with_prefix(const std::string& prefix, const FileTree& files) {
  FileTree prefixed;
  for (const auto& [name, bytes] : files) prefixed[prefix + name] = bytes;
  return prefixed;
}

// Files of the user's under the names the setup and the updater write, or that "*.old" matches
// (through its 8.3 short name, "notes.older" too).
const FileTree kUserFolder = {
    {"notes.old", "notes\r\n"},
    {"notes.older", "older notes\r\n"},
    {"Budget 2019.OLD", "rent;food\r\n"},
    {"installation.json", R"({"program": "Other Tool", "version": "2.0.0"})"},
    {"uninstall.exe", "MZ another tool's uninstaller"},
    {"LICENSE", "another tool's licence"},
    {"THIRD-PARTY.md", "another tool's notices"},
    {"quorrel.com", "MZ another tool's program"},
    {"packages/pending.json", "{}"},
    {"packages/quorrel-setup-1.0.0.exe", "a setup the user keeps"},
    {"packages/notes.txt", "packages of the user's\r\n"},
};
// Files the user keeps beside the program, with names close to the setup's own.
const FileTree kBesideTheProgram = {
    {"notes.old", "notes beside\r\n"},
    {"notes.older", "older notes beside\r\n"},
    {"Budget 2019.OLD", "rent;food;fun\r\n"},
    {"quorrel.exe.0123456789abcdeg.old", "not a moved-aside program"},
    {"quorrel.exe.0123456789ABCDEF.old", "not one either"},
    {"quorrel.com.0123456789ABCDEF.old", "not a moved-aside companion"},
    {"installation.json.txt", "the user's copy"},
    {"LICENSE.txt", "the user's own licence"},
    {"nsa12345.tmp.old", "not an old setup's either"},
    {"packages/notes.txt", "beside the packages\r\n"},
    {"packages/quorrel-setup-notes.exe", "not a package"},
};

// An installation made with /D= naming a folder that already holds files of the user's.
class InstalledAmongUserFiles : public Installed {
 protected:
  InstalledAmongUserFiles() {
    chosen = data.path() / "Tools";
    installation = chosen / "Quorrel";
    write_files(chosen, kUserFolder);
  }
};

TEST_F(InstalledAmongUserFiles, SetupUpdateAndUninstallLeaveEveryFileOfTheUsersAsItWas) {
  write_files(folder(), kBesideTheProgram);
  FileTree expected = kUserFolder;
  expected.merge(with_prefix("Quorrel/", kBesideTheProgram));

  // The update moves the running program aside; the uninstaller ends it and removes that too.
  data.write("Quorrel/settings.json", serialize_settings([] {
               Settings s;
               s.last_update_check = unix_now();  // no daily check of its own
               return s;
             }()));
  Program running(exe(), {L"--tray"}, data.str(), env());
  ASSERT_TRUE(wait_until([&] { return running.tray_window() != nullptr; }));
  Feed::publish(feed_json({{.version = test_version_text("newer")}}));
  EXPECT_EQ(run_update_process({running.pid()}), 0u);
  ASSERT_EQ(record(), (InstallationRecord{test_version("newer"), "Quorrel.Quorrel"}));

  Program uninstaller((folder() / "uninstall.exe").wstring(), {L"/S"}, data.str(), env());
  EXPECT_EQ(uninstaller.wait_for_exit(), 0u);
  // Everything of the setup's and the updater's is gone (the moved-aside program, the
  // packages), and nothing else.
  EXPECT_TRUE(wait_until([&] { return files_under(chosen) == expected; }, 30s));
  EXPECT_EQ(files_under(chosen), expected);
  EXPECT_EQ(running.wait_for_exit(), 0u);
}

TEST_F(SetupAndUninstall, ChosenFolderIsUsedWhenEmptyAndRefusedWhenTakenWithItsQuorrelFolder) {
  const std::filesystem::path empty = data.path() / "Empty";
  std::filesystem::create_directories(empty);
  EXPECT_EQ(run_setup("base.exe", empty), 0u);
  EXPECT_EQ(files_in(empty), (std::vector<std::filesystem::path>{
                                 "LICENSE", "THIRD-PARTY.md", "installation.json",
                                 "quorrel.com", "quorrel.exe", "uninstall.exe"}));

  const std::filesystem::path taken = data.path() / "Taken";
  const FileTree files = {{"notes.txt", "mine"}, {"Quorrel/notes.txt", "mine too"}};
  write_files(taken, files);
  EXPECT_EQ(run_setup("base.exe", taken), 2u);
  EXPECT_EQ(files_under(taken), files);
}

TEST_F(SetupAndUninstall, InstallsForTheUserWithShortcutUninstallEntryAndRecord) {
  EXPECT_TRUE(present(folder() / "quorrel.exe"));
  EXPECT_TRUE(present(folder() / "uninstall.exe"));
  EXPECT_TRUE(present(start_menu_shortcut()));
  // The record the program reads: which version this installation is.
  EXPECT_EQ(record(), (InstallationRecord{test_version("base"), "Quorrel.Quorrel"}));

  const std::wstring dir = folder().wstring();
  EXPECT_EQ(uninstall_value(L"DisplayName"), L"Quorrel");
  EXPECT_EQ(uninstall_value(L"DisplayVersion"),
            testing::path_from_utf8(test_version_text("base")).wstring());
  EXPECT_EQ(uninstall_value(L"Publisher"), L"Quorrel");
  EXPECT_EQ(uninstall_value(L"DisplayIcon"), L"\"" + dir + L"\\quorrel.exe\",0");
  EXPECT_EQ(uninstall_value(L"InstallLocation"), dir);
  EXPECT_EQ(uninstall_value(L"UninstallString"), L"\"" + dir + L"\\uninstall.exe\"");
  EXPECT_EQ(uninstall_value(L"QuietUninstallString"), L"\"" + dir + L"\\uninstall.exe\" /S");
  EXPECT_EQ(uninstall_number(L"NoModify"), 1u);
  EXPECT_EQ(uninstall_number(L"NoRepair"), 1u);
  EXPECT_GT(uninstall_number(L"EstimatedSize").value_or(0), 1000u);  // KiB
}

TEST_F(SetupAndUninstall, OnlyTheInstalledCopyKnowsItsVersionAndChecksForUpdates) {
  // The installed copy asks the feed, naming its installed version.
  EXPECT_EQ(run_update_process(), 0u);
  EXPECT_EQ(Feed::requests(), std::vector<std::string>{kFeedPath});
  EXPECT_EQ(Feed::user_agents(), std::vector<std::string>{"Quorrel/" + test_version_text("base")});

  // A copy run from elsewhere is a development copy: its updater role does nothing.
  Feed::reset();
  testing::ScratchDir elsewhere;
  std::filesystem::copy_file(folder() / "quorrel.exe", elsewhere.path() / "quorrel.exe");
  Program copy((elsewhere.path() / "quorrel.exe").wstring(), {L"--auto-update"}, data.str(), env());
  EXPECT_EQ(copy.wait_for_exit(), 0u);
  Sleep(500);
  EXPECT_TRUE(Feed::requests().empty());
}

TEST_F(SetupAndUninstall, UninstallEndsTheProgramRemovesItAndKeepsTheData) {
  testing::write_run_text(L"\"" + exe() + L"\" --tray");
  const std::string settings = "{\"auto_update\": false}";
  data.write("Quorrel/settings.json", settings);
  // Everything the updater may have left in packages goes too, or the folder would stay.
  write_files(folder() / "packages", {{"pending.json", "{}"},
                                      {"pending.json.0123456789abcdef.tmp", ""},
                                      {"dropped.json", "{}"},
                                      {"dropped.json.0123456789abcdef.tmp", ""},
                                      {"quorrel-setup-9.9.9.exe", "MZ"},
                                      {"quorrel-setup-9.9.9.exe.partial", "MZ"}});
  Program running(exe(), {L"--tray"}, data.str(), env());
  ASSERT_TRUE(wait_until([&] { return running.tray_window() != nullptr; }));
  ASSERT_TRUE(wait_until([&] { return data.read("Quorrel/devices.json").has_value(); }));

  Program uninstaller((folder() / "uninstall.exe").wstring(), {L"/S"}, data.str(), env());
  EXPECT_EQ(uninstaller.wait_for_exit(), 0u);
  // Closed through its hidden window, as its own tray menu would.
  EXPECT_EQ(running.wait_for_exit(30s), 0u);
  // The uninstaller runs on from a copy of itself, so that it can remove its own file: its
  // exit says nothing about when the removals are done.
  EXPECT_TRUE(wait_until(
      [&] {
        return !present(folder()) && !present(start_menu_shortcut()) &&
               !uninstall_value(L"DisplayName") && !testing::read_run_value();
      },
      30s));
  EXPECT_FALSE(present(folder()));
  EXPECT_FALSE(present(start_menu_shortcut()));
  EXPECT_EQ(uninstall_value(L"DisplayName"), std::nullopt);
  EXPECT_EQ(testing::read_run_value(), std::nullopt);
  EXPECT_EQ(data.read("Quorrel/settings.json"), settings);
  EXPECT_TRUE(data.read("Quorrel/devices.json").has_value());
}

TEST_F(SetupAndUninstall, UninstallStopsTheUpdateProcessAndClosesOnlyItsOwnInstances) {
  // A second installation of the program, running, with no daily check of its own today.
  const std::filesystem::path other = data.path() / "Other" / "Quorrel";
  Program setup(served_file("base.exe").wstring(), {L"/S", L"/D=" + other.wstring()}, data.str(),
                env());
  ASSERT_EQ(setup.wait_for_exit(60s), 0u);
  data.write("Quorrel/settings.json", "{\"last_update_check\": " +
                                          std::to_string(unix_now()) +
                                          "}");
  Program instance((other / "quorrel.exe").wstring(), {L"--tray"}, data.str(), env());
  ASSERT_TRUE(wait_until([&] { return instance.tray_window() != nullptr; }));

  // This installation's update process, busy with a setup that comes at a steady 8 KiB a second:
  // well above the minimum rate, and far longer than the uninstaller would wait.
  Feed::publish(feed_json({{.version = test_version_text("newer")}}));
  Feed::mark("/files/newer.exe", "drip", "0.5 4096");
  Program update(exe(), {L"--auto-update"}, data.str(), env());
  ASSERT_TRUE(wait_until([] { return Feed::requests().size() == 3; }, 30s));

  Program uninstaller((folder() / "uninstall.exe").wstring(), {L"/S"}, data.str(), env());
  EXPECT_EQ(uninstaller.wait_for_exit(), 0u);
  EXPECT_EQ(update.wait_for_exit(30s), 0u);
  EXPECT_TRUE(wait_until([&] { return !present(folder()); }, 30s));
  // The other installation's instance runs on, its window and files untouched.
  EXPECT_TRUE(instance.running());
  EXPECT_NE(instance.tray_window(), nullptr);
  EXPECT_TRUE(present(other / "quorrel.exe"));
  end_processes_in(other);
}

}  // namespace
}  // namespace quorrel::update_test
