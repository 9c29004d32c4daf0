// SHA-256 and ECDSA P-256 through CNG, checked against what openssl produces, which is how
// releases are signed.
#include "win/update/signature_check.h"

#include <gtest/gtest.h>

#include "win/update/sha256.h"

namespace quorrel::win {
namespace {

std::string bytes_of_hex(std::string_view hex) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
  }
  return bytes;
}

// Made once with openssl (ecparam -name prime256v1, dgst -sha256 -sign) from a key that was
// thrown away afterwards.
constexpr char kPublicKey[] =
    "7749143b88905c27e91f999c0c31f3616d856205e37f4f2b8641cd7d6a2528c1"
    "bcbce7ab572c2e1e7d997cbf5751f1f74d6712ebc9cf3a36111e629ffd4553b7";
constexpr char kStatement[] =
    "quorrel release statement 1\nprogram Quorrel\nversion 1.2.3\n"
    "setup-sha256 8fb6d5f37e8055ce720bd0b1d56587f88c0071f285966ba17e72b2b12672aa73\n";
constexpr char kSignatureDer[] =
    "304502207aaa9ac4f43f02d041e6191df64764453fe0bf77c92616198592ca145b6eb316022100fe2705043ec5da8"
    "7262462182742e20aefdf77b50c883e4c358a6a1f9ff388a4";

TEST(Sha256, MatchesTheStandardDigests) {
  EXPECT_EQ(to_hex(*sha256("")),
            "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(to_hex(*sha256("setup")),
            "8fb6d5f37e8055ce720bd0b1d56587f88c0071f285966ba17e72b2b12672aa73");
  // Piece by piece gives the same as all at once.
  Sha256 pieces;
  ASSERT_TRUE(pieces.update("se"));
  ASSERT_TRUE(pieces.update("tup"));
  EXPECT_EQ(pieces.finish(), sha256("setup"));
}

TEST(SignatureCheck, AcceptsTheSignedStatementAndNothingElse) {
  const auto key = *from_hex<64>(kPublicKey);
  const auto signature = signature_from_der(bytes_of_hex(kSignatureDer));
  ASSERT_TRUE(signature);
  EXPECT_TRUE(signature_is_valid(key, kStatement, *signature));

  std::string other_version = kStatement;
  other_version.replace(other_version.find("1.2.3"), 5, "1.2.4");
  EXPECT_FALSE(signature_is_valid(key, other_version, *signature));
  EXPECT_FALSE(signature_is_valid(key, std::string(kStatement) + "\n", *signature));
  P256Signature flipped = *signature;
  flipped[40] ^= 0x01;
  EXPECT_FALSE(signature_is_valid(key, kStatement, flipped));
  P256PublicKey other_key = key;
  other_key[5] ^= 0x01;  // no longer a point of the curve, or another key
  EXPECT_FALSE(signature_is_valid(other_key, kStatement, *signature));
  EXPECT_FALSE(signature_is_valid(key, kStatement, P256Signature{}));
}

}  // namespace
}  // namespace quorrel::win
