#pragma once
// Starting the program's own helper processes: the daily update check, the updater, the setup.

#include <windows.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace quorrel::win {

// The arguments after the program path, as the system splits this process's command line.
std::vector<std::string> command_line_arguments();

// Starts `executable` with the arguments and creation flags and lets it run on its own: both
// of its handles are closed at once. `inherited` (an inheritable handle) is the one handle of
// this process that the new one receives. False when it could not be started.
bool start_process(const std::wstring& executable, const std::vector<std::string>& arguments,
                   DWORD flags, HANDLE inherited = nullptr);

// Runs `executable` with the argument text as it is (for programs that read their command line
// themselves) and waits for it; its exit status, or nothing when it could not be started or did
// not end in time (it is then left running).
std::optional<DWORD> run_process(const std::wstring& executable, const std::string& argument_text,
                                 std::chrono::milliseconds timeout);

}  // namespace quorrel::win
