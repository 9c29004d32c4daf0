// What a release signature covers, and reading signatures as signing tools write them.
#include "core/update/release_signature.h"

#include <gtest/gtest.h>

namespace quorrel {
namespace {

using namespace std::string_literals;

std::string bytes(std::initializer_list<int> values) {
  std::string out;
  for (const int v : values) out += static_cast<char>(v);
  return out;
}

std::string repeat(int value, std::size_t count) {
  return std::string(count, static_cast<char>(value));
}

std::string integer(const std::string& value) {
  return bytes({0x02, static_cast<int>(value.size())}) + value;
}

std::string sequence(const std::string& content) {
  return bytes({0x30, static_cast<int>(content.size())}) + content;
}

TEST(ReleaseStatement, BindsProgramVersionAndDigestInExactBytes) {
  Sha256Digest digest{};
  for (std::size_t i = 0; i < digest.size(); ++i) digest[i] = static_cast<std::uint8_t>(i * 8 + 1);
  EXPECT_EQ(release_statement(Version{0, 12, 3}, digest),
            "quorrel release statement 1\n"
            "program Quorrel\n"
            "version 0.12.3\n"
            "setup-sha256 0109111921293139414951596169717981899199a1a9b1b9c1c9d1d9e1e9f1f9\n");
}

TEST(ReleaseSignature, ReadsStrictDer) {
  const std::string r = repeat(0x11, 32);
  const std::string s = repeat(0x22, 32);
  const std::string high = repeat(0x91, 32);

  auto plain = signature_from_der(sequence(integer(r) + integer(s)));
  ASSERT_TRUE(plain);
  EXPECT_EQ(to_hex(*plain), std::string(64, '1') + std::string(64, '2'));

  // A half with its top bit set carries a zero byte in front; a short half is padded.
  auto padded = signature_from_der(sequence(integer("\0"s + high) + integer(repeat(0x33, 31))));
  ASSERT_TRUE(padded);
  std::string expected;
  for (int i = 0; i < 32; ++i) expected += "91";
  expected += "00";
  for (int i = 0; i < 31; ++i) expected += "33";
  EXPECT_EQ(to_hex(*padded), expected);

  const std::string refused[] = {
      "",
      sequence(integer(r) + integer(s)) + bytes({0}),       // something after it
      sequence(integer(r) + integer(s) + integer(s)),       // a third integer
      sequence(integer(r)),                                 // s missing
      bytes({0x31, 0x44}) + integer(r) + integer(s),        // a set, not a sequence
      bytes({0x30, 0x45}) + integer(r) + integer(s),        // length beyond the end
      bytes({0x30, 0x81, 0x44}) + integer(r) + integer(s),  // long length form
      sequence(integer(high) + integer(s)),                 // negative r
      sequence(integer("\0"s + r) + integer(s)),            // needless leading zero
      sequence(integer(repeat(0x01, 33)) + integer(s)),     // r wider than the curve
      sequence(integer(bytes({0})) + integer(s)),           // r zero
      sequence(integer(r) + integer(repeat(0, 1))),         // s zero
      sequence(integer(r) + bytes({0x04, 0x20}) + s),       // s not an integer
      sequence(integer(r) + bytes({0x02, 0x00})),           // empty integer
  };
  for (const auto& der : refused) {
    EXPECT_EQ(signature_from_der(der), std::nullopt)
        << to_hex(reinterpret_cast<const std::uint8_t*>(der.data()), der.size());
  }
}

TEST(ReleaseSignature, HexOfExactLength) {
  const auto digest = from_hex<32>(std::string(62, 'a') + "0F");
  ASSERT_TRUE(digest);
  EXPECT_EQ((*digest)[0], 0xaa);
  EXPECT_EQ((*digest)[31], 0x0f);
  EXPECT_EQ(to_hex(*digest), std::string(62, 'a') + "0f");
  EXPECT_EQ(from_hex<32>(std::string(62, 'a')), std::nullopt);
  EXPECT_EQ(from_hex<32>(std::string(66, 'a')), std::nullopt);
  EXPECT_EQ(from_hex<32>(std::string(63, 'a') + "g"), std::nullopt);
}

}  // namespace
}  // namespace quorrel
