/*
 * Pads a message to whole 64-byte blocks, folds each block into five 32-bit words and returns
 * those words as 20 bytes, highest byte first.
 */
#pragma once
// SHA-1, enough to derive the IIDs of generic Windows Runtime interface instances in tests.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace quorrel::testing {

inline std::array<std::uint8_t, 20> sha1(const std::vector<std::uint8_t>& message) {
  auto rotl = [](std::uint32_t v, int n) { return v << n | v >> (32 - n); };
  std::vector<std::uint8_t> data = message;
  const std::uint64_t bits = static_cast<std::uint64_t>(message.size()) * 8;
  // The 0x80 byte is added even when the length already fits. A 3-byte message gets 0x80, 52 zeros
  // and the 8-byte length 24, making 64 bytes; a 56-byte message has no room left for the length
  // and grows to 128.
  data.push_back(0x80);
  while (data.size() % 64 != 56) data.push_back(0);
  for (int i = 7; i >= 0; --i) data.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));

  std::uint32_t h[5] = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
  for (std::size_t block = 0; block < data.size(); block += 64) {
    std::uint32_t w[80];
    for (int i = 0; i < 16; ++i) {
      const std::uint8_t* p = &data[block + 4 * i];
      w[i] =
          std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
    }
    for (int i = 16; i < 80; ++i) w[i] = rotl(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);
    std::uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4];
    for (int i = 0; i < 80; ++i) {
      std::uint32_t f, k;
      if (i < 20) {
        f = (b & c) | (~b & d), k = 0x5A827999;
      } else if (i < 40) {
        f = b ^ c ^ d, k = 0x6ED9EBA1;
      } else if (i < 60) {
        f = (b & c) | (b & d) | (c & d), k = 0x8F1BBCDC;
      } else {
        f = b ^ c ^ d, k = 0xCA62C1D6;
      }
      const std::uint32_t t = rotl(a, 5) + f + e + k + w[i];
      e = d, d = c, c = rotl(b, 30), b = a, a = t;
    }
    // Each block's result is added to the words it started from, wrapping modulo 2^32, so blocks
    // must be taken in order.
    h[0] += a, h[1] += b, h[2] += c, h[3] += d, h[4] += e;
  }
  std::array<std::uint8_t, 20> digest{};
  for (int i = 0; i < 20; ++i)
    digest[i] = static_cast<std::uint8_t>(h[i / 4] >> (24 - 8 * (i % 4)));
  return digest;
}

}  // namespace quorrel::testing
