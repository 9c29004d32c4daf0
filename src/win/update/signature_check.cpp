/*
 * Hashes the message, imports the raw public key into CNG and has it verify the signature over
 * that hash. The result is false both for a wrong signature and for a check that could not be
 * made, so a caller cannot tell the two apart.
 */
#include "win/update/signature_check.h"

#include <cstring>
#include <memory>

#include "win/update/cng.h"
#include "win/update/sha256.h"

namespace quorrel::win {
namespace {

// unique_ptr runs these deleters for non-null handles only, and such a handle exists only after
// cng() has given its functions.
struct AlgorithmCloser {
  void operator()(void* algorithm) const { cng()->close_algorithm_provider(algorithm, 0); }
};
struct KeyDestroyer {
  void operator()(void* key) const { cng()->destroy_key(key); }
};

}  // namespace

bool signature_is_valid(const P256PublicKey& key, std::string_view message,
                        const P256Signature& signature) {
  const auto digest = sha256(message);
  const Cng* api = cng();
  if (!digest || api == nullptr) return false;

  BCRYPT_ALG_HANDLE opened = nullptr;
  if (!BCRYPT_SUCCESS(
          api->open_algorithm_provider(&opened, BCRYPT_ECDSA_P256_ALGORITHM, nullptr, 0))) {
    return false;
  }
  const std::unique_ptr<void, AlgorithmCloser> algorithm(opened);

  // The public-key blob: its header, then x and y.
  unsigned char blob[sizeof(BCRYPT_ECCKEY_BLOB) + 64];
  // 32 is the length of one coordinate in bytes, so the key must hold exactly 64 to fill the rest
  // of the blob.
  const BCRYPT_ECCKEY_BLOB header{BCRYPT_ECDSA_PUBLIC_P256_MAGIC, 32};
  std::memcpy(blob, &header, sizeof header);
  std::memcpy(blob + sizeof header, key.data(), key.size());
  BCRYPT_KEY_HANDLE imported = nullptr;
  if (!BCRYPT_SUCCESS(api->import_key_pair(algorithm.get(), nullptr, BCRYPT_ECCPUBLIC_BLOB,
                                           &imported, blob, sizeof blob, 0))) {
    return false;
  }
  // Declared after the algorithm, so it is destroyed first, while its provider is still open.
  const std::unique_ptr<void, KeyDestroyer> public_key(imported);

  // CNG takes both through non-const pointers, so it is given copies. It expects r and s side by
  // side, not in DER.
  Sha256Digest hashed = *digest;
  P256Signature checked = signature;
  return BCRYPT_SUCCESS(api->verify_signature(public_key.get(), nullptr, hashed.data(),
                                              hashed.size(), checked.data(), checked.size(), 0));
}

}  // namespace quorrel::win
