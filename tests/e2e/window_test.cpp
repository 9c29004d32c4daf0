// The main window of quorrel.exe worked with the mouse and the keyboard through the system's
// input queue, and what follows outside it: the settings file, the tray icon, the tray menu.
#include <gtest/gtest.h>

#include "core/settings/settings.h"
#include "e2e/quorrel_fixture.h"
#include "e2e/screen.h"
#include "win/tray/notify_icon.h"

namespace quorrel::e2e {
namespace {

// Two devices that are not low, so that no banner comes before their cards; short names, so
// that the tray menu's widest line is its "Open Quorrel" item.
const std::wstring kTwoDevices =
    LR"([{"name":"A","id":"00aa00aa00aa","kind":"mouse","le":true,"level":64},)"
    LR"({"name":"B","id":"00bb00bb00bb","kind":"keyboard","level":90}])";

constexpr unsigned kCardFill = 0xFFFFFF;  // light look

class Window : public ShownWindow {
 protected:
  void SetUp() override {
    ShownWindow::SetUp();
    start(kTwoDevices);
  }

  Settings settings() const {
    return parse_settings(data.read("Quorrel/settings.json").value_or("")).value_or(Settings{});
  }

  // The cards' insides, top to bottom, in client coordinates: runs of card fill in the column
  // between a card's outline and its content.
  std::vector<std::pair<int, int>> cards() const {
    const RECT client = client_rect_on_screen(main_);
    const Picture column = Picture::of_screen({client.left + 22, client.top, client.left + 23,
                                               client.bottom});
    std::vector<std::pair<int, int>> runs;
    for (int y = 0; y < column.height(); ++y) {
      if (column.at(0, y) != kCardFill) continue;
      if (runs.empty() || runs.back().second != y - 1) runs.emplace_back(y, y);
      runs.back().second = y;
    }
    return runs;
  }

  // How well the notification area shows the icon of this level.
  double tray_shows(std::uint8_t level) const {
    const HWND icon = FindWindowExW(FindWindowW(L"__winex11_standalone_tray", nullptr), nullptr,
                                    L"__winex11_tray_icon", nullptr);
    if (icon == nullptr) return 0.0;
    RECT rect;
    GetWindowRect(icon, &rect);
    const Picture shown = Picture::of_screen(rect);
    const win::UniqueIcon expected = win::draw_level_icon(level, false);
    return shown.best_match(Picture::of_icon(expected.get(), GetSystemMetrics(SM_CXSMICON),
                                             shown.at(0, 0)));
  }

  // The tray menu's width, as the menu shows it after a right click on the icon.
  int tray_menu_width() const {
    PostMessageW(tray_, WM_APP + 1, 1, WM_RBUTTONUP);
    HWND menu = nullptr;
    if (!wait_until([&] {
          return (menu = FindWindowW(L"#32768", nullptr)) != nullptr && IsWindowVisible(menu);
        })) {
      return -1;
    }
    RECT rect;
    GetWindowRect(menu, &rect);
    PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 0);
    wait_until([&] { return !IsWindowVisible(menu); });
    return rect.right - rect.left;
  }
};

TEST_F(Window, ClickingAnotherDevicesTrayChoiceMovesTheTrayIconToIt) {
  EXPECT_TRUE(wait_until([&] { return tray_shows(64) > 0.97; })) << tray_shows(64);

  // The screen shows the window's frame a moment after the tray icon changed.
  std::vector<std::pair<int, int>> found;
  ASSERT_TRUE(wait_until([&] { return (found = cards()).size() >= 3; }))
      << "two device cards and the settings card";
  // The second card's tray choice: its label ends at the card's right margin, on the status
  // line at the bottom of the card.
  const RECT client = client_rect_on_screen(main_);
  click_at({client.right - 16 - 14 - 6, client.top + found[1].second - 12 - 10});

  EXPECT_TRUE(wait_until([&] { return settings().tray_device == "00bb00bb00bb"; }))
      << data.read("Quorrel/settings.json").value_or("(no file)");
  EXPECT_TRUE(wait_until([&] { return tray_shows(90) > 0.97; })) << tray_shows(90);
  EXPECT_LT(tray_shows(64), 0.9);  // no longer the first device's level
}

TEST_F(Window, ChoosingALanguageStoresItAndTheTrayMenuSpeaksIt) {
  const int english_width = tray_menu_width();
  ASSERT_GT(english_width, 0);

  SetForegroundWindow(main_);
  Sleep(300);
  press_key(VK_TAB, true);  // from nothing backwards: the language chooser, the last control
  press_key(VK_SPACE);      // opens the list on "English"
  press_key(VK_DOWN);
  press_key(VK_SPACE);      // "Deutsch"
  ASSERT_TRUE(wait_until([&] { return settings().language == Language::De; }))
      << data.read("Quorrel/settings.json").value_or("(no file)");

  // The menu's widest line is its first command, the default one in bold: as much wider as the
  // German text is in bold.
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  metrics.lfMenuFont.lfWeight = FW_BOLD;
  const HFONT font = CreateFontIndirectW(&metrics.lfMenuFont);
  const HDC dc = CreateCompatibleDC(nullptr);
  const HGDIOBJ previous = SelectObject(dc, font);
  const auto width_of = [&](const std::wstring& text) {
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return static_cast<int>(size.cx);
  };
  const int growth = width_of(L"Quorrel \u00F6ffnen") - width_of(L"Open Quorrel");
  SelectObject(dc, previous);
  DeleteDC(dc);
  DeleteObject(font);
  ASSERT_NE(growth, 0);
  EXPECT_TRUE(wait_until([&] { return std::abs(tray_menu_width() - english_width - growth) <= 1; }))
      << "English " << english_width << ", German " << tray_menu_width() << ", text " << growth;
}

TEST_F(Window, EnterWorksTheFocusedControlAndEscapeHidesTheWindowKeepingTheFocus) {
  // Refresh, then each card's level bar and tray choice: the second card's choice.
  for (int i = 0; i < 5; ++i) press_key(VK_TAB);
  press_key(VK_RETURN);
  EXPECT_TRUE(wait_until([&] { return settings().tray_device == "00bb00bb00bb"; }))
      << data.read("Quorrel/settings.json").value_or("(no file)");

  // Back to the first card's choice, and away: the window hides as its close button hides it.
  for (int i = 0; i < 2; ++i) press_key(VK_TAB, true);
  press_key(VK_ESCAPE);
  ASSERT_TRUE(wait_until([&] { return !IsWindowVisible(main_); })) << "Escape left the window";
  EXPECT_EQ(settings().tray_device, "00bb00bb00bb") << "Escape worked a control";

  // Shown again, the focus is where it was: Enter chooses the first card.
  PostMessageW(tray_, WM_APP + 2, 0, 0);  // what a click on the main icon does
  ASSERT_TRUE(wait_until([&] { return shown(main_); }));
  ASSERT_TRUE(wait_until([&] {
    SetForegroundWindow(main_);
    return GetForegroundWindow() == main_;
  })) << "the window never came to the front";
  Sleep(300);
  press_key(VK_RETURN);
  EXPECT_TRUE(wait_until([&] { return settings().tray_device == "00aa00aa00aa"; }))
      << data.read("Quorrel/settings.json").value_or("(no file)");
}

}  // namespace
}  // namespace quorrel::e2e
