// The update manager on its own: when it can be made at all, and what it asks the feed.
#include "win/update/update.h"
#include "win/update/update_manager.h"

#include "update/installation_fixture.h"

namespace quorrel::update_test {
namespace {

using win::UpdateConfig;
using win::UpdateManager;

using Manager = Installed;

// Each refused case spoils one input, the feed, the key or the executable's folder, and keeps the
// other two good, so a failure points at the check that let it through. Without a built-in key no
// case could succeed, hence the ASSERT.
TEST_F(Manager, OnlyForAnInstallationWithAKeyAndAFeedItMayFetch) {
  const UpdateConfig built_in = win::built_in_update_config();
  ASSERT_TRUE(built_in.release_key);
  // The last colon is the one before the port, and it is kept: an address ending in ":8080" gives
  // ":8080", ready to follow another host name.
  const std::string port = served_url("").substr(served_url("").rfind(':'));
  const auto made = [&](const std::string& feed, bool keyed, const std::wstring& executable) {
    UpdateConfig config{feed, keyed ? built_in.release_key : std::nullopt};
    return UpdateManager::create(config, executable).has_value();
  };

  EXPECT_TRUE(made(built_in.feed_url, true, exe()));
  EXPECT_TRUE(made("https://api.github.com/repos/quorrel/quorrel/releases", true, exe()));
  EXPECT_FALSE(made(built_in.feed_url, false, exe()));
  testing::ScratchDir elsewhere;
  EXPECT_FALSE(made(built_in.feed_url, true, (elsewhere.path() / "quorrel.exe").wstring()));
  // The first two keep the served port and the feed's path and change the host alone.
  const std::string refused[] = {
      "http://localhost" + port + kFeedPath, "http://127.0.0.2" + port + kFeedPath,
      "http://api.github.com/repos/quorrel/quorrel/releases", "ftp://127.0.0.1/feed", ""};
  for (const std::string& feed : refused) {
    EXPECT_FALSE(made(feed, true, exe())) << feed;
  }
  // Making a manager must not contact the feed, whether it succeeds or is refused.
  EXPECT_TRUE(Feed::requests().empty());
}

TEST_F(Manager, ReportsTheInstalledVersionAndFindsTheNewerRelease) {
  const auto manager = UpdateManager::create(win::built_in_update_config(), exe());
  ASSERT_TRUE(manager);
  EXPECT_EQ(manager->current_version(), test_version("base"));
  // The older release is listed as well, so the manager has to choose between two and not just
  // take what is there.
  Feed::publish(feed_json(
      {{.version = test_version_text("newer")},
       {.version = test_version_text("older"), .setup = "base.exe", .signature = "older.sig"}}));
  const auto offer = manager->check_for_update();
  ASSERT_TRUE(offer);
  EXPECT_EQ(offer->version, test_version("newer"));
  EXPECT_EQ(offer->setup.url, served_url("/files/newer.exe"));
}

TEST_F(Manager, TheVersionShownIsTheManagersAndNoneWhereNoManagerCanBeMade) {
  const UpdateConfig built_in = win::built_in_update_config();
  EXPECT_EQ(win::installed_version(built_in, exe()), test_version_text("base"));
  // Installed, but by a build that accepts no update: the development version is shown.
  EXPECT_EQ(win::installed_version(UpdateConfig{built_in.feed_url, std::nullopt}, exe()),
            std::nullopt);
  // A scratch folder with no installation in it: feed and key are good, so the missing
  // installation alone takes the version away.
  testing::ScratchDir elsewhere;
  EXPECT_EQ(win::installed_version(built_in, (elsewhere.path() / "quorrel.exe").wstring()),
            std::nullopt);
}

}  // namespace
}  // namespace quorrel::update_test
