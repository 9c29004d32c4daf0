#include "win/updater.h"

#include <windows.h>

#include <shobjidl.h>

#include <charconv>
#include <chrono>

#include "win/process.h"
#include "win/update_manager.h"
#include "win/wide.h"

namespace quorrel::win {
namespace {

using namespace std::chrono_literals;

// Generous limits: the process handed over from ends at once, and a setup takes seconds.
constexpr auto kWaitForProcess = 10min;
constexpr auto kWaitForLock = 10min;
constexpr auto kWaitForSetup = 10min;

struct UpdaterRequest {
  HANDLE process = nullptr;
  bool silent = true;
  std::optional<std::vector<std::string>> restart_arguments;
};

// kUpdaterSwitch, the inherited handle's value, then "--interactive" and "--restart" followed
// by the arguments to start the program with again, when given.
std::optional<UpdaterRequest> parse_request(const std::vector<std::string>& arguments) {
  if (arguments.size() < 2) return std::nullopt;
  std::uintptr_t value = 0;
  const std::string& text = arguments[1];
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value == 0) return std::nullopt;
  UpdaterRequest request;
  request.process = reinterpret_cast<HANDLE>(value);
  std::size_t next = 2;
  if (next < arguments.size() && arguments[next] == "--interactive") {
    request.silent = false;
    ++next;
  }
  if (next < arguments.size() && arguments[next] == "--restart") {
    request.restart_arguments.emplace(arguments.begin() + static_cast<std::ptrdiff_t>(next) + 1,
                                      arguments.end());
  } else if (next != arguments.size()) {
    return std::nullopt;
  }
  return request;
}

void apply_waiting_package(const UpdateConfig& config, bool silent) {
  const InstallationLock lock(kWaitForLock);
  if (!lock.held()) return;
  const auto installation = current_installation();
  if (!installation) return;
  const auto pending = read_pending_package(*installation);
  UniqueHandle package;
  if (pending && config.release_key && pending->version > installation->record.version) {
    package = open_genuine_package(*installation, *pending, *config.release_key);
  }
  if (!package) {
    discard_packages(*installation);
    return;
  }
  // The setup reads its own command line: the folder comes last and unquoted.
  const std::string arguments =
      std::string(silent ? "/S " : "") + "/D=" + from_wide(installation->folder);
  const auto status =
      run_process(package_path(*installation, pending->version), arguments, kWaitForSetup);
  package.reset();
  if (status == 0u || (status && pending->attempts >= kMaxApplyAttempts)) {
    discard_packages(*installation);
  }
}

void run_updater(const UpdateConfig& config, const std::vector<std::string>& arguments) {
  const auto request = parse_request(arguments);
  // Only a process handle that this process inherited is waited on.
  if (!request || GetProcessId(request->process) == 0) return;
  const UniqueHandle process(request->process);
  if (WaitForSingleObject(process.get(), static_cast<DWORD>(std::chrono::milliseconds(
                                             kWaitForProcess).count())) != WAIT_OBJECT_0) {
    return;
  }
  apply_waiting_package(config, request->silent);
  if (request->restart_arguments) {
    if (const auto installation = current_installation()) {
      start_process(installation->executable, *request->restart_arguments, 0);
    }
  }
}

// A package left from a hand-over that never ran: handed to the updater, unless it is stale,
// missing or has been tried too often, in which case it is thrown away.
bool hand_over_waiting_package(const Installation& installation,
                               const std::vector<std::string>& arguments) {
  const InstallationLock lock(0ms);
  if (!lock.held()) return false;  // an updater is at work; this start goes on as usual
  const auto pending = read_pending_package(installation);
  if (!pending) return false;
  if (pending->attempts >= kMaxApplyAttempts ||
      pending->version <= installation.record.version ||
      GetFileAttributesW(package_path(installation, pending->version).c_str()) ==
          INVALID_FILE_ATTRIBUTES) {
    discard_packages(installation);
    return false;
  }
  return hand_over_package(installation, GetCurrentProcess(), ApplyOptions{true, arguments});
}

}  // namespace

bool run_update_framework_hook(const UpdateConfig& config) {
  const std::vector<std::string> arguments = command_line_arguments();
  if (!arguments.empty() && arguments.front() == kUpdaterSwitch) {
    run_updater(config, arguments);
    return true;
  }
  const auto installation = current_installation();
  if (!installation) return false;
  SetCurrentProcessExplicitAppUserModelID(to_wide(installation->record.app_user_model_id).c_str());
  return hand_over_waiting_package(*installation, arguments);
}

}  // namespace quorrel::win
