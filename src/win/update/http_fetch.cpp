/*
 * Fetches a URL with GET and streams the body of a 200 answer to a callback, following redirects
 * itself. http_fetch opens one session and one TransferPace, then parses each address, checks it
 * with may_fetch and calls send, which returns once the status is known. Depending on that status
 * it passes the open request to read_body, loops with the Location value, or fails. limit_waits
 * runs before the request is sent and before each read, so one pace covers the whole chain of
 * redirects.
 */
#include "win/update/http_fetch.h"

#include <windows.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "core/update/web_address.h"
#include "win/system/wide.h"
#include "win/update/winhttp_library.h"

namespace quorrel::win {
namespace {

// Only reached once http_fetch has found the library.
const WinHttp& http() { return *winhttp(); }

struct InternetCloser {
  void operator()(HINTERNET handle) const { http().close_handle(handle); }
};
using Internet = std::unique_ptr<void, InternetCloser>;

constexpr int kMaxRedirects = 5;

// No single wait for the server may outlast what the pace still allows.
bool limit_waits(HINTERNET request, const TransferPace& pace, const FetchOptions& options) {
  // With 45,000 ms left, before_wait is told 45,000 while the timeouts below get 30,000; with
  // 8,000 left, both get 8,000. A budget of 0 has to stop here, since WinHTTP takes a zero timeout
  // to mean no timeout at all.
  const std::uint64_t budget = pace.wait_budget_ms(GetTickCount64());
  if (budget == 0) return false;
  if (options.before_wait && !options.before_wait(budget)) return false;
  DWORD ms = static_cast<DWORD>(std::min<std::uint64_t>(budget, 30'000));
  // The per-call timeouts do not bound the wait for the headers as a whole; where the system
  // lacks this option, the caller's own bound still holds.
  http().set_option(request, WINHTTP_OPTION_RECEIVE_RESPONSE_TIMEOUT, &ms,
                    sizeof ms);
  const int each = static_cast<int>(ms);
  return http().set_timeouts(request, each, each, each, each);
}

Internet open_session(const std::string& user_agent) {
  const std::wstring agent = to_wide(user_agent);
  // The system's proxy settings where the system can work them out, else WinHTTP's own.
  HINTERNET session = http().open(agent.c_str(), WINHTTP_ACCESS_TYPE_AUTOMATIC_PROXY,
                                  WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0);
  if (session == nullptr) {
    session = http().open(agent.c_str(), WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, WINHTTP_NO_PROXY_NAME,
                          WINHTTP_NO_PROXY_BYPASS, 0);
  }
  if (session == nullptr) return nullptr;
  http().set_timeouts(session, 15'000, 15'000, 30'000, 30'000);
  DWORD protocols = WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_2 | WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_3;
  if (!http().set_option(session, WINHTTP_OPTION_SECURE_PROTOCOLS, &protocols, sizeof protocols)) {
    protocols = WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_2;  // systems that predate TLS 1.3
    http().set_option(session, WINHTTP_OPTION_SECURE_PROTOCOLS, &protocols, sizeof protocols);
  }
  return Internet(session);
}

std::optional<DWORD> query_number(HINTERNET request, DWORD what) {
  DWORD value = 0;
  DWORD size = sizeof value;
  if (!http().query_headers(request, what | WINHTTP_QUERY_FLAG_NUMBER,
                            WINHTTP_HEADER_NAME_BY_INDEX, &value, &size, WINHTTP_NO_HEADER_INDEX)) {
    return std::nullopt;
  }
  return value;
}

std::optional<std::string> query_location(HINTERNET request) {
  // Asked without a buffer, the call is expected to fail and report the bytes needed. For a
  // 40-character address size becomes 82 with the terminator, the buffer gets 42 elements, and the
  // second call sets size to 80, without the terminator, so the view has 40 characters.
  DWORD size = 0;
  http().query_headers(request, WINHTTP_QUERY_LOCATION, WINHTTP_HEADER_NAME_BY_INDEX,
                       WINHTTP_NO_OUTPUT_BUFFER, &size, WINHTTP_NO_HEADER_INDEX);
  if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || size == 0 || size > 16'384) {
    return std::nullopt;
  }
  std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 1);
  if (!http().query_headers(request, WINHTTP_QUERY_LOCATION, WINHTTP_HEADER_NAME_BY_INDEX,
                            buffer.data(), &size, WINHTTP_NO_HEADER_INDEX)) {
    return std::nullopt;
  }
  return from_wide(std::wstring_view(buffer.data(), size / sizeof(wchar_t)));
}

// One request whose answer's headers have arrived and whose body is still unread. Members are
// destroyed in reverse order, so the request handle closes before the connection it came from.
struct Answer {
  Internet connection;
  Internet request;
  DWORD status = 0;
};

std::optional<Answer> send(HINTERNET session, const WebAddress& address,
                           const FetchOptions& options, const TransferPace& pace) {
  Answer answer;
  answer.connection.reset(http().connect(session, to_wide(address.host).c_str(), address.port, 0));
  if (!answer.connection) return std::nullopt;
  answer.request.reset(http().open_request(answer.connection.get(), L"GET",
                                           to_wide(address.path).c_str(), nullptr,
                                           WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES,
                                           address.https ? WINHTTP_FLAG_SECURE : 0));
  if (!answer.request) return std::nullopt;
  // Redirects are followed by hand, so that each new address meets the same rules: a request
  // that would follow them on its own is not sent.
  DWORD redirects = WINHTTP_DISABLE_REDIRECTS;
  if (!http().set_option(answer.request.get(), WINHTTP_OPTION_DISABLE_FEATURE, &redirects,
                         sizeof redirects)) {
    return std::nullopt;
  }
  DWORD features = WINHTTP_DISABLE_COOKIES | WINHTTP_DISABLE_AUTHENTICATION;
  http().set_option(answer.request.get(), WINHTTP_OPTION_DISABLE_FEATURE, &features,
                    sizeof features);
  if (!limit_waits(answer.request.get(), pace, options)) return std::nullopt;
  const std::wstring headers = to_wide("Accept: " + options.accept + "\r\n");
  if (!http().send_request(answer.request.get(), headers.c_str(), static_cast<DWORD>(-1L),
                           WINHTTP_NO_REQUEST_DATA, 0, 0, 0) ||
      !http().receive_response(answer.request.get(), nullptr)) {
    return std::nullopt;
  }
  const auto status = query_number(answer.request.get(), WINHTTP_QUERY_STATUS_CODE);
  if (!status) return std::nullopt;
  answer.status = *status;
  return answer;
}

bool read_body(HINTERNET request, const FetchOptions& options, TransferPace& pace,
               const std::function<bool(std::string_view)>& sink) {
  const std::uint64_t max_bytes = options.max_bytes;
  // Refuses a body announced as too long before reading any of it. Without a readable length the
  // running total below enforces the cap.
  if (const auto length = query_number(request, WINHTTP_QUERY_CONTENT_LENGTH);
      length && *length > max_bytes) {
    return false;
  }
  std::vector<char> buffer(1 << 16);
  std::uint64_t total = 0;
  for (;;) {
    // Asked what has arrived first, so that each read returns at once with it: a read of a
    // whole buffer would wait until the buffer is full, however slowly it fills.
    DWORD available = 0;
    DWORD got = 0;
    // The order matters: renew the timeouts, ask how much has arrived, read at most one buffer of
    // it, then book the bytes with the pace. If 100,000 bytes are waiting, this turn reads at most
    // 65,536 and later turns the rest. At the end of the body available is 0, so the read yields 0
    // bytes and the loop ends below.
    if (!limit_waits(request, pace, options) || !http().query_data_available(request, &available) ||
        !http().read_data(request, buffer.data(),
                          static_cast<DWORD>(std::min<std::size_t>(available, buffer.size())),
                          &got) ||
        !pace.record(got, GetTickCount64())) {
      return false;
    }
    if (got == 0) return true;
    total += got;
    // The cap is checked first, so the sink never gets the piece that crosses it, though it may
    // already hold earlier pieces of a fetch that then fails. The view points into the reused
    // buffer and is valid only during the call.
    if (total > max_bytes || !sink(std::string_view(buffer.data(), got))) return false;
  }
}

}  // namespace

bool http_fetch(const std::string& url, const FetchOptions& options,
                const std::function<bool(std::string_view)>& sink) {
  if (winhttp() == nullptr) return false;
  // Started once, outside the loop, so a redirect does not renew the allowance.
  TransferPace pace(options.limits, GetTickCount64());
  const Internet session = open_session(options.user_agent);
  if (!session) return false;
  std::string current = url;
  // Hops 0 to 5 make six requests at most, thus five redirects followed; a sixth redirect answer
  // ends the loop and the fetch fails.
  for (int hop = 0; hop <= kMaxRedirects; ++hop) {
    const auto address = parse_web_address(current);
    if (!address || !may_fetch(*address, options.allow_loopback_http)) return false;
    const auto answer = send(session.get(), *address, options, pace);
    if (!answer) return false;
    if (answer->status == 200) {
      return read_body(answer->request.get(), options, pace, sink);
    }
    const bool redirect = answer->status == 301 || answer->status == 302 ||
                          answer->status == 303 || answer->status == 307 || answer->status == 308;
    if (!redirect) return false;
    // Only absolute addresses: the download hosts give them, and nothing is resolved by guess.
    const auto location = query_location(answer->request.get());
    if (!location) return false;
    current = *location;
  }
  return false;
}

// A failed fetch returns nothing even if part of the text arrived; an empty body returns an empty
// string. The default max_bytes of 0 lets only an empty body through.
std::optional<std::string> http_fetch_text(const std::string& url, const FetchOptions& options) {
  std::string text;
  if (!http_fetch(url, options, [&](std::string_view piece) {
        text.append(piece);
        return true;
      })) {
    return std::nullopt;
  }
  return text;
}

}  // namespace quorrel::win
