/*
 * Switches autostart on and off through set_autostart and compares what read_autostart reports
 * with the raw Run value read back separately.
 */
#include "win/system/autostart.h"

#include <gtest/gtest.h>

#include "support/run_value.h"

namespace quorrel::win {
namespace {

using testing::read_run_value;

class Autostart : public ::testing::Test {
 protected:
  testing::SavedRunValue saved_;
};

TEST_F(Autostart, EnablingWritesTheQuotedExecutableWithTheTraySwitch) {
  EXPECT_FALSE(read_autostart());
  set_autostart(true);
  EXPECT_TRUE(read_autostart());
  const auto value = read_run_value();
  ASSERT_TRUE(value);
  EXPECT_EQ(value->type, DWORD{REG_SZ});
  // The quotes keep a path containing spaces, such as one under Program Files, together as one
  // argument before the switch.
  const std::wstring expected = L"\"" + *executable_path() + L"\" --tray";
  EXPECT_EQ(value->bytes.size(), (expected.size() + 1) * sizeof(wchar_t));  // zero included
  EXPECT_EQ(value->text(), expected);
}

TEST_F(Autostart, DisablingRemovesTheValueAndToleratesItsAbsence) {
  set_autostart(true);
  set_autostart(false);
  EXPECT_FALSE(read_autostart());
  EXPECT_FALSE(read_run_value());
  // The value is already gone, so this second call has nothing to remove.
  set_autostart(false);
  EXPECT_FALSE(read_run_value());
}

TEST_F(Autostart, ValueOfAnotherTypeCountsAsOff) {
  const DWORD one = 1;
  testing::write_run_value(REG_DWORD, &one, sizeof one);
  EXPECT_FALSE(read_autostart());
  // The value must still exist: reading it as off must not delete it.
  ASSERT_TRUE(read_run_value());
  EXPECT_EQ(read_run_value()->type, DWORD{REG_DWORD});
}

}  // namespace
}  // namespace quorrel::win
