// The installation's own files: the record the setup writes and the note of a waiting package.
#include "core/update/installation_record.h"

#include <gtest/gtest.h>

namespace quorrel {
namespace {

TEST(InstallationRecord, ReadsWhatTheSetupWrites) {
  EXPECT_EQ(
      parse_installation_record("{\r\n  \"program\": \"Quorrel\",\r\n  \"version\": \"0.1.0\",\r\n"
                                "  \"app_user_model_id\": \"Quorrel.Quorrel\"\r\n}\r\n"),
      (InstallationRecord{Version{0, 1, 0}, "Quorrel.Quorrel"}));
  // Members may come in any order, and an unknown one such as "future" is passed over, so a record
  // with added fields still reads.
  EXPECT_EQ(
      parse_installation_record(
          R"({"app_user_model_id":"A.B","future":[1],"version":"2.0.1","program":"Quorrel"})"),
      (InstallationRecord{Version{2, 0, 1}, "A.B"}));

  // Apart from the first two, each text breaks a single rule: the program missing or another one,
  // a version of two parts, an id that is missing, empty, spaced or a number. A repeated member
  // refuses the whole record, though both versions are well formed by themselves.
  const char* refused[] = {
      "",
      "[]",
      R"({"version":"0.1.0","app_user_model_id":"A.B"})",
      R"({"program":"Other","version":"0.1.0","app_user_model_id":"A.B"})",
      R"({"program":"Quorrel","version":"0.1","app_user_model_id":"A.B"})",
      R"({"program":"Quorrel","version":"0.1.0"})",
      R"({"program":"Quorrel","version":"0.1.0","app_user_model_id":""})",
      R"({"program":"Quorrel","version":"0.1.0","app_user_model_id":"A B"})",
      R"({"program":"Quorrel","version":"0.1.0","app_user_model_id":7})",
      R"({"program":"Quorrel","version":"0.1.0","version":"9.0.0","app_user_model_id":"A.B"})",
  };
  for (const char* text : refused) EXPECT_EQ(parse_installation_record(text), std::nullopt) << text;
  // The shell takes an application id of up to 128 characters.
  const auto with_id = [](const std::string& id) {
    // The id goes into the JSON unescaped, so callers must pass text without quotes or
    // backslashes.
    return parse_installation_record(
        R"({"program":"Quorrel","version":"0.1.0","app_user_model_id":")" + id + "\"}");
  };
  EXPECT_EQ(with_id(std::string(128, 'a')),
            (InstallationRecord{Version{0, 1, 0}, std::string(128, 'a')}));
  EXPECT_EQ(with_id(std::string(129, 'a')), std::nullopt);
}

TEST(PendingPackage, RoundTripsAndRefusesDamagedNotes) {
  // The signature starts as zeros and is filled below; the 1 is the count of attempts.
  PendingPackage package{Version{0, 2, 0}, {}, 1};
  // Falling values make every byte different, so a swapped or dropped byte shows in the text.
  for (std::size_t i = 0; i < package.signature.size(); ++i) {
    package.signature[i] = static_cast<std::uint8_t>(255 - i);
  }
  const std::string text = serialize_pending_package(package);
  std::string hex;
  // Spells the expected digits one byte at a time, from 255 down to 192: "fffefd…c0", 64 bytes or
  // 128 digits. It must follow the filling loop above if that changes.
  for (int i = 255; i > 191; --i) {
    hex += to_hex(std::array<std::uint8_t, 1>{static_cast<std::uint8_t>(i)});
  }
  // The layout is pinned to the byte, indentation and member order included; a change to the
  // serializer's spacing fails here.
  EXPECT_EQ(text, "{\n  \"version\": \"0.2.0\",\n  \"signature\": \"" + hex +
                      "\",\n  \"attempts\": 1\n}");
  EXPECT_EQ(parse_pending_package(text), package);

  // 128 hex digits make the 64 bytes of a full signature, so a note using it is refused for its
  // other fault. The note with 126 digits is one byte short.
  const std::string signature = "\"" + std::string(128, 'a') + "\"";
  const std::string refused[] = {
      "",
      R"({"version":"0.2.0","attempts":0})",
      R"({"version":"0.2.0","signature":)" + signature + "}",
      R"({"signature":)" + signature + R"(,"attempts":0})",
      R"({"version":"0.2","signature":)" + signature + R"(,"attempts":0})",
      R"({"version":"0.2.0","signature":")" + std::string(126, 'a') + R"(","attempts":0})",
      R"({"version":"0.2.0","signature":)" + signature + R"(,"attempts":-1})",
      R"({"version":"0.2.0","signature":)" + signature + R"(,"attempts":"1"})",
      R"({"version":"0.2.0","signature":)" + signature + R"(,"attempts":1,"attempts":0})",
  };
  // A missing count, a negative one, one written as a string and one given twice all lose the
  // whole note; no default is put in.
  for (const auto& note : refused) EXPECT_EQ(parse_pending_package(note), std::nullopt) << note;
}

TEST(DroppedRelease, RoundTripsAndRefusesDamagedNotes) {
  DroppedRelease release{Version{0, 3, 1}, {}};
  for (std::size_t i = 0; i < release.setup_digest.size(); ++i) {
    // The largest value is 31 * 7 = 217, so nothing wraps and all 32 bytes differ.
    release.setup_digest[i] = static_cast<std::uint8_t>(i * 7);
  }
  const std::string text = serialize_dropped_release(release);
  EXPECT_EQ(text, "{\n  \"version\": \"0.3.1\",\n  \"setup_sha256\": \"" +
                      to_hex(release.setup_digest) + "\"\n}");
  EXPECT_EQ(parse_dropped_release(text), release);

  // 64 digits fill the 32 bytes of a SHA-256 digest.
  const std::string digest = "\"" + std::string(64, 'b') + "\"";
  // The digest fails both by length (62 digits) and by content ("g" is no hex digit). The version
  // fails when it has two parts, comes twice or stands as a bare number instead of a string.
  const std::string refused[] = {
      "",
      "[]",
      R"({"version":"0.3.1"})",
      R"({"setup_sha256":)" + digest + "}",
      R"({"version":"0.3","setup_sha256":)" + digest + "}",
      R"({"version":"0.3.1","setup_sha256":")" + std::string(62, 'b') + "\"}",
      R"({"version":"0.3.1","setup_sha256":")" + std::string(64, 'g') + "\"}",
      R"({"version":"0.3.1","setup_sha256":)" + digest + R"(,"version":"0.4.0"})",
      R"({"version":031,"setup_sha256":)" + digest + "}",
  };
  for (const auto& note : refused) EXPECT_EQ(parse_dropped_release(note), std::nullopt) << note;
}

}  // namespace
}  // namespace quorrel
