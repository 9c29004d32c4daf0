// Command lines for the processes the program starts.
#include "core/update/windows_arguments.h"

#include <gtest/gtest.h>

namespace quorrel {
namespace {

TEST(WindowsArguments, QuotesOnlyWhatNeedsIt) {
  struct Case {
    const char* argument;
    const char* written;
  };
  // A backslash is doubled only where a quote follows it. So a\"b ends up with three backslashes
  // before its quote, the last one in a quoted argument becomes two, and the inner pair in a\\b c
  // stays a pair.
  const Case cases[] = {
      {"--tray", "--tray"},
      {"C:\\Program Files\\q.exe", "\"C:\\Program Files\\q.exe\""},
      {"", "\"\""},
      {"a\"b", "\"a\\\"b\""},
      {"a\\\"b", "\"a\\\\\\\"b\""},
      {"end\\", "end\\"},
      {"end with space\\", "\"end with space\\\\\""},
      {"a\\\\b c", "\"a\\\\b c\""},
      {"tab\there", "\"tab\there\""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(quote_windows_argument(c.argument), c.written) << c.argument;
  EXPECT_EQ(join_windows_arguments({"--apply-update", "12", "a b"}), "--apply-update 12 \"a b\"");
}

}  // namespace
}  // namespace quorrel
