#include "win/update/update_manager.h"

#include <chrono>

#include "core/base/system.h"
#include "core/update/web_address.h"
#include "win/system/process.h"
#include "win/system/wide.h"
#include "win/update/sha256.h"
#include "win/update/signature_check.h"

namespace quorrel::win {
namespace {

using namespace std::chrono_literals;

// A fetch that WinHTTP ends itself at its bound is given this long to return first.
constexpr std::uint64_t kWatchdogSlackMs = 1000;

// The feed and a signature are small: a fixed deadline. The setup may be large: its deadline
// lets its announced size arrive at the minimum rate.
TransferLimits small_file_limits(const UpdateTimings& timings) {
  return TransferLimits{timings.fetch_deadline_ms, timings.min_bytes_per_second,
                        timings.rate_window_ms};
}

// Writes the download to a file no one else may touch meanwhile, hashing it on the way. Until it
// is finished the file is marked for deletion, so that a process ended half-way (by its
// watchdog, the uninstaller, a sign-out) leaves nothing: the system deletes it as the handle
// closes.
class PartialFile {
 public:
  explicit PartialFile(std::wstring path)
      : path_(std::move(path)),
        file_(adopt_handle(CreateFileW(path_.c_str(), GENERIC_WRITE | DELETE, 0, nullptr,
                                       CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr))) {
    if (file_ && !set_delete_on_close(true)) file_.reset();
  }
  ~PartialFile() {
    if (!kept_) {
      file_.reset();
      DeleteFileW(path_.c_str());
    }
  }
  PartialFile(const PartialFile&) = delete;
  PartialFile& operator=(const PartialFile&) = delete;

  bool open() const { return file_ != nullptr; }
  bool write(std::string_view bytes) {
    DWORD written = 0;
    size_ += bytes.size();
    return hash_.update(bytes) &&
           WriteFile(file_.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                     nullptr) &&
           written == bytes.size();
  }
  std::uint64_t size() const { return size_; }
  std::optional<Sha256Digest> finish() {
    if (!FlushFileBuffers(file_.get()) || !set_delete_on_close(false)) return std::nullopt;
    file_.reset();
    return hash_.finish();
  }
  bool move_to(const std::wstring& target) {
    kept_ = MoveFileExW(path_.c_str(), target.c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    return kept_;
  }

 private:
  bool set_delete_on_close(bool remove) {
    FILE_DISPOSITION_INFO disposition{static_cast<BOOLEAN>(remove ? TRUE : FALSE)};
    return SetFileInformationByHandle(file_.get(), FileDispositionInfo, &disposition,
                                      sizeof disposition);
  }

  std::wstring path_;
  UniqueHandle file_;
  Sha256 hash_;
  std::uint64_t size_ = 0;
  bool kept_ = false;
};

std::vector<std::string> updater_arguments(HANDLE inheritable, const ApplyOptions& options) {
  std::vector<std::string> arguments{
      kUpdaterSwitch, std::to_string(reinterpret_cast<std::uintptr_t>(inheritable))};
  if (!options.silent) arguments.push_back("--interactive");
  if (options.restart_arguments) {
    arguments.push_back("--restart");
    arguments.insert(arguments.end(), options.restart_arguments->begin(),
                     options.restart_arguments->end());
  }
  return arguments;
}

}  // namespace

std::optional<UpdateManager> UpdateManager::create(const UpdateConfig& config,
                                                   const std::wstring& executable) {
  const auto feed = parse_web_address(config.feed_url);
  if (!feed || !config.release_key) return std::nullopt;
  // A feed on this machine is what test builds use; it lets them fetch over plain HTTP there.
  const bool loopback = is_loopback_http(*feed);
  if (!feed->https && !loopback) return std::nullopt;
  auto installation = installation_of(executable);
  if (!installation) return std::nullopt;
  return UpdateManager(std::move(*installation), config.feed_url, *config.release_key, loopback,
                       config.timings);
}

FetchOptions UpdateManager::options(std::string accept, std::uint64_t max_bytes,
                                    const TransferLimits& limits) const {
  FetchOptions options{allow_loopback_http_, "Quorrel/" + version_text(current_version()),
                       std::move(accept), max_bytes, limits};
  if (watchdog_ != nullptr) {
    ProcessWatchdog* watchdog = watchdog_;
    options.before_wait = [watchdog](std::uint64_t budget_ms) {
      return watchdog->end_process_in(std::chrono::milliseconds(budget_ms + kWatchdogSlackMs));
    };
  }
  return options;
}

bool UpdateManager::allow_local_work() const {
  return watchdog_ == nullptr ||
         watchdog_->end_process_in(std::chrono::milliseconds(timings_.fetch_deadline_ms));
}

std::optional<ReleaseOffer> UpdateManager::check_for_update() const {
  const auto feed = http_fetch_text(
      feed_url_,
      options("application/vnd.github+json", kMaxFeedBytes, small_file_limits(timings_)));
  if (!feed || !allow_local_work()) return std::nullopt;
  auto offer = newest_release(*feed, current_version());
  // Its setup failed twice here; only a newer release is worth a download.
  const auto dropped = read_dropped_release(installation_);
  if (offer && dropped && offer->version == dropped->version) return std::nullopt;
  return offer;
}

std::optional<DownloadedUpdate> UpdateManager::download(const ReleaseOffer& offer) const {
  const InstallationLock lock(installation_.folder, 0ms);
  if (!lock.held()) return std::nullopt;  // an updater is at work: leave it alone today
  // Whatever is left there is stale: a package that waited was handed over by the start-up
  // hook of this very process before it came here.
  discard_packages(installation_);
  if (!create_directories(from_wide(packages_folder(installation_)))) return std::nullopt;

  const auto signature_der = http_fetch_text(
      offer.signature.url,
      options("application/octet-stream", offer.signature.size, small_file_limits(timings_)));
  if (!signature_der || !allow_local_work() || signature_der->size() != offer.signature.size) {
    return std::nullopt;
  }
  const auto signature = signature_from_der(*signature_der);
  if (!signature) return std::nullopt;

  const std::wstring target = package_path(installation_, offer.version);
  PartialFile partial(target + L".partial");
  if (!partial.open()) return std::nullopt;
  const bool fetched = http_fetch(
      offer.setup.url,
      options("application/octet-stream", offer.setup.size,
              limits_for_size(offer.setup.size, timings_.fetch_deadline_ms,
                              timings_.min_bytes_per_second, timings_.rate_window_ms)),
      [&](std::string_view piece) { return partial.write(piece); });
  if (!fetched || !allow_local_work() || partial.size() != offer.setup.size) return std::nullopt;
  const auto digest = partial.finish();
  if (!digest || !signature_is_valid(key_, release_statement(offer.version, *digest), *signature)) {
    return std::nullopt;
  }

  if (!partial.move_to(target)) return std::nullopt;
  if (!write_pending_package(installation_, PendingPackage{offer.version, *signature, 0})) {
    DeleteFileW(target.c_str());
    return std::nullopt;
  }
  return DownloadedUpdate{offer.version};
}

bool UpdateManager::apply_after_exit(const DownloadedUpdate& update, HANDLE process,
                                     const ApplyOptions& options) const {
  const auto pending = read_pending_package(installation_);
  if (!pending || pending->version != update.version) return false;
  return hand_over_package(installation_, process, options);
}

std::optional<GenuinePackage> open_genuine_package(const Installation& installation,
                                                   const PendingPackage& package,
                                                   const P256PublicKey& key) {
  // Others may read it (the setup reads itself), but not write, rename or delete it.
  UniqueHandle file = adopt_handle(
      CreateFileW(package_path(installation, package.version).c_str(), GENERIC_READ,
                  FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!file) return std::nullopt;
  const auto digest = sha256_of_file(file.get());
  if (!digest || digest->size > kMaxSetupBytes ||
      !signature_is_valid(key, release_statement(package.version, digest->digest),
                          package.signature)) {
    return std::nullopt;
  }
  // A release given up on is not run again, even if its package came back.
  if (read_dropped_release(installation) == DroppedRelease{package.version, digest->digest}) {
    return std::nullopt;
  }
  return GenuinePackage{std::move(file), digest->digest};
}

void drop_packages(const Installation& installation,
                   const std::optional<DroppedRelease>& release) {
  // Noted first: a removal cut short must not let the release be fetched again.
  if (release) write_dropped_release(installation, *release);
  discard_packages(installation);
}

bool hand_over_package(const Installation& installation, HANDLE process,
                       const ApplyOptions& options) {
  const auto pending = read_pending_package(installation);
  if (!pending || pending->attempts >= kMaxApplyAttempts) return false;
  // The updater waits on a handle of `process` that it inherits: unlike a process id, the
  // handle cannot come to name another process once this one has ended.
  HANDLE inheritable = nullptr;
  if (!DuplicateHandle(GetCurrentProcess(), process, GetCurrentProcess(), &inheritable,
                       SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, TRUE, 0)) {
    inheritable = nullptr;
  }
  const UniqueHandle owned(inheritable);
  return owned && start_process(installation.executable, updater_arguments(inheritable, options),
                                CREATE_NO_WINDOW | DETACHED_PROCESS, inheritable);
}

UniqueHandle start_counted_setup(const Installation& installation,
                                 const std::wstring& setup, const std::string& arguments) {
  auto pending = read_pending_package(installation);
  if (!pending || pending->attempts >= kMaxApplyAttempts) return nullptr;
  ++pending->attempts;
  // The count must be on disk before the setup runs: it is what ends a loop of failed tries.
  if (!write_pending_package(installation, *pending) ||
      read_pending_package(installation) != pending) {
    return nullptr;
  }
  UniqueHandle started = start_background_process(setup, arguments);
  if (started) return started;
  // Nothing ran: a setup the system would not start (a policy, a full disk) is no try.
  --pending->attempts;
  write_pending_package(installation, *pending);
  return nullptr;
}

}  // namespace quorrel::win
