// When status.json is written, kept, tried again and deleted.
#include "core/status/status_file.h"

#include <gtest/gtest.h>

#include "core/base/system.h"
#include "core/settings/paths.h"
#include "support/scratch.h"

namespace quorrel {
namespace {

// The file as a test sees it: how often it was written and removed, and whether a write fails.
struct FakeDisk {
  int writes = 0;
  int removes = 0;
  bool refuse = false;
  std::string text;
  bool present = false;

  StatusFile file() {
    return StatusFile(StatusFile::Hooks{
        .build = [](const std::vector<Device>& table,
                    std::uint64_t now) { return std::to_string(table.size()) + "@" + std::to_string(now); },
        .write =
            [this](const std::string& bytes) {
              ++writes;
              if (refuse) return false;
              text = bytes;
              present = true;
              return true;
            },
        .remove =
            [this] {
              ++removes;
              present = false;
              return true;
            },
    });
  }
};

TEST(StatusFile, WrittenAfterChangesOnlyWhileShared) {
  FakeDisk disk;
  StatusFile file = disk.file();
  const std::vector<Device> table(2);
  struct Step {
    bool changed;
    bool share;
    int writes;
    int removes;
    bool present;
  };
  const std::vector<Step> steps = {
      {true, false, 0, 1, false},   // off at start: a leftover file goes
      {true, false, 0, 1, false},   // and is not looked for again
      {false, true, 1, 1, true},    // turned on: written at once, changed or not
      {false, true, 1, 1, true},    // nothing changed: left alone
      {true, true, 2, 1, true},
      {false, false, 2, 2, false},  // turned off: deleted
      {true, false, 2, 2, false},
      {false, true, 3, 2, true},    // on again: written again
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    file.after_poll(table, 100 + i, steps[i].changed, steps[i].share);
    EXPECT_EQ(disk.writes, steps[i].writes) << "step " << i;
    EXPECT_EQ(disk.removes, steps[i].removes) << "step " << i;
    EXPECT_EQ(disk.present, steps[i].present) << "step " << i;
  }
  EXPECT_EQ(disk.text, "2@107");
}

// A reader holding the file so that it cannot be replaced must not make the file stay behind.
TEST(StatusFile, ARefusedWriteIsTriedAgainAtTheNextPollEvenWithoutAChange) {
  FakeDisk disk;
  StatusFile file = disk.file();
  const std::vector<Device> table(1);
  file.after_poll(table, 1, true, true);
  ASSERT_EQ(disk.text, "1@1");
  disk.refuse = true;
  file.after_poll(table, 2, true, true);
  file.after_poll(table, 3, false, true);
  EXPECT_EQ(disk.writes, 3);
  EXPECT_EQ(disk.text, "1@1");
  disk.refuse = false;
  file.after_poll(table, 4, false, true);
  EXPECT_EQ(disk.text, "1@4");
  file.after_poll(table, 5, false, true);
  EXPECT_EQ(disk.writes, 4);  // caught up: no more writes until a change
}

class StatusFileOnDisk : public ::testing::Test {
 protected:
  testing::ScratchDir scratch;
  testing::EnvOverride local{"LOCALAPPDATA", scratch.str()};
};

TEST_F(StatusFileOnDisk, LivesInTheDataFolderAndGoesWithTheOption) {
  StatusFile file;
  Device mouse;
  mouse.id = "m";
  mouse.name = "Mouse";
  EXPECT_EQ(status_path(), join_path(join_path(scratch.str(), "Quorrel"), "status.json"));
  file.after_poll({mouse}, 1799000000, true, true);
  const auto text = read_file(status_path());
  ASSERT_TRUE(text.has_value());
  EXPECT_NE(text->find("\"name\": \"Mouse\""), std::string::npos) << *text;
  EXPECT_EQ(list_folder(data_dir())->size(), 1u);  // no temporary left behind
  file.after_poll({mouse}, 1799000001, false, false);
  EXPECT_FALSE(read_file(status_path()).has_value());
}

}  // namespace
}  // namespace quorrel
