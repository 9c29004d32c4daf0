#pragma once
// The system's cryptography (CNG), loaded on first use. Only a downloaded update is ever hashed
// or verified, and on some systems the library brings a large TLS stack with it: a process that
// never checks an update should not carry it.

#include <windows.h>

#include <bcrypt.h>

namespace quorrel::win {

struct Cng {
  decltype(&BCryptOpenAlgorithmProvider) open_algorithm_provider;
  decltype(&BCryptCloseAlgorithmProvider) close_algorithm_provider;
  decltype(&BCryptCreateHash) create_hash;
  decltype(&BCryptHashData) hash_data;
  decltype(&BCryptFinishHash) finish_hash;
  decltype(&BCryptDestroyHash) destroy_hash;
  decltype(&BCryptImportKeyPair) import_key_pair;
  decltype(&BCryptDestroyKey) destroy_key;
  decltype(&BCryptVerifySignature) verify_signature;
};

// Nothing when the library or one of its functions is missing.
const Cng* cng();

}  // namespace quorrel::win
