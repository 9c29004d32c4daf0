#include "win/winhttp_library.h"

#include <optional>

namespace quorrel::win {
namespace {

template <typename Function>
bool find(HMODULE library, const char *name, Function &function) {
  function = reinterpret_cast<Function>(
      reinterpret_cast<void *>(GetProcAddress(library, name)));
  return function != nullptr;
}

std::optional<WinHttp> load() {
  // From the system folder only, never from beside the program or the working
  // folder.
  const HMODULE library =
      LoadLibraryExW(L"winhttp.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (library == nullptr)
    return std::nullopt;
  WinHttp api{};
  if (!find(library, "WinHttpOpen", api.open) ||
      !find(library, "WinHttpCloseHandle", api.close_handle) ||
      !find(library, "WinHttpSetTimeouts", api.set_timeouts) ||
      !find(library, "WinHttpSetOption", api.set_option) ||
      !find(library, "WinHttpConnect", api.connect) ||
      !find(library, "WinHttpOpenRequest", api.open_request) ||
      !find(library, "WinHttpSendRequest", api.send_request) ||
      !find(library, "WinHttpReceiveResponse", api.receive_response) ||
      !find(library, "WinHttpQueryHeaders", api.query_headers) ||
      !find(library, "WinHttpQueryDataAvailable", api.query_data_available) ||
      !find(library, "WinHttpReadData", api.read_data)) {
    return std::nullopt; // the library stays loaded for the life of the
                         // process, as it would
  }
  return api;
}

} // namespace

const WinHttp *winhttp() {
  static const std::optional<WinHttp> loaded = load();
  return loaded ? &*loaded : nullptr;
}

} // namespace quorrel::win
