/*
 * Builds an alert's toast XML, along with the identifiers it is filed under and the string a click
 * returns. toast_for takes its wording from alert_text and escapes the title, body and launch
 * string before joining them into the markup. Tag and group are hashes, which cannot be turned
 * back into an id, so the launch string carries the id itself, percent-encoded, and
 * device_of_launch_arguments reverses toast_launch_arguments.
 */
#include "core/views/toast_content.h"

#include <cstdint>

#include "core/views/balloon_text.h"

namespace quorrel {
namespace {

constexpr std::string_view kLaunchPrefix = "device=";

// Fills from the last digit backwards, four bits at a time, so leading zeros stay: 0x2f gives
// fourteen zeros, then "2f".
std::string hex64(std::uint64_t value) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out(16, '0');
  for (int i = 15; i >= 0; --i, value >>= 4) out[static_cast<std::size_t>(i)] = kDigits[value & 15];
  return out;
}

// FNV-1a: stable across runs and builds, so that a restarted Quorrel replaces its own toasts.
std::uint64_t fnv1a(std::string_view text, std::uint64_t hash = 0xcbf29ce484222325ull) {
  for (const char c : text) {
    // Without the cast, a byte above 0x7f could be a negative char and flip the upper bits of the
    // hash too.
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ull;
  }
  return hash;
}

std::string xml_escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: out += c;
    }
  }
  return out;
}

bool unreserved(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         c == '-' || c == '_' || c == '.' || c == '~';
}

// Takes both cases, though the encoder writes upper case only; -1 marks a character that is no hex
// digit.
int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string toast_tag(std::string_view device_id, std::string_view battery_key) {
  // The separator keeps ("ab", "c") and ("a", "bc") apart.
  return hex64(fnv1a(battery_key, fnv1a(std::string_view("\0", 1), fnv1a(device_id))));
}

std::string toast_group(std::string_view device_id) { return hex64(fnv1a(device_id)); }

std::optional<ToastContent> toast_for(const Alert& alert, const Messages& messages,
                                      const AlertMessages& alert_messages, bool urgent_scenario) {
  const std::optional<AlertText> text = alert_text(alert, messages, alert_messages);
  if (!text) return std::nullopt;
  std::string xml = "<toast launch=\"" + xml_escaped(toast_launch_arguments(alert.device_id)) + "\"";
  if (urgent_scenario && alert.kind == AlertKind::critical) xml += " scenario=\"urgent\"";
  xml += "><visual><binding template=\"ToastGeneric\"><text>" + xml_escaped(text->title) +
         "</text><text>" + xml_escaped(text->body) + "</text></binding></visual></toast>";
  return ToastContent{std::move(xml), toast_tag(alert.device_id, alert.battery_key),
                      toast_group(alert.device_id)};
}

// Encodes byte by byte, so a colon becomes "%3A" and a UTF-8 "é" becomes "%C3%A9".
std::string toast_launch_arguments(std::string_view device_id) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out(kLaunchPrefix);
  for (const char c : device_id) {
    if (unreserved(c)) {
      out += c;
    } else {
      const auto byte = static_cast<unsigned char>(c);
      out += '%';
      out += kDigits[byte >> 4];
      out += kDigits[byte & 15];
    }
  }
  return out;
}

std::optional<std::string> device_of_launch_arguments(std::string_view arguments) {
  if (!arguments.starts_with(kLaunchPrefix)) return std::nullopt;
  arguments.remove_prefix(kLaunchPrefix.size());
  std::string id;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const char c = arguments[i];
    if (c == '%') {
      // Both digits must lie inside the text: "%4" at the end has i + 2 equal to the size and is
      // refused.
      if (i + 2 >= arguments.size()) return std::nullopt;
      const int high = hex_value(arguments[i + 1]);
      const int low = hex_value(arguments[i + 2]);
      if (high < 0 || low < 0) return std::nullopt;
      id += static_cast<char>(high * 16 + low);
      i += 2;
    } else if (unreserved(c)) {
      id += c;
    } else {
      // A raw character the encoder would have escaped refuses the whole string.
      return std::nullopt;
    }
  }
  // A bare prefix names no device.
  if (id.empty()) return std::nullopt;
  return id;
}

}  // namespace quorrel
