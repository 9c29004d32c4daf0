/*
 * Checks how a list of alerts becomes one balloon: a title picked by the gravest kind present, and
 * a body with one line per alert in list order. The words come from the message tables of the
 * chosen language. A list that leaves nothing to tell gives no balloon, which is why the result is
 * optional.
 */
#include "core/views/balloon_text.h"

#include <gtest/gtest.h>

namespace quorrel {
namespace {

using enum AlertKind;

std::optional<AlertText> balloon(const std::vector<Alert>& alerts, Language language) {
  return alert_balloon(alerts, messages_for(language), alert_messages_for(language));
}

TEST(BalloonText, OneLinePerAlertUnderTheGravestTitle) {
  const std::vector<Alert> lows = {{"m", "Travel Mouse", 20, low}, {"p", "Pad & Stick", 5, low}};
  EXPECT_EQ(balloon(lows, Language::En),
            (AlertText{"Low battery", "Travel Mouse is at 20%\nPad & Stick is at 5%"}));
  EXPECT_EQ(balloon(lows, Language::Tr),
            (AlertText{"Pil düşük", "Travel Mouse pili %20\nPad & Stick pili %5"}));
  // Five alerts give four lines, as the withdrawn one is left out, and the critical one sets the
  // title although it comes fourth.
  const std::vector<Alert> mixed = {{"h", "Headset", 100, charged},
                                    {"m", "Mouse", 40, withdrawn},
                                    {"k", "Keys", 15, low},
                                    {"p", "Pad", 4, critical},
                                    {"x", "Other", 12, low}};
  EXPECT_EQ(balloon(mixed, Language::En),
            (AlertText{"Critical battery",
                       "Headset is charged to 100%\nKeys is at 15%\nPad is at 4%. Charge it "
                       "now.\nOther is at 12%"}));
  EXPECT_EQ(balloon({mixed[0], mixed[2]}, Language::En)->title, "Low battery");
  EXPECT_EQ(balloon({mixed[0]}, Language::De)->title, "Vollständig geladen");
  EXPECT_EQ(balloon({}, Language::En), std::nullopt);
  EXPECT_EQ(balloon({mixed[1]}, Language::En), std::nullopt);
}

TEST(BalloonText, APlaceholderInADeviceNameStaysAsWritten) {
  // An inserted name must not be searched for placeholders again, or the first line would read
  // "Pad 7 is at 7%".
  const std::vector<Alert> alerts = {{"a", "Pad {level}", 7, low}, {"b", "{name}", 9, critical}};
  EXPECT_EQ(balloon(alerts, Language::En)->body, "Pad {level} is at 7%\n{name} is at 9%. Charge it now.");
  EXPECT_EQ(balloon(alerts, Language::Tr)->body, "Pad {level} pili %7\n{name} pili %9. Hemen şarj edin.");
}

}  // namespace
}  // namespace quorrel
