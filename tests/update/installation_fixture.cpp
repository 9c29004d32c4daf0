/*
 * Drives real setups and update runs from tests and looks at their effects from outside. The tests
 * and the release server share one folder: feed text and marker files are written into it, and the
 * server's request log is read back from it. Installed::SetUp clears that state before it installs
 * the base version, so each test starts from an empty feed and a known installation. Processes are
 * found by where their executable lies, which is how update runs are waited for and leftovers are
 * ended.
 */
#include "update/installation_fixture.h"

#include <windows.h>

#include <shlobj.h>
#include <tlhelp32.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "core/base/system.h"
#include "core/update/release_feed.h"
#include "win/system/handle.h"
#include "win/update/object_names.h"
#include "win/update/sha256.h"

namespace quorrel::update_test {
namespace {

std::filesystem::path served_folder() {
  return testing::path_from_utf8(env_var("QUORREL_TEST_SERVED").value_or(""));
}

// Leading slashes are dropped because appending a path with a root would replace the served
// folder's directories instead of extending them: "/files/newer.exe" becomes files/newer.exe below
// the folder. The path must hold something besides slashes, or substr throws.
std::filesystem::path served_path(const std::string& path) {
  return served_folder() / testing::path_from_utf8(path.substr(path.find_first_not_of('/')));
}

std::vector<std::string> log_lines() {
  std::ifstream in(served_folder() / "requests.log");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Nothing is escaped, so the text must hold no quotes, backslashes or control characters.
std::string quoted_json(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

// The result is dereferenced unchecked: the variable for `which` must be set to a version that
// parse_version accepts.
Version test_version(const std::string& which) { return *parse_version(test_version_text(which)); }

std::string test_version_text(const std::string& which) {
  std::string name = "QUORREL_TEST_VERSION_";
  // "base" reads QUORREL_TEST_VERSION_BASE. The cast to unsigned char is needed because toupper is
  // undefined for negative values.
  for (const char c : which) name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return env_var(name).value_or("");
}

std::filesystem::path served_file(const std::string& name) {
  return served_folder() / "files" / name;
}

std::string served_url(const std::string& path) {
  return env_var("QUORREL_TEST_SERVER").value_or("") + path;
}

std::string feed_json(const std::vector<ReleaseEntry>& releases) {
  std::string text = "[";
  for (const ReleaseEntry& r : releases) {
    const std::string setup_name = "quorrel-setup-" + r.version + ".exe";
    // The argument of value_or is evaluated even when setup_size is given, so the setup must exist
    // among the served files in either case; file_size throws otherwise.
    const std::uint64_t size =
        r.setup_size.value_or(std::filesystem::file_size(served_file(r.setup)));
    const std::uint64_t signature_size = std::filesystem::file_size(served_file(r.signature));
    // Past the opening bracket alone, an entry has already been written and a comma must separate
    // the next.
    if (text.size() > 1) text += ",";
    // Asset names come from the version while the URLs point at the files actually served, so any
    // setup can be offered under any version. Version 1.2.3 with setup "broken.exe" is listed as
    // quorrel-setup-1.2.3.exe but downloaded from /files/broken.exe.
    text += "{\"tag_name\":" + quoted_json(r.tag.empty() ? "v" + r.version : r.tag) +
            ",\"draft\":" + (r.draft ? "true" : "false") +
            ",\"prerelease\":" + (r.prerelease ? "true" : "false") + ",\"assets\":[" +
            "{\"name\":" + quoted_json(setup_name) + ",\"size\":" + std::to_string(size) +
            ",\"browser_download_url\":" +
            quoted_json(r.setup_url.value_or(served_url("/files/" + r.setup))) + "}," +
            "{\"name\":" + quoted_json(setup_name + ".sig") +
            ",\"size\":" + std::to_string(signature_size) +
            ",\"browser_download_url\":" + quoted_json(served_url("/files/" + r.signature)) + "}]}";
  }
  return text + "]";
}

void Feed::publish(const std::optional<std::string>& text) {
  const auto path = served_path(kFeedPath);
  std::filesystem::create_directories(path.parent_path());
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  // The temporary stream closes at the end of the statement, so the whole text is written before
  // publish returns. Binary mode keeps line ends as given.
  if (text) std::ofstream(path, std::ios::binary) << *text;
}

// The marker is appended to the full file name: "drop" for /files/newer.exe creates
// files/newer.exe.drop. The original extension stays, and the marker becomes the last one, which
// is what reset looks for.
void Feed::mark(const std::string& path, const std::string& marker, const std::string& text) {
  const auto target = served_path(path);
  std::filesystem::create_directories(target.parent_path());
  std::ofstream(
      std::filesystem::path(target.wstring() + L"." + testing::path_from_utf8(marker).wstring()))
      << text;
}

std::vector<std::string> Feed::requests() {
  std::vector<std::string> paths;
  // A log line is the path, a space, then the User-Agent. Only the first space separates, since an
  // agent may hold spaces itself.
  for (const std::string& line : log_lines()) paths.push_back(line.substr(0, line.find(' ')));
  return paths;
}

std::vector<std::string> Feed::user_agents() {
  std::vector<std::string> agents;
  for (const std::string& line : log_lines()) agents.push_back(line.substr(line.find(' ') + 1));
  return agents;
}

std::size_t Feed::feed_requests() {
  std::size_t count = 0;
  // Adds 1 for an exact match and 0 otherwise; a path with a query string appended would not
  // count.
  for (const std::string& path : requests()) count += path == kFeedPath;
  return count;
}

// A removed log reads as no requests. Setups and signatures stay, as only marker extensions are
// deleted, and the feed becomes a valid list without releases rather than a missing one.
void Feed::reset() {
  std::error_code ignored;
  std::filesystem::remove(served_folder() / "requests.log", ignored);
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(served_folder(), ignored)) {
    // A marker kind added for mark must be listed here too, or it would outlive its test and
    // affect the next.
    const auto extension = entry.path().extension();
    if (extension == ".truncate" || extension == ".redirect" || extension == ".drop" ||
        extension == ".drip" || extension == ".silent" || extension == ".headerdrip") {
      std::filesystem::remove(entry.path(), ignored);
    }
  }
  publish("[]");
}

std::vector<std::filesystem::path> files_in(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> names;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
    names.push_back(entry.path().filename());
  }
  // Directory iteration has no specified order; sorting lets tests compare against a fixed list.
  std::sort(names.begin(), names.end());
  return names;
}

// A file that cannot be opened reads as empty, the same as one without content.
std::string read_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

FileTree files_under(const std::filesystem::path& folder) {
  FileTree files;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ignored)) {
    // Directories are skipped, so an empty folder makes no difference between two trees.
    if (!entry.is_regular_file(ignored)) continue;
    const auto relative = entry.path().lexically_relative(folder).generic_u8string();
    std::string bytes = read_bytes(entry.path());
    // Large files by their digest, so that a failure shows a readable difference.
    if (bytes.size() > 256) {
      const auto digest = win::sha256(bytes);
      std::string hex;
      for (const std::uint8_t byte : digest.value_or(Sha256Digest{})) {
        constexpr char kDigits[] = "0123456789abcdef";
        // High half first: the byte 0xA7 becomes "a7".
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 15];
      }
      bytes = std::to_string(bytes.size()) + " bytes, SHA-256 " + hex;
    }
    files[std::string(relative.begin(), relative.end())] = std::move(bytes);
  }
  return files;
}

// Adds or overwrites the named files and leaves others alone. A tree from files_under is not fit
// for writing back when it holds files over 256 bytes, since their entries are descriptions
// instead of contents.
void write_files(const std::filesystem::path& folder, const FileTree& files) {
  for (const auto& [name, bytes] : files) {
    const auto path = folder / testing::path_from_utf8(name);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
}

std::vector<DWORD> processes_in(const std::filesystem::path& folder) {
  std::vector<DWORD> found;
  const win::UniqueHandle snapshot =
      win::adopt_handle(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return found;
  // The trailing separator keeps a sibling out: with the folder C:\Apps\Quorrel, a program in
  // C:\Apps\Quorrel2 does not match.
  const std::wstring prefix = folder.wstring() + L"\\";
  PROCESSENTRY32W entry{};
  // Process32FirstW fails unless the size is set beforehand.
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot.get(), &entry); more;
       more = Process32NextW(snapshot.get(), &entry)) {
    // Processes that cannot be opened, such as protected ones or ones that have just ended, are
    // passed over.
    const win::UniqueHandle process(
        OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID));
    wchar_t path[MAX_PATH * 2];
    // Holds the buffer's capacity going in and the path's length coming out, so it must be set
    // afresh for each process.
    DWORD size = MAX_PATH * 2;
    if (process && QueryFullProcessImageNameW(process.get(), 0, path, &size) &&
        _wcsnicmp(path, prefix.c_str(), prefix.size()) == 0) {
      found.push_back(entry.th32ProcessID);
    }
  }
  return found;
}

// Gives an empty string when the process has gone or may not be queried.
std::wstring image_of(DWORD pid) {
  const win::UniqueHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid));
  wchar_t path[MAX_PATH * 2];
  DWORD size = MAX_PATH * 2;
  if (!process || !QueryFullProcessImageNameW(process.get(), 0, path, &size)) return L"";
  return std::wstring(path, size);
}

std::vector<DWORD> processes_named(const std::wstring& name) {
  std::vector<DWORD> found;
  const win::UniqueHandle snapshot =
      win::adopt_handle(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return found;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot.get(), &entry); more;
       more = Process32NextW(snapshot.get(), &entry)) {
    // The snapshot carries the bare file name, so no process has to be opened and even
    // inaccessible ones are found.
    if (_wcsicmp(entry.szExeFile, name.c_str()) == 0) found.push_back(entry.th32ProcessID);
  }
  return found;
}

std::optional<DWORD> startup_flags(DWORD pid) {
  // The process's environment block, then its parameters' WindowFlags (64-bit layouts).
  struct BasicInformation {
    LONG exit_status;
    void* peb;
    ULONG_PTR affinity;
    LONG priority;
    ULONG_PTR pid;
    ULONG_PTR parent;
  };
  using Query = LONG(WINAPI*)(HANDLE, int, void*, ULONG, ULONG*);
  const auto query = reinterpret_cast<Query>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"),
                                             "NtQueryInformationProcess")));
  // Reading another process's memory needs PROCESS_VM_READ, more than the limited query right used
  // elsewhere here.
  const win::UniqueHandle process(
      OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid));
  BasicInformation basic{};
  if (query == nullptr || !process || query(process.get(), 0, &basic, sizeof basic, nullptr) != 0) {
    return std::nullopt;
  }
  void* parameters = nullptr;
  DWORD flags = 0;
  // The first read fetches the pointer that the second one follows, so their order matters; if
  // either fails, there is no answer rather than flags of 0.
  if (!ReadProcessMemory(process.get(), static_cast<char*>(basic.peb) + 0x20, &parameters,
                         sizeof parameters, nullptr) ||
      !ReadProcessMemory(process.get(), static_cast<char*>(parameters) + 0xA4, &flags,
                         sizeof flags, nullptr)) {
    return std::nullopt;
  }
  return flags;
}

void end_processes_in(const std::filesystem::path& folder) {
  for (const DWORD pid : processes_in(folder)) {
    const win::UniqueHandle process(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid));
    if (!process) continue;
    TerminateProcess(process.get(), 1);
    // TerminateProcess only starts the ending. Waiting lets the process release its files before
    // the caller deletes or replaces them.
    WaitForSingleObject(process.get(), 5000);
  }
}

// False also when the names or the mutex cannot be made. A mutex belongs to a thread and can be
// taken again by its owner, so a calling thread that already holds it gets true.
bool update_mutex_free(const std::filesystem::path& folder) {
  const auto names = win::installation_object_names(folder.wstring());
  if (!names) return false;
  // Created without initial ownership, so that the wait below alone decides whether it is free.
  const win::UniqueHandle mutex(CreateMutexW(nullptr, FALSE, names->update_mutex.c_str()));
  if (!mutex) return false;
  const DWORD waited = WaitForSingleObject(mutex.get(), 0);
  // An abandoned mutex counts as free: its owner ended without releasing it, and the wait has
  // still handed it to this thread, which must release it.
  if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) return false;
  ReleaseMutex(mutex.get());
  return true;
}

std::wstring start_menu_shortcut() {
  PWSTR programs = nullptr;
  std::wstring path;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Programs, 0, nullptr, &programs))) {
    path = std::wstring(programs) + L"\\Quorrel.lnk";
  }
  // Required whether or not the call succeeded; freeing null does nothing.
  CoTaskMemFree(programs);
  return path;
}

void Installed::SetUp() {
  ASSERT_TRUE(wait_until([] { return !e2e::any_instance_running(); }));
  Feed::reset();
  // The setup is given `chosen`, while record reads from `installation`. A derived fixture may set
  // them apart, and the check below then proves that the setup installed where expected.
  ASSERT_EQ(run_setup("base.exe", chosen), 0u);
  ASSERT_EQ(record(), (InstallationRecord{test_version("base"), "Quorrel.Quorrel"}));
}

void Installed::TearDown() {
  // An expectation rather than an assertion, so that the cleanup below still runs after a failure.
  // GoogleTest calls TearDown even when SetUp failed, so the entries removed here may not exist.
  EXPECT_TRUE(wait_until([&] { return processes_in(folder()).empty(); }, 5s))
      << "a process of the installation outlived its test";
  end_processes_in(folder());
  // The uninstall key and the shortcut lie outside the scratch folder and would otherwise remain
  // after the test.
  RegDeleteTreeW(HKEY_CURRENT_USER, kUninstallKey);
  DeleteFileW(start_menu_shortcut().c_str());
}

std::optional<DWORD> Installed::run_setup(const std::string& setup) const {
  return run_setup(setup, folder());
}

std::optional<DWORD> Installed::run_setup(const std::string& setup,
                                          const std::filesystem::path& chosen) const {
  // The folder comes last because a setup takes everything after /D= as the path, spaces included.
  Program program(served_file(setup).wstring(), {L"/S", L"/D=" + chosen.wstring()}, data.str(),
                  env());
  return program.wait_for_exit(60s);
}

std::optional<InstallationRecord> Installed::record() const {
  std::ifstream in(folder() / "installation.json", std::ios::binary);
  if (!in) return std::nullopt;
  return parse_installation_record(std::string(std::istreambuf_iterator<char>(in), {}));
}

std::map<std::wstring, std::optional<std::wstring>> Installed::env() const {
  return {{L"BT_FAKE_DEVICES", LR"([{"name":"Travel Mouse","kind":"mouse","level":64}])"},
          {L"BT_POLL_SECS", L"1"},
          {L"BT_QUIET", L""}};
}

std::optional<DWORD> Installed::run_update_process(const std::vector<DWORD>& others) const {
  Program program(exe(), {L"--auto-update"}, data.str(), env());
  const auto status = program.wait_for_exit(30s);
  // The first process may exit while an updater it started is still working, so its exit alone
  // does not mean the files are settled. With `others` {120} and processes 120 and 340 in the
  // folder, the wait goes on until 340 has ended.
  const auto only_others = [&] {
    for (const DWORD pid : processes_in(folder())) {
      if (std::find(others.begin(), others.end(), pid) == others.end()) return false;
    }
    return true;
  };
  if (!wait_until(only_others, 60s)) return std::nullopt;
  // The status is that of the process started here, not of any updater that followed it.
  return status;
}

}  // namespace quorrel::update_test
