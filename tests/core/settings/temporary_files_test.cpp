/*
 * Checks how half-written files are named, recognised and cleared away. The first test works on
 * names alone; the others point LOCALAPPDATA at a scratch folder, put files there or save
 * settings, and compare the folder's listing with what should remain. The override has to be in
 * place before data_dir is used.
 */
#include "core/settings/temporary_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "core/base/system.h"
#include "core/settings/paths.h"
#include "core/settings/settings.h"
#include "support/scratch.h"

namespace quorrel {
namespace {

using testing::EnvOverride;
using testing::ScratchDir;

// The number is padded to sixteen lower-case hex digits: 0xABCDEF has six, so ten zeros go in
// front.
TEST(TemporaryFiles, NamesAreTheTargetWithSixteenHexDigits) {
  EXPECT_EQ(temporary_path_for("a/devices.json", 0xABCDEF), "a/devices.json.0000000000abcdef.tmp");
  EXPECT_TRUE(is_leftover_temporary("devices.json.0123456789abcdef.tmp"));
  EXPECT_TRUE(is_leftover_temporary("settings.json.ffffffffffffffff.tmp"));
  EXPECT_TRUE(is_leftover_temporary("levels.csv.0000000000000001.tmp"));
  EXPECT_TRUE(is_leftover_temporary("tray_icons.json.0000000000000001.tmp"));
  EXPECT_TRUE(is_leftover_temporary("alerts.json.0000000000000001.tmp"));
  // Near misses, mostly one step away from a valid name. A looser match would let the clean-up
  // delete a file that belongs to someone else.
  for (const char* other : {
           "devices.json",
           "devices.json.tmp",
           "devices.json.0123456789abcde.tmp",    // fifteen digits
           "devices.json.0123456789abcdef0.tmp",  // seventeen
           "devices.json.0123456789ABCDEF.tmp",   // not the case we write
           "devices.json.0123456789abcdeg.tmp",
           "devices.json.0123456789abcdef.tmp.bak",
           "devices.json.0123456789abcdef.TMP",
           "xdevices.json.0123456789abcdef.tmp",
           "notes.txt.0123456789abcdef.tmp",
           ".0123456789abcdef.tmp",
       }) {
    EXPECT_FALSE(is_leftover_temporary(other)) << other;
  }
}

TEST(TemporaryFiles, StartUpRemovesOnlyOurLeftovers) {
  ScratchDir dir;
  const EnvOverride local_app_data("LOCALAPPDATA", dir.str());
  const std::vector<std::string> kept = {"devices.json", "settings.json", "notes.txt",
                                         "notes.txt.0123456789abcdef.tmp",
                                         "devices.json.tmp",
                                         "devices.json_0123456789abcdef.tmp",
                                         "devices.json.bak.0123456789abcdef.tmp"};
  for (const std::string& name : kept) dir.write("Quorrel/" + name, "keep");
  // One leftover holds a broken start of JSON and the other is empty; both must go, as the name
  // decides.
  dir.write("Quorrel/devices.json.0123456789abcdef.tmp", "[");
  dir.write("Quorrel/settings.json.00000000000000ff.tmp", "");

  remove_leftover_temporary_files();

  // The files written above guarantee that the folder exists, so the list can be dereferenced.
  // Both sides are sorted because the order of a listing is not part of the check.
  std::vector<std::string> left = *list_folder(data_dir());
  std::sort(left.begin(), left.end());
  std::vector<std::string> expected = kept;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(left, expected);
}

TEST(TemporaryFiles, WritesLeaveNoneBehindAndAMissingFolderIsNoError) {
  ScratchDir dir;
  const EnvOverride local_app_data("LOCALAPPDATA", dir.str());
  remove_leftover_temporary_files();  // no data folder yet
  save_settings(Settings{});
  // The first save creates settings.json and the second replaces it, so both ways of writing are
  // covered.
  save_settings(Settings{});
  EXPECT_EQ(list_folder(data_dir()), std::vector<std::string>{"settings.json"});
  // A missing folder gives no list at all, which a caller can tell from an empty folder.
  EXPECT_EQ(list_folder(dir.file("missing")), std::nullopt);
}

}  // namespace
}  // namespace quorrel
