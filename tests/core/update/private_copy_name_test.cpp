// The updater's private folders are found again only by their exact name: everything else in the
// temporary folder belongs to someone else.
#include "core/update/private_copy_name.h"

#include <gtest/gtest.h>

namespace quorrel {
namespace {

TEST(PrivateCopyName, OnlyTheExactFormNamesAProcess) {
  EXPECT_EQ(private_copy_folder_name(4242, 987654321), "quorrel-update-4242-987654321");
  struct Case {
    const char* name;
    std::optional<std::uint32_t> process;
  };
  const Case cases[] = {
      {"quorrel-update-4242-987654321", 4242u},
      {"quorrel-update-0-0", 0u},
      {"quorrel-update-4294967295-18446744073709551615", 4294967295u},
      {"quorrel-update-4294967296-1", std::nullopt},  // no process id is that large
      {"quorrel-update-1-18446744073709551616", std::nullopt},
      {"quorrel-update-4242-", std::nullopt},
      {"quorrel-update--1", std::nullopt},
      {"quorrel-update-4242", std::nullopt},
      {"quorrel-update-04242-1", std::nullopt},
      {"quorrel-update-4242-01", std::nullopt},
      {"quorrel-update-4242-1x", std::nullopt},
      {"quorrel-update-4242-1-2", std::nullopt},
      {"quorrel-update-+4242-1", std::nullopt},
      {"Quorrel-Update-4242-1", std::nullopt},
      {"xquorrel-update-4242-1", std::nullopt},
      {"quorrel-updates-4242-1", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(private_copy_folder_process(c.name), c.process);
  }
  EXPECT_EQ(private_copy_folder_process(private_copy_folder_name(7, 8)), 7u);
}

}  // namespace
}  // namespace quorrel
