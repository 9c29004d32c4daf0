#pragma once
// The channel through which `quorrel --status` asks the running instance for its table: a named
// pipe of this user's in this session, which only this user can open, which refuses clients
// from other machines, and whose server a client checks to be this user's before it asks.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quorrel::win {

// "\\.\pipe\Quorrel-status-<user's SID>-<session>"; nothing when the user's SID is unknown.
std::optional<std::wstring> status_pipe_name();

using StatusAnswer = std::function<std::string(std::string_view request)>;

// Serves each client one answer to its one request, on a detached thread of its own. False
// when the pipe cannot be made: the name is taken (another instance, or a program of another
// user that got there first) or the system refused.
bool start_status_server(StatusAnswer answer);

// The running instance's answer, or nothing when none answers (none runs, or the pipe is not
// this user's).
std::optional<std::string> ask_status_server(std::string_view request);

}  // namespace quorrel::win
