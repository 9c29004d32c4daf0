#pragma once
// Runs quorrel.exe as a user would, each run with its own data folder and environment, and
// looks at it from outside: its windows, its files, its exit status.

#include <windows.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/scratch.h"

namespace quorrel::e2e {

using namespace std::chrono_literals;

// Polls the condition until it holds or the time is up.
bool wait_until(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 15s);

// The path of the quorrel.exe under test.
std::wstring program_path();

class Program {
 public:
  // Starts quorrel.exe with the arguments, LOCALAPPDATA set to `local_app_data`, and the
  // variables in `env` set (a value of nothing removes the variable).
  // `show_state` is the show state a launcher can ask for (STARTUPINFO's wShowWindow).
  Program(const std::vector<std::wstring>& arguments, const std::string& local_app_data,
          const std::map<std::wstring, std::optional<std::wstring>>& env = {},
          std::optional<WORD> show_state = std::nullopt);
  // The same with another executable, such as an installed copy.
  Program(const std::wstring& executable, const std::vector<std::wstring>& arguments,
          const std::string& local_app_data,
          const std::map<std::wstring, std::optional<std::wstring>>& env = {},
          std::optional<WORD> show_state = std::nullopt);
  ~Program();  // ends the process if it still runs
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  bool started() const { return process_ != nullptr; }
  DWORD pid() const { return pid_; }
  // The exit status once the process has ended within the timeout.
  std::optional<DWORD> wait_for_exit(std::chrono::milliseconds timeout = 15s);
  bool running() const;
  // Ends the process at once, as Task Manager does, and waits until it is gone.
  void kill();
  // What the process wrote to standard error (after it has ended).
  std::string standard_error();

  // The process's hidden tray window, and its main window (the top-level window titled "Quorrel"
  // that is not the tray window).
  HWND tray_window() const;
  HWND main_window() const;

 private:
  HANDLE process_ = nullptr;
  HANDLE error_read_ = nullptr;
  DWORD pid_ = 0;
};

// Whether any process has a window of the hidden tray window's class.
bool any_instance_running();

// Wine's notification area shows each icon as a window of its own: those windows, every area's.
std::vector<HWND> tray_icon_windows();

// The main window of the process, as Program::main_window finds it.
HWND main_window_of(DWORD pid);

}  // namespace quorrel::e2e
