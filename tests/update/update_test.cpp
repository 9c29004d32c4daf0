// The update process against the tests' feed: a newer signed release is downloaded, verified
// and applied after the process has ended; everything else is refused without a trace.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>

#include "core/base/system.h"
#include "core/settings/settings.h"
#include "core/update/release_feed.h"
#include "update/installation_fixture.h"
#include "win/update/installation.h"

namespace quorrel::update_test {
namespace {

using Update = Installed;

// Runs the update process twice over one installation: first from the base version while an
// instance is running, then again from the version that first run installed.
TEST_F(Update, NewerSignedReleaseIsAppliedOnceTheUpdateProcessHasEnded) {
  // A running instance of the installed program, which the update must leave alone.
  data.write("Quorrel/settings.json", serialize_settings([] {
               Settings s;
               s.last_update_check = unix_now();  // no daily check of its own
               return s;
             }()));
  // The Run entry is written before the start, so there is a value whose bytes can be compared
  // after the update.
  testing::write_run_text(L"\"" + exe() + L"\" --tray");
  Program running(exe(), {L"--tray"}, data.str(), env());
  ASSERT_TRUE(wait_until([&] { return running.tray_window() != nullptr; }));
  // Nothing in the test writes devices.json, so its appearance shows that the instance has got as
  // far as storing its own data. Only then are the settings and the Run value captured for
  // comparison.
  ASSERT_TRUE(wait_until([&] { return data.read("Quorrel/devices.json").has_value(); }));
  const auto settings = data.read("Quorrel/settings.json");
  const auto run_entry = testing::read_run_value();

  Feed::publish(feed_json({{.version = test_version_text("newer")}}));
  EXPECT_EQ(run_update_process({running.pid()}), 0u);
  // The vectors are compared whole, so the order counts as well: feed, then signature, then setup.
  // A repeated or extra request fails too.
  EXPECT_EQ(Feed::requests(),
            (std::vector<std::string>{kFeedPath, "/files/newer.sig", "/files/newer.exe"}));

  // The updater has run the setup and cleared the package.
  EXPECT_EQ(record(), (InstallationRecord{test_version("newer"), "Quorrel.Quorrel"}));
  EXPECT_EQ(files_in(folder() / "packages"), std::vector<std::filesystem::path>{});
  // The setup moved the running executable aside instead of overwriting it.
  const auto names = files_in(folder());
  // Only the extension is checked, which leaves the name of the moved file open.
  EXPECT_TRUE(std::any_of(names.begin(), names.end(),
                          [](const auto& name) { return name.extension() == ".old"; }));
  // The running instance keeps its old code and its window; data and Run value are untouched.
  EXPECT_TRUE(running.running());
  EXPECT_NE(running.tray_window(), nullptr);
  EXPECT_EQ(data.read("Quorrel/settings.json"), settings);
  EXPECT_EQ(testing::read_run_value()->bytes, run_entry->bytes);

  // The next start is the new version: it finds its own release and downloads nothing.
  Feed::reset();
  // The reset also emptied the list of requests. Without it the comparison below would still see
  // the three requests of the first run.
  Feed::publish(feed_json({{.version = test_version_text("newer")}}));
  EXPECT_EQ(run_update_process({running.pid()}), 0u);
  EXPECT_EQ(Feed::requests(), std::vector<std::string>{kFeedPath});
  // The user agent carries the version of the program that asks, so this proves that the newer
  // executable made the request, not merely that the record was changed.
  EXPECT_EQ(Feed::user_agents(), std::vector<std::string>{"Quorrel/" + test_version_text("newer")});
}

// One row of the table below: how to prepare the server, and the exact requests that may follow.
// The list shows at which stage the release was turned down.
struct Refusal {
  const char* name;
  std::function<void()> publish;
  std::vector<std::string> requests;  // what the update process may fetch
};

// All rows run against the same installation, which is not set up again in between. This works
// only because a refusal leaves it as it was; a row that changed something would make the
// following rows fail too.
TEST_F(Update, RefusesEverythingElseAndChangesNothing) {
  const std::string newer = test_version_text("newer");
  // The tests' server under a name in place of its loopback address.
  const std::string localhost =
      "http://localhost:" + served_url("").substr(served_url("").rfind(':') + 1);
  // For a release that is turned down on the feed's word alone, before the signature or the setup
  // is requested.
  const std::vector<std::string> feed_only{kFeedPath};
  // For faults that show only once the setup itself is being received.
  const std::vector<std::string> whole{kFeedPath, "/files/newer.sig", "/files/newer.exe"};
  const Refusal refusals[] = {
      {"signature by another key",
       [&] { Feed::publish(feed_json({{.version = newer, .signature = "newer-other-key.sig"}})); },
       {kFeedPath, "/files/newer-other-key.sig", "/files/newer.exe"}},
      {"signature made for another version",
       [&] { Feed::publish(feed_json({{.version = newer, .signature = "newer-as-broken.sig"}})); },
       {kFeedPath, "/files/newer-as-broken.sig", "/files/newer.exe"}},
      {"a signed setup passed off under a newer tag",
       [&] {
         // Setup and signature belong together here; only the version announced in the feed
         // disagrees with them. Both files are fetched before the refusal.
         Feed::publish(
             feed_json({{.version = newer, .setup = "base.exe", .signature = "base.sig"}}));
       },
       {kFeedPath, "/files/base.sig", "/files/base.exe"}},
      {"truncated download",
       [&] {
         Feed::publish(feed_json({{.version = newer}}));
         Feed::mark("/files/newer.exe", "truncate");
       },
       whole},
      {"longer than announced",
       [&] {
         // Announcing one byte less than the file holds is the smallest excess: the server sends
         // exactly one byte more than the feed promised.
         Feed::publish(
             feed_json({{.version = newer,
                         .setup_size = std::filesystem::file_size(served_file("newer.exe")) - 1}}));
       },
       whole},
      {"announced above the size limit",
       [&] { Feed::publish(feed_json({{.version = newer, .setup_size = kMaxSetupBytes + 1}})); },
       feed_only},
      {"same version",
       [&] {
         Feed::publish(feed_json({{.version = test_version_text("base"),
                                   .setup = "base.exe",
                                   .signature = "base.sig"}}));
       },
       feed_only},
      {"older version",
       [&] {
         // Being older is enough for a refusal: the signature named here is never requested.
         Feed::publish(feed_json({{.version = test_version_text("older"),
                                   .setup = "base.exe",
                                   .signature = "older.sig"}}));
       },
       feed_only},
      {"only a pre-release",
       [&] { Feed::publish(feed_json({{.version = newer, .prerelease = true}})); }, feed_only},
      {"only a draft", [&] { Feed::publish(feed_json({{.version = newer, .draft = true}})); },
       feed_only},
      {"malformed feed", [&] { Feed::publish(feed_json({{.version = newer}}).substr(1)); },
       feed_only},
      {"feed missing", [&] { Feed::publish(std::nullopt); }, feed_only},
      {"feed unreachable", [&] { Feed::mark(kFeedPath, "drop"); }, feed_only},
      {"setup over plain HTTP to a name",
       [&] {
         // The signature still comes from its usual place and is fetched. The setup's address is
         // turned down before any request for it, so newer.exe is missing from the list.
         Feed::publish(
             feed_json({{.version = newer, .setup_url = localhost + "/files/newer.exe"}}));
       },
       {kFeedPath, "/files/newer.sig"}},
      {"feed redirected to plain HTTP on a name",
       [&] { Feed::mark(kFeedPath, "redirect", localhost + "/elsewhere"); },
       feed_only},
  };

  const std::string installed_exe = read_bytes(folder() / "quorrel.exe");
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.name);
    // Besides the requests, this clears the marks of the previous row. A "drop" left on the feed
    // would keep the next row from ever reaching its signature.
    Feed::reset();
    refusal.publish();
    // A refusal also ends with exit code 0, so the code alone says nothing about the outcome. The
    // checks that follow do.
    EXPECT_EQ(run_update_process(), 0u);
    EXPECT_EQ(Feed::requests(), refusal.requests);
    EXPECT_EQ(record(), (InstallationRecord{test_version("base"), "Quorrel.Quorrel"}));
    EXPECT_EQ(read_bytes(folder() / "quorrel.exe"), installed_exe);
    EXPECT_TRUE(files_in(folder() / "packages").empty());
  }
}

TEST_F(Update, GivesUpOnASlowServerSilentlyAndLeavesNothing) {
  const std::string newer = test_version_text("newer");
  // The test build allows 8 s for the feed and at least 1 KiB a second in every 4 seconds; a
  // wait for the server without a byte may last one window.
  struct Slow {
    const char* name;
    std::function<void()> publish;
    std::vector<std::string> requests;
    const char* limit;
  };
  const Slow cases[] = {
      {"feed sent a byte a second",
       [&] {
         Feed::publish(feed_json({{.version = newer}}));
         Feed::mark(kFeedPath, "drip", "1");
       },
       {kFeedPath}, "under 1 KiB/s in a 4 s window"},
      {"feed sent fast enough, but longer than its deadline",
       [&] {
         const std::string feed = feed_json({{.version = newer}});
         Feed::publish("[" + std::string(64 * 1024, ' ') + feed.substr(1));
         Feed::mark(kFeedPath, "drip", "0.5 1536");
       },
       {kFeedPath}, "deadline 8 s"},
      {"setup sent a byte a second",
       [&] {
         Feed::publish(feed_json({{.version = newer}}));
         Feed::mark("/files/newer.exe", "drip", "1");
       },
       {kFeedPath, "/files/newer.sig", "/files/newer.exe"}, "under 1 KiB/s in a 4 s window"},
      {"feed never answered",
       [&] {
         Feed::publish(feed_json({{.version = newer}}));
         Feed::mark(kFeedPath, "silent");
       },
       {kFeedPath}, "no byte in a 4 s window"},
      {"feed's headers sent a byte a second",
       [&] {
         Feed::publish(feed_json({{.version = newer}}));
         Feed::mark(kFeedPath, "headerdrip", "1");
       },
       {kFeedPath}, "no byte of the body in a 4 s window"},
      // The setup's own deadline is far longer (its size at 1 KiB/s): the window still holds.
      {"setup never answered",
       [&] {
         Feed::publish(feed_json({{.version = newer}}));
         Feed::mark("/files/newer.exe", "silent");
       },
       {kFeedPath, "/files/newer.sig", "/files/newer.exe"}, "no byte in a 4 s window"},
      {"setup's headers sent a byte a second",
       [&] {
         Feed::publish(feed_json({{.version = newer}}));
         Feed::mark("/files/newer.exe", "headerdrip", "1");
       },
       {kFeedPath, "/files/newer.sig", "/files/newer.exe"},
       "no byte of the body in a 4 s window"},
  };
  const std::string installed_exe = read_bytes(folder() / "quorrel.exe");
  for (const Slow& slow : cases) {
    SCOPED_TRACE(slow.name);
    Feed::reset();
    slow.publish();
    const ULONGLONG began = GetTickCount64();
    // Each of these would take many minutes to send in full, or never end.
    EXPECT_EQ(run_update_process(), 0u);
    const double seconds = static_cast<double>(GetTickCount64() - began) / 1000.0;
    std::printf("[ slow server ] %s: the update process ended after %.1f s (%s)\n", slow.name,
                seconds, slow.limit);
    // Its fetches' deadlines together (8 s for the feed, 8 s for the signature), and a few
    // seconds for a Wine process to start and end.
    EXPECT_LT(seconds, 20.0);
    EXPECT_EQ(Feed::requests(), slow.requests);
    EXPECT_EQ(record(), (InstallationRecord{test_version("base"), "Quorrel.Quorrel"}));
    EXPECT_EQ(read_bytes(folder() / "quorrel.exe"), installed_exe);
    EXPECT_TRUE(files_in(folder() / "packages").empty());
    EXPECT_TRUE(update_mutex_free(folder()));
  }
}

TEST_F(Update, AnotherInstallationsLockDoesNotHoldThisOneUp) {
  // Another installation's updater holds its lock, as through a long setup.
  const std::filesystem::path other = data.path() / "Other" / "Quorrel";
  std::filesystem::create_directories(other);
  const win::InstallationLock others_lock(other.wstring(), 0ms);
  ASSERT_TRUE(others_lock.held());

  Feed::publish(feed_json({{.version = test_version_text("newer")}}));
  EXPECT_EQ(run_update_process(), 0u);
  EXPECT_EQ(Feed::requests(),
            (std::vector<std::string>{kFeedPath, "/files/newer.sig", "/files/newer.exe"}));
  EXPECT_EQ(record(), (InstallationRecord{test_version("newer"), "Quorrel.Quorrel"}));
}

}  // namespace
}  // namespace quorrel::update_test
