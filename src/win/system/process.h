#pragma once
// Starting the program's own helper processes: the daily update check, the updater, the setup.

#include <windows.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "win/system/handle.h"

namespace quorrel::win {

// The arguments after the program path, as the system splits this process's command line.
std::vector<std::string> command_line_arguments();

// Starts `executable` with the arguments and creation flags and lets it run on its own: both
// of its handles are closed at once. `inherited` (an inheritable handle) is the one handle of
// this process that the new one receives. False when it could not be started. A start with
// CREATE_NO_WINDOW or DETACHED_PROCESS is a background one: Windows shows no busy pointer.
bool start_process(const std::wstring& executable, const std::vector<std::string>& arguments,
                   DWORD flags, HANDLE inherited = nullptr);

// Starts `executable` in the background with the argument text as it is (for programs that
// read their command line themselves); its process handle, or null when it could not start.
UniqueHandle start_background_process(const std::wstring& executable,
                                      const std::string& argument_text);

// Waits up to `timeout` for a process to end; its exit status, or nothing.
std::optional<DWORD> wait_for_exit(HANDLE process, std::chrono::milliseconds timeout);

}  // namespace quorrel::win
