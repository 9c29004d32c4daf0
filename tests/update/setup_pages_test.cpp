// The setup and the uninstaller as a user sees them: their pages, driven with the keyboard, in
// the language Wine takes from the environment the setup is started with.
#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <fstream>

#include "e2e/screen.h"
#include "update/installation_fixture.h"

namespace quorrel::update_test {
namespace {

std::wstring text_of(HWND window) {
  wchar_t text[512] = L"";
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(window, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text),
                      SMTO_ABORTIFHUNG, 2000, &ignored);
  return text;
}

// The title: each page appends its caption, which the modern pages leave blank.
std::wstring title_of(HWND window) {
  std::wstring text = text_of(window);
  while (!text.empty() && text.back() == L' ') text.pop_back();
  return text;
}

// The setup's and the uninstaller's windows (pages and message boxes), found by their titles:
// the uninstaller runs on from a copy of itself, another process than the one started.
std::vector<HWND> setup_windows() {
  std::vector<HWND> found;
  EnumWindows(
      [](HWND window, LPARAM result) -> BOOL {
        wchar_t name[64] = L"";
        GetClassNameW(window, name, std::size(name));
        if (IsWindowVisible(window) && std::wstring_view(name) == L"#32770" &&
            text_of(window).find(L"Quorrel") != std::wstring::npos) {
          reinterpret_cast<std::vector<HWND>*>(result)->push_back(window);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

// The texts of the window's visible controls, at every depth (a page is a dialog inside it).
std::vector<std::wstring> control_texts(HWND window) {
  std::vector<std::wstring> texts;
  EnumChildWindows(
      window,
      [](HWND child, LPARAM result) -> BOOL {
        if (IsWindowVisible(child)) {
          reinterpret_cast<std::vector<std::wstring>*>(result)->push_back(text_of(child));
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&texts));
  return texts;
}

HWND control_with_text(HWND window, const std::wstring& text) {
  std::pair<const std::wstring*, HWND> search{&text, nullptr};
  EnumChildWindows(
      window,
      [](HWND child, LPARAM result) -> BOOL {
        auto& [wanted, found] = *reinterpret_cast<std::pair<const std::wstring*, HWND>*>(result);
        if (!IsWindowVisible(child) || text_of(child) != *wanted) return TRUE;
        found = child;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.second;
}

// NSIS's own name at the foot of its pages.
bool shows_branding(HWND window) {
  for (const std::wstring& text : control_texts(window)) {
    if (text.find(L"Nullsoft") != std::wstring::npos) return true;
  }
  return false;
}

// Whether the executable's icon, the one its windows show in their title bars, is the
// program's own, drawn alike at 32 pixels.
bool has_product_icon(const std::filesystem::path& executable) {
  const std::wstring program =
      testing::path_from_utf8(env_var("QUORREL_TEST_LOOPBACK_EXE").value_or("")).wstring();
  HICON icon = nullptr;
  HICON product = nullptr;
  if (ExtractIconExW(executable.wstring().c_str(), 0, &icon, nullptr, 1) != 1) return false;
  if (ExtractIconExW(program.c_str(), 0, &product, nullptr, 1) != 1) {
    DestroyIcon(icon);
    return false;
  }
  constexpr unsigned kGrey = 0x808080;
  const double match =
      e2e::Picture::of_icon(icon, 32, kGrey).match(e2e::Picture::of_icon(product, 32, kGrey), 0, 0);
  DestroyIcon(icon);
  DestroyIcon(product);
  return match > 0.95;
}

// A picture of the window for the eye, when QUORREL_TEST_SCREENSHOTS names a folder.
void save_picture(HWND window, const std::string& name) {
  const auto folder = env_var("QUORREL_TEST_SCREENSHOTS");
  if (!folder) return;
  RECT rect{};
  GetWindowRect(window, &rect);
  const e2e::Picture picture = e2e::Picture::of_screen(rect);
  std::ofstream out(testing::path_from_utf8(*folder) / (name + ".ppm"), std::ios::binary);
  out << "P6\n" << picture.width() << ' ' << picture.height() << "\n255\n";
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const unsigned pixel = picture.at(x, y);
      out.put(static_cast<char>(pixel >> 16)).put(static_cast<char>(pixel >> 8));
      out.put(static_cast<char>(pixel));
    }
  }
}

// What the pages say in a language, and the Windows UI language it is for.
struct PageLanguage {
  std::string name;
  LANGID language;
  std::wstring setup_title;
  std::wstring folder_page;
  std::wstring finish_page;
  std::wstring start_text;
  std::wstring uninstall_title;
  std::wstring confirm_page;
  std::wstring uninstalled_page;
  std::wstring refused;  // after the folder's name and a space
};

const PageLanguage kLanguages[] = {
    {"en", MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), L"Quorrel Setup",
     L"Choose Install Location", L"Completing Quorrel Setup", L"Start Quorrel",
     L"Quorrel Uninstall", L"Uninstall Quorrel", L"Uninstallation Complete",
     L"already holds other files. Choose an empty folder for Quorrel."},
    {"ja", MAKELANGID(LANG_JAPANESE, SUBLANG_JAPANESE_JAPAN), L"Quorrel セットアップ",
     L"インストール先の選択", L"Quorrel セットアップの完了", L"Quorrel を起動する",
     L"Quorrel アンインストール", L"Quorrel のアンインストール", L"アンインストールの完了",
     L"には既に他のファイルがあります。Quorrel 用に空のフォルダーを選んでください。"},
    // Hong Kong's Chinese has a language ID of its own, which the setup must read as the
    // program reads its locale: Traditional.
    {"zh-HK", MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_HONGKONG), L"Quorrel 安裝",
     L"選取安裝位置", L"即將完成安裝 Quorrel", L"啟動 Quorrel", L"Quorrel 解除安裝",
     L"解除安裝 Quorrel", L"完成解除安裝", L"中已有其他檔案。請為 Quorrel 選擇一個空資料夾。"},
};

// The setup inherits the tests' UI language: Wine takes it from the locale the tests are started
// in, and run_suite.py runs these tests in each of the table's.
const PageLanguage* expected_language() {
  for (const PageLanguage& language : kLanguages) {
    if (language.language == GetUserDefaultUILanguage()) return &language;
  }
  return nullptr;
}

// The page the window shows: the first of the headings that one of its controls carries.
class Pages {
 public:
  explicit Pages(std::vector<std::wstring> headings) : headings_(std::move(headings)) {}
  // Waits for a window to show one of the headings, and says which.
  std::optional<std::wstring> wait() {
    std::optional<std::wstring> shown;
    wait_until([&] {
      for (const HWND window : setup_windows()) {
        const auto texts = control_texts(window);
        for (const std::wstring& heading : headings_) {
          if (std::find(texts.begin(), texts.end(), heading) != texts.end()) {
            window_ = window;
            shown = heading;
            return true;
          }
        }
      }
      return false;
    }, 30s);
    return shown;
  }
  HWND window() const { return window_; }
  // Enter on the page's default button, as a user would press it.
  void press_enter() const {
    SetForegroundWindow(window_);
    Sleep(200);
    e2e::press_key(VK_RETURN);
  }

 private:
  std::vector<std::wstring> headings_;
  HWND window_ = nullptr;
};

// Nothing installed yet: the setup is run as a user runs it the first time.
class NothingInstalled : public Installed {
 protected:
  void SetUp() override { ASSERT_TRUE(wait_until([] { return !e2e::any_instance_running(); })); }
};
using SetupPages = NothingInstalled;

// Waits for the installation's one process and its main window.
void expect_main_window(const std::filesystem::path& folder) {
  ASSERT_TRUE(wait_until([&] { return processes_in(folder).size() == 1; }));
  const DWORD started = processes_in(folder).front();
  EXPECT_TRUE(wait_until([&] {
    const HWND main = e2e::main_window_of(started);
    return main != nullptr && IsWindowVisible(main);
  }));
}

TEST_F(SetupPages, EveryPageSpeaksTheUsersLanguageAndTheFinishPageStartsQuorrel) {
  const PageLanguage* expected = expected_language();
  if (expected == nullptr) {
    GTEST_SKIP() << "no texts to expect for UI language " << GetUserDefaultUILanguage();
  }
  const PageLanguage& language = *expected;
  Program setup(served_file("base.exe").wstring(), {L"/D=" + folder().wstring()}, data.str(),
                env());
  Pages pages({language.folder_page, language.finish_page});

  ASSERT_EQ(pages.wait(), language.folder_page);
  EXPECT_EQ(title_of(pages.window()), language.setup_title);
  EXPECT_NE(control_with_text(pages.window(), folder().wstring()), nullptr);
  EXPECT_FALSE(shows_branding(pages.window()));
  EXPECT_TRUE(has_product_icon(served_file("base.exe")));
  save_picture(pages.window(), language.name + "-1-folder");

  // A folder of someone else's, and its Quorrel folder too, is refused with a message.
  const std::filesystem::path taken = data.path() / "Taken";
  const FileTree files = {{"notes.txt", "mine"}, {"Quorrel/notes.txt", "mine too"}};
  write_files(taken, files);
  const HWND folder_box = FindWindowExW(
      FindWindowExW(pages.window(), nullptr, L"#32770", nullptr), nullptr, L"Edit", nullptr);
  ASSERT_NE(folder_box, nullptr);
  SendMessageW(folder_box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(taken.wstring().c_str()));
  pages.press_enter();
  Pages refusal({taken.wstring() + L" " + language.refused});
  ASSERT_TRUE(refusal.wait().has_value());
  save_picture(refusal.window(), language.name + "-1-refused");
  refusal.press_enter();
  ASSERT_EQ(pages.wait(), language.folder_page);
  EXPECT_EQ(files_under(taken), files);
  SendMessageW(folder_box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(folder().wstring().c_str()));
  pages.press_enter();

  ASSERT_EQ(pages.wait(), language.finish_page);
  EXPECT_EQ(title_of(pages.window()), language.setup_title);
  const HWND start = control_with_text(pages.window(), language.start_text);
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(SendMessageW(start, BM_GETCHECK, 0, 0), BST_CHECKED);
  save_picture(pages.window(), language.name + "-2-finish");
  pages.press_enter();
  EXPECT_EQ(setup.wait_for_exit(), 0u);
  EXPECT_EQ(record(), (InstallationRecord{test_version("base"), "Quorrel.Quorrel"}));

  // Started without --tray: its main window shows.
  expect_main_window(folder());

  // The uninstaller ends it, in the same language.
  EXPECT_TRUE(has_product_icon(folder() / "uninstall.exe"));
  Program uninstaller((folder() / "uninstall.exe").wstring(), {}, data.str(), env());
  Pages uninstall_pages({language.confirm_page, language.uninstalled_page});
  ASSERT_EQ(uninstall_pages.wait(), language.confirm_page);
  EXPECT_EQ(title_of(uninstall_pages.window()), language.uninstall_title);
  EXPECT_FALSE(shows_branding(uninstall_pages.window()));
  save_picture(uninstall_pages.window(), language.name + "-3-confirm");
  uninstall_pages.press_enter();
  ASSERT_EQ(uninstall_pages.wait(), language.uninstalled_page);
  EXPECT_EQ(title_of(uninstall_pages.window()), language.uninstall_title);
  save_picture(uninstall_pages.window(), language.name + "-4-uninstalled");
  uninstall_pages.press_enter();
  EXPECT_TRUE(wait_until([&] { return setup_windows().empty(); }));
  EXPECT_TRUE(wait_until([&] { return processes_in(folder()).empty(); }, 30s));
  EXPECT_EQ(record(), std::nullopt);
}

// Installed where the user chose, not in the default folder.
class Upgrade : public Installed {
 protected:
  Upgrade() { chosen = installation = data.path() / "Apps" / "Quorrel"; }
};

TEST_F(Upgrade, SilentSetupStartsNothingAndTheUsersSkipsTheFolderPage) {
  // SetUp ran the setup silently, as the updater does: it has ended, and nothing it started runs.
  EXPECT_TRUE(processes_in(folder()).empty());

  // Without /D=: the installation is found through its uninstall entry.
  Program setup(served_file("newer.exe").wstring(), {}, data.str(), env());
  const PageLanguage& english = kLanguages[0];
  Pages pages({english.folder_page, english.finish_page});
  ASSERT_EQ(pages.wait(), english.finish_page);
  pages.press_enter();
  EXPECT_EQ(setup.wait_for_exit(), 0u);
  EXPECT_EQ(record(), (InstallationRecord{test_version("newer"), "Quorrel.Quorrel"}));
  expect_main_window(folder());
  end_processes_in(folder());
}

}  // namespace
}  // namespace quorrel::update_test
