// The names of the update framework's objects, as the program makes them and as the setup script
// makes them: the uninstaller and the setup find the program's update processes only by these.
#include <windows.h>

#include <fstream>

#include "core/base/system.h"
#include "update/installation_fixture.h"
#include "win/system/handle.h"
#include "win/update/object_names.h"

namespace quorrel::update_test {
namespace {

// What the setup script's function gives for the folder: the update mutex's name, then the
// cancel event's.
std::vector<std::wstring> script_names(const std::wstring& folder, const testing::ScratchDir& out) {
  const std::wstring exe = testing::path_from_utf8(
                               env_var("QUORREL_TEST_OBJECT_NAMES_EXE").value_or(""))
                               .wstring();
  const std::filesystem::path written_path = out.path() / "names.txt";
  const std::wstring written = written_path.wstring();
  std::filesystem::remove(written_path);
  // As a setup reads it: the folder last and unquoted, whatever it holds.
  std::wstring command = L"\"" + exe + L"\" /OUT=" + written + L" /D=" + folder;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &info)) {
    return {};
  }
  const win::UniqueHandle process(info.hProcess);
  const win::UniqueHandle thread(info.hThread);
  WaitForSingleObject(process.get(), 30'000);
  std::ifstream in(written_path, std::ios::binary);
  const std::string bytes(std::istreambuf_iterator<char>(in), {});
  std::wstring text;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    text += static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]) |
                                 (static_cast<unsigned char>(bytes[i + 1]) << 8));
  }
  if (!text.empty() && text.front() == 0xFEFF) text.erase(0, 1);
  std::vector<std::wstring> lines;
  for (std::size_t start = 0, end; (end = text.find(L'\n', start)) != std::wstring::npos;
       start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

TEST(ObjectNames, TheSetupScriptMakesTheProgramsNamesForEveryFolder) {
  const testing::ScratchDir scratch;
  const std::filesystem::path plain = scratch.path() / "Programs" / "Quorrel";
  const std::filesystem::path spaced = scratch.path() / "My Programs" / L"Qu\u00f6rrel \u540d\u524d";
  // Far past the 260 characters a name of the old form could hold.
  std::filesystem::path deep = scratch.path();
  for (int i = 0; i < 12; ++i) deep /= L"a-rather-long-folder-name-" + std::to_wstring(i);
  for (const auto& folder : {plain, spaced, deep}) std::filesystem::create_directories(folder);
  ASSERT_GT(deep.wstring().size(), 300u);

  struct Case {
    const char* name;
    std::wstring given;       // as a setup may be given the folder
    std::filesystem::path is; // the folder it names
  };
  std::wstring upper = plain.wstring();
  for (wchar_t& c : upper) c = static_cast<wchar_t>(towupper(c));
  const Case cases[] = {
      {"plain", plain.wstring(), plain},
      {"with a trailing separator", plain.wstring() + L"\\", plain},
      {"in other letter case", upper, plain},
      {"spaces and letters beyond ASCII", spaced.wstring(), spaced},
      {"a path longer than the names may be", deep.wstring(), deep},
  };
  std::vector<std::wstring> seen;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto names = win::installation_object_names(c.given);
    ASSERT_TRUE(names);
    // One folder, one set of names, however it is written.
    EXPECT_EQ(names, win::installation_object_names(c.is.wstring()));
    EXPECT_EQ(script_names(c.given, scratch),
              (std::vector<std::wstring>{names->update_mutex, names->cancel_event}));
    for (const std::wstring* name :
         {&names->update_mutex, &names->cancel_event, &names->installation_lock}) {
      EXPECT_EQ(name->size() - name->rfind(L'.'), 33u);
      EXPECT_LT(name->size(), static_cast<std::size_t>(MAX_PATH));
    }
    const win::UniqueHandle mutex(CreateMutexW(nullptr, FALSE, names->update_mutex.c_str()));
    EXPECT_TRUE(mutex);
    seen.push_back(names->update_mutex);
  }
  // Distinct folders, distinct names.
  EXPECT_NE(seen[0], seen[3]);
  EXPECT_NE(seen[0], seen[4]);
  EXPECT_NE(seen[3], seen[4]);
}

}  // namespace
}  // namespace quorrel::update_test
