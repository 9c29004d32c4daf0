// The alerts' toasts against the scripted notification classes registered in this Wine prefix:
// the XML each alert shows, its tag and group, removal, the balloon when the notifier's setting
// is off, a click on a toast, and Do Not Disturb from a scripted notification mode.

#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <thread>

#include "core/views/toast_content.h"
#include "scripted_runtime/harness.h"
#include "win/notifications/system_build.h"
#include "win/system/wide.h"
#include "win/tray/notify_icon.h"
#include "win/tray/tray_messages.h"
#include "win/tray/tray_window.h"

namespace quorrel::win {
namespace {

using namespace std::chrono_literals;
using scripted::RuntimeRegistration;
using scripted::ScriptedRuntime;

// Polls for about five seconds, 200 rounds of 25 ms, and tests the condition once more at the end.
// It pumps messages between rounds because the main window belongs to the test's thread: calls on
// that window from the tray thread can only finish while this thread handles messages.
bool wait_until(const std::function<bool()>& condition) {
  for (int i = 0; i < 200 && !condition(); ++i) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    std::this_thread::sleep_for(25ms);
  }
  return condition();
}

// The lines of the runtime's log that the notification classes write.
std::vector<std::string> toast_lines(const std::string& log) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < log.size()) {
    std::size_t end = log.find('\n', start);
    // A last line without a newline still counts: its end becomes the log's size, and the step
    // past it ends the loop.
    if (end == std::string::npos) end = log.size();
    const std::string line = log.substr(start, end - start);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    if (line.rfind("Show ", 0) == 0 || line.rfind("Remove ", 0) == 0) lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

class ToastRuntime : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    registration_ = new RuntimeRegistration;
    // Created once and never deleted, so a repeated suite set-up reuses it, while the registration
    // is made and deleted with each suite.
    if (runtime_ == nullptr) runtime_ = new ScriptedRuntime;
    // The strings the program deletes are counted, as the Bluetooth suites expect of the
    // runtime they share this process with.
    strings_tracked_ = runtime_->track_strings(GetModuleHandleW(nullptr));
  }
  static void TearDownTestSuite() {
    delete registration_;
    registration_ = nullptr;
  }

  void SetUp() override {
    ASSERT_TRUE(registration_->registered());
    ASSERT_TRUE(runtime_->loaded());
    ASSERT_TRUE(strings_tracked_);
    runtime_->reset();
    // Created without WS_VISIBLE, so a test can tell that a click has shown it.
    main_window_ = CreateWindowExW(0, L"STATIC", L"stand-in", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200,
                                   nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(main_window_, nullptr);
  }
  // The order matters: the tray thread must be gone before its window class can be unregistered,
  // and it uses the main window and this fixture's members until it is joined. A test that never
  // called start has no thread to join.
  void TearDown() override {
    if (thread_.joinable()) {
      PostThreadMessageW(thread_id_, WM_QUIT, 0, 0);
      thread_.join();
    }
    UnregisterClassW(kHiddenWindowClass, GetModuleHandleW(nullptr));
    DestroyWindow(main_window_);
  }

  // The tray thread as the program runs it, with toasts, against a shell that only records.
  void start() {
    shared_ = std::make_shared<SharedState>(SharedData{});
    std::promise<HWND> reply;
    // The future must be taken first, since the promise is moved into the thread below.
    std::future<HWND> answer = reply.get_future();
    TrayThreadArgs args{shared_, {}, main_window_,
                        [this](DWORD message, NOTIFYICONDATAW* data) {
                          const std::lock_guard lock(mutex_);
                          // A balloon arrives as a change to an existing icon with NIF_INFO set.
                          // The lock is needed because the test's thread reads what the tray
                          // thread records here.
                          if (message == NIM_MODIFY && (data->uFlags & NIF_INFO) != 0) {
                            balloons_.push_back(from_wide(data->szInfo));
                          }
                          if ((data->uFlags & NIF_TIP) != 0 && data->uID == kTrayIconId) {
                            tooltip_ = from_wide(data->szTip);
                          }
                          return TRUE;
                        },
                        {}, true};
    thread_ = std::thread(run_tray_thread, std::move(reply), std::move(args));
    ASSERT_EQ(answer.wait_for(10s), std::future_status::ready);
    tray_ = answer.get();
    ASSERT_NE(tray_, nullptr);
    // A window belongs to the thread that created it, so this gives the id to which TearDown posts
    // WM_QUIT.
    thread_id_ = GetWindowThreadProcessId(tray_, nullptr);
  }
  // Queues the alerts and has the tray thread refresh, which shows them, before going on.
  void alert(std::vector<Alert> alerts) {
    shared_->with_lock([&](SharedData& data) { data.pending_alerts = std::move(alerts); });
    // SendMessageW returns only once the window procedure has handled the message, so tests can
    // read the log and balloons straight afterwards without polling.
    SendMessageW(tray_, WM_REFRESH_TRAY, 0, 0);
  }
  std::vector<std::string> balloons() {
    const std::lock_guard lock(mutex_);
    return balloons_;
  }
  std::string tooltip() {
    const std::lock_guard lock(mutex_);
    return tooltip_;
  }

  static RuntimeRegistration* registration_;
  static ScriptedRuntime* runtime_;
  static bool strings_tracked_;
  std::shared_ptr<SharedState> shared_;
  HWND main_window_ = nullptr;
  HWND tray_ = nullptr;

 private:
  std::thread thread_;
  DWORD thread_id_ = 0;
  std::mutex mutex_;
  std::vector<std::string> balloons_;
  std::string tooltip_;
};

RuntimeRegistration* ToastRuntime::registration_ = nullptr;
ScriptedRuntime* ToastRuntime::runtime_ = nullptr;
bool ToastRuntime::strings_tracked_ = false;

// Builds the log line expected for one toast. The tag depends on device and battery, the group on
// the device alone, so two alerts with the same pair give the same tag and group.
std::string show(const std::string& device, const std::string& battery, const std::string& xml) {
  return "Show app=Quorrel.Quorrel tag=" + toast_tag(device, battery) +
         " group=" + toast_group(device) + " " + xml;
}

TEST_F(ToastRuntime, EachAlertIsAToastThatALaterOneReplacesAndAWithdrawalRemoves) {
  runtime_->toasts(0, -1);
  start();
  const std::string urgent = has_urgent_toast_scenario() ? " scenario=\"urgent\"" : "";
  // The battery's key, not its role, goes into the tag: the second alert carries the key "right",
  // while the third has none and is expected under the empty battery although its text says Left.
  alert({{"mouse", "Mouse", 15, AlertKind::low},
         {"buds", "Buds", 5, AlertKind::critical, true, BatteryRole::right, 0, "right"},
         {"buds", "Buds", 100, AlertKind::charged, true, BatteryRole::left, 0}});
  // Both go in one batch and are handled in order: the 8% toast is shown first, then the
  // withdrawal removes it and shows nothing itself.
  alert({{"mouse", "Mouse", 8, AlertKind::critical}, {"mouse", "Mouse", 30, AlertKind::withdrawn}});
  EXPECT_EQ(
      toast_lines(runtime_->log()),
      (std::vector<std::string>{
          show("mouse", "",
               "<toast launch=\"device=mouse\"><visual><binding template=\"ToastGeneric\"><text>"
               "Low battery</text><text>Mouse is at 15%</text></binding></visual></toast>"),
          show("buds", "right",
               "<toast launch=\"device=buds\"" + urgent +
                   "><visual><binding template=\"ToastGeneric\"><text>Critical battery</text>"
                   "<text>Buds (Right) is at 5%. Charge it now.</text></binding></visual></toast>"),
          show("buds", "",
               "<toast launch=\"device=buds\"><visual><binding template=\"ToastGeneric\"><text>"
               "Fully charged</text><text>Buds (Left) is charged to 100%</text></binding>"
               "</visual></toast>"),
          // The same tag and group as the mouse's low toast: Windows replaces that one.
          show("mouse", "",
               "<toast launch=\"device=mouse\"" + urgent +
                   "><visual><binding template=\"ToastGeneric\"><text>Critical battery</text>"
                   "<text>Mouse is at 8%. Charge it now.</text></binding></visual></toast>"),
          "Remove app=Quorrel.Quorrel tag=" + toast_tag("mouse", "") +
              " group=" + toast_group("mouse")}));
  EXPECT_TRUE(balloons().empty());
  EXPECT_EQ(runtime_->violations(), "");
}

TEST_F(ToastRuntime, ANotifierTurnedOffLeavesTheAlertsToTheBalloon) {
  runtime_->toasts(1, -1);  // DisabledForApplication
  start();
  alert({{"mouse", "Mouse", 15, AlertKind::low}, {"pad", "Pad", 4, AlertKind::critical}});
  EXPECT_TRUE(toast_lines(runtime_->log()).empty());
  // Two alerts queued together make a single balloon, one line for each.
  EXPECT_EQ(balloons(), (std::vector<std::string>{"Mouse is at 15%\nPad is at 4%. Charge it now."}));
}

TEST_F(ToastRuntime, AClickOnAToastOpensTheWindowAtItsDevice) {
  runtime_->toasts(0, -1);
  start();
  alert({{"pad", "Pad", 15, AlertKind::low}});
  // The argument has the same form as the launch attribute in the toast's XML.
  ASSERT_TRUE(runtime_->activate_toast(L"device=pad"));
  EXPECT_TRUE(wait_until([&] {
    return shared_->with_lock([](SharedData& data) { return data.reveal_device; }) ==
           std::optional<std::string>("pad");
  }));
  EXPECT_TRUE(wait_until([&] { return IsWindowVisible(main_window_) != FALSE; }));
  // Arguments that name no device open nothing new.
  shared_->with_lock([](SharedData& data) { data.reveal_device.reset(); });
  ASSERT_TRUE(runtime_->activate_toast(L"action=other"));
  // Nothing is expected to change, so there is no condition to poll for, only a fixed time to let
  // pass.
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(shared_->with_lock([](SharedData& data) { return data.reveal_device; }), std::nullopt);
}

TEST_F(ToastRuntime, DoNotDisturbReachesTheWindowAndTheTooltip) {
  struct Case {
    int mode;
    bool held;
  };
  // The mode is set before each start. The fixture keeps the recorded tooltip between rounds, so
  // the last case, mode 0, passes only if the new tray thread has written a tip without the
  // phrase.
  for (const Case c : {Case{1, true}, Case{2, true}, Case{0, false}}) {
    runtime_->toasts(0, c.mode);
    start();
    // No alerts are queued; the call serves only to make the tray thread refresh.
    alert({});
    EXPECT_EQ(shared_->with_lock([](SharedData& data) { return data.notifications_held; }), c.held)
        << c.mode;
    EXPECT_EQ(tooltip().find("Notifications held back") != std::string::npos, c.held)
        << c.mode << " " << tooltip();
    // The old thread must be joined before start assigns a new one, as assigning over a joinable
    // std::thread terminates the program. The closing SetUp leaves a fresh window for the
    // framework's own TearDown.
    TearDown();
    SetUp();
  }
}

}  // namespace
}  // namespace quorrel::win
