// The access list of the folder the setup installs into: whoever may write there can plant a
// library beside quorrel.exe, so only the user, the system and administrators may. Under Wine
// every program runs as the one Unix user and Wine checks no file's access list when a file is
// opened: these tests read the lists the setup wrote, they cannot show another user refused.
#include <windows.h>

#include <aclapi.h>
#include <sddl.h>

#include <memory>
#include <set>

#include "update/installation_fixture.h"

namespace quorrel::update_test {
namespace {

std::wstring sid_text(PSID sid) {
  wchar_t* text = nullptr;
  if (!ConvertSidToStringSidW(sid, &text)) return L"?";
  std::wstring result(text);
  LocalFree(text);
  return result;
}

std::wstring user_sid() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return L"";
  alignas(TOKEN_USER) unsigned char buffer[256];
  DWORD size = 0;
  std::wstring sid;
  if (GetTokenInformation(token, TokenUser, buffer, sizeof buffer, &size)) {
    sid = sid_text(reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid);
  }
  CloseHandle(token);
  return sid;
}

struct Entry {
  BYTE type;
  BYTE flags;
  ACCESS_MASK mask;
  std::wstring sid;
  auto operator<=>(const Entry&) const = default;
};

struct AccessList {
  bool protected_from_parent = false;
  std::set<Entry> entries;
};

std::optional<AccessList> access_list(const std::filesystem::path& path) {
  PACL dacl = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                            nullptr, &dacl, nullptr, &descriptor) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  const std::unique_ptr<void, decltype(&LocalFree)> owned(descriptor, &LocalFree);
  AccessList list;
  SECURITY_DESCRIPTOR_CONTROL control = 0;
  DWORD revision = 0;
  if (!GetSecurityDescriptorControl(descriptor, &control, &revision) || dacl == nullptr) {
    return std::nullopt;
  }
  list.protected_from_parent = (control & SE_DACL_PROTECTED) != 0;
  for (DWORD i = 0; i < dacl->AceCount; ++i) {
    void* ace = nullptr;
    if (!GetAce(dacl, i, &ace)) return std::nullopt;
    const auto* header = static_cast<ACE_HEADER*>(ace);
    const auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(ace);
    list.entries.insert({header->AceType, header->AceFlags, allowed->Mask,
                         sid_text(const_cast<DWORD*>(&allowed->SidStart))});
  }
  return list;
}

// Full control for the user, the system and administrators, passed on to all inside; no one else.
std::set<Entry> own_folder_entries(BYTE extra_flags = 0) {
  const BYTE flags = OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE | extra_flags;
  return {{ACCESS_ALLOWED_ACE_TYPE, flags, FILE_ALL_ACCESS, L"S-1-5-18"},
          {ACCESS_ALLOWED_ACE_TYPE, flags, FILE_ALL_ACCESS, L"S-1-5-32-544"},
          {ACCESS_ALLOWED_ACE_TYPE, flags, FILE_ALL_ACCESS, user_sid()}};
}

// Gives everyone full control of the folder, as a folder on a second disk often has.
bool open_to_everyone(const std::filesystem::path& folder) {
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(
          L"D:P(A;OICI;FA;;;WD)", SDDL_REVISION_1, &descriptor, nullptr)) {
    return false;
  }
  BOOL present = FALSE;
  BOOL defaulted = FALSE;
  PACL dacl = nullptr;
  const bool ok =
      GetSecurityDescriptorDacl(descriptor, &present, &dacl, &defaulted) &&
      SetNamedSecurityInfoW(const_cast<wchar_t*>(folder.c_str()), SE_FILE_OBJECT,
                            DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                            nullptr, nullptr, dacl, nullptr) == ERROR_SUCCESS;
  LocalFree(descriptor);
  return ok;
}

using FolderAccess = Installed;

TEST_F(FolderAccess, ACreatedInstallationFolderIsWritableByTheUserSystemAndAdministratorsOnly) {
  ASSERT_FALSE(user_sid().empty());
  const auto folder_list = access_list(folder());
  ASSERT_TRUE(folder_list.has_value());
  EXPECT_TRUE(folder_list->protected_from_parent);
  EXPECT_EQ(folder_list->entries, own_folder_entries());
  // What the setup put inside inherits the same three and nothing else.
  const auto exe_list = access_list(folder() / "quorrel.exe");
  ASSERT_TRUE(exe_list.has_value());
  EXPECT_EQ(exe_list->entries, (std::set<Entry>{
                                   {ACCESS_ALLOWED_ACE_TYPE, INHERITED_ACE, FILE_ALL_ACCESS,
                                    L"S-1-5-18"},
                                   {ACCESS_ALLOWED_ACE_TYPE, INHERITED_ACE, FILE_ALL_ACCESS,
                                    L"S-1-5-32-544"},
                                   {ACCESS_ALLOWED_ACE_TYPE, INHERITED_ACE, FILE_ALL_ACCESS,
                                    user_sid()}}));
}

TEST_F(FolderAccess, AChosenFolderOthersCanWriteGetsAProtectedQuorrelFolder) {
  struct Case {
    const char* name;
    bool open;
    FileTree files;
    const char* installed_in;  // relative to the chosen folder
  };
  const Case cases[] = {
      {"empty, writable by everyone", true, {}, "Quorrel"},
      {"holding files, writable by everyone", true, {{"notes.txt", "mine"}}, "Quorrel"},
      {"holding files, the user's own", false, {{"notes.txt", "mine"}}, "Quorrel"},
      {"empty, the user's own", false, {}, ""},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path chosen_folder = data.path() / ("Chosen" + std::to_string(index++));
    std::filesystem::create_directories(chosen_folder);
    write_files(chosen_folder, c.files);
    if (c.open) {
      ASSERT_TRUE(open_to_everyone(chosen_folder));
    }
    const auto chosen_list = access_list(chosen_folder);
    ASSERT_TRUE(chosen_list.has_value());
    EXPECT_EQ(run_setup("base.exe", chosen_folder), 0u);
    const std::filesystem::path installed = chosen_folder / c.installed_in;
    EXPECT_TRUE(std::filesystem::exists(installed / "quorrel.exe"));
    // The user's files are as they were, and the chosen folder keeps its list.
    for (const auto& [name, bytes] : c.files) EXPECT_EQ(read_bytes(chosen_folder / name), bytes);
    const auto after = access_list(chosen_folder);
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(after->entries, chosen_list->entries);
    if (*c.installed_in != '\0') {
      const auto list = access_list(installed);
      ASSERT_TRUE(list.has_value());
      EXPECT_TRUE(list->protected_from_parent);
      EXPECT_EQ(list->entries, own_folder_entries());
    }
    RegDeleteTreeW(HKEY_CURRENT_USER, kUninstallKey);
  }
}

// A Quorrel folder that is there already and others can write may be someone else's: refused.
TEST_F(FolderAccess, AnOpenQuorrelFolderInsideAnOpenChosenFolderIsRefused) {
  const std::filesystem::path open = data.path() / "Open";
  std::filesystem::create_directories(open / "Quorrel");
  ASSERT_TRUE(open_to_everyone(open));
  ASSERT_TRUE(open_to_everyone(open / "Quorrel"));
  EXPECT_EQ(run_setup("base.exe", open), 2u);
  EXPECT_TRUE(files_under(open).empty());
}

}  // namespace
}  // namespace quorrel::update_test
