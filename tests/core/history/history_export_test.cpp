// The level log as the CSV a user opens in a spreadsheet.
#include "core/history/history_export.h"

#include <gtest/gtest.h>

#include "core/base/system.h"
#include "core/history/level_csv.h"
#include "core/settings/paths.h"
#include "support/scratch.h"

namespace quorrel {
namespace {

// Starts with the UTF-8 byte order mark and ends in CR LF, as the rows do. The t of time is no hex
// digit, so it ends the \xBF escape.
constexpr std::string_view kHeader = "\xEF\xBB\xBFtime,device_id,name,battery,level\r\n";

Device named(std::string id, std::string name) {
  Device device;
  device.id = std::move(id);
  device.name = std::move(name);
  return device;
}

// A logged id is a device id, optionally followed by a slash and a battery key. The split depends
// on the known devices: fake-a/b is a whole id because a device has it, and fake-a/b/left gives
// the battery left. With no device to match, gone/left stays whole and the name is empty.
TEST(HistoryCsv, EachLoggedLineBecomesARow) {
  const std::vector<Device> devices = {named("001a7dda7113", "Buds"), named("fake-a/b", "Slash"),
                                       named("m,\"1\"", "Mouse, \"the\" one")};
  struct Case {
    std::string what;
    std::string log;
    std::string rows;
  };
  const std::vector<Case> cases = {
      {"empty log", "", ""},
      {"headline level", "1799000000,001a7dda7113,80\n",
       "2027-01-03T18:13:20Z,001a7dda7113,Buds,,80\r\n"},
      {"several batteries",
       "1799000000,001a7dda7113,80\n1799000000,001a7dda7113/right,75\n"
       "1799000000,001a7dda7113/case,40\n1799000000,001a7dda7113/3,9\n",
       "2027-01-03T18:13:20Z,001a7dda7113,Buds,,80\r\n"
       "2027-01-03T18:13:20Z,001a7dda7113,Buds,right,75\r\n"
       "2027-01-03T18:13:20Z,001a7dda7113,Buds,case,40\r\n"
       "2027-01-03T18:13:20Z,001a7dda7113,Buds,3,9\r\n"},
      {"an id that holds a slash itself", "5,fake-a/b,1\n5,fake-a/b/left,2\n",
       "1970-01-01T00:00:05Z,fake-a/b,Slash,,1\r\n1970-01-01T00:00:05Z,fake-a/b,Slash,left,2\r\n"},
      {"quoted id and name", "5,\"m,\"\"1\"\"\",7\n",
       "1970-01-01T00:00:05Z,\"m,\"\"1\"\"\",\"Mouse, \"\"the\"\" one\",,7\r\n"},
      {"a torn last line is left out", "5,001a7dda7113,80\n6,001a7dda7113,7",
       "1970-01-01T00:00:05Z,001a7dda7113,Buds,,80\r\n"},
      {"malformed lines are left out", "x,001a7dda7113,80\n5,001a7dda7113,\n6,001a7dda7113,79\n",
       "1970-01-01T00:00:06Z,001a7dda7113,Buds,,79\r\n"},
      {"a device no longer known keeps its whole id", "5,gone/left,3\n",
       "1970-01-01T00:00:05Z,gone/left,,,3\r\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(history_csv(c.log, devices), std::string(kHeader) + c.rows) << c.what;
  }
}

// A name a nearby device chose must not run as a formula in the user's spreadsheet.
TEST(HistoryCsv, NamesThatLookLikeFormulasOrAreNotUtf8AreDefused) {
  // The apostrophe goes in front before the field is quoted, so it ends up inside the quotation
  // marks. Only the first character counts: Plain-name keeps its hyphen and gets no apostrophe. An
  // invalid byte becomes U+FFFD, and a line feed is kept but forces quoting.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\""},
      {"+1", "'+1"},
      {"-1", "'-1"},
      {"@SUM(A1)", "'@SUM(A1)"},
      {"\tTab", "'\tTab"},
      {"Plain-name", "Plain-name"},
      {"Bad \xff", "Bad \xEF\xBF\xBD"},
      {"Line\nbreak", "\"Line\nbreak\""},
  };
  for (const auto& [name, field] : cases) {
    // The log line comes from the same writer the log uses, so only the name differs between
    // cases.
    std::string log;
    append_level_line(log, 5, "d", 50);
    EXPECT_EQ(history_csv(log, {named("d", name)}),
              std::string(kHeader) + "1970-01-01T00:00:05Z,d," + field + ",,50\r\n")
        << name;
  }
}

class HistoryExportOnDisk : public ::testing::Test {
 protected:
  testing::ScratchDir scratch;
  // Needs the scratch folder's path, so it must stay declared below scratch.
  testing::EnvOverride local{"LOCALAPPDATA", scratch.str()};
};

TEST_F(HistoryExportOnDisk, WritesTheLogWithTheRememberedNames) {
  scratch.write("Quorrel/levels.csv", "5,fake-a,50\n");
  scratch.write("Quorrel/devices.json",
                R"([{"id":"fake-a","name":"A","kind":"mouse","le":false,"last_level":50,)"
                R"("last_seen":5,"armed":true}])");
  ASSERT_TRUE(export_history(scratch.file("out.csv")));
  EXPECT_EQ(scratch.read("out.csv"),
            std::string(kHeader) + "1970-01-01T00:00:05Z,fake-a,A,,50\r\n");
  // The target's folder does not exist, and the export reports this by returning false.
  EXPECT_FALSE(export_history(scratch.file("missing/folder/out.csv")));
}

// Neither the log nor the device file exists here, and the export still succeeds.
TEST_F(HistoryExportOnDisk, NoLogGivesTheHeaderAlone) {
  ASSERT_TRUE(export_history(scratch.file("out.csv")));
  EXPECT_EQ(scratch.read("out.csv"), std::string(kHeader));
}

}  // namespace
}  // namespace quorrel
