/*
 * Launches the program under test with a merged environment and a pipe for its standard error,
 * then observes it through its process handle and its top-level windows. The constructor sets up
 * the handles that the waiting, killing and reading methods share, and the destructor ends the
 * process before closing them. Windows are searched for afresh at each call, so callers poll until
 * one appears. Standard error should be read after the process has ended, because reading
 * continues until the pipe closes.
 */
#include "e2e/program.h"

#include <thread>

#include "support/wine_path.h"

namespace quorrel::e2e {
namespace {

std::wstring quote(const std::wstring& argument) { return L"\"" + argument + L"\""; }

std::map<std::wstring, std::wstring> current_environment() {
  std::map<std::wstring, std::wstring> env;
  wchar_t* block = GetEnvironmentStringsW();
  // The block is a run of null-terminated strings, ended by an empty one.
  for (const wchar_t* entry = block; *entry != L'\0'; entry += wcslen(entry) + 1) {
    const std::wstring text(entry);
    const auto equals = text.find(L'=', 1);  // "=C:=C:\..." entries start with '='
    if (equals != std::wstring::npos) env[text.substr(0, equals)] = text.substr(equals + 1);
  }
  FreeEnvironmentStringsW(block);
  return env;
}

// Carries the process id into the enumeration and the windows found back out; a window that is not
// found stays null.
struct Search {
  DWORD pid;
  HWND tray = nullptr;
  HWND main = nullptr;
};

// Returns TRUE even after a match, so that one pass can find both windows. The class is tested
// before the title, so the tray window is not taken for the main one whatever its title.
BOOL CALLBACK collect_window(HWND window, LPARAM context) {
  auto& search = *reinterpret_cast<Search*>(context);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != search.pid) return TRUE;
  wchar_t class_name[64] = {};
  wchar_t title[64] = {};
  GetClassNameW(window, class_name, 64);
  GetWindowTextW(window, title, 64);
  if (std::wstring(class_name) == L"QuorrelHiddenWindow") {
    search.tray = window;
  } else if (std::wstring(title) == L"Quorrel") {
    search.main = window;
  }
  return TRUE;
}

Search find_windows(DWORD pid) {
  Search search{pid};
  EnumWindows(collect_window, reinterpret_cast<LPARAM>(&search));
  return search;
}

}  // namespace

// The condition is tested before the clock, so it runs at least once even with a zero timeout.
bool wait_until(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(50ms);
  }
  return true;
}

std::wstring program_path() { return testing::windows_path(QUORREL_EXE_PATH); }

Program::Program(const std::vector<std::wstring>& arguments, const std::string& local_app_data,
                 const std::map<std::wstring, std::optional<std::wstring>>& env,
                 std::optional<WORD> show_state)
    : Program(program_path(), arguments, local_app_data, env, show_state) {}

Program::Program(const std::wstring& executable, const std::vector<std::wstring>& arguments,
                 const std::string& local_app_data,
                 const std::map<std::wstring, std::optional<std::wstring>>& env,
                 std::optional<WORD> show_state) {
  std::map<std::wstring, std::wstring> variables = current_environment();
  variables[L"LOCALAPPDATA"] = testing::path_from_utf8(local_app_data).wstring();
  // Applied after LOCALAPPDATA, so an entry here can replace that too. The map's keys are
  // case-sensitive: a name must be spelled as inherited to replace or remove a variable.
  for (const auto& [name, value] : env) {
    if (value) {
      variables[name] = *value;
    } else {
      variables.erase(name);
    }
  }
  std::wstring block;
  // Two variables become A=1, null, B=2, null, and the extra null below ends the block.
  for (const auto& [name, value] : variables) block += name + L"=" + value + L'\0';
  block += L'\0';

  std::wstring command_line = quote(executable);
  // Arguments are joined as given, so one with spaces must bring its own quotes.
  for (const std::wstring& argument : arguments) command_line += L" " + argument;

  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE error_write = nullptr;
  CreatePipe(&error_read_, &error_write, &inherit, 1 << 16);
  // Only the write end is meant for the child, so the read end is taken out of inheritance.
  SetHandleInformation(error_read_, HANDLE_FLAG_INHERIT, 0);

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdError = error_write;
  if (show_state) {
    startup.dwFlags |= STARTF_USESHOWWINDOW;
    startup.wShowWindow = *show_state;
  }
  PROCESS_INFORMATION info{};
  // CreateProcessW may modify the command line, hence the writable buffer. On failure process_
  // stays null, which started() reports.
  if (CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, TRUE,
                     CREATE_UNICODE_ENVIRONMENT, block.data(), nullptr, &startup, &info)) {
    process_ = info.hProcess;
    pid_ = info.dwProcessId;
    CloseHandle(info.hThread);
  }
  // The parent's copy must be closed, or standard_error() would never reach the end of the pipe.
  CloseHandle(error_write);
}

void Program::kill() {
  if (running()) {
    TerminateProcess(process_, 1);
    // TerminateProcess returns before the process is gone, so this waits up to five seconds.
    WaitForSingleObject(process_, 5000);
  }
}

Program::~Program() {
  if (process_ != nullptr) {
    kill();
    CloseHandle(process_);
  }
  if (error_read_ != nullptr) CloseHandle(error_read_);
}

// Nothing is returned both on a timeout and when the process never started.
std::optional<DWORD> Program::wait_for_exit(std::chrono::milliseconds timeout) {
  if (process_ == nullptr ||
      WaitForSingleObject(process_, static_cast<DWORD>(timeout.count())) != WAIT_OBJECT_0) {
    return std::nullopt;
  }
  DWORD status = 0;
  GetExitCodeProcess(process_, &status);
  return status;
}

bool Program::running() const {
  // A zero timeout makes this a check without waiting: the handle is signalled once the process
  // ends.
  return process_ != nullptr && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT;
}

// Blocks while a write end is open and no data has arrived. What is read is consumed, so a second
// call does not return it again.
std::string Program::standard_error() {
  std::string text;
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(error_read_, buffer, sizeof buffer, &got, nullptr) && got > 0) {
    text.append(buffer, got);
  }
  return text;
}

HWND Program::tray_window() const { return find_windows(pid_).tray; }
HWND Program::main_window() const { return find_windows(pid_).main; }

bool any_instance_running() { return FindWindowW(L"QuorrelHiddenWindow", nullptr) != nullptr; }

HWND main_window_of(DWORD pid) { return find_windows(pid).main; }

std::vector<HWND> tray_icon_windows() {
  std::vector<HWND> icons;
  // Passing the last window found continues the search after it; null starts from the first.
  for (HWND area = nullptr;
       (area = FindWindowExW(nullptr, area, L"__winex11_standalone_tray", nullptr)) != nullptr;) {
    for (HWND icon = nullptr;
         (icon = FindWindowExW(area, icon, L"__winex11_tray_icon", nullptr)) != nullptr;) {
      icons.push_back(icon);
    }
  }
  return icons;
}

}  // namespace quorrel::e2e
