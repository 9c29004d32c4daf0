#pragma once
// The loopback build installed by its setup into a scratch folder, the tests' release feed
// (served by run_suite.py from a folder the tests write into), and what the tests look at from
// outside: files, registry, feed requests and the processes running from the installation.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/update/installation_record.h"
#include "e2e/program.h"
#include "support/run_value.h"
#include "support/scratch.h"

namespace quorrel::update_test {

using e2e::Program;
using e2e::wait_until;
using namespace std::chrono_literals;

// The versions run_suite.py built setups for: "base" (the project's, installed first), "newer",
// "broken" (a signed setup that fails; "slow.exe", which outlasts the updater's wait, is signed
// as this version too), "newest" (above "broken") and "older".
Version test_version(const std::string& which);
std::string test_version_text(const std::string& which);

// A file run_suite.py made in the served folder's files/ (setups and signatures).
std::filesystem::path served_file(const std::string& name);
std::string served_url(const std::string& path);

struct ReleaseEntry {
  std::string tag{};      // "v" + version unless given otherwise
  std::string version{};  // names the assets
  std::string setup = "newer.exe";
  std::string signature = "newer.sig";
  bool draft = false;
  bool prerelease = false;
  std::optional<std::uint64_t> setup_size{};  // default: the served file's size
  std::optional<std::string> setup_url{};     // default: where the server serves it
};
std::string feed_json(const std::vector<ReleaseEntry>& releases);

class Feed {
 public:
  // The text served as the release feed; nothing: the feed is missing (404).
  static void publish(const std::optional<std::string>& text);
  // Places a marker beside a served path (see feed_server.py): "truncate", "redirect", "drop",
  // "drip", "silent", "headerdrip".
  static void mark(const std::string& path, const std::string& marker,
                   const std::string& text = "");
  // Paths requested since the last reset, and the User-Agent of each.
  static std::vector<std::string> requests();
  static std::vector<std::string> user_agents();
  static std::size_t feed_requests();
  static void reset();
};

inline constexpr char kFeedPath[] = "/repos/quorrel/quorrel/releases";

std::vector<std::filesystem::path> files_in(const std::filesystem::path& folder);
std::string read_bytes(const std::filesystem::path& path);
// Every file under the folder, by its path relative to the folder ("packages/notes.txt"), with
// its bytes (those of a file over 256 bytes as its size and digest).
using FileTree = std::map<std::string, std::string>;
FileTree files_under(const std::filesystem::path& folder);
void write_files(const std::filesystem::path& folder, const FileTree& files);

// Every process whose executable lies in the folder.
std::vector<DWORD> processes_in(const std::filesystem::path& folder);
void end_processes_in(const std::filesystem::path& folder);
// The full path of a process's program file.
std::wstring image_of(DWORD pid);
// Every process whose program file has this name, wherever it lies.
std::vector<DWORD> processes_named(const std::wstring& name);
// The STARTF_* flags a process was started with, read from its own parameters.
std::optional<DWORD> startup_flags(DWORD pid);

// Whether no process holds the folder's update mutex (taken and given back at once).
bool update_mutex_free(const std::filesystem::path& folder);

std::wstring start_menu_shortcut();
inline constexpr wchar_t kUninstallKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quorrel";

class Installed : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs the served setup silently with /D= the folder (by default the installation's) and
  // waits for it.
  std::optional<DWORD> run_setup(const std::string& setup) const;
  std::optional<DWORD> run_setup(const std::string& setup,
                                 const std::filesystem::path& chosen) const;
  std::filesystem::path folder() const { return installation; }
  std::wstring exe() const { return (folder() / "quorrel.exe").wstring(); }
  std::optional<InstallationRecord> record() const;
  std::map<std::wstring, std::optional<std::wstring>> env() const;
  // Runs the installed copy with "--auto-update" and waits for it and every updater it starts
  // (every process of the installation but those in `others`).
  std::optional<DWORD> run_update_process(const std::vector<DWORD>& others = {}) const;

  testing::ScratchDir data;  // LOCALAPPDATA: the installation and the data folder
  testing::SavedRunValue run_value;
  // The folder SetUp names to the setup, and where the setup is expected to install.
  std::filesystem::path chosen = data.path() / "Programs" / "Quorrel";
  std::filesystem::path installation = chosen;
};

}  // namespace quorrel::update_test
