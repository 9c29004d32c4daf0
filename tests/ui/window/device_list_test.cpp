#include <gtest/gtest.h>

#include "window_fixture.h"

namespace quorrel::ui::testing {
namespace {

using DeviceListTest = WindowTest;

TEST_F(DeviceListTest, EmptyListSaysWhetherTheFirstScanHasFinished) {
  frame();
  frame();
  EXPECT_TRUE(ui.text("Looking for Bluetooth devices"));
  snapshot.scanned = true;
  frame();
  EXPECT_TRUE(ui.text("No paired Bluetooth devices."));
  EXPECT_FALSE(ui.text("Looking for"));
}

}  // namespace
}  // namespace quorrel::ui::testing
