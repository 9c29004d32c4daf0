#pragma once
// What a release signature covers, and the signature's forms. The release key signs (ECDSA
// P-256 over SHA-256) a short statement that binds the program, the version and the setup
// file's SHA-256, so that a signed setup cannot be passed off under another version's tag.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/update/version.h"

namespace quorrel {

using Sha256Digest = std::array<std::uint8_t, 32>;
// The two 32-byte halves r and s, big-endian, as the system's verifier takes them.
using P256Signature = std::array<std::uint8_t, 64>;
// The public point's x and y, big-endian.
using P256PublicKey = std::array<std::uint8_t, 64>;

// The exact bytes that are signed: four lines, each ending in a line feed.
//   quorrel release statement 1
//   program Quorrel
//   version 1.2.3
//   setup-sha256 <64 lower-case hexadecimal digits>
std::string release_statement(const Version& version, const Sha256Digest& setup_digest);

// A signature as signing tools write it (DER: a sequence of the two integers r and s), strictly:
// minimal lengths and integers, both within 32 bytes and not zero, nothing after it.
std::optional<P256Signature> signature_from_der(std::string_view der);

std::string to_hex(const std::uint8_t* bytes, std::size_t size);
template <std::size_t N>
std::string to_hex(const std::array<std::uint8_t, N>& bytes) {
  return to_hex(bytes.data(), N);
}
// Exactly 2 × N hexadecimal digits, either case.
template <std::size_t N>
std::optional<std::array<std::uint8_t, N>> from_hex(std::string_view text);

extern template std::optional<std::array<std::uint8_t, 64>> from_hex<64>(std::string_view);
extern template std::optional<std::array<std::uint8_t, 32>> from_hex<32>(std::string_view);

}  // namespace quorrel
