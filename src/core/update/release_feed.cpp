/*
 * Picks the one release to offer from a feed and names the files that belong to it. newest_release
 * reduces each list entry to a candidate, keeps the highest version above the installed one, and
 * only then looks up that release's setup and signature by the names built from its version.
 * Malformed entries are passed over one by one, but a flaw in the chosen release's assets ends the
 * search with no offer.
 */
#include "core/update/release_feed.h"

#include "core/base/json_read.h"

namespace quorrel {
namespace {

// A release that passed the checks. The assets pointer refers into the parsed document, which must
// outlive the candidate.
struct Candidate {
  Version version;
  const Json* assets;
  std::string pointer;  // of the assets list
};

// A release that counts: not a draft, not a pre-release, its tag a version. A release whose
// fields have other types, or that repeats a key, does not count.
std::optional<Candidate> candidate(const JsonDocument& document, const Json& release,
                                   const std::string& pointer) {
  if (!release.is_object() || document.has_repeated_keys(pointer)) return std::nullopt;
  const auto field = [&](const char* key) -> const Json* {
    const auto it = release.find(key);
    return it == release.end() ? nullptr : &*it;
  };
  const Json* draft = field("draft");
  const Json* prerelease = field("prerelease");
  const Json* tag = field("tag_name");
  const Json* assets = field("assets");
  // True only for a real JSON false: an absent field is a null pointer, and a value of another
  // type yields an empty optional, which does not equal false.
  const auto is_false = [](const Json* value) { return value && json_bool(*value) == false; };
  if (!is_false(draft) || !is_false(prerelease) || !tag || !assets || !assets->is_array()) {
    return std::nullopt;
  }
  const auto tag_text = json_string(*tag);
  const auto version = tag_text ? parse_release_tag(*tag_text) : std::nullopt;
  if (!version) return std::nullopt;
  // The pointer grows with the descent, so repeated keys inside a single asset can be looked up
  // later by its full path.
  return Candidate{*version, assets, json_pointer_child(pointer, std::string_view("assets"))};
}

std::optional<ReleaseAsset> find_asset(const JsonDocument& document, const Candidate& release,
                                       const std::string& name, std::uint64_t max_size) {
  for (std::size_t i = 0; i < release.assets->size(); ++i) {
    const Json& asset = (*release.assets)[i];
    if (!asset.is_object()) continue;
    const auto asset_name = asset.contains("name") ? json_string(asset["name"]) : std::nullopt;
    // An asset with no readable name compares unequal to any name and is passed over too.
    if (asset_name != name) continue;
    // The first asset of that name decides; a malformed one is not replaced by a later one.
    if (document.has_repeated_keys(json_pointer_child(release.pointer, i)) ||
        !asset.contains("size") || !asset.contains("browser_download_url")) {
      return std::nullopt;
    }
    const auto size = json_unsigned(asset["size"], max_size);
    auto url = json_string(asset["browser_download_url"]);
    // An empty file is refused like one above the limit.
    if (!size || *size == 0 || !url) return std::nullopt;
    return ReleaseAsset{std::move(*url), *size};
  }
  return std::nullopt;
}

}  // namespace

std::string setup_file_name(const Version& version) {
  return "quorrel-setup-" + version_text(version) + ".exe";
}

std::string signature_file_name(const Version& version) {
  return setup_file_name(version) + ".sig";
}

bool is_package_file_name(std::string_view name) {
  constexpr std::string_view kPartial = ".partial";
  constexpr std::string_view kPrefix = "quorrel-setup-";
  constexpr std::string_view kSuffix = ".exe";
  if (name.ends_with(kPartial)) name.remove_suffix(kPartial.size());
  // The prefix ends in a dash and the suffix starts with a dot, so they cannot overlap and the
  // length below cannot wrap. The shortest name to get through, "quorrel-setup-.exe", leaves an
  // empty version, which does not parse.
  if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) return false;
  const auto version =
      parse_version(name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size()));
  return version.has_value();
}

std::optional<ReleaseOffer> newest_release(std::string_view feed, const Version& installed) {
  const std::optional<JsonDocument> document = parse_json_document(feed);
  if (!document || !document->value.is_array()) return std::nullopt;
  std::optional<Candidate> newest;
  for (std::size_t i = 0; i < document->value.size(); ++i) {
    auto release = candidate(*document, document->value[i], json_pointer_child("", i));
    // Both comparisons are strict: the installed version is not offered again, and of two entries
    // with equal versions the earlier one stays. With 1.2.3 installed, a list of 1.3.0, 1.4.0 and
    // 1.2.0 yields 1.4.0, whatever its order.
    if (release && release->version > installed &&
        (!newest || release->version > newest->version)) {
      newest = std::move(release);
    }
  }
  if (!newest) return std::nullopt;
  // The size limits apply only to the chosen release, so an oversized setup leads to no offer, not
  // to an older version.
  auto setup = find_asset(*document, *newest, setup_file_name(newest->version), kMaxSetupBytes);
  auto signature =
      find_asset(*document, *newest, signature_file_name(newest->version), kMaxSignatureBytes);
  if (!setup || !signature) return std::nullopt;
  return ReleaseOffer{newest->version, std::move(*setup), std::move(*signature)};
}

}  // namespace quorrel
