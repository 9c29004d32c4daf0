// A setup that fails part-way, as when the disk is full or a file cannot be replaced, leaves
// the installed version as it was, and it still starts.
#include <windows.h>

#include <algorithm>
#include <fstream>

#include "core/base/system.h"
#include "update/installation_fixture.h"
#include "win/system/handle.h"

namespace quorrel::update_test {
namespace {

class Replacement : public Installed {
 protected:
  void expect_installed_version_starts() {
    Feed::reset();
    EXPECT_EQ(run_update_process(), 0u);
    EXPECT_EQ(Feed::user_agents(),
              std::vector<std::string>{"Quorrel/" + test_version_text("base")});
  }
};

TEST_F(Replacement, ARecordThatCannotBeReplacedPutsTheOldProgramBack) {
  const FileTree installed = files_under(folder());
  {
    // Another program reads the record and lets no one replace it meanwhile.
    const win::UniqueHandle held =
        win::adopt_handle(CreateFileW((folder() / "installation.json").c_str(), GENERIC_READ,
                                      FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(held);
    EXPECT_EQ(run_setup("newer.exe"), 2u);
  }
  EXPECT_EQ(files_under(folder()), installed);
  expect_installed_version_starts();
}

// The disk of its own that run_suite.py mounts when it can; empty when there is none.
std::filesystem::path small_disk() {
  return testing::path_from_utf8(env_var("QUORREL_TEST_SMALL_DISK").value_or(""));
}

class InstalledOnASmallDisk : public Replacement {
 protected:
  InstalledOnASmallDisk() {
    if (!small_disk().empty()) chosen = installation = small_disk() / "Quorrel";
  }
  ~InstalledOnASmallDisk() override {
    std::error_code ignored;
    if (!small_disk().empty()) {
      std::filesystem::remove_all(small_disk() / "Quorrel", ignored);
      std::filesystem::remove(filler(), ignored);
    }
  }
  void SetUp() override {
    if (small_disk().empty()) GTEST_SKIP() << "no disk of its own to fill (one needs root)";
    Installed::SetUp();
  }

  static std::filesystem::path filler() { return small_disk() / "filler"; }

  // Fills the disk but for `left` bytes.
  static void fill_disk(std::uint64_t left) {
    ULARGE_INTEGER free{};
    ASSERT_TRUE(GetDiskFreeSpaceExW(small_disk().c_str(), &free, nullptr, nullptr));
    ASSERT_GT(free.QuadPart, left);
    std::ofstream out(filler(), std::ios::binary);
    const std::string chunk(1 << 16, '\0');
    for (std::uint64_t remaining = free.QuadPart - left; remaining > 0;) {
      const std::uint64_t piece = std::min<std::uint64_t>(remaining, chunk.size());
      out.write(chunk.data(), static_cast<std::streamsize>(piece));
      remaining -= piece;
    }
    ASSERT_TRUE(out.flush());
  }
};

TEST_F(InstalledOnASmallDisk, AFullDiskLeavesTheOldVersionInstalledAndStarting) {
  const FileTree installed = files_under(folder());
  fill_disk(256 * 1024);
  EXPECT_EQ(run_setup("newer.exe"), 2u);
  EXPECT_EQ(files_under(folder()), installed);
  std::filesystem::remove(filler());
  expect_installed_version_starts();
}

}  // namespace
}  // namespace quorrel::update_test
