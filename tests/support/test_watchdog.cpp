// A test that hangs fails within minutes, under its own name, instead of holding the run until
// CI's limit. Linked into every GoogleTest suite; it registers itself before main runs.

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace {

// Longer than the slowest test's own bounded waits (a setup, an update and an uninstall).
constexpr std::chrono::seconds kDefaultLimit{240};

std::chrono::seconds limit_from_environment() {
  if (const char* text = std::getenv("QUORREL_TEST_LIMIT_SECONDS")) {
    char* end = nullptr;
    const long seconds = std::strtol(text, &end, 10);
    if (end != text && *end == '\0' && seconds > 0) return std::chrono::seconds(seconds);
  }
  return kDefaultLimit;
}

std::string xml_escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// Where GoogleTest would have written its report: the run ends before it can, so the hang is
// reported there in its place and the closing summary names it.
std::string report_path() {
  std::string flag = GTEST_FLAG_GET(output);
  if (flag.rfind("xml:", 0) != 0) return {};
  std::string path = flag.substr(4);
  if (path.empty() || path.back() == '/' || path.back() == '\\') {
    const auto& argv = testing::internal::GetArgvs();
    std::string program = argv.empty() ? "tests" : argv.front();
    program = program.substr(program.find_last_of("/\\") + 1);
    if (program.size() > 4 && program.compare(program.size() - 4, 4, ".exe") == 0) {
      program.resize(program.size() - 4);
    }
    path += program + ".xml";
  }
  return path;
}

// What the watching thread shares with the listener. Never destroyed: the thread waits on it
// until the process ends, and a condition variable must not be destroyed under a waiter.
class Watch {
 public:
  explicit Watch(std::chrono::seconds limit) : limit_(limit) {
    std::thread([this] { watch(); }).detach();
  }

  void started(const testing::TestInfo& test) {
    const std::lock_guard lock(mutex_);
    suite_ = test.test_suite_name();
    name_ = test.name();
    ++generation_;
    changed_.notify_all();
  }

  void ended() {
    const std::lock_guard lock(mutex_);
    name_.clear();
    ++generation_;
    changed_.notify_all();
  }

 private:
  void watch() {
    std::unique_lock lock(mutex_);
    for (;;) {
      changed_.wait(lock, [&] { return !name_.empty(); });
      const auto started = generation_;
      if (changed_.wait_for(lock, limit_, [&] { return generation_ != started; })) continue;
      give_up();
    }
  }

  [[noreturn]] void give_up() {
    const std::string test = suite_ + "." + name_;
    std::fprintf(stderr, "watchdog: %s still running after %lld s; ending the suite\n",
                 test.c_str(), static_cast<long long>(limit_.count()));
    std::fflush(stderr);
    if (const std::string path = report_path(); !path.empty()) {
      std::ofstream report(path, std::ios::trunc);
      report << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuites><testsuite name=\""
             << xml_escaped(suite_) << "\"><testcase classname=\"" << xml_escaped(suite_)
             << "\" name=\"" << xml_escaped(name_) << "\"><failure message=\"hung: still running after "
             << limit_.count() << " s\"/></testcase></testsuite></testsuites>\n";
    }
    std::_Exit(3);
  }

  const std::chrono::seconds limit_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::string suite_, name_;
  unsigned long long generation_ = 0;
};

class Watchdog final : public testing::EmptyTestEventListener {
 public:
  explicit Watchdog(Watch& watch) : watch_(watch) {}
  void OnTestStart(const testing::TestInfo& test) override { watch_.started(test); }
  void OnTestEnd(const testing::TestInfo&) override { watch_.ended(); }

 private:
  Watch& watch_;
};

// The listener is GoogleTest's to delete; the watch is deliberately never freed.
[[maybe_unused]] const bool registered = [] {
  auto* watch = new Watch(limit_from_environment());
  testing::UnitTest::GetInstance()->listeners().Append(new Watchdog(*watch));
  return true;
}();

}  // namespace
