/*
 * Pins down the JSON form of the alert choices, as text and on disk. The text tests compare whole
 * strings, so a change in indentation or member order fails them, and they read the written text
 * back to see that nothing is lost. The disk tests go through save_settings and load_settings with
 * LOCALAPPDATA pointed at a scratch folder. Both groups share chosen() as their non-default value.
 */
#include "core/alerts/alert_settings.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/settings/paths.h"
#include "core/settings/settings.h"
#include "support/scratch.h"

namespace quorrel {
namespace {

using testing::EnvOverride;
using testing::ScratchDir;

// Used in both directions: it must be written exactly like this, with no newline after the closing
// brace, and must read back as a default AlertSettings.
constexpr char kDefaultsFile[] =
    "{\n"
    "  \"critical\": 10,\n"
    "  \"notify_charged\": false,\n"
    "  \"charged_at\": null,\n"
    "  \"devices\": {}\n"
    "}";

AlertSettings chosen() {
  AlertSettings s;
  s.critical = 15;
  s.notify_charged = true;
  s.charged_at = 80;
  // The id holds a backslash and quotes so that the key needs escaping: BTHENUM\"headset" is
  // written as BTHENUM\\\"headset\".
  s.devices["BTHENUM\\\"headset\""] = {.threshold = 40, .critical = std::nullopt, .warn = true};
  s.devices["mouse"] = {.warn = false};
  return s;
}

TEST(AlertSettingsFile, DefaultsAndChoicesRoundTrip) {
  EXPECT_EQ(serialize_alert_settings({}), kDefaultsFile);
  EXPECT_EQ(parse_alert_settings(kDefaultsFile), AlertSettings{});
  EXPECT_EQ(serialize_alert_settings(chosen()),
            "{\n"
            "  \"critical\": 15,\n"
            "  \"notify_charged\": true,\n"
            "  \"charged_at\": 80,\n"
            "  \"devices\": {\n"
            "    \"BTHENUM\\\\\\\"headset\\\"\": {\n"
            "      \"threshold\": 40,\n"
            "      \"critical\": null,\n"
            "      \"warn\": true\n"
            "    },\n"
            "    \"mouse\": {\n"
            "      \"threshold\": null,\n"
            "      \"critical\": null,\n"
            "      \"warn\": false\n"
            "    }\n"
            "  }\n"
            "}");
  EXPECT_EQ(parse_alert_settings(serialize_alert_settings(chosen())), chosen());
  // A device put back to the general levels leaves the file.
  AlertSettings back = chosen();
  // The key is still in the map here. An entry equal to the default is left out when the text is
  // written.
  back.devices["mouse"] = {};
  EXPECT_EQ(serialize_alert_settings(back).find("mouse"), std::string::npos);
}

TEST(AlertSettingsFile, UnknownMembersSurviveASave) {
  const auto parsed = parse_alert_settings(
      R"({"later":[1,{"x":"é"}],"critical":12,"devices":{"a":{"warn":false,"sound":"soft"}}})");
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->critical, 12);
  EXPECT_FALSE(parsed->devices.at("a").warn);
  const std::string saved = serialize_alert_settings(*parsed);
  // An unknown value goes back as it was read, without new indentation, after the known members;
  // the closing brace in the searched text proves that it comes last.
  EXPECT_NE(saved.find("  \"later\": [1,{\"x\":\"é\"}]\n}"), std::string::npos) << saved;
  EXPECT_NE(saved.find("      \"sound\": \"soft\"\n    }"), std::string::npos) << saved;
  EXPECT_EQ(parse_alert_settings(saved), parsed);
}

TEST(AlertSettingsFile, ReadsStrictly) {
  // One bad member refuses the whole text, not just that member. A null critical is refused here
  // at the top level, though a device may have one.
  const char* const bad[] = {
      "",
      "[]",
      R"({"critical":-1})",
      R"({"critical":256})",
      R"({"critical":10.5})",
      R"({"critical":"10"})",
      R"({"critical":null})",
      R"({"critical":10,"critical":11})",
      R"({"notify_charged":1})",
      R"({"charged_at":85})",
      R"({"charged_at":100})",
      R"({"devices":[]})",
      R"({"devices":{"a":5}})",
      R"({"devices":{"a":{"threshold":300}}})",
      R"({"devices":{"a":{"warn":null}}})",
      R"({"devices":{"a":{"warn":true,"warn":false}}})",
      R"({"devices":{"a":{},"a":{}}})",
      R"({"critical":10} x)",
  };
  for (const char* text : bad) EXPECT_EQ(parse_alert_settings(text), std::nullopt) << text;
  const auto blank_around = parse_alert_settings(" \n{\"charged_at\":90,\"devices\":{\"a\":{}}}\n\n");
  ASSERT_TRUE(blank_around);
  EXPECT_EQ(blank_around->charged_at, 90);
  EXPECT_TRUE(blank_around->devices.at("a").warn);
}

class AlertsOnDisk : public ::testing::Test {
 protected:
  // Must stay declared before the override, whose initializer calls dir.str(); members are built
  // in this order and destroyed in reverse.
  ScratchDir dir;
  EnvOverride local_app_data{"LOCALAPPDATA", dir.str()};
};

TEST_F(AlertsOnDisk, LiveBesideTheSevenLinesAndAreWrittenOnlyOnceChosen) {
  Settings settings;
  save_settings(settings);
  EXPECT_FALSE(std::filesystem::exists(dir.file("Quorrel/alerts.json")));
  settings.alerts = chosen();
  save_settings(settings);
  // The alert choices must not leak into settings.json, which still equals the text for defaults.
  EXPECT_EQ(dir.read("Quorrel/settings.json"), serialize_settings(Settings{}));
  EXPECT_EQ(dir.read("Quorrel/alerts.json"), serialize_alert_settings(chosen()));
  EXPECT_EQ(load_settings(), settings);
  // A bad alerts file gives the general defaults and leaves settings.json's choices alone.
  dir.write("Quorrel/settings.json", "{\"threshold\":35}");
  dir.write("Quorrel/alerts.json", "{\"critical\":\"\xFF\"}");
  const Settings loaded = load_settings();
  EXPECT_EQ(loaded.threshold, 35);
  EXPECT_EQ(loaded.alerts, AlertSettings{});
  // Loading must not repair or replace a file it could not read.
  EXPECT_EQ(dir.read("Quorrel/alerts.json"), "{\"critical\":\"\xFF\"}");
}

}  // namespace
}  // namespace quorrel
