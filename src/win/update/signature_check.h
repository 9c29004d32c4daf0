#pragma once
// ECDSA P-256 over SHA-256, checked by the system's cryptography (CNG).

#include <string_view>

#include "core/update/release_signature.h"

namespace quorrel::win {

// Whether `signature` is the key's signature of the message's SHA-256.
bool signature_is_valid(const P256PublicKey& key, std::string_view message,
                        const P256Signature& signature);

}  // namespace quorrel::win
