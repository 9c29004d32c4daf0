#include "core/base/system.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <thread>

#include "support/scratch.h"

namespace quorrel {
namespace {

using testing::EnvOverride;
using testing::ScratchDir;

TEST(Environment, EmptyIsSetAndDifferentFromUnset) {
  {
    EnvOverride empty("QUORREL_TEST_VARIABLE", "");
    EXPECT_EQ(env_var("QUORREL_TEST_VARIABLE"), "");
    EXPECT_TRUE(env_var_is_set("QUORREL_TEST_VARIABLE"));
  }
  {
    EnvOverride unset("QUORREL_TEST_VARIABLE", std::nullopt);
    EXPECT_EQ(env_var("QUORREL_TEST_VARIABLE"), std::nullopt);
    EXPECT_FALSE(env_var_is_set("QUORREL_TEST_VARIABLE"));
  }
  EnvOverride unicode("QUORREL_TEST_VARIABLE", "K\xC3\xB6rfu \xE2\x9C\x93");
  EXPECT_EQ(env_var("QUORREL_TEST_VARIABLE"), "K\xC3\xB6rfu \xE2\x9C\x93");
}

TEST(Files, NonAsciiPathsReadAndReplaceWhole) {
  ScratchDir dir;
  const std::string folder = dir.file("Dat\xC3\xA9n \xE6\x97\xA5\xE6\x9C\xAC/sub");
  EXPECT_EQ(read_file(folder + "/none.json"), std::nullopt);
  ASSERT_TRUE(create_directories(folder));
  const std::string file = dir.file("Dat\xC3\xA9n \xE6\x97\xA5\xE6\x9C\xAC/sub/f.json");
  ASSERT_TRUE(write_file_atomically(file, std::string(10000, 'a')));
  ASSERT_TRUE(write_file_atomically(file, "short"));
  EXPECT_EQ(read_file(file), "short");
  EXPECT_FALSE(write_file_atomically(dir.file("missing/f.json"), "x"));
}

// What a virus scanner or a plain reader does: the file held open without sharing its deletion.
TEST(Files, ReplaceWaitsForAReaderThatLetsGoSoon) {
  ScratchDir dir;
  const std::string file = dir.file("devices.json");
  ASSERT_TRUE(write_file_atomically(file, "old"));
  auto reader = std::make_unique<std::ifstream>(testing::path_from_utf8(file), std::ios::binary);
  ASSERT_TRUE(*reader);
  // Lets go once the writer's temporary is there, that is, around its first try (or once the
  // write is done: POSIX does not wait for readers).
  std::atomic<bool> written = false;
  std::thread release([&] {
    while (!written && list_folder(dir.str()).value_or(std::vector<std::string>{}).size() < 2) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    reader.reset();
  });
  EXPECT_TRUE(write_file_atomically(file, "new"));
  written = true;
  release.join();
  EXPECT_EQ(read_file(file), "new");

  // Held throughout: the old file stays whole and no temporary is left behind.
  std::ifstream holder(testing::path_from_utf8(file), std::ios::binary);
  const bool replaced = write_file_atomically(file, "newer");
  holder.close();
#ifdef _WIN32
  EXPECT_FALSE(replaced);
  EXPECT_EQ(read_file(file), "new");
#else
  EXPECT_TRUE(replaced);  // POSIX renames over open files
#endif
  EXPECT_EQ(list_folder(dir.str()), std::vector<std::string>{"devices.json"});
}

TEST(Files, AppendsAtTheEndCreatingTheFile) {
  ScratchDir dir;
  const std::string file = dir.file("\xE6\x97\xA5 levels.csv");
  ASSERT_TRUE(append_to_file(file, "1,a,5\n"));
  ASSERT_TRUE(append_to_file(file, "2,b,6\n3,c,7\n"));
  EXPECT_EQ(read_file(file), "1,a,5\n2,b,6\n3,c,7\n");
  // A replace in between, as a compaction does: appends go on at the new file's end.
  ASSERT_TRUE(write_file_atomically(file, "3,c,7\n"));
  ASSERT_TRUE(append_to_file(file, "4,d,8\n"));
  EXPECT_EQ(read_file(file), "3,c,7\n4,d,8\n");
  EXPECT_FALSE(append_to_file(dir.file("missing/levels.csv"), "1,a,5\n"));
}

}  // namespace
}  // namespace quorrel
