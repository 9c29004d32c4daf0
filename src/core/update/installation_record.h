#pragma once
// The two small files of an installation: the record the setup writes next to the program
// ("installation.json": which program, which version, the shortcut's application identity),
// and the note of a downloaded, verified setup that waits to be applied
// ("packages\pending.json": its version, its signature, how often applying it was started),
// and the note of a release whose setup failed twice ("packages\dropped.json"), which outlives
// the packages themselves so that the same release is not fetched and run again every day.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/update/release_signature.h"
#include "core/update/version.h"

namespace quorrel {

inline constexpr char kInstallationRecordName[] = "installation.json";
inline constexpr char kPackagesFolderName[] = "packages";
inline constexpr char kPendingPackageName[] = "pending.json";
inline constexpr char kDroppedReleaseName[] = "dropped.json";

struct InstallationRecord {
  Version version;
  std::string app_user_model_id;

  friend bool operator==(const InstallationRecord&, const InstallationRecord&) = default;
};

// {"program": "Quorrel", "version": "1.2.3", "app_user_model_id": "..."}; unknown keys are
// skipped; anything missing, mistyped or repeated makes the record invalid.
std::optional<InstallationRecord> parse_installation_record(std::string_view text);

// A waiting package is tried at most this many times; after that it is thrown away.
inline constexpr std::uint32_t kMaxApplyAttempts = 2;

struct PendingPackage {
  Version version;
  P256Signature signature{};
  std::uint32_t attempts = 0;

  friend bool operator==(const PendingPackage&, const PendingPackage&) = default;
};

std::optional<PendingPackage> parse_pending_package(std::string_view text);
std::string serialize_pending_package(const PendingPackage& package);

// A release given up on: its version and its setup's SHA-256. It is skipped until the feed
// offers a newer one.
struct DroppedRelease {
  Version version;
  Sha256Digest setup_digest{};

  friend bool operator==(const DroppedRelease&, const DroppedRelease&) = default;
};

// {"version": "1.2.3", "setup_sha256": "<64 hexadecimal digits>"}; strict like the other notes.
std::optional<DroppedRelease> parse_dropped_release(std::string_view text);
std::string serialize_dropped_release(const DroppedRelease& release);

}  // namespace quorrel
