/*
 * Checks how an alert becomes a Windows toast: the exact XML, the tag and group that identify it,
 * and the launch arguments that lead back to the device. The toast helper supplies the language
 * texts and calls toast_for, and its results are compared with toast_tag and toast_group called
 * directly, so the separate functions must agree with the finished toast.
 */
#include "core/views/toast_content.h"

#include <gtest/gtest.h>

#include <set>

namespace quorrel {
namespace {

using enum AlertKind;

std::optional<ToastContent> toast(const Alert& alert, bool urgent = true,
                                  Language language = Language::En) {
  // The messages and the alert messages are looked up for the same language, so a toast never
  // mixes two.
  return toast_for(alert, messages_for(language), alert_messages_for(language), urgent);
}

TEST(ToastContent, EachKindShowsTheBalloonsTitleAndLine) {
  struct Case {
    Alert alert;
    bool urgent_scenario;
    std::string xml;
  };
  // The two kinds of escaping differ. In the launch attribute the id is percent-encoded, so "&"
  // becomes %26 and no XML entity is needed, while the visible text uses entities such as &amp;.
  const Case cases[] = {
      {{"mouse", "Travel Mouse", 20, low}, true,
       "<toast launch=\"device=mouse\"><visual><binding template=\"ToastGeneric\"><text>Low "
       "battery</text><text>Travel Mouse is at 20%</text></binding></visual></toast>"},
      {{"pad", "Pad", 4, critical}, true,
       "<toast launch=\"device=pad\" scenario=\"urgent\"><visual><binding "
       "template=\"ToastGeneric\"><text>Critical battery</text><text>Pad is at 4%. Charge it "
       "now.</text></binding></visual></toast>"},
      // Where the system has no urgent scenario the critical toast is an ordinary one.
      {{"pad", "Pad", 4, critical}, false,
       "<toast launch=\"device=pad\"><visual><binding template=\"ToastGeneric\"><text>Critical "
       "battery</text><text>Pad is at 4%. Charge it now.</text></binding></visual></toast>"},
      {{"buds", "Buds", 100, charged, true, BatteryRole::left}, true,
       "<toast launch=\"device=buds\"><visual><binding template=\"ToastGeneric\"><text>Fully "
       "charged</text><text>Buds (Left) is charged to 100%</text></binding></visual></toast>"},
      // The name and the id are the user's and the device's: escaped, never markup.
      {{"00:1A & <x>", "Pad <\"Pro\"> & 'Co'", 15, low}, false,
       "<toast launch=\"device=00%3A1A%20%26%20%3Cx%3E\"><visual><binding "
       "template=\"ToastGeneric\"><text>Low battery</text><text>Pad &lt;&quot;Pro&quot;&gt; "
       "&amp; &apos;Co&apos; is at 15%</text></binding></visual></toast>"},
  };
  for (const Case& c : cases) {
    const auto content = toast(c.alert, c.urgent_scenario);
    // Stops the test on an empty result, because the lines below dereference it.
    ASSERT_TRUE(content) << c.xml;
    EXPECT_EQ(content->xml, c.xml);
    EXPECT_EQ(content->tag, toast_tag(c.alert.device_id, c.alert.battery_key));
    EXPECT_EQ(content->group, toast_group(c.alert.device_id));
  }
  // A withdrawn alert has nothing to show, so there is no toast at all rather than an empty one.
  EXPECT_EQ(toast({"pad", "Pad", 30, withdrawn}), std::nullopt);
  EXPECT_NE(toast({"pad", "Pad", 4, critical}, true, Language::Ja)->xml.find("<text>" + std::string(
                alert_messages_for(Language::Ja).critical_battery) + "</text>"),
            std::string::npos);
}

TEST(ToastContent, TagsTellBatteriesApartAndGroupsDevices) {
  // A later alert of a battery replaces its toast: the same tag and group, run after run.
  EXPECT_EQ(toast_tag("buds", "right"), toast_tag("buds", "right"));
  // Neither kind nor level enters the tag, so "charged" takes the place of an earlier "low".
  EXPECT_EQ(toast({"buds", "Buds", 20, low})->tag, toast({"buds", "Buds", 100, charged})->tag);
  // Joined without a separator, "buds" + "right", "budsr" + "ight" and "bud" + "sright" are the
  // same text, as are "buds" + "" and "" + "buds". The tag has to keep the border between device
  // and battery.
  const std::pair<std::string, std::string> batteries[] = {
      {"buds", ""}, {"buds", "right"}, {"buds", "case"}, {"budsr", "ight"}, {"bud", "sright"},
      {"mouse", ""}, {"", "buds"}};
  std::set<std::string> tags;
  for (const auto& [device, battery] : batteries) {
    const std::string tag = toast_tag(device, battery);
    EXPECT_EQ(tag.size(), 16u) << device << "/" << battery;
    EXPECT_EQ(tag.find_first_not_of("0123456789abcdef"), std::string::npos) << tag;
    tags.insert(tag);
  }
  // The set drops duplicates, so a single collision among the seven pairs would leave six.
  EXPECT_EQ(tags.size(), std::size(batteries));
  // The group ignores the battery: an alert for the key "case" lands in the group of the device
  // alone.
  EXPECT_EQ(toast_group("buds"), toast({"buds", "Buds", 5, critical, true, BatteryRole::case_, 0,
                                        "case"})->group);
  EXPECT_NE(toast_group("buds"), toast_group("mouse"));
  EXPECT_EQ(toast_group("buds").size(), 16u);
}

TEST(ToastContent, LaunchArgumentsNameTheDeviceBack) {
  // Ids with a backslash, "&", "#" or letters outside ASCII must survive encoding and decoding
  // unchanged.
  for (const std::string id : {"001a7dda7113", "fake-ergo", "BTHLE\\Dev_aa:bb#1&2", "ünï ☃"}) {
    EXPECT_EQ(device_of_launch_arguments(toast_launch_arguments(id)), id) << id;
  }
  // Malformed input gives no id, never a partial one: a missing or different key, an empty id, a
  // cut or non-hexadecimal escape, and a raw space, which the encoder writes as %20.
  for (const std::string_view bad :
       {"", "device=", "device", "other=pad", "device=a%2", "device=a%zz", "device=a b",
        "device=%"}) {
    EXPECT_EQ(device_of_launch_arguments(bad), std::nullopt) << bad;
  }
}

}  // namespace
}  // namespace quorrel
