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

// What the pages say in a language, and the Windows UI language it is for: NSIS's own texts and
// the setup's.
struct PageLanguage {
  std::string name;
  LANGID language;
  std::wstring setup_title;
  std::wstring licence_page;
  std::wstring folder_page;
  std::wstring installed_page;
  std::wstring finish_page;
  std::wstring start_text;
  std::wstring uninstall_title;
  std::wstring confirm_page;
  std::wstring uninstalled_page;
  std::wstring remove_data;
  std::wstring refused;  // "{folder}" for the folder's name
};

// Every language of the setup. Hong Kong's Chinese has a language ID of its own, which the setup
// must read as the program reads its locale: Traditional.
const PageLanguage kLanguages[] = {
    {"en", MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), L"Quorrel Setup", L"License Agreement",
     L"Choose Install Location", L"Quorrel is already installed", L"Completing Quorrel Setup",
     L"Start Quorrel", L"Quorrel Uninstall", L"Uninstall Quorrel", L"Uninstallation Complete",
     L"Also remove my settings and device history",
     L"{folder} already holds other files. Choose an empty folder for Quorrel."},
    {"de", MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), L"Installation von Quorrel", L"Lizenzabkommen",
     L"Zielverzeichnis auswählen", L"Quorrel ist bereits installiert",
     L"Die Installation von Quorrel wird abgeschlossen", L"Quorrel starten",
     L"Deinstallation von Quorrel", L"Deinstallation von Quorrel",
     L"Die Deinstallation ist vollständig",
     L"Auch meine Einstellungen und den Geräteverlauf entfernen",
     L"{folder} enthält bereits andere Dateien. Wählen Sie einen leeren Ordner für Quorrel."},
    {"fr", MAKELANGID(LANG_FRENCH, SUBLANG_FRENCH), L"Installation de Quorrel",
     L"Licence utilisateur", L"Choisissez le dossier d'installation", L"Quorrel est déjà installé",
     L"Fin de l'installation de Quorrel", L"Démarrer Quorrel", L"Désinstallation de Quorrel",
     L"Désinstaller Quorrel", L"Désinstallation terminée",
     L"Supprimer aussi mes paramètres et l'historique des appareils",
     L"{folder} contient déjà d'autres fichiers. Choisissez un dossier vide pour Quorrel."},
    {"es", MAKELANGID(LANG_SPANISH, SUBLANG_SPANISH_MODERN), L"Instalación de Quorrel",
     L"Acuerdo de licencia", L"Elegir lugar de instalación", L"Quorrel ya está instalado",
     L"Completando el Asistente de Instalación de Quorrel", L"Iniciar Quorrel",
     L"Desinstalación de Quorrel", L"Desinstalar Quorrel", L"Desinstalación Completada",
     L"Eliminar también mi configuración y el historial de dispositivos",
     L"{folder} ya contiene otros archivos. Elige una carpeta vacía para Quorrel."},
    {"it", MAKELANGID(LANG_ITALIAN, SUBLANG_ITALIAN), L"Installazione di Quorrel",
     L"Accordo di licenza", L"Selezione cartella installazione", L"Quorrel è già installato",
     L"Installazione di Quorrel completata.", L"Avvia Quorrel", L"Disinstallazione di Quorrel",
     L"Disinstallazione", L"Disinstallazione completata",
     L"Rimuovi anche le mie impostazioni e la cronologia dei dispositivi",
     L"{folder} contiene già altri file. Scegli una cartella vuota per Quorrel."},
    {"pt-BR", MAKELANGID(LANG_PORTUGUESE, SUBLANG_PORTUGUESE_BRAZILIAN), L"Instalação do Quorrel",
     L"Acordo de Licença", L"Escolha o Local da Instalação", L"O Quorrel já está instalado",
     L"Completando a instalação do Quorrel", L"Iniciar o Quorrel", L"Desinstalação do Quorrel",
     L"Desinstalar o Quorrel", L"Desinstalação Completa",
     L"Remover também minhas configurações e o histórico de dispositivos",
     L"{folder} já contém outros arquivos. Escolha uma pasta vazia para o Quorrel."},
    {"nl", MAKELANGID(LANG_DUTCH, SUBLANG_DUTCH), L"Quorrel-installatie", L"Licentieovereenkomst",
     L"Installatielocatie kiezen", L"Quorrel is al geïnstalleerd",
     L"Voltooien van de Quorrel-installatiewizard", L"Quorrel starten", L"Quorrel-deïnstallatie",
     L"Quorrel verwijderen", L"Verwijderen gereed",
     L"Ook mijn instellingen en apparaatgeschiedenis verwijderen",
     L"{folder} bevat al andere bestanden. Kies een lege map voor Quorrel."},
    {"pl", MAKELANGID(LANG_POLISH, SUBLANG_POLISH_POLAND), L"Instalator Quorrel",
     L"Umowa licencyjna", L"Wybierz lokalizację dla instalacji", L"Quorrel jest już zainstalowany",
     L"Kończenie pracy kreatora instalacji Quorrel", L"Uruchom Quorrel", L"Deinstalator Quorrel",
     L"Odinstaluj Quorrel", L"Zakończono deinstalację",
     L"Usuń też moje ustawienia i historię urządzeń",
     L"{folder} zawiera już inne pliki. Wybierz pusty folder dla Quorrel."},
    {"tr", MAKELANGID(LANG_TURKISH, SUBLANG_TURKISH_TURKEY), L"Quorrel Kurulumu",
     L"Lisans Sözleşmesi", L"Hedef dizini seçimi", L"Quorrel zaten yüklü",
     L"Quorrel Kurulum sihirbazı tamamlanıyor.", L"Quorrel'i başlat", L"Quorrel Kaldırma",
     L"Quorrel Programını Kaldır", L"Kaldırma İşlemi Tamamlandır",
     L"Ayarlarımı ve cihaz geçmişimi de kaldır",
     L"{folder} zaten başka dosyalar içeriyor. Quorrel için boş bir klasör seçin."},
    {"ru", MAKELANGID(LANG_RUSSIAN, SUBLANG_RUSSIAN_RUSSIA), L"Установка Quorrel",
     L"Лицензионное соглашение", L"Выбор папки установки", L"Quorrel уже установлен",
     L"Завершение работы мастера установки Quorrel", L"Запустить Quorrel", L"Удаление Quorrel",
     L"Удаление Quorrel", L"Удаление завершено", L"Удалить также мои параметры и историю устройств",
     L"В папке {folder} уже есть другие файлы. Выберите для Quorrel пустую папку."},
    {"ja", MAKELANGID(LANG_JAPANESE, SUBLANG_JAPANESE_JAPAN), L"Quorrel セットアップ",
     L"使用許諾契約", L"インストール先の選択", L"Quorrel は既にインストールされています",
     L"Quorrel セットアップの完了", L"Quorrel を起動する", L"Quorrel アンインストール",
     L"Quorrel のアンインストール", L"アンインストールの完了", L"設定とデバイスの履歴も削除する",
     L"{folder} には既に他のファイルがあります。Quorrel 用に空のフォルダーを選んでください。"},
    {"ko", MAKELANGID(LANG_KOREAN, SUBLANG_KOREAN), L"Quorrel 설치", L"사용권 계약",
     L"설치 위치 선택", L"Quorrel이 이미 설치되어 있습니다", L"Quorrel 설치 완료", L"Quorrel 실행",
     L"Quorrel 제거", L"Quorrel 제거", L"제거 마침", L"내 설정과 장치 기록도 제거",
     L"{folder}에 이미 다른 파일이 있습니다. Quorrel용 빈 폴더를 선택하세요."},
    {"zh-CN", MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED), L"Quorrel 安装", L"许可证协议",
     L"选择安装位置", L"Quorrel 已安装", L"Quorrel 安装程序结束", L"启动 Quorrel", L"Quorrel 卸载",
     L"卸载 Quorrel", L"卸载完成", L"同时删除我的设置和设备历史记录",
     L"{folder} 中已有其他文件。请为 Quorrel 选择一个空文件夹。"},
    {"zh-TW", MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_TRADITIONAL), L"Quorrel 安裝", L"授權協議",
     L"選取安裝位置", L"Quorrel 已安裝", L"即將完成安裝 Quorrel", L"啟動 Quorrel",
     L"Quorrel 解除安裝", L"解除安裝 Quorrel", L"完成解除安裝", L"同時移除我的設定和裝置歷程記錄",
     L"{folder} 中已有其他檔案。請為 Quorrel 選擇一個空資料夾。"},
    {"zh-HK", MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_HONGKONG), L"Quorrel 安裝", L"授權協議",
     L"選取安裝位置", L"Quorrel 已安裝", L"即將完成安裝 Quorrel", L"啟動 Quorrel",
     L"Quorrel 解除安裝", L"解除安裝 Quorrel", L"完成解除安裝", L"同時移除我的設定和裝置歷程記錄",
     L"{folder} 中已有其他檔案。請為 Quorrel 選擇一個空資料夾。"},
};

std::wstring with_folder(std::wstring text, const std::wstring& folder) {
  const std::size_t at = text.find(L"{folder}");
  if (at != std::wstring::npos) text.replace(at, 8, folder);
  return text;
}

// The setup inherits the tests' UI language: Wine takes it from the locale the tests are started
// in, and run_suite.py runs these tests in each of the table's.
const PageLanguage* expected_language() {
  for (const PageLanguage& language : kLanguages) {
    if (language.language == GetUserDefaultUILanguage()) return &language;
  }
  // A country the table does not name speaks its language's first entry.
  for (const PageLanguage& language : kLanguages) {
    if (PRIMARYLANGID(language.language) == PRIMARYLANGID(GetUserDefaultUILanguage()) &&
        PRIMARYLANGID(language.language) != LANG_CHINESE) {
      return &language;
    }
  }
  return nullptr;
}

// The font of the setup's pages: the one NSIS's language file names, else the dialogs' own. A
// font handle is the setup process's own, so the tests make theirs alike.
HFONT page_font() {
  const struct {
    LANGID primary;
    const wchar_t* face;
    int points;
  } own[] = {{LANG_JAPANESE, L"ＭＳ Ｐゴシック", 9},
             {LANG_KOREAN, L"굴림", 9},
             {LANG_CHINESE, L"宋体", 9}};
  const wchar_t* face = L"MS Shell Dlg";
  int points = 8;
  const LANGID language = GetUserDefaultUILanguage();
  for (const auto& font : own) {
    if (PRIMARYLANGID(language) != font.primary) continue;
    face = font.face;
    points = font.points;
  }
  if (PRIMARYLANGID(language) == LANG_CHINESE &&
      SUBLANGID(language) != SUBLANG_CHINESE_SIMPLIFIED &&
      SUBLANGID(language) != SUBLANG_CHINESE_SINGAPORE) {
    face = L"新細明體";
  }
  const HDC screen = GetDC(nullptr);
  const int height = -MulDiv(points, GetDeviceCaps(screen, LOGPIXELSY), 72);
  ReleaseDC(nullptr, screen);
  return CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face);
}

// The push buttons of the window whose text does not fit inside them, with a margin of a few
// pixels on either side (a "&" that marks the access key takes no room), or was squeezed to fit:
// written in half-width katakana, which no Windows button uses.
std::vector<std::wstring> cramped_buttons(HWND window) {
  std::vector<HWND> buttons;
  EnumChildWindows(
      window,
      [](HWND child, LPARAM result) -> BOOL {
        wchar_t name[32] = L"";
        GetClassNameW(child, name, std::size(name));
        const LONG type = GetWindowLongW(child, GWL_STYLE) & BS_TYPEMASK;
        if (IsWindowVisible(child) && std::wstring_view(name) == L"Button" &&
            (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON)) {
          reinterpret_cast<std::vector<HWND>*>(result)->push_back(child);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&buttons));
  std::vector<std::wstring> cramped;
  const HFONT font = page_font();
  const HDC dc = CreateCompatibleDC(nullptr);
  const HGDIOBJ old = SelectObject(dc, font);
  for (const HWND button : buttons) {
    const std::wstring text = text_of(button);
    std::wstring shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == L'&' && i + 1 < text.size()) ++i;
      shown += text[i];
    }
    RECT rect{};
    GetClientRect(button, &rect);
    SIZE extent{};
    GetTextExtentPoint32W(dc, shown.c_str(), static_cast<int>(shown.size()), &extent);
    const bool half_width =
        std::any_of(shown.begin(), shown.end(), [](wchar_t c) { return c >= 0xFF61 && c <= 0xFF9F; });
    if (half_width || extent.cx + 8 > rect.right - rect.left) cramped.push_back(text);
  }
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(font);
  return cramped;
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

// Every page in the user's language, each with buttons its texts fit: the licence, the folder
// (and its refusal), the finish page that starts Quorrel; run again, the page that says Quorrel is
// installed, which Cancel leaves as it is; the uninstaller's confirmation with its choice to
// remove the settings too, taken here, and its last page.
TEST_F(SetupPages, EveryPageSpeaksTheUsersLanguageAndFitsItsButtons) {
  const PageLanguage* expected = expected_language();
  if (expected == nullptr) {
    GTEST_SKIP() << "no texts to expect for UI language " << GetUserDefaultUILanguage();
  }
  const PageLanguage& language = *expected;
  const auto look = [&](const Pages& pages, const std::string& picture) {
    EXPECT_EQ(cramped_buttons(pages.window()), std::vector<std::wstring>{}) << picture;
    EXPECT_FALSE(shows_branding(pages.window())) << picture;
    save_picture(pages.window(), language.name + "-" + picture);
  };
  Program setup(served_file("base.exe").wstring(), {L"/D=" + folder().wstring()}, data.str(),
                env());
  Pages pages({language.licence_page, language.folder_page, language.installed_page,
               language.finish_page});

  ASSERT_EQ(pages.wait(), language.licence_page);
  EXPECT_EQ(title_of(pages.window()), language.setup_title);
  bool shows_licence = false;
  for (const std::wstring& text : control_texts(pages.window())) {
    shows_licence |= text.find(L"Permission is hereby granted") != std::wstring::npos;
  }
  EXPECT_TRUE(shows_licence) << "the licence's text";
  look(pages, "1-licence");
  pages.press_enter();

  ASSERT_EQ(pages.wait(), language.folder_page);
  EXPECT_EQ(title_of(pages.window()), language.setup_title);
  EXPECT_NE(control_with_text(pages.window(), folder().wstring()), nullptr);
  EXPECT_TRUE(has_product_icon(served_file("base.exe")));
  look(pages, "2-folder");

  // A folder of someone else's, and its Quorrel folder too, is refused with a message.
  const std::filesystem::path taken = data.path() / "Taken";
  const FileTree files = {{"notes.txt", "mine"}, {"Quorrel/notes.txt", "mine too"}};
  write_files(taken, files);
  const HWND folder_box = FindWindowExW(
      FindWindowExW(pages.window(), nullptr, L"#32770", nullptr), nullptr, L"Edit", nullptr);
  ASSERT_NE(folder_box, nullptr);
  SendMessageW(folder_box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(taken.wstring().c_str()));
  pages.press_enter();
  Pages refusal({with_folder(language.refused, taken.wstring())});
  ASSERT_TRUE(refusal.wait().has_value());
  save_picture(refusal.window(), language.name + "-2-refused");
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
  look(pages, "3-finish");
  pages.press_enter();
  EXPECT_EQ(setup.wait_for_exit(), 0u);
  EXPECT_EQ(record(), (InstallationRecord{test_version("base"), "Quorrel.Quorrel"}));

  // Started without --tray: its main window shows.
  expect_main_window(folder());

  // The same setup again says so, with the installed version; Cancel changes nothing.
  {
    Program again(served_file("base.exe").wstring(), {}, data.str(), env());
    ASSERT_EQ(pages.wait(), language.licence_page);
    pages.press_enter();
    ASSERT_EQ(pages.wait(), language.installed_page);
    bool names_version = false;
    const std::wstring version = testing::path_from_utf8(test_version_text("base")).wstring();
    for (const std::wstring& text : control_texts(pages.window())) {
      names_version |= text.find(version) != std::wstring::npos &&
                       text.find(folder().wstring()) != std::wstring::npos;
    }
    EXPECT_TRUE(names_version) << "the installed version and its folder";
    look(pages, "4-installed");
    SetForegroundWindow(pages.window());
    Sleep(200);
    e2e::press_key(VK_ESCAPE);
    EXPECT_NE(again.wait_for_exit(), 0u);
    EXPECT_EQ(record(), (InstallationRecord{test_version("base"), "Quorrel.Quorrel"}));
  }

  // The uninstaller ends it, in the same language, and removes the settings when asked to: the
  // program's data folder and nothing beside it.
  write_files(data.path(), {{"Quorrel/settings.json", "{}"}, {"Quorrel/devices.json", "[]"},
                            {"Other/keep.txt", "mine"}});
  EXPECT_TRUE(has_product_icon(folder() / "uninstall.exe"));
  Program uninstaller((folder() / "uninstall.exe").wstring(), {}, data.str(), env());
  Pages uninstall_pages({language.confirm_page, language.uninstalled_page});
  ASSERT_EQ(uninstall_pages.wait(), language.confirm_page);
  EXPECT_EQ(title_of(uninstall_pages.window()), language.uninstall_title);
  const HWND remove_data = control_with_text(uninstall_pages.window(), language.remove_data);
  ASSERT_NE(remove_data, nullptr);
  EXPECT_EQ(SendMessageW(remove_data, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  look(uninstall_pages, "5-confirm");
  SendMessageW(remove_data, BM_SETCHECK, BST_CHECKED, 0);
  uninstall_pages.press_enter();
  // Italian heads the page at work as it heads the confirmation: only the last page's heading.
  Pages finished({language.uninstalled_page});
  ASSERT_EQ(finished.wait(), language.uninstalled_page);
  EXPECT_EQ(title_of(finished.window()), language.uninstall_title);
  look(finished, "6-uninstalled");
  finished.press_enter();
  EXPECT_TRUE(wait_until([&] { return setup_windows().empty(); }));
  EXPECT_TRUE(wait_until([&] { return processes_in(folder()).empty(); }, 30s));
  EXPECT_EQ(record(), std::nullopt);
  EXPECT_FALSE(std::filesystem::exists(data.path() / "Quorrel"));
  EXPECT_EQ(files_under(data.path() / "Other"), (FileTree{{"keep.txt", "mine"}}));
}

// Installed where the user chose, not in the default folder.
class Upgrade : public Installed {
 protected:
  Upgrade() { chosen = installation = data.path() / "Apps" / "Quorrel"; }
};

TEST_F(Upgrade, SilentSetupStartsNothingAndTheUsersSaysWhatItUpdates) {
  // SetUp ran the setup silently, as the updater does: it has ended, and nothing it started runs.
  EXPECT_TRUE(processes_in(folder()).empty());

  // Without /D=: the installation is found through its uninstall entry. A newer setup offers to
  // update it, an older one to replace it; neither shows the folder page.
  const PageLanguage& english = kLanguages[0];
  Program setup(served_file("newer.exe").wstring(), {}, data.str(), env());
  Pages pages({english.licence_page, english.folder_page, english.installed_page,
               english.finish_page});
  ASSERT_EQ(pages.wait(), english.licence_page);
  pages.press_enter();
  ASSERT_EQ(pages.wait(), english.installed_page);
  EXPECT_NE(control_with_text(pages.window(), L"&Update"), nullptr);
  bool both = false;
  for (const std::wstring& text : control_texts(pages.window())) {
    both |= text.find(L"Quorrel " + testing::path_from_utf8(test_version_text("base")).wstring() +
                      L" is installed in " + folder().wstring()) != std::wstring::npos &&
            text.find(L"brings version " +
                      testing::path_from_utf8(test_version_text("newer")).wstring()) !=
                std::wstring::npos;
  }
  EXPECT_TRUE(both) << "the installed version and the new one";
  pages.press_enter();
  ASSERT_EQ(pages.wait(), english.finish_page);
  pages.press_enter();
  EXPECT_EQ(setup.wait_for_exit(), 0u);
  EXPECT_EQ(record(), (InstallationRecord{test_version("newer"), "Quorrel.Quorrel"}));
  expect_main_window(folder());
  end_processes_in(folder());

  // The base setup is older now: it says so and offers to go back.
  Program older(served_file("base.exe").wstring(), {}, data.str(), env());
  ASSERT_EQ(pages.wait(), english.licence_page);
  pages.press_enter();
  ASSERT_EQ(pages.wait(), english.installed_page);
  EXPECT_NE(control_with_text(pages.window(), L"&Downgrade"), nullptr);
  bool says_older = false;
  for (const std::wstring& text : control_texts(pages.window())) {
    says_older |= text.find(L"brings an older version, " +
                            testing::path_from_utf8(test_version_text("base")).wstring()) !=
                  std::wstring::npos;
  }
  EXPECT_TRUE(says_older);
  SetForegroundWindow(pages.window());
  Sleep(200);
  e2e::press_key(VK_ESCAPE);
  EXPECT_NE(older.wait_for_exit(), 0u);
  EXPECT_EQ(record(), (InstallationRecord{test_version("newer"), "Quorrel.Quorrel"}));
}

}  // namespace
}  // namespace quorrel::update_test
