// The setup and the uninstaller against the update framework of their folder: each waits for the
// folder's update mutex, and gives up with exit code 2 when it stays taken; the cancel event the
// uninstaller sets does not outlive it, so that a new installation's updates work.
#include <windows.h>

#include "update/installation_fixture.h"
#include "win/system/handle.h"
#include "win/update/object_names.h"

namespace quorrel::update_test {
namespace {

using Exclusion = Installed;

TEST_F(Exclusion, SetupAndUninstallerWaitForTheUpdateMutexAndANewSetupRevivesUpdates) {
  // A stuck updater of this installation: it holds the update mutex and keeps the cancel event
  // open, under the names the program makes.
  const auto names = win::installation_object_names(folder().wstring());
  ASSERT_TRUE(names);
  const win::UniqueHandle cancel(CreateEventW(nullptr, TRUE, FALSE, names->cancel_event.c_str()));
  const win::UniqueHandle mutex(CreateMutexW(nullptr, FALSE, names->update_mutex.c_str()));
  ASSERT_TRUE(cancel && mutex);
  ASSERT_EQ(WaitForSingleObject(mutex.get(), 0), WAIT_OBJECT_0);
  const FileTree installed = files_under(folder());

  // Run in place (_?=), the uninstaller's exit status is its own, not that of the copy it would
  // start of itself.
  const ULONGLONG began = GetTickCount64();
  Program uninstaller((folder() / "uninstall.exe").wstring(),
                      {L"/S", L"_?=" + folder().wstring()}, data.str(), env());
  Program setup(served_file("newer.exe").wstring(), {L"/S", L"/D=" + folder().wstring()},
                data.str(), env());
  EXPECT_EQ(uninstaller.wait_for_exit(120s), 2u);
  EXPECT_EQ(setup.wait_for_exit(120s), 2u);
  const double waited = static_cast<double>(GetTickCount64() - began) / 1000.0;
  std::printf("[ exclusion ] the setup and the uninstaller gave up after %.1f s\n", waited);
  EXPECT_GE(waited, 55.0);
  EXPECT_EQ(files_under(folder()), installed);
  EXPECT_EQ(record(), (InstallationRecord{test_version("base"), "Quorrel.Quorrel"}));
  // The uninstaller that gave up took its request to stop back.
  EXPECT_EQ(WaitForSingleObject(cancel.get(), 0), static_cast<DWORD>(WAIT_TIMEOUT));

  // The request left set by a stuck process is taken back by the next setup, once the mutex is
  // free: the new installation's update process reaches the feed instead of ending at once.
  ASSERT_TRUE(SetEvent(cancel.get()));
  ASSERT_TRUE(ReleaseMutex(mutex.get()));
  EXPECT_EQ(run_setup("newer.exe"), 0u);
  EXPECT_EQ(record(), (InstallationRecord{test_version("newer"), "Quorrel.Quorrel"}));
  EXPECT_EQ(WaitForSingleObject(cancel.get(), 0), static_cast<DWORD>(WAIT_TIMEOUT));
  EXPECT_TRUE(update_mutex_free(folder()));
  Feed::reset();
  EXPECT_EQ(run_update_process(), 0u);
  EXPECT_EQ(Feed::requests(), std::vector<std::string>{kFeedPath});
}

}  // namespace
}  // namespace quorrel::update_test
