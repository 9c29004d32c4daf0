/*
 * Wraps one CNG hash in an object whose ok_ flag carries any failure forward. The constructor sets
 * it only once both the provider and the hash exist, and update and finish test it before they
 * call cng(), so a missing library ends in an empty result. The two free functions run the whole
 * sequence for a string and for an open file.
 */
#include "win/update/sha256.h"

#include "win/update/cng.h"

namespace quorrel::win {

Sha256::Sha256() {
  const Cng* api = cng();
  if (api == nullptr) return;
  BCRYPT_ALG_HANDLE algorithm = nullptr;
  if (!BCRYPT_SUCCESS(
          api->open_algorithm_provider(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0))) {
    return;
  }
  // Kept before the hash is created, so that the destructor closes the provider even if the next
  // step fails.
  algorithm_ = algorithm;
  BCRYPT_HASH_HANDLE hash = nullptr;
  if (!BCRYPT_SUCCESS(api->create_hash(algorithm, &hash, nullptr, 0, nullptr, 0, 0))) return;
  hash_ = hash;
  ok_ = true;
}

Sha256::~Sha256() {
  // Handles exist only when the library was loaded.
  if (hash_ != nullptr) cng()->destroy_hash(hash_);
  if (algorithm_ != nullptr) cng()->close_algorithm_provider(algorithm_, 0);
}

bool Sha256::update(std::string_view bytes) {
  // CNG takes at most 4 GiB per call; the program never hands it that much at once.
  ok_ = ok_ && bytes.size() <= 0xFFFFFFFFu &&
        BCRYPT_SUCCESS(cng()->hash_data(hash_,
                                        reinterpret_cast<PUCHAR>(const_cast<char*>(bytes.data())),
                                        static_cast<ULONG>(bytes.size()), 0));
  return ok_;
}

std::optional<Sha256Digest> Sha256::finish() {
  Sha256Digest digest{};
  if (!ok_ || !BCRYPT_SUCCESS(cng()->finish_hash(hash_, digest.data(), digest.size(), 0))) {
    ok_ = false;
    return std::nullopt;
  }
  ok_ = false;  // a finished hash takes no more data
  return digest;
}

std::optional<Sha256Digest> sha256(std::string_view bytes) {
  Sha256 hash;
  if (!hash.update(bytes)) return std::nullopt;
  return hash.finish();
}

// Moves the handle's file position, so a caller that reads on afterwards must set it again.
std::optional<FileDigest> sha256_of_file(void* file) {
  LARGE_INTEGER start{};
  if (!SetFilePointerEx(file, start, nullptr, FILE_BEGIN)) return std::nullopt;
  Sha256 hash;
  std::uint64_t size = 0;
  static thread_local char chunk[1 << 16];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file, chunk, sizeof chunk, &got, nullptr)) return std::nullopt;
    // A successful read of 0 bytes is the end of the file: 100,000 bytes arrive as 65,536, then
    // 34,464, then 0.
    if (got == 0) break;
    // Counted from the bytes hashed, so the size and the digest describe the same data.
    size += got;
    if (!hash.update(std::string_view(chunk, got))) return std::nullopt;
  }
  const auto digest = hash.finish();
  if (!digest) return std::nullopt;
  return FileDigest{*digest, size};
}

}  // namespace quorrel::win
