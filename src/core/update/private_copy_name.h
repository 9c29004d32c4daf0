#pragma once
// The names of the updater's private folders in the user's temporary folder:
// "quorrel-update-<process id>-<tick>", both in decimal.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorrel {

std::string private_copy_folder_name(std::uint32_t process_id, std::uint64_t tick);

// The process id in a name of exactly that form; nothing for any other name.
std::optional<std::uint32_t> private_copy_folder_process(std::string_view name);

}  // namespace quorrel
