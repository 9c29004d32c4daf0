#pragma once
// WinHTTP, loaded on first use. Only the update check downloads anything, and
// the library brings the network stack and the proxy resolver with it: a tray
// that never checks should not carry them.

#include <windows.h>

#include <winhttp.h>

namespace quorrel::win {

struct WinHttp {
  decltype(&WinHttpOpen) open;
  decltype(&WinHttpCloseHandle) close_handle;
  decltype(&WinHttpSetTimeouts) set_timeouts;
  decltype(&WinHttpSetOption) set_option;
  decltype(&WinHttpConnect) connect;
  decltype(&WinHttpOpenRequest) open_request;
  decltype(&WinHttpSendRequest) send_request;
  decltype(&WinHttpReceiveResponse) receive_response;
  decltype(&WinHttpQueryHeaders) query_headers;
  decltype(&WinHttpQueryDataAvailable) query_data_available;
  decltype(&WinHttpReadData) read_data;
};

// Nothing when the library or one of its functions is missing.
const WinHttp *winhttp();

} // namespace quorrel::win
