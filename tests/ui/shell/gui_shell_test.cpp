#include "ui/shell/gui_shell.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <psapi.h>

#include "support/scratch.h"
#include "ui/shell/frame_schedule.h"
#include "ui/shell/system_theme.h"

namespace quorrel::ui {
namespace {

using namespace std::chrono_literals;
using Clock = FrameSchedule::Clock;

TEST(FrameSchedule, InputBringsSettleFramesAndARequestOneFrame) {
  FrameSchedule schedule;
  const Clock::time_point now = Clock::now();
  EXPECT_FALSE(schedule.due(now));
  EXPECT_EQ(schedule.wait_time(now), std::nullopt);  // idle: sleep until an event

  const auto count_frames = [&] {
    int frames = 0;
    while (schedule.due(now) && frames < 10) {
      schedule.frame_started();
      ++frames;
    }
    return frames;
  };
  schedule.input();
  schedule.input();  // a burst of input does not add up
  EXPECT_EQ(count_frames(), 1 + FrameSchedule::settle_frames);
  schedule.request_frame();
  schedule.request_frame();
  EXPECT_EQ(count_frames(), 1);
}

TEST(FrameSchedule, TheEarliestDeadlineWinsAndAnyFrameMeetsIt) {
  FrameSchedule schedule;
  const Clock::time_point now = Clock::now();
  schedule.request_by(now + 30s);
  schedule.request_by(now + 2s);
  schedule.request_by(now + 10s);
  EXPECT_FALSE(schedule.due(now));
  EXPECT_EQ(schedule.wait_time(now), Clock::duration(2s));
  EXPECT_TRUE(schedule.due(now + 2s));
  EXPECT_EQ(schedule.wait_time(now + 5s), Clock::duration::zero());

  // A frame drawn for another reason satisfies the deadline: no second frame follows.
  schedule.input();
  while (schedule.due(now)) schedule.frame_started();
  EXPECT_FALSE(schedule.due(now + 1h));
  EXPECT_EQ(schedule.wait_time(now), std::nullopt);
}

TEST(Theme, OnlyTheExactLowerCaseNamesForceATheme) {
  const struct {
    std::optional<std::string> value;
    std::optional<Theme> forced;
  } cases[] = {
      {"light", Theme::light}, {"dark", Theme::dark},    {"Light", std::nullopt},
      {"contrast", Theme::contrast}, {"Contrast", std::nullopt}, {"high contrast", std::nullopt},
      {"DARK", std::nullopt},  {" dark", std::nullopt},  {"dark ", std::nullopt},
      {"", std::nullopt},      {"system", std::nullopt}, {std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(forced_theme(c.value), c.forced) << c.value.value_or("(unset)");
  }
}

// A registry key under HKEY_CURRENT_USER that its destructor deletes.
class ScratchKey {
 public:
  ScratchKey() {
    std::random_device seed;
    path_ = L"Software\\QuorrelTest-" + std::to_wstring(seed()) + std::to_wstring(seed());
  }
  ~ScratchKey() { RegDeleteTreeW(HKEY_CURRENT_USER, path_.c_str()); }
  ScratchKey(const ScratchKey&) = delete;
  ScratchKey& operator=(const ScratchKey&) = delete;

  const wchar_t* path() const { return path_.c_str(); }
  void set(DWORD type, const void* data, DWORD size,
           const wchar_t* name = L"AppsUseLightTheme") const {
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, path_.c_str(), name, type, data, size),
              ERROR_SUCCESS);
  }

 private:
  std::wstring path_;
};

TEST(Theme, SystemThemeFollowsAppsUseLightTheme) {
  const ScratchKey key;
  EXPECT_EQ(system_theme(key.path()), Theme::light);  // no value: Windows' default is light
  const DWORD dark = 0;
  key.set(REG_DWORD, &dark, sizeof dark);
  EXPECT_EQ(system_theme(key.path()), Theme::dark);
  const DWORD light = 1;
  key.set(REG_DWORD, &light, sizeof light);
  EXPECT_EQ(system_theme(key.path()), Theme::light);
  const wchar_t text[] = L"0";  // not a number: ignored like a missing value
  key.set(REG_SZ, text, sizeof text);
  EXPECT_EQ(system_theme(key.path()), Theme::light);
}

TEST(TextScale, SystemTextScaleReadsTextScaleFactorAsADword) {
  const ScratchKey key;
  EXPECT_EQ(system_text_scale(key.path()), 1.0f);  // no value: text at its normal size
  const struct {
    DWORD percent;
    float factor;
  } dwords[] = {{150, 1.5f}, {225, 2.25f}, {100, 1.0f}, {226, 1.0f}, {50, 1.0f}};
  for (const auto& [percent, factor] : dwords) {
    key.set(REG_DWORD, &percent, sizeof percent, L"TextScaleFactor");
    EXPECT_EQ(system_text_scale(key.path()), factor) << percent;
  }
  const wchar_t text[] = L"200";  // not a number: ignored like a missing value
  key.set(REG_SZ, text, sizeof text, L"TextScaleFactor");
  EXPECT_EQ(system_text_scale(key.path()), 1.0f);
}

// --- The real window, driven from a second thread while run_native runs on this one. ---

bool runs_under_wine() {
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

bool has_display() {
  return !runs_under_wine() || GetEnvironmentVariableW(L"DISPLAY", nullptr, 0) != 0;
}

// What the test application saw, shared with the driving thread.
struct Probe {
  std::mutex mutex;
  std::condition_variable changed;
  int frames = 0;
  Clock::time_point last_frame;
  int close_requests = 0;
  HWND hwnd = nullptr;
  std::shared_ptr<GuiContext> gui;
  Theme theme = Theme::light;
  ImVec4 window_bg;
  float pixels_per_point = 0.0f;
  bool saw_button_down = false;
  bool saw_key_down = false;
  // How often the application's fonts were built, and whether the last frame drew with them.
  int font_builds = 0;
  bool drew_with_built_font = false;

  // Start hidden as the program does in the tray: one frame off-screen, then hidden and centred.
  bool start_hidden = false;
  bool drawn_before_shown = false;

  // Set by the driver, carried out by the next frame on the GUI thread.
  std::atomic<bool> cancel_close{true};
  std::atomic<int> frames_to_request{0};
  std::atomic<int> deadline_ms{0};

  template <class Predicate>
  bool wait_for(Predicate done, std::chrono::milliseconds timeout = 10s) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, timeout, [&] { return done(); });
  }
  int frame_count() {
    std::lock_guard lock(mutex);
    return frames;
  }
  // Waits until no frame has come for a while; returns the frame count then.
  int settle(std::chrono::milliseconds quiet = 500ms) {
    const Clock::time_point give_up = Clock::now() + 10s;
    std::unique_lock lock(mutex);
    while (Clock::now() < give_up) {
      const int seen = frames;
      if (changed.wait_for(lock, quiet, [&] { return frames != seen; })) continue;
      return frames;
    }
    return -1;
  }
  // The frames that the trigger brings: waits for the expected number first, so that a slow
  // machine does not end the count early, and then until the window has been quiet for a while.
  int frames_from(const std::function<void()>& trigger, int expected) {
    const int before = settle();
    trigger();
    wait_for([&] { return frames >= before + expected; });
    return settle() - before;
  }
};

// Draws one window over the whole client area in a colour the test can find on the screen.
const ImVec4 light_fill{0.90f, 0.20f, 0.60f, 1.0f};
const ImVec4 dark_fill{0.10f, 0.70f, 0.30f, 1.0f};

class ProbeApp : public Application {
 public:
  ProbeApp(Probe& probe, CreationContext& context) : probe_(probe) {
    ImGuiStyle light;
    ImGui::StyleColorsLight(&light);
    light.Colors[ImGuiCol_WindowBg] = light_fill;
    ImGuiStyle dark;
    ImGui::StyleColorsDark(&dark);
    dark.Colors[ImGuiCol_WindowBg] = dark_fill;
    // The high-contrast look fills the window with the system's window colour.
    context.set_styles(light, dark, [](const SystemColours& colours) {
      ImGuiStyle contrast;
      ImGui::StyleColorsClassic(&contrast);
      contrast.Colors[ImGuiCol_WindowBg] = ImGui::ColorConvertU32ToFloat4(
          IM_COL32(colours.window >> 16, (colours.window >> 8) & 0xFF, colours.window & 0xFF, 0xFF));
      return contrast;
    });
    context.set_font_loader([this](ImFontAtlas& atlas, float) {
      ImFontConfig config;
      config.SizePixels = 15.0f;
      font_ = atlas.AddFontDefault(&config);
      std::lock_guard lock(probe_.mutex);
      ++probe_.font_builds;
    });
    std::lock_guard lock(probe_.mutex);
    probe_.hwnd = context.hwnd();
    probe_.gui = context.context();
  }

  void update(Frame& frame) override {
    const ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(io.DisplaySize);
    ImGui::Begin("probe", nullptr, ImGuiWindowFlags_NoDecoration);
    ImGui::TextUnformatted("probe");
    ImGui::End();

    if (hide_pending_) {
      if (probe_.gui->renderer_alive()) probe_.drawn_before_shown = true;
      if (hide_countdown_ > 0) {
        --hide_countdown_;
        frame.request_repaint();
      } else {
        hide_pending_ = false;
        ShowWindow(frame.hwnd(), SW_HIDE);
        const auto monitor = frame.monitor_size();
        const auto outer = frame.outer_rect();
        EXPECT_TRUE(monitor && outer);
        if (monitor && outer) {
          frame.set_outer_position({std::max(0.0f, (monitor->x - outer->width()) / 2),
                                    std::max(0.0f, (monitor->y - outer->height()) / 2)});
        }
      }
    }
    if (frame.close_requested() && probe_.cancel_close) frame.cancel_close();
    if (probe_.frames_to_request > 0) {
      --probe_.frames_to_request;
      frame.request_repaint();
    }
    if (const int ms = probe_.deadline_ms.exchange(0); ms > 0) {
      frame.request_repaint_after(std::chrono::milliseconds(ms));
    }
    {
      std::lock_guard lock(probe_.mutex);
      ++probe_.frames;
      probe_.last_frame = Clock::now();
      if (frame.close_requested()) ++probe_.close_requests;
      probe_.theme = frame.theme();
      probe_.window_bg = ImGui::GetStyle().Colors[ImGuiCol_WindowBg];
      probe_.pixels_per_point = frame.pixels_per_point();
      probe_.saw_button_down |= ImGui::GetIO().MouseDown[0];
      probe_.saw_key_down |= ImGui::GetIO().KeysDown[VK_SPACE];
      probe_.drew_with_built_font = font_ != nullptr && ImGui::GetFont() == font_;
    }
    probe_.changed.notify_all();
  }

 private:
  Probe& probe_;
  ImFont* font_ = nullptr;
  bool hide_pending_ = probe_.start_hidden;
  int hide_countdown_ = 1;
};

// Runs the shell on this thread and `drive` on another; the driver must end with the window
// closing. A driver that fails early closes it for good so that the test never hangs.
std::optional<std::string> run_probe(Probe& probe, const std::function<void()>& drive,
                                     WindowOptions options = {}) {
  std::thread driver([&] {
    if (!probe.wait_for([&] { return probe.frames > 0; })) {
      ADD_FAILURE() << "no first frame";
    } else {
      drive();
    }
    probe.cancel_close = false;
    PostMessageW(probe.hwnd, WM_CLOSE, 0, 0);
  });
  options.title = "Quorrel shell test";
  const auto result = run_native("QuorrelShellTest", options, [&](CreationContext& context) {
    return std::make_unique<ProbeApp>(probe, context);
  });
  if (result) {
    // The driver is waiting for a first frame that never comes; let it give up.
    std::lock_guard lock(probe.mutex);
    probe.frames = -1;
  }
  probe.changed.notify_all();
  driver.join();
  return result;
}

SIZE client_size(HWND hwnd) {
  RECT rect{};
  GetClientRect(hwnd, &rect);
  return {rect.right - rect.left, rect.bottom - rect.top};
}

// The colour on screen at the centre of the window's client area.
COLORREF client_centre_colour(HWND hwnd) {
  RECT rect{};
  GetClientRect(hwnd, &rect);
  POINT centre{(rect.right - rect.left) / 2, (rect.bottom - rect.top) / 2};
  ClientToScreen(hwnd, &centre);
  const HDC screen = GetDC(nullptr);
  const COLORREF colour = GetPixel(screen, centre.x, centre.y);
  ReleaseDC(nullptr, screen);
  return colour;
}

bool looks_like(COLORREF colour, const ImVec4& expected) {
  const auto close_to = [](int actual, float wanted) {
    return std::abs(actual - static_cast<int>(wanted * 255.0f + 0.5f)) <= 3;
  };
  return close_to(GetRValue(colour), expected.x) && close_to(GetGValue(colour), expected.y) &&
         close_to(GetBValue(colour), expected.z);
}

template <class Predicate>
bool eventually(Predicate holds, std::chrono::milliseconds timeout = 3s) {
  const Clock::time_point give_up = Clock::now() + timeout;
  while (!holds()) {
    if (Clock::now() > give_up) return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

TEST(ShellWindow, DrawsOnlyWhenAskedAndSurvivesHidingAndCancelledCloses) {
  if (!has_display()) GTEST_SKIP() << "no X display for Wine";
  const testing::EnvOverride theme("HWC_THEME", "dark");
  Probe probe;
  const auto error = run_probe(probe, [&] {
    const HWND hwnd = probe.hwnd;
    ASSERT_EQ(GetDpiForWindow(hwnd), 96u);
    const SIZE initial = client_size(hwnd);
    EXPECT_EQ(initial.cx, 560);
    EXPECT_EQ(initial.cy, 720);
    SetWindowPos(hwnd, nullptr, 0, 0, 200, 150, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    const SIZE smallest = client_size(hwnd);
    EXPECT_EQ(smallest.cx, 460);
    EXPECT_EQ(smallest.cy, 420);

    // Idle: nothing draws.
    int frames = probe.settle();
    ASSERT_GT(frames, 0) << "the window never went idle";
    std::this_thread::sleep_for(1500ms);
    EXPECT_EQ(probe.frame_count(), frames) << "an idle window drew";
    // The screen shows a frame a moment after it was presented.
    EXPECT_TRUE(eventually([&] { return looks_like(client_centre_colour(hwnd), dark_fill); }));

    // A repaint request from another thread: one frame. Input: one and the settle frames.
    EXPECT_EQ(probe.frames_from([&] { probe.gui->request_repaint(); }, 1), 1);
    EXPECT_EQ(probe.frames_from([&] { PostMessageW(hwnd, WM_CHAR, L'q', 0); },
                                1 + FrameSchedule::settle_frames),
              1 + FrameSchedule::settle_frames);
    // "One more frame now", asked twice in a row: two frames after the one that asked.
    const auto ask_twice = [&] {
      probe.frames_to_request = 2;
      probe.gui->request_repaint();
    };
    EXPECT_EQ(probe.frames_from(ask_twice, 3), 3);

    // A deadline brings a frame by itself, not before it, and only one.
    Clock::time_point asked;
    const auto ask_by_deadline = [&] {
      probe.deadline_ms = 400;
      probe.gui->request_repaint();
      probe.wait_for([&] { return probe.deadline_ms == 0; });
      asked = Clock::now();
    };
    EXPECT_EQ(probe.frames_from(ask_by_deadline, 2), 2);
    {
      std::lock_guard lock(probe.mutex);
      EXPECT_GE(probe.last_frame - asked, 350ms);
    }

    // Hidden: the renderer and the fonts go, requests draw nothing.
    EXPECT_TRUE(probe.gui->renderer_alive());
    const int font_builds = probe.font_builds;
    ShowWindow(hwnd, SW_HIDE);
    EXPECT_TRUE(eventually([&] { return !probe.gui->renderer_alive(); }));
    frames = probe.settle();
    probe.gui->request_repaint();
    std::this_thread::sleep_for(700ms);
    EXPECT_EQ(probe.frame_count(), frames) << "a hidden window drew";

    // Shown again the way the tray does it: a correct frame with a new renderer.
    ShowWindow(hwnd, SW_SHOW);
    probe.gui->request_repaint();
    EXPECT_TRUE(probe.wait_for([&] { return probe.frames > frames; }));
    frames = probe.settle();
    EXPECT_TRUE(probe.gui->renderer_alive());
    {
      std::lock_guard lock(probe.mutex);
      EXPECT_EQ(probe.font_builds, font_builds + 1) << "the fonts were not built again once";
      EXPECT_TRUE(probe.drew_with_built_font);
    }
    // The screen shows a frame a moment after it was presented.
    EXPECT_TRUE(eventually([&] { return looks_like(client_centre_colour(hwnd), dark_fill); }));

    // A cancelled close leaves the window alive; the driver's final close is not cancelled.
    PostMessageW(hwnd, WM_CLOSE, 0, 0);
    EXPECT_TRUE(probe.wait_for([&] { return probe.close_requests == 1; }));
    probe.settle();
    EXPECT_TRUE(IsWindowVisible(hwnd));
  });
  EXPECT_EQ(error, std::nullopt);
  EXPECT_EQ(probe.close_requests, 2);
  EXPECT_FALSE(IsWindow(probe.hwnd));
}

TEST(ShellWindow, StartsOffScreenUndrawnAndDrawsWhenShown) {
  if (!has_display()) GTEST_SKIP() << "no X display for Wine";
  Probe probe;
  probe.start_hidden = true;
  WindowOptions options;
  options.outer_position = Vec2{-20000.0f, -20000.0f};
  const auto error = run_probe(
      probe,
      [&] {
        const HWND hwnd = probe.hwnd;
        EXPECT_TRUE(eventually([&] { return !IsWindowVisible(hwnd); }));
        EXPECT_EQ(probe.settle(), 2) << "frames after hiding";
        EXPECT_FALSE(probe.gui->renderer_alive());
        // Centred by the application through the monitor size, the outer rectangle and a move.
        RECT outer{};
        GetWindowRect(hwnd, &outer);
        const LONG width = outer.right - outer.left;
        const LONG height = outer.bottom - outer.top;
        EXPECT_NEAR(outer.left, (GetSystemMetrics(SM_CXSCREEN) - width) / 2, 1);
        EXPECT_NEAR(outer.top, (GetSystemMetrics(SM_CYSCREEN) - height) / 2, 1);

        ShowWindow(hwnd, SW_SHOW);
        probe.gui->request_repaint();
        EXPECT_TRUE(eventually([&] { return probe.gui->renderer_alive(); }));
        probe.settle();
        EXPECT_TRUE(eventually([&] {
          return looks_like(client_centre_colour(hwnd),
                            probe.theme == Theme::light ? light_fill : dark_fill);
        }));
      },
      options);
  EXPECT_EQ(error, std::nullopt);
  EXPECT_FALSE(probe.drawn_before_shown) << "the off-screen start loaded a renderer";
}

// The file names of the libraries loaded in this process, lower-cased.
std::set<std::wstring> loaded_libraries() {
  std::vector<HMODULE> modules(512);
  DWORD needed = 0;
  if (!EnumProcessModules(GetCurrentProcess(), modules.data(),
                          static_cast<DWORD>(modules.size() * sizeof(HMODULE)), &needed)) {
    return {};
  }
  modules.resize(std::min<std::size_t>(modules.size(), needed / sizeof(HMODULE)));
  std::set<std::wstring> names;
  for (const HMODULE module : modules) {
    wchar_t path[MAX_PATH];
    if (GetModuleFileNameW(module, path, MAX_PATH) == 0) continue;
    std::wstring name(path);
    name = name.substr(name.find_last_of(L"\\/") + 1);
    for (wchar_t& c : name) c = static_cast<wchar_t>(towlower(c));
    names.insert(name);
  }
  return names;
}

std::string names_of(const std::set<std::wstring>& names) {
  std::string text;
  for (const std::wstring& name : names) text += std::string(name.begin(), name.end()) + " ";
  return text;
}

std::set<std::wstring> added(const std::set<std::wstring>& now,
                             const std::set<std::wstring>& before) {
  std::set<std::wstring> result;
  for (const std::wstring& name : now) {
    if (!before.contains(name)) result.insert(name);
  }
  return result;
}

// How many references the loader counts on a loaded library, read from its loader entry (the
// head of LDR_DATA_TABLE_ENTRY up to the count, laid out alike in Wine and Windows); 0 when it
// is not loaded. Wine keeps the count there; Windows 8 and later keep it elsewhere.
int wine_load_count(const wchar_t* name) {
  struct LoaderEntry {
    LIST_ENTRY links[3];
    void* base;
    void* entry_point;
    ULONG image_size;
    struct {
      USHORT length;
      USHORT capacity;
      wchar_t* text;
    } full_name, base_name;
    ULONG flags;
    SHORT load_count;
  };
  using FindEntry = LONG(NTAPI*)(void*, LoaderEntry**);
  const auto find = reinterpret_cast<FindEntry>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "LdrFindEntryForAddress")));
  const HMODULE module = GetModuleHandleW(name);
  LoaderEntry* entry = nullptr;
  if (module == nullptr || find == nullptr || find(module, &entry) != 0) return 0;
  return entry->load_count;
}

TEST(ShellWindow, TheRenderersLibrariesGoWhenHiddenAndComeBackWhenShown) {
  if (!has_display()) GTEST_SKIP() << "no X display for Wine";
  Probe probe;
  probe.start_hidden = true;
  WindowOptions options;
  options.outer_position = Vec2{-20000.0f, -20000.0f};
  const auto error = run_probe(
      probe,
      [&] {
        const HWND hwnd = probe.hwnd;
        EXPECT_TRUE(eventually([&] { return !IsWindowVisible(hwnd); }));
        probe.settle();
        // An earlier test in this process may have loaded (and, under Wine, kept) them already.
        const std::set<std::wstring> hidden = loaded_libraries();
        ASSERT_FALSE(hidden.empty());
        const auto counts = [] {
          return wine_load_count(L"d3d11.dll") + wine_load_count(L"dxgi.dll");
        };
        std::optional<std::set<std::wstring>> left_by_first;
        std::optional<int> first_counts;
        for (int round = 0; round < 2; ++round) {
          SCOPED_TRACE(round);
          const int before_show = counts();
          ShowWindow(hwnd, SW_SHOW);
          probe.gui->request_repaint();
          EXPECT_TRUE(eventually([&] { return probe.gui->renderer_alive(); }));
          probe.settle();
          EXPECT_NE(GetModuleHandleW(L"d3d11.dll"), nullptr);
          EXPECT_NE(GetModuleHandleW(L"dxgi.dll"), nullptr);
          const int shown_counts = counts();
          if (runs_under_wine()) {
            EXPECT_GT(shown_counts, before_show);
          }

          ShowWindow(hwnd, SW_HIDE);
          EXPECT_TRUE(eventually([&] { return !probe.gui->renderer_alive(); }));
          probe.settle();
          const std::set<std::wstring> left = added(loaded_libraries(), hidden);
          if (!runs_under_wine()) {
            // Every library that came with the renderer has gone again.
            EXPECT_EQ(names_of(left), "");
            continue;
          }
          // Wine's dxgi.dll keeps a reference to d3d11.dll from the first device on, and d3d11
          // imports dxgi: the two and what they import stay for the life of the process. The
          // renderer must still have given back each of its own references, and showing the
          // window again must neither add libraries nor keep more references.
          const int hidden_counts = counts();
          EXPECT_LT(hidden_counts, shown_counts) << "the renderer kept its references";
          if (left_by_first) {
            EXPECT_EQ(names_of(left), names_of(*left_by_first));
            EXPECT_EQ(hidden_counts, *first_counts);
          }
          left_by_first = left;
          first_counts = hidden_counts;
        }
      },
      options);
  EXPECT_EQ(error, std::nullopt);
}

TEST(ShellWindow, APressAndItsReleaseInOneBatchStillShowInAFrame) {
  if (!has_display()) GTEST_SKIP() << "no X display for Wine";
  Probe probe;
  const auto error = run_probe(probe, [&] {
    probe.settle();
    // Both before the loop wakes, as a quick tap or a touchpad click arrive.
    PostMessageW(probe.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
    PostMessageW(probe.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(20, 20));
    PostMessageW(probe.hwnd, WM_KEYDOWN, VK_SPACE, 0);
    PostMessageW(probe.hwnd, WM_KEYUP, VK_SPACE, 0xC0000001);
    probe.settle();
  });
  EXPECT_EQ(error, std::nullopt);
  EXPECT_TRUE(probe.saw_button_down);
  EXPECT_TRUE(probe.saw_key_down);
}

TEST(ShellWindow, ForcedThemeSelectsTheRegisteredStyle) {
  if (!has_display()) GTEST_SKIP() << "no X display for Wine";
  for (const auto& [name, theme, fill] : {std::tuple{"light", Theme::light, light_fill},
                                          std::tuple{"dark", Theme::dark, dark_fill}}) {
    const testing::EnvOverride forced("HWC_THEME", name);
    Probe probe;
    EXPECT_EQ(run_probe(probe, [] {}), std::nullopt);
    EXPECT_EQ(probe.theme, theme) << name;
    EXPECT_EQ(probe.window_bg.x, fill.x) << name;
    EXPECT_EQ(probe.window_bg.y, fill.y) << name;
  }
}

}  // namespace
}  // namespace quorrel::ui

namespace quorrel::ui {
namespace {

// Sets system colours for a test and puts the old ones back afterwards.
class SavedSysColours {
 public:
  SavedSysColours() {
    for (int i = 0; i < kCount; ++i) saved_[i] = GetSysColor(kIndices[i]);
  }
  ~SavedSysColours() { SetSysColors(kCount, kIndices, saved_); }
  SavedSysColours(const SavedSysColours&) = delete;
  SavedSysColours& operator=(const SavedSysColours&) = delete;

 private:
  static constexpr int kCount = 8;
  static constexpr INT kIndices[kCount] = {COLOR_WINDOW,   COLOR_WINDOWTEXT, COLOR_HIGHLIGHT,
                                           COLOR_HIGHLIGHTTEXT, COLOR_HOTLIGHT, COLOR_GRAYTEXT,
                                           COLOR_BTNFACE,  COLOR_BTNTEXT};
  COLORREF saved_[kCount];
};

// The current user's TextScaleFactor, removed for the test and put back afterwards.
class SavedTextScale {
 public:
  SavedTextScale() {
    DWORD size = sizeof value_;
    had_ = RegGetValueW(HKEY_CURRENT_USER, text_scale_key, kName, RRF_RT_REG_DWORD, nullptr, &value_,
                        &size) == ERROR_SUCCESS;
    RegDeleteKeyValueW(HKEY_CURRENT_USER, text_scale_key, kName);
  }
  ~SavedTextScale() {
    RegDeleteKeyValueW(HKEY_CURRENT_USER, text_scale_key, kName);
    if (had_) set(value_);
  }
  SavedTextScale(const SavedTextScale&) = delete;
  SavedTextScale& operator=(const SavedTextScale&) = delete;

  static void set(DWORD percent) {
    RegSetKeyValueW(HKEY_CURRENT_USER, text_scale_key, kName, REG_DWORD, &percent, sizeof percent);
  }
  static void remove() { RegDeleteKeyValueW(HKEY_CURRENT_USER, text_scale_key, kName); }

 private:
  static constexpr wchar_t kName[] = L"TextScaleFactor";
  bool had_ = false;
  DWORD value_ = 0;
};

// What Windows sends every top-level window when the text size is changed in its settings.
void announce_setting_change(HWND hwnd) {
  DWORD_PTR result = 0;
  SendMessageTimeoutW(hwnd, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"WindowMetrics"),
                      SMTO_ABORTIFHUNG, 5000, &result);
}

// The client size the window keeps when asked to be tiny: its minimum.
SIZE smallest_client(HWND hwnd) {
  SetWindowPos(hwnd, nullptr, 0, 0, 50, 50, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  return client_size(hwnd);
}

// Wine never turns a high-contrast theme on, so the look is forced; its colours and the text size
// are the system's and change while the window runs.
TEST(ShellWindow, TheHighContrastLookAndTheTextSizeFollowLiveChanges) {
  if (!has_display()) GTEST_SKIP() << "no X display for Wine";
  const testing::EnvOverride forced("HWC_THEME", "contrast");
  const SavedSysColours colours;
  const SavedTextScale text_scale;
  Probe probe;
  WindowOptions options;
  options.min_inner_size = {300.0f, 200.0f};
  const auto error = run_probe(
      probe,
      [&] {
        const HWND hwnd = probe.hwnd;
        probe.settle();
        EXPECT_EQ(probe.theme, Theme::contrast);
        const float dpi = static_cast<float>(GetDpiForWindow(hwnd)) / 96.0f;
        EXPECT_EQ(probe.pixels_per_point, dpi);
        const SIZE normal = smallest_client(hwnd);
        EXPECT_NEAR(normal.cx, 300 * dpi, 1);
        EXPECT_NEAR(normal.cy, 200 * dpi, 1);

        // A new window colour: the look is made again from it and drawn.
        for (const COLORREF window : {RGB(0x20, 0x90, 0x40), RGB(0x90, 0x20, 0x70)}) {
          const INT index = COLOR_WINDOW;
          ASSERT_TRUE(SetSysColors(1, &index, &window));
          const ImVec4 wanted{GetRValue(window) / 255.0f, GetGValue(window) / 255.0f,
                              GetBValue(window) / 255.0f, 1.0f};
          EXPECT_TRUE(eventually([&] { return looks_like(client_centre_colour(hwnd), wanted); }))
              << std::hex << window;
        }

        // Twice the text: twice the pixels per point, and a minimum size twice as large.
        SavedTextScale::set(200);
        announce_setting_change(hwnd);
        EXPECT_TRUE(probe.wait_for([&] { return probe.pixels_per_point == 2.0f * dpi; }));
        const SIZE large = smallest_client(hwnd);
        EXPECT_NEAR(large.cx, 600 * dpi, 1);
        EXPECT_NEAR(large.cy, 400 * dpi, 1);

        // A value Windows' setting never writes counts as none.
        SavedTextScale::set(400);
        announce_setting_change(hwnd);
        EXPECT_TRUE(probe.wait_for([&] { return probe.pixels_per_point == dpi; }));
        SavedTextScale::set(150);
        announce_setting_change(hwnd);
        EXPECT_TRUE(probe.wait_for([&] { return probe.pixels_per_point == 1.5f * dpi; }));
        SavedTextScale::remove();
        announce_setting_change(hwnd);
        EXPECT_TRUE(probe.wait_for([&] { return probe.pixels_per_point == dpi; }));
        const SIZE back = smallest_client(hwnd);
        EXPECT_NEAR(back.cx, 300 * dpi, 1);
        EXPECT_NEAR(back.cy, 200 * dpi, 1);
      },
      options);
  EXPECT_EQ(error, std::nullopt);
}

}  // namespace
}  // namespace quorrel::ui
