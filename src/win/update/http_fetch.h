#pragma once
// HTTP GET through WinHTTP, for the release feed and its assets only: no token, no cookies,
// size-capped, and every address (redirects included) checked against the fetch rules.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/update/transfer_pace.h"

namespace quorrel::win {

struct FetchOptions {
  bool allow_loopback_http = false;  // plain HTTP to 127.0.0.1 and [::1] (test builds)
  std::string user_agent;
  std::string accept;                // the Accept header's value
  std::uint64_t max_bytes = 0;       // a longer body fails the fetch
  TransferLimits limits{};           // the whole fetch, redirects included, keeps this pace
  // Told before each wait for the server how long that wait may last at most, in milliseconds,
  // for a bound that holds where WinHTTP's own timeouts do not; false stops the fetch.
  std::function<bool(std::uint64_t)> before_wait{};
};

// Hands the body of a 200 answer to `sink` piece by piece. True when the whole body arrived
// within the limits and `sink` took every piece; any other outcome is a failure.
bool http_fetch(const std::string& url, const FetchOptions& options,
                const std::function<bool(std::string_view)>& sink);

std::optional<std::string> http_fetch_text(const std::string& url, const FetchOptions& options);

}  // namespace quorrel::win
