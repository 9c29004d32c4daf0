/*
 * Fills one table of WinHTTP entry points at run time, on first request, and hands every caller
 * the same table or null.
 */
#include "win/update/winhttp_library.h"

#include <optional>

#include "win/system/system_library.h"

namespace quorrel::win {
namespace {

std::optional<WinHttp> load() {
  const SystemLibrary library(L"winhttp.dll");
  if (!library.loaded()) return std::nullopt;
  WinHttp api{};
  // All or nothing: the first name not found ends the chain, so a caller never sees a partly
  // filled table.
  if (!library.find("WinHttpOpen", api.open) ||
      !library.find("WinHttpCloseHandle", api.close_handle) ||
      !library.find("WinHttpSetTimeouts", api.set_timeouts) ||
      !library.find("WinHttpSetOption", api.set_option) ||
      !library.find("WinHttpConnect", api.connect) ||
      !library.find("WinHttpOpenRequest", api.open_request) ||
      !library.find("WinHttpSendRequest", api.send_request) ||
      !library.find("WinHttpReceiveResponse", api.receive_response) ||
      !library.find("WinHttpQueryHeaders", api.query_headers) ||
      !library.find("WinHttpQueryDataAvailable", api.query_data_available) ||
      !library.find("WinHttpReadData", api.read_data)) {
    return std::nullopt;  // the library stays loaded for the life of the process, as it would
  }
  return api;
}

}  // namespace

const WinHttp* winhttp() {
  // Initialised once, even when threads race here; a failed load is kept too, so later calls
  // return null without trying again.
  static const std::optional<WinHttp> loaded = load();
  return loaded ? &*loaded : nullptr;
}

}  // namespace quorrel::win
