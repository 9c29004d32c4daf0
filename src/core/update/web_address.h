#pragma once
// The addresses the updater fetches from, and which of them it may fetch at all.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorrel {

struct WebAddress {
  bool https = false;
  std::string host;  // a name or an IP address, IPv6 without its brackets
  std::uint16_t port = 0;
  std::string path;  // from the first "/" on, query included; "/" when the address has none

  friend bool operator==(const WebAddress&, const WebAddress&) = default;
};

// "http://" or "https://", a host (a name of letters, digits, dots and hyphens, or an IPv6 address
// in brackets, nothing else), an optional port and a path. Printable ASCII only; no user name, no fragment.
std::optional<WebAddress> parse_web_address(std::string_view url);

// Plain HTTP to 127.0.0.1 or [::1]: what a build whose feed is on this machine may use.
bool is_loopback_http(const WebAddress& address);

// HTTPS always; plain HTTP only to the loopback addresses, and only when the build allows it.
// Names such as "localhost" never count as loopback: they resolve through the network settings.
bool may_fetch(const WebAddress& address, bool allow_loopback_http);

}  // namespace quorrel
