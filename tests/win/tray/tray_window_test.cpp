/*
 * Runs the tray thread for real and checks it from outside: tests change the shared state, send
 * the tray window the messages that the shell or the program would, and compare the menu, the main
 * window or the recorded notify calls with what is expected. The fixture owns both ends, a plain
 * main window on the test's thread and the tray window on a second thread, so tests must either
 * pump messages while they wait or use a sent message that returns when handled. Fake shells stand
 * in for Shell_NotifyIconW and record from the tray thread under a mutex. The last test needs no
 * thread and compares icon pixels.
 */
#include "win/tray/tray_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "core/devices/tray_device.h"
#include "core/views/level_icon.h"
#include "support/named_device.h"
#include "win/system/wide.h"
#include "win/tray/notify_icon.h"
#include "win/tray/tray_messages.h"

namespace quorrel::win {
namespace {

using testing::device;

using namespace std::chrono_literals;

// Keeps this thread's windows answering while it waits: the tray thread shows the stand-in
// main window with calls that wait for the window's own thread.
bool wait_until(const std::function<bool()>& condition) {
  // At most 200 rounds of 25 ms, so a condition that never holds gives up after about five
  // seconds.
  for (int i = 0; i < 200 && !condition(); ++i) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    // The pause comes after the queue is drained, so a call from the tray thread into this
    // thread's window waits for roughly one pause at most.
    std::this_thread::sleep_for(25ms);
  }
  // The condition is asked once more here even when the loop ended because it held, so it has to
  // be repeatable: a condition that consumed something would be wrong.
  return condition();
}

// Runs the tray thread against a plain stand-in main window, and ends it afterwards.
class TrayThread : public ::testing::Test {
 protected:
  void SetUp() override {
    // Created on the test's own thread, which therefore has to dispatch its messages (see
    // wait_until) and is also the only one that may destroy it.
    main_window_ = CreateWindowExW(0, L"STATIC", L"stand-in", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200,
                                   nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(main_window_, nullptr);
  }
  // Starts the tray thread on these devices and returns once it has answered with its window. A
  // fatal check in here ends only this function, not the calling test. Anything that must be in
  // the shared state later is set through with_lock, since from now on two threads use it.
  void start(std::vector<Device> devices, NotifyIconCall notify = Shell_NotifyIconW,
             bool toasts = false) {
    SharedData data;
    data.devices = std::move(devices);
    shared_ = std::make_shared<SharedState>(std::move(data));
    std::promise<HWND> reply;
    // The future is taken before the promise moves into the thread; afterwards the promise is no
    // longer here to ask.
    std::future<HWND> answer = reply.get_future();
    TrayThreadArgs args{shared_, [this] { ++repaints_; }, main_window_, std::move(notify), {},
                        toasts};
    thread_ = std::thread(run_tray_thread, std::move(reply), std::move(args));
    // Waiting with a limit turns a thread that never replies into a failed check, where a bare get
    // would block for good.
    ASSERT_EQ(answer.wait_for(10s), std::future_status::ready) << "the tray thread never answered";
    tray_ = answer.get();
    ASSERT_NE(tray_, nullptr);
    // WM_QUIT is posted to a thread, not to a window, so TearDown needs the id of the thread that
    // owns the window.
    thread_id_ = GetWindowThreadProcessId(tray_, nullptr);
  }
  void TearDown() override {
    // A test that failed before start has no thread, and joining one that is not joinable would
    // throw.
    if (thread_.joinable()) {
      PostThreadMessageW(thread_id_, WM_QUIT, 0, 0);
      thread_.join();
    }
    // The thread's window went with it; the class must go too, for the next test's thread.
    UnregisterClassW(kHiddenWindowClass, GetModuleHandleW(nullptr));
    // Only after the join, because the tray thread holds this handle and may still show the window
    // until it ends.
    DestroyWindow(main_window_);
  }

  // Opens the tray's menu as a right click does, reads it, and dismisses it.
  struct MenuItem {
    std::string text;
    UINT id;
    bool disabled;
    bool separator;
    bool is_default;  // shown in bold: what a left click on the icon does
  };
  std::vector<MenuItem> right_click_menu() {
    // Posted, not sent: an open menu runs its own message loop on the tray thread, and a sent
    // message could keep this thread waiting while it has to read and dismiss the menu.
    PostMessageW(tray_, WM_TRAY_CALLBACK, kTrayIconId, WM_RBUTTONUP);
    HWND popup = nullptr;
    // "#32768" is the window class Windows gives to menus. The handle is assigned inside the
    // condition, so the second evaluation in wait_until simply finds it again.
    EXPECT_TRUE(wait_until([&] { return (popup = FindWindowW(L"#32768", nullptr)) != nullptr &&
                                        IsWindowVisible(popup); }));
    std::vector<MenuItem> items;
    // MN_GETHMENU asks the popup window for the menu it shows. If no popup came up, the handle is
    // null, the loop below does not run and the returned list is empty, which the size checks of
    // the callers catch.
    const auto menu = reinterpret_cast<HMENU>(SendMessageW(popup, MN_GETHMENU, 0, 0));
    for (int i = 0; menu != nullptr && i < GetMenuItemCount(menu); ++i) {
      wchar_t text[256] = {};
      GetMenuStringW(menu, i, text, 256, MF_BYPOSITION);
      // By position, because the device lines all share id 0 and could not be told apart by
      // command.
      const UINT state = GetMenuState(menu, i, MF_BYPOSITION);
      items.push_back({from_wide(text), GetMenuItemID(menu, i), (state & MF_DISABLED) != 0,
                       (state & MF_SEPARATOR) != 0, (state & MF_DEFAULT) != 0});
    }
    PostMessageW(popup, WM_KEYDOWN, VK_ESCAPE, 0);
    // Waits for the menu to be gone or hidden, so that the next search by class does not find this
    // one again. Either outcome counts, since the window may vanish between the two lookups.
    EXPECT_TRUE(wait_until([] { return FindWindowW(L"#32768", nullptr) == nullptr ||
                                       !IsWindowVisible(FindWindowW(L"#32768", nullptr)); }));
    return items;
  }

  HWND main_window_ = nullptr;
  HWND tray_ = nullptr;
  std::shared_ptr<SharedState> shared_;
  std::thread thread_;
  DWORD thread_id_ = 0;
  // Atomic because the callback given to the tray thread raises it while the test's thread reads
  // it.
  std::atomic<int> repaints_{0};
};

TEST_F(TrayThread, AnswersWithItsFindableHiddenWindow) {
  start({});
  EXPECT_EQ(FindWindowW(kHiddenWindowClass, nullptr), tray_);
  EXPECT_FALSE(IsWindowVisible(tray_));
}

TEST_F(TrayThread, MenuListsDevicesDisabledThenOpenAndQuit) {
  start({device("Travel Mouse", true, BatteryState::make_level(64)),
         device("Speaker & Sub", true, BatteryState::not_reported()),
         device("Pad", false, BatteryState::unreadable())});
  const std::vector<MenuItem> items = right_click_menu();
  // Three device lines, one separator and two commands.
  ASSERT_EQ(items.size(), 6u);
  EXPECT_EQ(items[0].text, "Travel Mouse: 64%");
  EXPECT_EQ(items[1].text, "Speaker && Sub: \xE2\x80\x93");  // shows a single "&"
  EXPECT_EQ(items[2].text, "Pad: off");
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(items[i].disabled) << i;
    // Id 0 marks a line that is no command; the commands are 1 for opening and 2 for quitting.
    EXPECT_EQ(items[i].id, 0u);
  }
  EXPECT_TRUE(items[3].separator);
  EXPECT_EQ(items[4].text, "Open Quorrel");
  EXPECT_EQ(items[4].id, 1u);
  EXPECT_FALSE(items[4].disabled);
  EXPECT_EQ(items[5].text, "Quit");
  EXPECT_EQ(items[5].id, 2u);
  for (std::size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i].is_default, i == 4) << items[i].text << ": only the command of a left click";
  }
}

TEST_F(TrayThread, MenuWithoutDevicesHasNoSeparatorAndSpeaksTheLanguage) {
  start({});
  // Changed after start and with no refresh sent, so the menu has to pick up the language when it
  // is opened.
  shared_->with_lock([](SharedData& data) { data.language = Language::De; });
  const std::vector<MenuItem> items = right_click_menu();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].text, "Quorrel öffnen");
  EXPECT_TRUE(items[0].is_default);
  EXPECT_EQ(items[1].id, 2u);
}

TEST_F(TrayThread, ClicksAndSecondStartsShowTheMainWindow) {
  start({});
  PostMessageW(tray_, WM_TRAY_CALLBACK, kTrayIconId, WM_LBUTTONUP);
  EXPECT_TRUE(wait_until([&] { return IsWindowVisible(main_window_) != FALSE; }));
  // Waited for separately, as the window can be visible before the repaint callback has run.
  EXPECT_TRUE(wait_until([&] { return repaints_ == 1; }));

  // Minimized is a different case from hidden: the window still counts as visible, so the check
  // below looks at IsIconic instead.
  ShowWindow(main_window_, SW_MINIMIZE);
  PostMessageW(tray_, WM_SHOW_MAIN, 0, 0);
  EXPECT_TRUE(wait_until([&] { return !IsIconic(main_window_); }));

  ShowWindow(main_window_, SW_HIDE);
  PostMessageW(tray_, WM_TRAY_CALLBACK, kTrayIconId, WM_LBUTTONDBLCLK);
  EXPECT_TRUE(wait_until([&] { return IsWindowVisible(main_window_) != FALSE; }));
  // One repaint for each of the three requests: the click made it 1, the second start 2 and the
  // double click 3.
  EXPECT_TRUE(wait_until([&] { return repaints_ == 3; }));
}

TEST_F(TrayThread, RefreshTakesEveryQueuedWarning) {
  start({});
  shared_->with_lock([](SharedData& data) {
    data.pending_alerts = {{"a", "A", 5, AlertKind::low}, {"b", "B", 6, AlertKind::critical}};
  });
  PostMessageW(tray_, WM_REFRESH_TRAY, 0, 0);
  EXPECT_TRUE(wait_until([&] {
    // The tray thread empties the queue itself, so an empty list shows that both entries were
    // taken by the single refresh.
    return shared_->with_lock([](SharedData& data) { return data.pending_alerts.empty(); });
  }));
}

// Without the notification classes (as under Wine) every alert reaches the balloon, the
// withdrawal included in nothing, and the gravest title leads.
TEST_F(TrayThread, AlertsFallBackToTheBalloonWhereToastsCannotBeShown) {
  std::mutex mutex;
  std::vector<std::pair<std::wstring, std::wstring>> balloons;
  start({}, [&](DWORD message, NOTIFYICONDATAW* data) {
    // Only calls that carry balloon text count; adds and tooltip updates pass through unrecorded
    // and are answered with success.
    if (message == NIM_MODIFY && (data->uFlags & NIF_INFO) != 0) {
      const std::lock_guard lock(mutex);
      balloons.emplace_back(data->szInfoTitle, data->szInfo);
    }
    return TRUE;
  }, true);
  shared_->with_lock([](SharedData& data) {
    // The order matters to the check: the low alert comes first and the critical one last, so a
    // title taken from the first entry would be wrong, while the text still follows the queue.
    data.pending_alerts = {{"a", "A", 15, AlertKind::low},
                           {"m", "M", 40, AlertKind::withdrawn},
                           {"b", "B", 6, AlertKind::critical}};
  });
  PostMessageW(tray_, WM_REFRESH_TRAY, 0, 0);
  ASSERT_TRUE(wait_until([&] {
    const std::lock_guard lock(mutex);
    return !balloons.empty();
  }));
  const std::lock_guard lock(mutex);
  // One balloon for the whole batch, not one for each alert.
  ASSERT_EQ(balloons.size(), 1u);
  EXPECT_EQ(balloons[0].first, L"Critical battery");
  // Two lines for three alerts: the withdrawn one for M adds no text, and only the critical one
  // ends with the request to charge.
  EXPECT_EQ(balloons[0].second, L"A is at 15%\nB is at 6%. Charge it now.");
}

// Earbuds with three batteries, the case charging and the right one low: the tray's tooltip and
// menu list each battery, and the balloon names the low one, through the real tray thread.
TEST_F(TrayThread, TooltipMenuAndBalloonNameEveryBattery) {
  struct Seen {
    std::mutex mutex;
    std::string tip, balloon_title, balloon;
  };
  // Shared with the callback by value, so the record lives as long as any copy of the callback
  // does.
  auto seen = std::make_shared<Seen>();
  NotifyIconCall record = [seen](DWORD, NOTIFYICONDATAW* data) {
    if (data->uID != kTrayIconId) return TRUE;
    const std::lock_guard lock(seen->mutex);
    // Each field is overwritten only when its flag is set, so a later call without a tooltip or
    // balloon keeps the last text seen.
    if ((data->uFlags & NIF_TIP) != 0) seen->tip = from_wide(data->szTip);
    if ((data->uFlags & NIF_INFO) != 0) {
      seen->balloon_title = from_wide(data->szInfoTitle);
      seen->balloon = from_wide(data->szInfo);
    }
    return TRUE;
  };
  Device buds = device("Buds", true, BatteryState::make_level(80));
  const auto battery = [](BatteryRole role, std::uint8_t level, ChargeState charge,
                          ExternalPower power) {
    Battery b;
    b.role = role;
    b.state = BatteryState::make_level(level);
    b.charge = charge;
    b.power = power;
    return b;
  };
  buds.batteries = {
      battery(BatteryRole::left, 80, ChargeState::discharging, ExternalPower::none),
      battery(BatteryRole::right, 15, ChargeState::discharging, ExternalPower::none),
      battery(BatteryRole::case_, 40, ChargeState::charging, ExternalPower::wired)};
  // Repeats the levels of the right battery and the case from the list above; the left one's 80 is
  // the level the device itself was made with.
  buds.other_batteries = {{"right", 15, 0, false}, {"case", 40, 0, true}};
  start({buds}, record);
  // BT_QUIET, which the end-to-end tests set, would hold the balloon back.
  SetEnvironmentVariableW(L"BT_QUIET", nullptr);
  shared_->with_lock([](SharedData& data) {
    data.pending_alerts = {
        {"Buds", "Buds", 15, AlertKind::low, true, BatteryRole::right, 0, "right"}};
  });
  // Sent, so the refresh has been handled when this returns and the texts can be read without
  // waiting.
  SendMessageW(tray_, WM_REFRESH_TRAY, 0, 0);
  {
    // The lock ends with this block, before the menu is opened, so that the tray thread can enter
    // the callback meanwhile.
    const std::lock_guard lock(seen->mutex);
    EXPECT_EQ(seen->tip, "Buds: L 80% \xC2\xB7 R 15% \xC2\xB7 Case 40%, charging");
    EXPECT_EQ(seen->balloon_title, "Low battery");
    EXPECT_EQ(seen->balloon, "Buds (Right) is at 15%");
  }
  const std::vector<MenuItem> items = right_click_menu();
  ASSERT_FALSE(items.empty());
  // The menu line must match the tooltip exactly, charging note included.
  EXPECT_EQ(items[0].text, "Buds: L 80% \xC2\xB7 R 15% \xC2\xB7 Case 40%, charging");
}

// A shell that times out on the first add, as it can at log-on, and then knows no icon.
class ForgetfulShell {
 public:
  struct Call {
    DWORD message;
    bool with_image;
    bool succeeded;
    bool operator==(const Call&) const = default;
  };

  NotifyIconCall call() {
    return [this](DWORD message, NOTIFYICONDATAW* data) {
      const std::lock_guard lock(mutex_);
      // The first add makes adds_ 1, and 1 > 1 is false, so it fails; the second makes it 2 and
      // succeeds. Any other message succeeds only once an icon has been added.
      bool ok = message == NIM_ADD ? ++adds_ > 1 : icon_added_;
      // An add without an image is answered with success but does not count as an icon, so the
      // following modify fails and the mistake shows in the record.
      if (message == NIM_ADD && ok) icon_added_ = data->hIcon != nullptr;
      calls_.push_back({message, (data->uFlags & NIF_ICON) != 0 && data->hIcon != nullptr, ok});
      return ok ? TRUE : FALSE;
    };
  }
  // Hands out a copy made under the lock, so a test can index it while the tray thread goes on
  // appending.
  std::vector<Call> calls() {
    const std::lock_guard lock(mutex_);
    return calls_;
  }

 private:
  std::mutex mutex_;
  std::vector<Call> calls_;
  int adds_ = 0;
  bool icon_added_ = false;
};

TEST_F(TrayThread, IconWhoseFirstAddFailedIsAddedAtTheNextRefresh) {
  ForgetfulShell shell;
  start({}, shell.call());
  using Call = ForgetfulShell::Call;
  // The add made at start-up, which this shell refuses.
  ASSERT_TRUE(wait_until([&] { return shell.calls().size() == 1; }));
  EXPECT_EQ(shell.calls()[0], (Call{NIM_ADD, true, false}));

  PostMessageW(tray_, WM_REFRESH_TRAY, 0, 0);
  // One refresh makes two calls here: the modify fails because the shell knows no icon, and that
  // failure leads to the second add.
  ASSERT_TRUE(wait_until([&] { return shell.calls().size() == 3; }));
  EXPECT_EQ(shell.calls()[1], (Call{NIM_MODIFY, false, false}));  // nothing new to draw
  EXPECT_EQ(shell.calls()[2], (Call{NIM_ADD, true, true}));        // added again, with its image

  PostMessageW(tray_, WM_REFRESH_TRAY, 0, 0);
  ASSERT_TRUE(wait_until([&] { return shell.calls().size() == 4; }));
  // Only a modify, and it succeeds: the icon is known now, so it is not added a second time.
  EXPECT_EQ(shell.calls()[3], (Call{NIM_MODIFY, false, true}));
}

// A shell that records what reaches it about the device icons, and can refuse GUIDs.
class RecordingShell {
 public:
  struct Call {
    DWORD message;
    UINT uid;
    bool with_guid;
    bool with_image;
    std::string tip;  // when the call sets one
    bool operator==(const Call&) const = default;
  };

  explicit RecordingShell(bool refuse_guids = false) : refuse_guids_(refuse_guids) {}

  NotifyIconCall call() {
    return [this](DWORD message, NOTIFYICONDATAW* data) {
      const std::lock_guard lock(mutex_);
      const bool with_guid = (data->uFlags & NIF_GUID) != 0;
      if (data->uID != kTrayIconId) {
        // Recorded before the answer is decided, so refused calls appear in the list as well.
        // Calls for the tray's main icon are left out, which keeps the expected lists to device
        // icons.
        calls_.push_back({message, data->uID, with_guid,
                          (data->uFlags & NIF_ICON) != 0 && data->hIcon != nullptr,
                          (data->uFlags & NIF_TIP) != 0 ? from_wide(data->szTip) : ""});
        // Keeps the latest GUID for each id, even one that is then refused.
        if (with_guid) guids_[data->uID] = data->guidItem;
      }
      // With refusal on, every call that carries a GUID fails, a delete as much as an add; calls
      // by id alone succeed.
      return refuse_guids_ && with_guid ? FALSE : TRUE;
    };
  }
  // The device icons' calls since the last look.
  std::vector<Call> take() {
    const std::lock_guard lock(mutex_);
    // Leaves the list empty, so each look returns only what happened since the one before.
    return std::exchange(calls_, {});
  }
  GUID guid_of(UINT uid) {
    const std::lock_guard lock(mutex_);
    // An id that never came with a GUID yields a zeroed one, as the map creates the missing entry.
    return guids_[uid];
  }

 private:
  bool refuse_guids_;
  std::mutex mutex_;
  std::vector<Call> calls_;
  std::map<UINT, GUID> guids_;
};

class DeviceIcons : public TrayThread {
 protected:
  // The device icons' calls of one refresh after the edit; sent, so it has run on return.
  std::vector<RecordingShell::Call> calls_after(const std::function<void(SharedData&)>& edit,
                                                RecordingShell* to = nullptr) {
    // Tests that start the tray with a shell of their own pass it here; otherwise the fixture's
    // recorder is read.
    RecordingShell& recorder = to != nullptr ? *to : shell;
    // Drops whatever start-up or an earlier step recorded, so the result belongs to this edit
    // alone.
    recorder.take();
    shared_->with_lock(edit);
    SendMessageW(tray_, WM_REFRESH_TRAY, 0, 0);
    return recorder.take();
  }
  // Returns a reference into the shared list, so it is meant for use inside an edit, while the
  // lock is held. An unknown id throws, so a mistyped one cannot pass unnoticed.
  static Device& find(SharedData& data, const std::string& id) {
    for (Device& d : data.devices) {
      if (d.id == id) return d;
    }
    throw std::logic_error("no device " + id);
  }

  // A member and not a local of the test, so it is still there when TearDown ends the tray thread
  // that calls it.
  RecordingShell shell;
};

using Call = RecordingShell::Call;

TEST_F(DeviceIcons, FollowTheTableAndOnlyWhatChangedReachesTheShell) {
  start({device("Main", true, BatteryState::make_level(50)),
         device("B", true, BatteryState::make_level(60)),
         device("Off", false, BatteryState::make_level(70)),
         device("D", true, BatteryState::make_level(30))},
        shell.call());
  EXPECT_EQ(calls_after([](SharedData& data) { data.tray_device = "Main"; }),
            std::vector<Call>{})
      << "off by default";

  // Main is the tray's device and Off is not connected, so only B and D get icons, with ids 2 and
  // 3 in table order.
  EXPECT_EQ(calls_after([](SharedData& data) { data.device_icons = true; }),
            (std::vector<Call>{{NIM_ADD, 2, true, true, "B: 60%"},
                               {NIM_ADD, 3, true, true, "D: 30%"}}));
  wchar_t path[MAX_PATH];
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  // Computed here from the device id and this program's path, the same inputs the tray must have
  // used for D's icon.
  const IconGuid expected = device_icon_guid("D", from_wide(path));
  const GUID guid = shell.guid_of(3);
  EXPECT_EQ(guid.Data1, expected.data1);
  EXPECT_EQ(guid.Data2, expected.data2);
  EXPECT_EQ(guid.Data3, expected.data3);

  // A level change redraws that icon alone.
  EXPECT_EQ(calls_after([](SharedData& data) { find(data, "D").battery = BatteryState::make_level(20); }),
            (std::vector<Call>{{NIM_MODIFY, 3, true, true, "D: 20%"}}));
  // A device that goes loses its icon; one that comes back before another is put back in order,
  // under the identity it had.
  EXPECT_EQ(calls_after([](SharedData& data) { find(data, "B").connected = false; }),
            (std::vector<Call>{{NIM_DELETE, 2, true, false, ""}}));
  EXPECT_EQ(calls_after([](SharedData& data) { find(data, "B").connected = true; }),
            (std::vector<Call>{{NIM_DELETE, 3, true, false, ""},
                               {NIM_ADD, 2, true, true, "B: 60%"},
                               {NIM_ADD, 3, true, true, "D: 20%"}}));

  // The new main device gives up its own icon, the old one gets one.
  EXPECT_EQ(calls_after([](SharedData& data) { data.tray_device = "B"; }),
            (std::vector<Call>{{NIM_DELETE, 2, true, false, ""},
                               {NIM_DELETE, 3, true, false, ""},
                               {NIM_ADD, 4, true, true, "Main: 50%"},
                               {NIM_ADD, 3, true, true, "D: 20%"}}));

  // Explorer restarted: every icon is added again.
  shell.take();
  // The registered name gives the same message number throughout the session, so this is the
  // message the shell broadcasts when its taskbar is created.
  SendMessageW(tray_, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
  // Adds without deletes, because a new taskbar holds none of the old icons. B is the tray's
  // device by now and has none of its own.
  EXPECT_EQ(shell.take(), (std::vector<Call>{{NIM_ADD, 4, true, true, "Main: 50%"},
                                        {NIM_ADD, 3, true, true, "D: 20%"}}));

  // A left click shows the main window at that device's card.
  PostMessageW(tray_, WM_TRAY_CALLBACK, 3, WM_LBUTTONUP);
  EXPECT_TRUE(wait_until([&] { return IsWindowVisible(main_window_) != FALSE; }));
  // Read once without waiting, so the id has to be stored before the window becomes visible.
  EXPECT_EQ(shared_->with_lock([](SharedData& data) { return data.reveal_device; }), "D");

  EXPECT_EQ(calls_after([](SharedData& data) { data.device_icons = false; }),
            (std::vector<Call>{{NIM_DELETE, 4, true, false, ""},
                               {NIM_DELETE, 3, true, false, ""}}));
}

TEST_F(DeviceIcons, AnOrderChangeMovesOnlyWhatMust) {
  start({device("Main", true, BatteryState::make_level(50)),
         device("B", true, BatteryState::make_level(60)),
         device("C", true, BatteryState::make_level(40)),
         device("D", true, BatteryState::make_level(30))},
        shell.call());
  EXPECT_EQ(calls_after([](SharedData& data) {
              data.tray_device = "Main";
              data.device_icons = true;
            }),
            (std::vector<Call>{{NIM_ADD, 2, true, true, "B: 60%"},
                               {NIM_ADD, 3, true, true, "C: 40%"},
                               {NIM_ADD, 4, true, true, "D: 30%"}}));
  // B moved to the end: C and D stay, B goes and comes back behind them.
  EXPECT_EQ(calls_after([](SharedData& data) {
              // Rotates only the part behind Main: B, C, D becomes C, D, B. An added icon lands
              // behind the ones already there, so those kept must form the start of the new order;
              // C and D do, in their old sequence.
              std::rotate(data.devices.begin() + 1, data.devices.begin() + 2,
                          data.devices.end());
            }),
            (std::vector<Call>{{NIM_DELETE, 2, true, false, ""},
                               {NIM_ADD, 2, true, true, "B: 60%"}}));
  // And back to the front: only B can stay, C and D go and come back behind it.
  EXPECT_EQ(calls_after([](SharedData& data) {
              // From C, D, B back to B, C, D. The new order starts with B, so keeping C or D would
              // leave it ahead of B. The icons that come back keep ids 3 and 4.
              std::rotate(data.devices.begin() + 1, data.devices.begin() + 3,
                          data.devices.end());
            }),
            (std::vector<Call>{{NIM_DELETE, 3, true, false, ""},
                               {NIM_DELETE, 4, true, false, ""},
                               {NIM_ADD, 3, true, true, "C: 40%"},
                               {NIM_ADD, 4, true, true, "D: 30%"}}));
}

TEST_F(DeviceIcons, AShellThatRefusesTheGuidGetsTheUidAlone) {
  RecordingShell refusing(true);
  start({device("Main", true, BatteryState::make_level(50)),
         device("B", true, BatteryState::make_level(60)),
         device("C", true, BatteryState::make_level(70))},
        refusing.call());
  const std::vector<Call> calls = calls_after(
      [](SharedData& data) {
        data.tray_device = "Main";
        data.device_icons = true;
      },
      &refusing);
  // B is tried with its GUID, deleted, tried again and then added by id alone. C goes straight to
  // the id, so one refusal settles it for the icons that follow.
  EXPECT_EQ(calls, (std::vector<Call>{{NIM_ADD, 2, true, true, "B: 60%"},
                                      {NIM_DELETE, 2, true, false, ""},  // a stale one goes
                                      {NIM_ADD, 2, true, true, "B: 60%"},
                                      {NIM_ADD, 2, false, true, "B: 60%"},
                                      {NIM_ADD, 3, false, true, "C: 70%"}}));
}

TEST_F(DeviceIcons, AWarningComesFromTheWarnedDevicesOwnIcon) {
  std::mutex mutex;
  std::vector<std::pair<UINT, std::string>> balloons;  // icon, text
  const NotifyIconCall record = [&](DWORD message, NOTIFYICONDATAW* data) {
    if (message == NIM_MODIFY && (data->uFlags & NIF_INFO) != 0) {
      const std::lock_guard lock(mutex);
      balloons.emplace_back(data->uID, from_wide(data->szInfo));
    }
    return TRUE;
  };
  start({device("Main", true, BatteryState::make_level(9)),
         device("Mouse", true, BatteryState::make_level(8)),
         device("Pad", true, BatteryState::make_level(7))},
        record);
  // Icons are turned on and refreshed before any alert is queued, so each device has its id when
  // the warnings arrive.
  shared_->with_lock([](SharedData& data) {
    data.tray_device = "Main";
    data.device_icons = true;
  });
  SendMessageW(tray_, WM_REFRESH_TRAY, 0, 0);  // Mouse gets icon 2, Pad icon 3
  shared_->with_lock([](SharedData& data) {
    data.pending_alerts = {{"Mouse", "Mouse", 8, AlertKind::low},
                           {"Main", "Main", 9, AlertKind::low},
                           {"Pad", "Pad", 7, AlertKind::low}};
  });
  SendMessageW(tray_, WM_REFRESH_TRAY, 0, 0);
  const std::lock_guard lock(mutex);
  // Three balloons in queue order, not one merged text: Mouse and Pad speak from their own icons,
  // and Main, which has none, from the tray's.
  EXPECT_EQ(balloons, (std::vector<std::pair<UINT, std::string>>{
                          {2, "Mouse is at 8%"}, {kTrayIconId, "Main is at 9%"}, {3, "Pad is at 7%"}}));
}

// The image handed to CreateIcon is the core's pixels, byte for byte.
TEST(LevelIcon, WindowsIconHoldsTheCorePixels) {
  // A full level, a low one and no level at all, so that each kind of drawing is compared.
  for (const auto& [level, low] : std::vector<std::pair<std::optional<std::uint8_t>, bool>>{
           {100, false}, {20, true}, {std::nullopt, false}}) {
    const UniqueIcon icon = draw_level_icon(level, low);
    ASSERT_TRUE(icon);
    // GetIconInfo creates copies of the colour and mask bitmaps, which the caller has to delete;
    // destroying the icon does not free them.
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon.get(), &info));
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = kLevelIconSize;
    format.bmiHeader.biHeight = -kLevelIconSize;  // top row first
    format.bmiHeader.biPlanes = 1;
    // Four bytes a pixel leaves no padding at the row ends, so the rows fill an array of size *
    // size * 4 exactly.
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    std::array<std::uint8_t, kLevelIconSize * kLevelIconSize * 4> bgra{};
    const HDC screen = GetDC(nullptr);
    // Returns the number of rows copied, so anything but the full height means the pixels below
    // are not complete.
    EXPECT_EQ(GetDIBits(screen, info.hbmColor, 0, kLevelIconSize, bgra.data(), &format,
                        DIB_RGB_COLORS),
              kLevelIconSize);
    ReleaseDC(nullptr, screen);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    // On a mismatch the message shows the level, with 255 standing for the case without one.
    EXPECT_EQ(bgra, level_icon_pixels(level, low).bgra) << int(level.value_or(255));
  }
}

}  // namespace
}  // namespace quorrel::win
