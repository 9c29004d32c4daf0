#include "core/startup/command_line.h"

#include <gtest/gtest.h>

namespace quorrel {
namespace {

TEST(CommandLine, SwitchesAreExactAndPositional) {
  struct Case {
    std::vector<std::string> arguments;
    bool auto_update;
    bool tray;
  };
  const std::vector<Case> cases = {
      {{}, false, false},
      {{"--auto-update"}, true, false},
      {{"--auto-update", "--tray"}, true, true},
      {{"--tray", "--auto-update"}, false, true},  // not first: ignored
      {{"x", "--tray"}, false, true},
      {{"--TRAY", "--Auto-Update"}, false, false},
      {{"--tray=1", " --tray"}, false, false},
  };
  for (const Case& c : cases) {
    const StartupSwitches s = parse_command_line(c.arguments);
    EXPECT_EQ(s.auto_update, c.auto_update) << ::testing::PrintToString(c.arguments);
    EXPECT_EQ(s.tray, c.tray) << ::testing::PrintToString(c.arguments);
  }
}

}  // namespace
}  // namespace quorrel
