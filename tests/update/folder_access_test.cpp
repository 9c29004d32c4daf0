// The access list of the folder the setup installs into: whoever may write there can plant a
// library beside quorrel.exe, so only the user, the system and administrators may. Under Wine
// every program runs as the one Unix user and Wine checks no file's access list when a file is
// opened: these tests read the lists the setup wrote, they cannot show another user refused.
#include <windows.h>

#include <aclapi.h>
#include <sddl.h>

#include <memory>
#include <ostream>
#include <sstream>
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

void PrintTo(const Entry& entry, std::ostream* out) {
  *out << "type " << int{entry.type} << " flags 0x" << std::hex << int{entry.flags} << " mask 0x"
       << entry.mask << std::dec << " ";
  for (const wchar_t c : entry.sid) *out << static_cast<char>(c);
}

struct AccessList {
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
  // No list at all lets everyone in.
  if (dacl == nullptr) return AccessList{{{ACCESS_ALLOWED_ACE_TYPE, 0, GENERIC_ALL, L"S-1-1-0"}}};
  AccessList list;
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

// Wine keeps no access list of a file: it makes one up from the Unix permissions, with the user
// and the system for the owner's bits and everyone for the others' (no administrators, no
// inheritance, no protection), and writes a list given to it as those bits. What it can show is
// whom a list grants anything: in a folder made with the setup's list, only the three.
constexpr ACCESS_MASK kWriting = FILE_ADD_FILE | FILE_ADD_SUBDIRECTORY | FILE_DELETE_CHILD |
                                 DELETE | WRITE_DAC | WRITE_OWNER | GENERIC_WRITE | GENERIC_ALL;

::testing::AssertionResult only_own(const std::optional<AccessList>& list, ACCESS_MASK granted) {
  if (!list) return ::testing::AssertionFailure() << "no access list";
  const std::set<std::wstring> own = {L"S-1-5-18", L"S-1-5-32-544", user_sid()};
  bool user_has_all = false;
  for (const Entry& entry : list->entries) {
    if (entry.type != ACCESS_ALLOWED_ACE_TYPE || (entry.mask & granted) == 0) continue;
    if (!own.contains(entry.sid)) {
      std::ostringstream text;
      PrintTo(entry, &text);
      return ::testing::AssertionFailure() << "someone else is let in: " << text.str();
    }
    user_has_all |= entry.sid == user_sid() && entry.mask == FILE_ALL_ACCESS;
  }
  if (!user_has_all) return ::testing::AssertionFailure() << "the user lacks full control";
  return ::testing::AssertionSuccess();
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
  // A folder made the ordinary way lets everyone read, under Wine as on Windows.
  const std::filesystem::path ordinary = data.path() / "Ordinary";
  std::filesystem::create_directories(ordinary);
  EXPECT_FALSE(only_own(access_list(ordinary), ~ACCESS_MASK{0}));
  // The setup's folder lets in no one else at all, and no one else may write what is in it.
  EXPECT_TRUE(only_own(access_list(folder()), ~ACCESS_MASK{0}));
  EXPECT_TRUE(only_own(access_list(folder() / "quorrel.exe"), kWriting));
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
      EXPECT_TRUE(only_own(access_list(installed), ~ACCESS_MASK{0}));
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
