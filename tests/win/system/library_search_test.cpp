// Once start-up has called search_system_folder_only, a library named without a path is no
// longer taken from the working folder, where it could have been planted.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>

#include "support/scratch.h"
#include "win/system/system_library.h"

namespace quorrel::win {
namespace {

TEST(LibrarySearch, AfterStartUpALibraryInTheWorkingFolderIsNotLoadedByName) {
  testing::ScratchDir folder;
  wchar_t system[MAX_PATH];
  ASSERT_NE(GetSystemDirectoryW(system, MAX_PATH), 0u);
  // Any library of the system under a name the system folder does not hold.
  std::filesystem::copy_file(std::filesystem::path(system) / "dwmapi.dll",
                             folder.path() / "quorrel-planted.dll");
  wchar_t previous[MAX_PATH];
  ASSERT_NE(GetCurrentDirectoryW(MAX_PATH, previous), 0u);
  ASSERT_TRUE(SetCurrentDirectoryW(folder.path().c_str()));

  // The default search still looks there: the planted copy would run.
  HMODULE planted = LoadLibraryW(L"quorrel-planted.dll");
  EXPECT_NE(planted, nullptr);
  if (planted != nullptr) FreeLibrary(planted);

  EXPECT_TRUE(search_system_folder_only());
  planted = LoadLibraryW(L"quorrel-planted.dll");
  EXPECT_EQ(planted, nullptr);
  if (planted != nullptr) FreeLibrary(planted);
  // What the system folder holds still loads by name.
  HMODULE real = LoadLibraryW(L"dwmapi.dll");
  EXPECT_NE(real, nullptr);
  if (real != nullptr) FreeLibrary(real);

  SetCurrentDirectoryW(previous);
}

}  // namespace
}  // namespace quorrel::win
