#include "core/alerts/quiet_time.h"

#include <gtest/gtest.h>

namespace quorrel {
namespace {

TEST(QuietTime, HeldWhenTheShellOrDoNotDisturbSaysSo) {
  struct Case {
    std::optional<int> shell;
    std::optional<int> mode;
    bool held;
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt, false},
      {5, std::nullopt, false},  // accepts notifications
      {1, std::nullopt, false},  // locked: nothing is held, nobody is there
      {2, std::nullopt, true},   {3, std::nullopt, true}, {4, std::nullopt, true},
      {6, std::nullopt, true},   {7, std::nullopt, false},
      {0, std::nullopt, false},  {8, std::nullopt, false},  // values this version does not know
      {5, 0, false},             {5, 1, true},            {5, 2, true},
      {std::nullopt, 2, true},   {5, 3, false},
      {3, 0, true},  // a game holds them whatever the mode
  };
  for (const Case& c : cases) {
    EXPECT_EQ(notifications_held(c.shell, c.mode), c.held)
        << c.shell.value_or(-1) << " " << c.mode.value_or(-1);
  }
}

}  // namespace
}  // namespace quorrel
