#pragma once
// The update framework's manager: made for one installation and one release feed, it reports
// the installed version, looks for a newer signed release, downloads and verifies it, and hands
// it to the updater, which applies it once a given process has ended.

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "core/update/release_feed.h"
#include "win/update/http_fetch.h"
#include "win/update/installation.h"
#include "win/update/process_watchdog.h"
#include "win/update/update_config.h"

namespace quorrel::win {

// The framework's own switch: the process is the updater (see updater.h).
inline constexpr char kUpdaterSwitch[] = "--apply-update";

// A setup in the packages folder whose signature has been checked, noted as waiting.
struct DownloadedUpdate {
  Version version;
};

struct ApplyOptions {
  bool silent = true;
  // Start the program again afterwards with these arguments; nothing: do not restart.
  std::optional<std::vector<std::string>> restart_arguments;
};

class UpdateManager {
 public:
  // Fails for a copy of the program that the setup did not install, and in a build without a
  // release key or whose feed is neither HTTPS nor plain HTTP on this machine.
  static std::optional<UpdateManager> create(const UpdateConfig& config,
                                             const std::wstring& executable);

  const Version& current_version() const { return installation_.record.version; }

  // From now on every fetch keeps the process's life within its deadline, and the work between
  // fetches within one fetch deadline, whatever the system's calls do (process_watchdog.h).
  void bound_by(ProcessWatchdog& watchdog) { watchdog_ = &watchdog; }
  // Gives the local work that follows a fetch its time; false when the watchdog failed.
  bool allow_local_work() const;
  const Installation& installation() const { return installation_; }

  // The newest signed release above the installed version, or nothing (also on any failure,
  // and when it is the release whose setup was given up on).
  std::optional<ReleaseOffer> check_for_update() const;

  // Downloads the setup under a temporary name, checks its size, digest and signature, then
  // gives it its own name and notes it as waiting. Nothing on any failure, with nothing left.
  std::optional<DownloadedUpdate> download(const ReleaseOffer& offer) const;

  // Starts the updater, which waits for `process` to end and then applies the waiting package.
  bool apply_after_exit(const DownloadedUpdate& update, HANDLE process,
                        const ApplyOptions& options) const;

 private:
  UpdateManager(Installation installation, std::string feed_url, P256PublicKey key,
                bool allow_loopback_http, UpdateTimings timings)
      : installation_(std::move(installation)),
        feed_url_(std::move(feed_url)),
        key_(key),
        allow_loopback_http_(allow_loopback_http),
        timings_(timings) {}

  Installation installation_;
  std::string feed_url_;
  P256PublicKey key_;
  bool allow_loopback_http_;
  UpdateTimings timings_;
  ProcessWatchdog* watchdog_ = nullptr;

  FetchOptions options(std::string accept, std::uint64_t max_bytes,
                       const TransferLimits& limits) const;
};

// The waiting package's file, when it is the setup its note's version and signature describe,
// kept open so that nothing can change or replace it until the handle is closed.
struct GenuinePackage {
  UniqueHandle file;
  Sha256Digest digest{};
};
std::optional<GenuinePackage> open_genuine_package(const Installation& installation,
                                                   const PendingPackage& package,
                                                   const P256PublicKey& key);

// Throws the packages away after their second failed try, noting the release (when it could be
// identified) so that the daily check does not fetch it again.
void drop_packages(const Installation& installation, const std::optional<DroppedRelease>& release);

// Starts the updater for the waiting package, unless it has been tried too often.
bool hand_over_package(const Installation& installation, HANDLE process,
                       const ApplyOptions& options);

// Counts one more try of the waiting package in its note and starts its setup (the checked
// private copy `setup`) in the background; the count is taken back when the setup cannot be
// started, so that only a setup that ran is a try. Null when the note cannot be counted or the
// setup not started.
UniqueHandle start_counted_setup(const Installation& installation, const std::wstring& setup,
                                 const std::string& arguments);

}  // namespace quorrel::win
