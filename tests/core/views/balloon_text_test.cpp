#include "core/views/balloon_text.h"

#include <gtest/gtest.h>

namespace quorrel {
namespace {

TEST(BalloonText, OneLinePerWarningInTheLanguageInForce) {
  const std::vector<LowBatteryWarning> warnings = {{"Travel Mouse", 20}, {"Pad & Stick", 5}};
  EXPECT_EQ(low_battery_balloon_text(warnings, messages_for(Language::En)),
            "Travel Mouse is at 20%\nPad & Stick is at 5%");
  EXPECT_EQ(low_battery_balloon_text(warnings, messages_for(Language::Tr)),
            "Travel Mouse pili %20\nPad & Stick pili %5");
  EXPECT_EQ(low_battery_balloon_text({}, messages_for(Language::En)), "");
}

TEST(BalloonText, APlaceholderInADeviceNameStaysAsWritten) {
  const std::vector<LowBatteryWarning> warnings = {{"Pad {level}", 7}, {"{name}", 9}};
  EXPECT_EQ(low_battery_balloon_text(warnings, messages_for(Language::En)),
            "Pad {level} is at 7%\n{name} is at 9%");
  EXPECT_EQ(low_battery_balloon_text(warnings, messages_for(Language::Tr)),
            "Pad {level} pili %7\n{name} pili %9");
}

}  // namespace
}  // namespace quorrel
