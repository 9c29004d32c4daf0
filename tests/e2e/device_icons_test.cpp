// The per-device icons through Wine's real notification area, which shows every icon as a
// window of its own: counted, and their pixels read back from the screen.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <optional>
#include <string>

#include "e2e/quorrel_fixture.h"
#include "e2e/screen.h"
#include "win/system/wide.h"
#include "win/tray/notify_icon.h"

namespace quorrel::e2e {
namespace {

// The main device, two more with levels (one low), one off and one without a level.
std::string devices(int second_level, bool second_connected) {
  return R"([{"name":"Main","id":"m","kind":"mouse","level":90},)"
         R"({"name":"Second","id":"s","kind":"keyboard","connected":)" +
         std::string(second_connected ? "true" : "false") + R"(,"level":42},)"
         R"({"name":"Third","id":"t","kind":"headphones","level":)" +
         std::to_string(second_level) + R"(},)"
         R"({"name":"Off","id":"o","kind":"gamepad","connected":false,"level":80},)"
         R"({"name":"Mute","id":"n","kind":"other"}])";
}

class DeviceIconsInTheTray : public Quorrel {
 protected:
  void SetUp() override {
    Quorrel::SetUp();
    before_ = tray_icon_windows().size();
    data.write("Quorrel/settings.json", R"({"tray_device":"m"})");
    write_devices(7, true);
  }
  void write_devices(int third_level, bool second_connected) {
    data.write("devices.txt", devices(third_level, second_connected));
  }
  void start(bool option_on, bool balloons = false) {
    data.write("Quorrel/tray_icons.json",
               option_on ? R"({"every_device":true})" : R"({"every_device":false})");
    const std::string path = data.file("devices.txt");
    program_.emplace(std::vector<std::wstring>{L"--tray"}, data.str(),
                     env({{L"BT_FAKE_DEVICES", std::wstring(path.begin(), path.end())},
                          {L"BT_QUIET", balloons ? std::nullopt
                                                 : std::optional<std::wstring>(L"")}}));
    ASSERT_TRUE(wait_until([&] { return (tray_ = program_->tray_window()) != nullptr; }));
  }
  void TearDown() override {
    // Quit as a user does: a killed program's icons stay in Wine's tray for a while, and the next
    // test would count them as its own.
    if (program_ && tray_ != nullptr) {
      PostMessageW(tray_, WM_CLOSE, 0, 0);
      program_->wait_for_exit();
      wait_until([&] { return ours() == 0; });
    }
    program_.reset();
    Quorrel::TearDown();
  }
  std::size_t ours() const { return tray_icon_windows().size() - before_; }

  // Whether an icon window shows the level's image, drawn by the program's own code, at any of
  // the sizes a notification area uses.
  static bool shows(HWND icon, std::uint8_t level, bool low) {
    const Picture screen = Picture::of_screen(client_rect_on_screen(icon));
    if (screen.width() == 0) return false;
    const win::UniqueIcon image = win::draw_level_icon(level, low);
    for (const int size : {16, 20, 24, 32}) {
      if (size > screen.width() || size > screen.height()) continue;
      if (screen.best_match(Picture::of_icon(image.get(), size, screen.at(0, 0))) >= 0.97) {
        return true;
      }
    }
    return false;
  }
  static bool any_shows(std::uint8_t level, bool low) {
    const std::vector<HWND> icons = tray_icon_windows();
    return std::any_of(icons.begin(), icons.end(), [&](HWND i) { return shows(i, level, low); });
  }

  std::size_t before_ = 0;
  std::optional<Program> program_;
  HWND tray_ = nullptr;
};

TEST_F(DeviceIconsInTheTray, OneIconPerConnectedDeviceWithALevelFollowingTheDevices) {
  start(true);
  ASSERT_TRUE(wait_until([&] { return ours() == 3; })) << ours() << " icon(s)";
  EXPECT_TRUE(wait_until([] { return any_shows(90, false) && any_shows(42, false) &&
                                     any_shows(7, true); }));
  EXPECT_FALSE(any_shows(24, false));  // the check tells digits apart

  // A new level is drawn on that device's icon.
  write_devices(55, true);
  EXPECT_TRUE(wait_until([] { return any_shows(55, false) && !any_shows(7, true); }));
  EXPECT_EQ(ours(), 3u);

  // A device that disconnects loses its icon.
  write_devices(55, false);
  EXPECT_TRUE(wait_until([&] { return ours() == 2; })) << ours() << " icon(s)";
  EXPECT_TRUE(wait_until([] { return !any_shows(42, false); }));

  // Explorer restarted: the shell lost every icon, and "TaskbarCreated" adds them all again.
  for (UINT uid = 1; uid < 10; ++uid) {
    NOTIFYICONDATAW gone{};
    gone.cbSize = sizeof gone;
    gone.hWnd = tray_;
    gone.uID = uid;
    Shell_NotifyIconW(NIM_DELETE, &gone);
  }
  // The main icon can come back by itself at the next poll; the device icon's level does not
  // change, so only the message brings it back.
  ASSERT_TRUE(wait_until([] { return !any_shows(55, false); }));
  PostMessageW(tray_, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
  EXPECT_TRUE(wait_until([&] { return ours() == 2; })) << ours() << " icon(s)";
  EXPECT_TRUE(wait_until([] { return any_shows(90, false) && any_shows(55, false); }));

  // Quitting takes every one of them along.
  PostMessageW(tray_, WM_CLOSE, 0, 0);
  EXPECT_EQ(program_->wait_for_exit(), 0u);
  EXPECT_TRUE(wait_until([&] { return ours() == 0; })) << ours() << " icon(s) left behind";
}

TEST_F(DeviceIconsInTheTray, OffLeavesExactlyTheMainIcon) {
  start(false);
  ASSERT_TRUE(wait_until([&] { return ours() == 1; }));
  ASSERT_TRUE(wait_until([] { return any_shows(90, false); }));
  // Several polls later it is still the only one.
  ASSERT_TRUE(wait_until([&] { return !data.read("Quorrel/devices.json").value_or("").empty(); }));
  Sleep(2500);
  EXPECT_EQ(ours(), 1u);
  EXPECT_FALSE(any_shows(42, false));
}

TEST_F(DeviceIconsInTheTray, TurningTheOptionOffInTheWindowLeavesExactlyTheMainIcon) {
  start(true);
  ASSERT_TRUE(wait_until([&] { return ours() == 3; })) << ours() << " icon(s)";
  PostMessageW(tray_, WM_APP + 2, 0, 0);  // what a click on the main icon does
  HWND main = nullptr;
  ASSERT_TRUE(wait_until([&] { return shown(main = program_->main_window()); }));
  SetWindowPos(main, HWND_TOP, 220, 100, 0, 0, SWP_NOSIZE);
  // The keys go to the foreground window, which on a busy machine can take a while to change.
  ASSERT_TRUE(wait_until([&] {
    SetForegroundWindow(main);
    return GetForegroundWindow() == main;
  })) << "the window never came to the front";
  Sleep(300);
  // From nothing backwards: the language chooser, "fully charged", then the option (automatic
  // updates is out of reach in a copy the setup did not install).
  for (int i = 0; i < 3; ++i) press_key(VK_TAB, true);
  press_key(VK_SPACE);
  EXPECT_TRUE(wait_until([&] { return ours() == 1; })) << ours() << " icon(s)";
  EXPECT_TRUE(any_shows(90, false));
  EXPECT_TRUE(wait_until([&] {
    return data.read("Quorrel/tray_icons.json") == R"({
  "every_device": false
})";
  })) << data.read("Quorrel/tray_icons.json").value_or("(no file)");
}

// The tooltips of Wine's notification area, one per icon: owned by the area's window, each with
// the text the shell was given for its icon once it has shown.
struct AreaTooltip {
  HWND window = nullptr;
  std::wstring text;
};
std::vector<AreaTooltip> area_tooltips() {
  struct Search {
    std::vector<HWND> areas;
    std::vector<AreaTooltip> found;
  } search;
  for (const HWND icon : tray_icon_windows()) search.areas.push_back(GetParent(icon));
  EnumWindows(
      [](HWND window, LPARAM param) {
        auto* s = reinterpret_cast<Search*>(param);
        wchar_t name[64] = {};
        GetClassNameW(window, name, 64);
        const HWND owner = GetWindow(window, GW_OWNER);
        if (std::wstring(name) != TOOLTIPS_CLASSW ||
            std::find(s->areas.begin(), s->areas.end(), owner) == s->areas.end()) {
          return TRUE;
        }
        wchar_t text[256] = {};
        DWORD_PTR copied = 0;
        SendMessageTimeoutW(window, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text),
                            SMTO_ABORTIFHUNG, 2000, &copied);
        s->found.push_back({window, text});
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The size the text takes drawn as a tooltip of this style draws it: "&" as a prefix mark
// unless the style says otherwise.
SIZE drawn_size(const std::wstring& text, bool as_prefixes) {
  const HDC dc = CreateCompatibleDC(nullptr);
  RECT rect{0, 0, 1000, 1000};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect,
            DT_CALCRECT | DT_EXTERNALLEADING | (as_prefixes ? 0u : DT_NOPREFIX));
  DeleteDC(dc);
  return {rect.right - rect.left, rect.bottom - rect.top};
}

TEST_F(DeviceIconsInTheTray, TooltipsShowAnAmpersandInANameAsItIs) {
  data.write("devices.txt", R"([{"name":"Speaker & Sub","id":"m","kind":"headphones","level":90},)"
                            R"({"name":"Pad & Pen","id":"p","kind":"other","level":42}])");
  start(true);
  ASSERT_TRUE(wait_until([&] { return ours() == 2; })) << ours() << " icon(s)";
  // The main icon lists every device by name, the other device's own icon its line: each as the
  // shell is given it, and as the user reads it.
  const std::pair<std::wstring, std::wstring> wanted[] = {
      {L"Pad && Pen: 42%\nSpeaker && Sub: 90%", L"Pad & Pen: 42%\nSpeaker & Sub: 90%"},
      {L"Pad && Pen: 42%", L"Pad & Pen: 42%"}};
  std::vector<AreaTooltip> tooltips;
  const auto holds = [&](const std::wstring& text) {
    return std::find_if(tooltips.begin(), tooltips.end(),
                        [&](const AreaTooltip& t) { return t.text == text; });
  };
  // A tooltip takes its text when it first shows, after the mouse rests on its icon.
  wait_until([&] {
    for (const HWND icon : tray_icon_windows()) {
      RECT rect;
      GetWindowRect(icon, &rect);
      move_mouse_to({(rect.left + rect.right) / 2 - 1, (rect.top + rect.bottom) / 2});
      move_mouse_to({(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
      Sleep(1000);
    }
    tooltips = area_tooltips();
    return holds(wanted[0].first) != tooltips.end() && holds(wanted[1].first) != tooltips.end();
  });
  for (const auto& [given, read] : wanted) {
    const auto shown = holds(given);
    ASSERT_NE(shown, tooltips.end()) << [&] {
      std::string texts;
      for (const AreaTooltip& t : tooltips) texts += "[" + win::from_wide(t.text) + "] ";
      return texts;
    }();
    // Drawn as that tooltip draws it, the text takes the room of the literal name, not of a
    // name with a letter underlined in place of the "&".
    const bool as_prefixes = (GetWindowLongW(shown->window, GWL_STYLE) & TTS_NOPREFIX) == 0;
    const SIZE drawn = drawn_size(shown->text, as_prefixes);
    const SIZE literal = drawn_size(read, false);
    EXPECT_EQ(drawn.cx, literal.cx);
    EXPECT_EQ(drawn.cy, literal.cy);
  }
}

// Where a balloon of Wine's notification area points: the tip of its stem on the screen, the
// narrower end of the window's shape (the other end is the rounded box's straight edge).
std::optional<POINT> stem_tip(HWND balloon) {
  const HRGN shape = CreateRectRgn(0, 0, 0, 0);
  std::optional<POINT> tip;
  RECT box;
  if (GetWindowRgn(balloon, shape) != ERROR && GetRgnBox(shape, &box) != NULLREGION) {
    const auto span = [&](int y) {
      int first = -1;
      int last = -1;
      for (int x = box.left; x < box.right; ++x) {
        if (!PtInRegion(shape, x, y)) continue;
        if (first < 0) first = x;
        last = x;
      }
      return std::pair{first, last};
    };
    const auto top = span(box.top);
    const auto bottom = span(box.bottom - 1);
    const bool up = top.second - top.first < bottom.second - bottom.first;
    const auto end = up ? top : bottom;
    RECT window;
    GetWindowRect(balloon, &window);
    tip = POINT{window.left + (end.first + end.second) / 2,
                window.top + (up ? box.top : box.bottom - 1)};
  }
  DeleteObject(shape);
  return tip;
}

TEST_F(DeviceIconsInTheTray, ALowDevicesBalloonPointsAtItsOwnIcon) {
  start(true, true);
  ASSERT_TRUE(wait_until([&] { return ours() == 3; })) << ours() << " icon(s)";
  HWND low_icon = nullptr;
  ASSERT_TRUE(wait_until([&] {
    for (const HWND icon : tray_icon_windows()) {
      if (shows(icon, 7, true)) low_icon = icon;
    }
    return low_icon != nullptr;
  }));
  HWND balloon = nullptr;
  ASSERT_TRUE(wait_until([&] {
    struct Search {
      HWND found = nullptr;
    } search;
    EnumWindows(
        [](HWND window, LPARAM param) {
          wchar_t name[64] = {};
          GetClassNameW(window, name, 64);
          if (std::wstring(name) == TOOLTIPS_CLASSW && IsWindowVisible(window) &&
              (GetWindowLongW(window, GWL_STYLE) & TTS_BALLOON) != 0) {
            reinterpret_cast<Search*>(param)->found = window;
            return FALSE;
          }
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return (balloon = search.found) != nullptr;
  })) << "no balloon showed";
  const std::optional<POINT> tip = stem_tip(balloon);
  ASSERT_TRUE(tip);
  RECT icon;
  GetWindowRect(low_icon, &icon);
  EXPECT_GE(tip->x, icon.left);
  EXPECT_LT(tip->x, icon.right) << "the balloon points at " << tip->x << ", the icon spans "
                                << icon.left << " to " << icon.right;
}

}  // namespace
}  // namespace quorrel::e2e
