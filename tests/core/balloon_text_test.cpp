/*
 * Checks the low-battery balloon's text: warnings keep their order, a newline stands only between
 * them, and no warnings give an empty text.
 */
#include "core/balloon_text.h"

#include <gtest/gtest.h>

namespace quorrel {
namespace {

TEST(BalloonText, OneLinePerWarningInTheLanguageInForce) {
  const std::vector<LowBatteryWarning> warnings = {{"Travel Mouse", 20}, {"Pad & Stick", 5}};
  EXPECT_EQ(low_battery_balloon_text(warnings, messages_for(Language::En)),
            "Travel Mouse is at 20%\nPad & Stick is at 5%");
  // Turkish puts the percent sign before the number.
  EXPECT_EQ(low_battery_balloon_text(warnings, messages_for(Language::Tr)),
            "Travel Mouse pili %20\nPad & Stick pili %5");
  EXPECT_EQ(low_battery_balloon_text({}, messages_for(Language::En)), "");
}

}  // namespace
}  // namespace quorrel
