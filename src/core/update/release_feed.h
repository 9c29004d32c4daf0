#pragma once
// The release feed: the repository's releases in the code-hosting service's JSON form, a list
// of releases with "tag_name", "draft", "prerelease" and "assets" ("name", "size",
// "browser_download_url"). Each release carries the setup and a detached signature of it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/update/version.h"

namespace quorrel {

// Larger feeds, setups or signatures are refused before or while they download.
inline constexpr std::uint64_t kMaxFeedBytes = 4u << 20;
inline constexpr std::uint64_t kMaxSetupBytes = 64u << 20;
inline constexpr std::uint64_t kMaxSignatureBytes = 256;

struct ReleaseAsset {
  std::string url;
  std::uint64_t size = 0;

  friend bool operator==(const ReleaseAsset&, const ReleaseAsset&) = default;
};

struct ReleaseOffer {
  Version version;
  ReleaseAsset setup;
  ReleaseAsset signature;

  friend bool operator==(const ReleaseOffer&, const ReleaseOffer&) = default;
};

// "quorrel-setup-1.2.3.exe" and "quorrel-setup-1.2.3.exe.sig".
std::string setup_file_name(const Version& version);
std::string signature_file_name(const Version& version);
// Whether a name in the packages folder is one the updater writes there: a setup's name, or
// that name followed by ".partial" while it downloads. Everything else there is someone else's.
bool is_package_file_name(std::string_view name);

// The newest release above `installed` that is neither a draft nor a pre-release and whose tag
// is a version, provided it carries both of its assets with sizes within the limits. Nothing
// when there is no such release, when that newest release lacks a usable asset (an older one
// is never taken in its place), or when the text is not a list of releases.
std::optional<ReleaseOffer> newest_release(std::string_view feed, const Version& installed);

}  // namespace quorrel
