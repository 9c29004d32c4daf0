// What quorrel.exe writes to levels.csv while simulated levels fall across polls, and what its
// start-up compaction keeps of an existing log.
#include <gtest/gtest.h>

#include <memory>
#include <tuple>

#include "core/base/system.h"
#include "core/history/level_csv.h"
#include "e2e/quorrel_fixture.h"

namespace quorrel::e2e {
namespace {

class LoggedLevels : public Quorrel {
 protected:
  using Line = std::tuple<std::uint64_t, std::string, int>;

  // The simulated devices, from a file that the program reads again at every poll.
  void simulate(int mouse, int phones) {
    // The mouse's id decodes to m,"1", whose comma and quotes force CSV quoting. Pad is
    // disconnected and Quiet has no level, so neither may add a line.
    ASSERT_TRUE(write_file_atomically(
        data.file("simulated.json"),
        R"([{"name":"Mouse","id":"m,\"1\"","level":)" + std::to_string(mouse) +
            R"(},{"name":"Phones","kind":"headphones","level":)" + std::to_string(phones) +
            R"(},{"name":"Pad","connected":false,"level":35},{"name":"Quiet"}])"));
  }
  std::unique_ptr<Program> start() {
    const std::wstring simulated = testing::path_from_utf8(data.file("simulated.json")).wstring();
    // env() adds its defaults with emplace, which keeps an existing key, so this path wins over
    // kDevices.
    return std::make_unique<Program>(std::vector<std::wstring>{}, data.str(),
                                     env({{L"BT_FAKE_DEVICES", simulated}}));
  }
  std::string log_text() const { return data.read("Quorrel/levels.csv").value_or(""); }
  std::vector<Line> lines() const {
    std::vector<Line> out;
    for_each_level_line(log_text(),
                        [&](std::uint64_t time, std::string_view id, std::uint8_t level) {
                          out.emplace_back(time, std::string(id), level);
                        });
    return out;
  }
};

TEST_F(LoggedLevels, OneLinePerChangeAndNoneForAnUnchangedLevel) {
  simulate(80, 50);
  const std::uint64_t started = unix_now();
  const auto program = start();
  ASSERT_TRUE(wait_until([&] { return lines().size() >= 2; })) << log_text();
  Sleep(3000);  // three more polls at the same levels
  std::vector<Line> logged = lines();
  ASSERT_EQ(logged.size(), 2u) << log_text();
  const std::uint64_t first = std::get<0>(logged[0]);
  EXPECT_GE(first, started);
  // Both lines carry one time, as they come from the same poll.
  EXPECT_EQ(logged, (std::vector<Line>{{first, "m,\"1\"", 80}, {first, "fake-phones", 50}}));
  EXPECT_EQ(log_text().substr(0, log_text().find('\n')),
            std::to_string(first) + R"(,"m,""1""",80)");

  simulate(79, 50);
  ASSERT_TRUE(wait_until([&] { return lines().size() >= 3; })) << log_text();
  Sleep(2000);
  logged = lines();
  ASSERT_EQ(logged.size(), 3u) << log_text();
  EXPECT_GT(std::get<0>(logged[2]), first);
  EXPECT_EQ(std::get<1>(logged[2]), "m,\"1\"");
  EXPECT_EQ(std::get<2>(logged[2]), 79);
  EXPECT_TRUE(program->running());
}

TEST_F(LoggedLevels, StartUpCompactsALogOfOldRemovedTornAndForeignLines) {
  simulate(80, 50);
  const std::uint64_t now = unix_now();
  std::string kept;
  append_level_line(kept, now - 100, "fake-phones", 50);
  std::string old;
  append_level_line(old, now - 31 * 86400, "fake-phones", 90);
  std::string gone;
  append_level_line(gone, now - 100, "unpaired", 20);
  // The last piece has no newline, so a line appended straight after it would run into it.
  data.write("Quorrel/levels.csv", std::string("\x89PNG\r\n\x1a\n", 8) + old + kept + gone +
                                       "{\"levels\": []}\n" + std::to_string(now) + ",m,4");
  const auto program = start();
  ASSERT_TRUE(wait_until([&] {
    // The seeded log holds more than two readable lines and compaction leaves one, so this holds
    // only once the mouse's line has followed.
    const std::vector<Line> now_logged = lines();
    return now_logged.size() == 2 && std::get<1>(now_logged[1]) == "m,\"1\"";
  })) << log_text();
  // The phones' level is unchanged since their line a moment ago: only the mouse is added.
  const std::uint64_t mouse_time = std::get<0>(lines()[1]);
  std::string expected = kept;
  append_level_line(expected, mouse_time, "m,\"1\"", 80);
  EXPECT_EQ(log_text(), expected);
  EXPECT_TRUE(program->running());
}

}  // namespace
}  // namespace quorrel::e2e
