#pragma once
// SHA-256 through the system's cryptography (CNG).

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/update/release_signature.h"

namespace quorrel::win {

// Fed piece by piece, so that a download is hashed as it arrives.
class Sha256 {
 public:
  Sha256();
  ~Sha256();
  Sha256(const Sha256&) = delete;
  Sha256& operator=(const Sha256&) = delete;

  // False once anything has failed; the digest is then never given.
  bool update(std::string_view bytes);
  std::optional<Sha256Digest> finish();

 private:
  void* algorithm_ = nullptr;
  void* hash_ = nullptr;
  bool ok_ = false;
};

std::optional<Sha256Digest> sha256(std::string_view bytes);

struct FileDigest {
  Sha256Digest digest;
  std::uint64_t size;
};
// The digest and size of an open file, read from its start.
std::optional<FileDigest> sha256_of_file(void* file);

}  // namespace quorrel::win
