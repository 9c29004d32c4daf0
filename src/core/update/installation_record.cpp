/*
 * Turns three small JSON notes into structs and two of them back into text. The parsers share one
 * path: parse the document, demand an object at its root, let read_record_fields hand each named
 * field to a callback, then check that every required value was stored. The callback stops at a
 * wrong JSON type, while text that is a string but does not parse only leaves its value unset for
 * that final check. A caller gets a complete struct or nothing.
 */
#include "core/update/installation_record.h"

#include <array>

#include "core/base/json_read.h"
#include "core/base/json_write.h"

namespace quorrel {
namespace {

// Accepts 1 to 128 printable ASCII characters.
bool is_app_user_model_id(std::string_view id) {
  if (id.empty() || id.size() > 128) return false;
  for (const char c : id) {
    // A space fails here as well as control characters, and so do bytes outside ASCII, whether
    // char is signed (negative, below the space) or unsigned (above the tilde).
    if (c <= ' ' || c > '~') return false;
  }
  return true;
}

}  // namespace

std::optional<InstallationRecord> parse_installation_record(std::string_view text) {
  const auto document = parse_json_document(text);
  if (!document || !document->value.is_object()) return std::nullopt;
  std::optional<Version> version;
  std::optional<std::string> id;
  bool ours = false;
  // The field number passed to the callback is the position in this key list, so the comparisons
  // below depend on its order.
  const auto present = read_record_fields<3>(
      *document, document->value, "", {"program", "version", "app_user_model_id"},
      [&](std::size_t field, const Json& value, const std::string&) {
        const auto text = json_string(value);
        if (!text) return false;
        // The comparison is exact, case included; a record that names another program is read to
        // the end and then refused below.
        if (field == 0) ours = *text == "Quorrel";
        if (field == 1) version = parse_version(*text);
        if (field == 2 && is_app_user_model_id(*text)) id = *text;
        return true;
      });
  if (!present || !ours || !version || !id) return std::nullopt;
  return InstallationRecord{*version, std::move(*id)};
}

std::optional<PendingPackage> parse_pending_package(std::string_view text) {
  const auto document = parse_json_document(text);
  if (!document || !document->value.is_object()) return std::nullopt;
  PendingPackage package;
  bool version = false;
  bool signature = false;
  const auto present = read_record_fields<3>(
      *document, document->value, "", {"version", "signature", "attempts"},
      [&](std::size_t field, const Json& value, const std::string&) {
        if (field == 2) {
          // The limit matches the 32-bit counter, so the cast on the next line cannot cut a value
          // short.
          const auto attempts = json_unsigned(value, UINT32_MAX);
          if (attempts) package.attempts = static_cast<std::uint32_t>(*attempts);
          return attempts.has_value();
        }
        const auto text = json_string(value);
        if (!text) return false;
        if (field == 0) {
          const auto parsed = parse_version(*text);
          if (parsed) package.version = *parsed;
          // Text that is no version leaves the flag false instead of ending the read; the check
          // after the read refuses the note.
          version = parsed.has_value();
        } else {
          // 64 bytes, so exactly 128 hexadecimal digits.
          const auto parsed = from_hex<64>(*text);
          if (parsed) package.signature = *parsed;
          signature = parsed.has_value();
        }
        return true;
      });
  // The attempts field has no flag of its own: its default of 0 looks like a real count, so its
  // presence is asked of the reader's result.
  if (!present || !version || !signature || !(*present)[2]) return std::nullopt;
  return package;
}

// Writes the keys that parse_pending_package demands. The count goes out as a bare number because
// the parser reads it with json_unsigned, not as a string.
std::string serialize_pending_package(const PendingPackage& package) {
  std::string out = "{\n  \"version\": ";
  append_json_string(out, version_text(package.version));
  out += ",\n  \"signature\": ";
  append_json_string(out, to_hex(package.signature));
  out += ",\n  \"attempts\": " + std::to_string(package.attempts) + "\n}";
  return out;
}

std::optional<DroppedRelease> parse_dropped_release(std::string_view text) {
  const auto document = parse_json_document(text);
  if (!document || !document->value.is_object()) return std::nullopt;
  std::optional<Version> version;
  std::optional<Sha256Digest> digest;
  const auto present = read_record_fields<2>(
      *document, document->value, "", {"version", "setup_sha256"},
      [&](std::size_t field, const Json& value, const std::string&) {
        const auto text = json_string(value);
        if (!text) return false;
        if (field == 0) version = parse_version(*text);
        if (field == 1) digest = from_hex<32>(*text);
        return true;
      });
  // Covers an absent field as well as a version or digest that was a string but did not parse.
  if (!present || !version || !digest) return std::nullopt;
  return DroppedRelease{*version, *digest};
}

std::string serialize_dropped_release(const DroppedRelease& release) {
  std::string out = "{\n  \"version\": ";
  append_json_string(out, version_text(release.version));
  out += ",\n  \"setup_sha256\": ";
  append_json_string(out, to_hex(release.setup_digest));
  out += "\n}";
  return out;
}

}  // namespace quorrel
