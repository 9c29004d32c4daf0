// The public JSONTestSuite parsing corpus against the strict readers: accepted documents
// ("y_") must be read, rejected ones ("n_") must make the file invalid, and the parser's own
// choices ("i_") must never crash. Each case is also embedded as the value of a key the
// readers skip, so that the files' readers are held to the same standard.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/base/json_read.h"
#include "core/devices/fake_source.h"
#include "core/history/device_history.h"
#include "core/settings/settings.h"

namespace quorrel {
namespace {

#ifdef QUORREL_JSON_CORPUS
std::filesystem::path corpus_folder() {
#ifdef _WIN32
  // Under Wine the Linux file system is drive Z:.
  return std::filesystem::path("Z:" QUORREL_JSON_CORPUS) / "test_parsing";
#else
  return std::filesystem::path(QUORREL_JSON_CORPUS) / "test_parsing";
#endif
}

TEST(JsonCorpus, StrictReadersAgreeWithTheSuite) {
  std::size_t cases = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus_folder())) {
    const std::string file = entry.path().filename().string();
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    const char verdict = file[0];
    ++cases;

    const bool whole = parse_json_document(text).has_value();
    const auto settings = parse_settings("{\"other\":" + text + "}");
    const auto history = parse_device_history("[{\"id\":\"a\",\"name\":\"x\",\"other\":" + text + "}]");
    const auto fake = parse_fake_devices("[{\"name\":\"x\",\"other\":" + text + "}]");

    if (verdict == 'y') {
      EXPECT_TRUE(whole) << file;
      EXPECT_EQ(settings, Settings{}) << file;
      EXPECT_TRUE(history && history->size() == 1) << file;
      EXPECT_TRUE(fake && fake->size() == 1) << file;
    } else if (verdict == 'n') {
      EXPECT_FALSE(whole) << file;
      EXPECT_FALSE(settings) << file;
      EXPECT_FALSE(history) << file;
      EXPECT_FALSE(fake) << file;
    }
  }
  EXPECT_GT(cases, 300u);
}
#else
TEST(JsonCorpus, StrictReadersAgreeWithTheSuite) {
  GTEST_SKIP() << "JSONTestSuite not found at configure time (set QUORREL_JSON_CORPUS)";
}
#endif

}  // namespace
}  // namespace quorrel
