/*
 * Resolves nine hashing and signature functions from bcrypt.dll on the first call to cng() and
 * hands out one shared table. load() fills the table whole or returns nothing, so a caller with a
 * non-null pointer finds every member set.
 */
#include "win/update/cng.h"

#include <optional>

#include "win/system/system_library.h"

namespace quorrel::win {
namespace {

std::optional<Cng> load() {
  const SystemLibrary library(L"bcrypt.dll");
  if (!library.loaded()) return std::nullopt;
  Cng api{};
  if (!library.find("BCryptOpenAlgorithmProvider", api.open_algorithm_provider) ||
      !library.find("BCryptCloseAlgorithmProvider", api.close_algorithm_provider) ||
      !library.find("BCryptCreateHash", api.create_hash) ||
      !library.find("BCryptHashData", api.hash_data) ||
      !library.find("BCryptFinishHash", api.finish_hash) ||
      !library.find("BCryptDestroyHash", api.destroy_hash) ||
      !library.find("BCryptImportKeyPair", api.import_key_pair) ||
      !library.find("BCryptDestroyKey", api.destroy_key) ||
      !library.find("BCryptVerifySignature", api.verify_signature)) {
    return std::nullopt;  // the library stays loaded for the life of the process, as it would
  }
  return api;
}

}  // namespace

const Cng* cng() {
  // Tried once: a failure is remembered too, and later calls return null without searching again.
  static const std::optional<Cng> loaded = load();
  return loaded ? &*loaded : nullptr;
}

}  // namespace quorrel::win
