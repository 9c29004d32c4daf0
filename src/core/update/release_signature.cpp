/*
 * Builds the text a release signature covers and converts signatures and digests between their
 * forms. A DER signature is taken apart into two integers, each padded to 32 bytes, to give the
 * fixed 64-byte form; the hexadecimal helpers carry such arrays to and from text. Each parser
 * returns nothing for input that deviates from the one accepted shape.
 */
#include "core/update/release_signature.h"

#include <algorithm>

namespace quorrel {
namespace {

// Returns -1 for a character that is no hexadecimal digit.
int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// One DER INTEGER holding a positive number of at most 32 bytes, left-padded into `out`.
bool read_integer(std::string_view& der, std::uint8_t* out) {
  if (der.size() < 2 || der[0] != 0x02) return false;
  const std::size_t length = static_cast<std::uint8_t>(der[1]);
  // Lengths from 0x80 up are DER's long form, which numbers this small do not need. The size check
  // comes before the value is cut out.
  if (length == 0 || length >= 0x80 || der.size() < 2 + length) return false;
  std::string_view value = der.substr(2, length);
  // Moves the caller's view past this integer, so that the next call starts at the following one.
  der.remove_prefix(2 + length);
  if (static_cast<std::uint8_t>(value[0]) & 0x80) return false;  // negative
  if (value[0] == 0) {
    // A leading zero only where the next byte would otherwise read as a sign.
    if (value.size() == 1 || !(static_cast<std::uint8_t>(value[1]) & 0x80)) return false;
    value.remove_prefix(1);
  }
  // Checked after the sign byte is gone: 33 bytes with a leading zero are still a 32-byte number.
  if (value.size() > 32) return false;
  std::fill(out, out + 32, std::uint8_t{0});
  for (std::size_t i = 0; i < value.size(); ++i) {
    // Right-aligned: a two-byte value lands in out[30] and out[31], behind 30 zeros.
    out[32 - value.size() + i] = static_cast<std::uint8_t>(value[i]);
  }
  return true;
}

}  // namespace

// The signature covers these exact bytes, so a change to the wording, the order or the line ends
// makes existing signatures fail.
std::string release_statement(const Version& version, const Sha256Digest& setup_digest) {
  return "quorrel release statement 1\nprogram Quorrel\nversion " + version_text(version) +
         "\nsetup-sha256 " + to_hex(setup_digest) + "\n";
}

std::optional<P256Signature> signature_from_der(std::string_view der) {
  if (der.size() < 2 || der[0] != 0x30) return std::nullopt;
  const std::size_t length = static_cast<std::uint8_t>(der[1]);
  // The stated length must match the input exactly. Two integers of at most 35 bytes each, header
  // included, make 70, well within the short form.
  if (length >= 0x80 || der.size() != 2 + length) return std::nullopt;
  der.remove_prefix(2);
  P256Signature signature{};
  if (!read_integer(der, signature.data()) || !read_integer(der, signature.data() + 32) ||
      !der.empty()) {
    return std::nullopt;
  }
  const auto zero = [](const std::uint8_t* half) {
    return std::all_of(half, half + 32, [](std::uint8_t b) { return b == 0; });
  };
  if (zero(signature.data()) || zero(signature.data() + 32)) return std::nullopt;
  return signature;
}

std::string to_hex(const std::uint8_t* bytes, std::size_t size) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(size * 2);
  for (std::size_t i = 0; i < size; ++i) {
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 0x0f];
  }
  return text;
}

template <std::size_t N>
std::optional<std::array<std::uint8_t, N>> from_hex(std::string_view text) {
  if (text.size() != 2 * N) return std::nullopt;
  std::array<std::uint8_t, N> bytes{};
  for (std::size_t i = 0; i < N; ++i) {
    const int high = hex_value(text[2 * i]);
    const int low = hex_value(text[2 * i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    // For "a7" this is 10 << 4 | 7, which is 167.
    bytes[i] = static_cast<std::uint8_t>(high << 4 | low);
  }
  return bytes;
}

// The template's body is visible only here, so another size needs its own instantiation, and its
// extern declaration in the header.
template std::optional<std::array<std::uint8_t, 64>> from_hex<64>(std::string_view);
template std::optional<std::array<std::uint8_t, 32>> from_hex<32>(std::string_view);

}  // namespace quorrel
