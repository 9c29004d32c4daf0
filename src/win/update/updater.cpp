#include "win/update/updater.h"

#include <windows.h>

#include <shobjidl.h>

#include <charconv>
#include <chrono>
#include <functional>

#include "win/system/process.h"
#include "win/system/wide.h"
#include "win/update/object_names.h"
#include "win/update/private_copy.h"
#include "win/update/update_guard.h"
#include "win/update/update_manager.h"

namespace quorrel::win {
namespace {

using namespace std::chrono_literals;

// Generous limits: the process handed over from ends at once.
constexpr auto kWaitForProcess = 10min;
constexpr auto kWaitForLock = 10min;
constexpr auto kForever = std::chrono::milliseconds(INFINITE);

struct UpdaterRequest {
  HANDLE process = nullptr;
  bool silent = true;
  std::optional<std::vector<std::string>> restart_arguments;
};

// Values that Windows reads as "this process", "this thread" or their tokens, whatever the
// process: waiting on one would wait on the updater itself.
bool is_pseudo_handle(std::uintptr_t value) {
  return value >= static_cast<std::uintptr_t>(-6);
}

// kUpdaterSwitch, the inherited handle's value, then "--interactive" and "--restart" followed
// by the arguments to start the program with again, when given.
std::optional<UpdaterRequest> parse_request(const std::vector<std::string>& arguments) {
  if (arguments.size() < 2) return std::nullopt;
  std::uintptr_t value = 0;
  const std::string& text = arguments[1];
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value == 0 ||
      is_pseudo_handle(value)) {
    return std::nullopt;
  }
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

// Set by the updater in the environment of the program it starts again when no setup ran, and
// cleared by that program at once: without it, the program would hand the same package over
// again at once, and a copy that cannot be made (a full temporary folder) or an update mutex
// held by a long download would restart the program for ever. The package waits for a later
// start instead.
constexpr wchar_t kNoSetupStarted[] = L"QUORREL_UPDATE_NOT_STARTED";


// The setup is told that the update mutex it would take is this updater's, held on its behalf.
constexpr char kSetupUnderUpdater[] = "/UPDATER ";

// Runs the waiting setup, if it is genuine, from a private copy of the verified bytes. The
// package and the lock are held until the setup has really ended, however long it takes, so
// that no second hand-over can start another setup into the same folder; `on_timeout` runs
// when it outlasts its time.
// True when a setup ran, whatever its outcome.
bool apply_waiting_package(const UpdateConfig& config, const Installation& installation,
                              const UpdateGuard& guard, bool silent,
                              const std::function<void()>& on_timeout) {
  const InstallationLock lock(installation.folder, kWaitForLock, guard.cancel_event());
  if (!lock.held() || guard.cancelled()) return false;
  const auto pending = read_pending_package(installation);
  std::optional<GenuinePackage> package;
  if (pending && config.release_key && pending->version > installation.record.version) {
    package = open_genuine_package(installation, *pending, *config.release_key);
  }
  if (!package) {
    discard_packages(installation);
    return false;
  }
  const auto copy = PrivateCopy::make(package->file.get(),
                                      to_wide(setup_file_name(pending->version)), package->digest);
  if (!copy) return false;
  // The setup reads its own command line: the folder comes last and unquoted.
  const std::string arguments = std::string(silent ? "/S " : "") + kSetupUnderUpdater +
                                "/D=" + from_wide(installation.folder);
  // The uninstaller may have asked to stop while the package was checked and copied.
  if (guard.cancelled()) return false;
  const UniqueHandle setup = start_counted_setup(installation, copy->path(), arguments);
  if (!setup) return false;
  auto status = wait_for_exit(setup.get(), std::chrono::milliseconds(config.timings.setup_wait_ms));
  if (!status) {
    on_timeout();
    status = wait_for_exit(setup.get(), kForever);
  }
  // Unlocked only now that the setup has ended, and before the package can be removed.
  package->file.reset();
  const auto counted = read_pending_package(installation);
  if (status == 0u) {
    discard_packages(installation);
  } else if (counted && counted->attempts >= kMaxApplyAttempts) {
    drop_packages(installation, DroppedRelease{pending->version, package->digest});
  }
  return true;
}

void run_updater(const UpdateConfig& config, const std::vector<std::string>& arguments) {
  const auto request = parse_request(arguments);
  // Only a process handle that this process inherited is waited on, never this process.
  if (!request || GetProcessId(request->process) == 0 ||
      GetProcessId(request->process) == GetCurrentProcessId()) {
    return;
  }
  const UniqueHandle process(request->process);
  const auto installation = current_installation();
  if (!installation) return;
  remove_leftover_private_copies();
  const auto names = installation_object_names(installation->folder);
  {
    // The handed-over process may be the update process, which holds the update mutex until
    // it ends; the uninstaller's request to stop is heard meanwhile too.
    // Made here if no one holds it yet, so that an uninstaller that comes later sets this one.
    const UniqueHandle cancel(
        names ? CreateEventW(nullptr, TRUE, FALSE, names->cancel_event.c_str()) : nullptr);
    const HANDLE objects[] = {process.get(), cancel.get()};
    if (WaitForMultipleObjects(cancel ? 2 : 1, objects, FALSE,
                               static_cast<DWORD>(std::chrono::milliseconds(kWaitForProcess)
                                                      .count())) != WAIT_OBJECT_0) {
      return;
    }
  }
  const UpdateGuard guard(installation->folder, 0ms);
  bool restarted = false;
  const auto restart = [&](bool setup_ran) {
    // A program started into a folder being uninstalled would only be closed again.
    if (restarted || !request->restart_arguments || guard.cancelled()) return;
    restarted = true;
    if (!setup_ran) SetEnvironmentVariableW(kNoSetupStarted, L"1");
    start_process(installation->executable, *request->restart_arguments, 0);
  };
  // Another update process or updater at work: the program the user started still comes back.
  if (!guard.held()) return restart(false);
  restart(apply_waiting_package(config, *installation, guard, request->silent,
                                [&] { restart(true); }));
}

// A package left from a hand-over that never ran: handed to the updater, unless it is stale,
// missing or has been tried too often, in which case it is thrown away.
bool hand_over_waiting_package(const UpdateConfig& config, const Installation& installation,
                               const std::vector<std::string>& arguments) {
  // Started again by an updater that could not start a setup: the package waits for a later
  // start, and the mark goes no further than this process.
  if (GetEnvironmentVariableW(kNoSetupStarted, nullptr, 0) != 0) {
    SetEnvironmentVariableW(kNoSetupStarted, nullptr);
    return false;
  }
  const InstallationLock lock(installation.folder, 0ms);
  if (!lock.held()) return false;  // an updater is at work; this start goes on as usual
  const auto pending = read_pending_package(installation);
  if (!pending) return false;
  if (pending->attempts >= kMaxApplyAttempts) {
    // Tried twice without an updater seeing it succeed: given up on like a failed setup.
    std::optional<DroppedRelease> release;
    if (config.release_key) {
      if (const auto package = open_genuine_package(installation, *pending, *config.release_key)) {
        release = DroppedRelease{pending->version, package->digest};
      }
    }
    drop_packages(installation, release);
    return false;
  }
  if (pending->version <= installation.record.version ||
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
  return hand_over_waiting_package(config, *installation, arguments);
}

}  // namespace quorrel::win
