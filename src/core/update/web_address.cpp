/*
 * Splits an http or https address into scheme, host, port and path, and decides which addresses
 * may be fetched. The parser first refuses characters it does not want anywhere, then strips the
 * scheme, cuts off the path and reads what remains as a host with an optional port. The two
 * predicates at the end work on the parsed result, so they see the host without brackets and the
 * port already filled in.
 */
#include "core/update/web_address.h"

namespace quorrel {
namespace {

bool is_name_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '-';
}

bool is_hex_digit(char c) {
  return (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || (c >= '0' && c <= '9');
}

// Four decimal numbers 0 to 255 without leading zeros, as the last 32 bits of an IPv6 address.
bool is_dotted_ipv4(std::string_view text) {
  int parts = 0;
  std::size_t i = 0;
  for (;;) {
    const std::size_t start = i;
    unsigned value = 0;
    // Stops after three digits, which keeps the value small; a fourth digit then stands where a
    // dot or the end is required and fails.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && i - start < 3; ++i) {
      value = value * 10 + static_cast<unsigned>(text[i] - '0');
    }
    const std::size_t digits = i - start;
    if (digits == 0 || value > 255 || (digits > 1 && text[start] == '0')) return false;
    if (++parts == 4) return i == text.size();
    if (i >= text.size() || text[i] != '.') return false;
    ++i;
  }
}

// Eight groups of one to four hexadecimal digits, at most one "::" standing for one or more
// groups of zeros, and optionally dotted IPv4 in place of the last two groups.
bool is_ipv6_address(std::string_view text) {
  const std::size_t gap = text.find("::");
  // Searching from gap + 1 also catches ":::", where the second pair overlaps the first.
  if (gap != std::string_view::npos && text.find("::", gap + 1) != std::string_view::npos) {
    return false;
  }
  int groups = 0;
  // Counts the groups of one side of the gap (or of the whole address); false when malformed.
  const auto count = [&groups](std::string_view side, bool may_end_in_ipv4) {
    if (side.empty()) return true;
    std::size_t start = 0;
    for (;;) {
      const std::size_t colon = side.find(':', start);
      // Without a further colon the length is far larger than what is left, and substr cuts it to
      // the rest of the side.
      const std::string_view group = side.substr(start, colon - start);
      // Only the last group can be dotted, since no colon follows it. It fills 32 bits, hence two
      // groups.
      if (colon == std::string_view::npos && may_end_in_ipv4 &&
          group.find('.') != std::string_view::npos) {
        groups += 2;
        return is_dotted_ipv4(group);
      }
      // An empty group means a stray single colon at the start or end of a side.
      if (group.empty() || group.size() > 4) return false;
      for (const char c : group) {
        if (!is_hex_digit(c)) return false;
      }
      ++groups;
      if (colon == std::string_view::npos) return true;
      start = colon + 1;
    }
  };
  if (gap == std::string_view::npos) return count(text, true) && groups == 8;
  return count(text.substr(0, gap), false) && count(text.substr(gap + 2), true) && groups <= 7;
}

// Lowers only the text, so the prefix must be given in lower case.
bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace

std::optional<WebAddress> parse_web_address(std::string_view url) {
  for (const char c : url) {
    // Refuses spaces, control characters, non-ASCII bytes, backslashes and fragments before
    // anything is split, so the steps below need not consider them.
    if (c <= ' ' || c > '~' || c == '\\' || c == '#') return std::nullopt;
  }
  WebAddress address;
  if (starts_with_ignoring_case(url, "https://")) {
    address.https = true;
    url.remove_prefix(8);
  } else if (starts_with_ignoring_case(url, "http://")) {
    url.remove_prefix(7);
  } else {
    return std::nullopt;
  }

  const std::size_t path_start = url.find_first_of("/?");
  std::string_view authority = url.substr(0, path_start);
  // A query straight after the host still asks for the root.
  const std::string_view path =
      path_start == std::string_view::npos ? std::string_view() : url.substr(path_start);
  // "host?x=1" gets the path "/?x=1", and a bare host gets "/".
  if (path.empty() || path.front() == '?') address.path.push_back('/');
  address.path.append(path.data(), path.size());

  std::string_view port_text;
  if (!authority.empty() && authority.front() == '[') {
    const std::size_t close = authority.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    const std::string_view host = authority.substr(1, close - 1);
    if (!is_ipv6_address(host)) return std::nullopt;
    address.host = host;
    const std::string_view rest = authority.substr(close + 1);
    if (!rest.empty()) {
      if (rest.front() != ':') return std::nullopt;
      // The empty port is refused here because an empty port_text further down means that no port
      // was given.
      port_text = rest.substr(1);
      if (port_text.empty()) return std::nullopt;
    }
  } else {
    // The first colon ends the host. An unbracketed IPv6 address therefore leaves a colon in its
    // port text and fails at the digit check.
    const std::size_t colon = authority.find(':');
    const std::string_view host = authority.substr(0, colon);
    if (host.empty()) return std::nullopt;
    for (const char c : host) {
      // An "@" is no name character, so a user name before the host is refused.
      if (!is_name_char(c)) return std::nullopt;
    }
    address.host = host;
    if (colon != std::string_view::npos) {
      port_text = authority.substr(colon + 1);
      if (port_text.empty()) return std::nullopt;
    }
  }

  address.port = address.https ? 443 : 80;
  if (!port_text.empty()) {
    // Five digits reach at most 99,999, so the sum cannot overflow before the range check. Leading
    // zeros are allowed: "00080" is port 80.
    if (port_text.size() > 5) return std::nullopt;
    std::uint32_t port = 0;
    for (const char c : port_text) {
      if (c < '0' || c > '9') return std::nullopt;
      port = port * 10 + static_cast<std::uint32_t>(c - '0');
    }
    if (port == 0 || port > 65535) return std::nullopt;
    address.port = static_cast<std::uint16_t>(port);
  }
  return address;
}

// Compares the host as written: "localhost", other 127.x.x.x addresses and longer spellings of ::1
// do not count.
bool is_loopback_http(const WebAddress& address) {
  return !address.https && (address.host == "127.0.0.1" || address.host == "::1");
}

// Plain http needs both the caller's permission and a loopback host; https passes for any host.
bool may_fetch(const WebAddress& address, bool allow_loopback_http) {
  return address.https || (allow_loopback_http && is_loopback_http(address));
}

}  // namespace quorrel
