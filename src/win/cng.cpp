#include "win/cng.h"

#include <optional>

namespace quorrel::win {
namespace {

template <typename Function>
bool find(HMODULE library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
  return function != nullptr;
}

std::optional<Cng> load() {
  // From the system folder only, never from beside the program or the working folder.
  const HMODULE library = LoadLibraryExW(L"bcrypt.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (library == nullptr) return std::nullopt;
  Cng api{};
  if (!find(library, "BCryptOpenAlgorithmProvider", api.open_algorithm_provider) ||
      !find(library, "BCryptCloseAlgorithmProvider", api.close_algorithm_provider) ||
      !find(library, "BCryptCreateHash", api.create_hash) ||
      !find(library, "BCryptHashData", api.hash_data) ||
      !find(library, "BCryptFinishHash", api.finish_hash) ||
      !find(library, "BCryptDestroyHash", api.destroy_hash) ||
      !find(library, "BCryptImportKeyPair", api.import_key_pair) ||
      !find(library, "BCryptDestroyKey", api.destroy_key) ||
      !find(library, "BCryptVerifySignature", api.verify_signature)) {
    return std::nullopt;  // the library stays loaded for the life of the process, as it would
  }
  return api;
}

}  // namespace

const Cng* cng() {
  // Threads that race to the first call wait for a single load. A failure is kept too and not
  // tried again.
  static const std::optional<Cng> loaded = load();
  return loaded ? &*loaded : nullptr;
}

}  // namespace quorrel::win
