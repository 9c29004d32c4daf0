#pragma once
// The temporary files behind atomic writes: their names, and the clean-up of those that a
// process ended between creating and renaming one left in the data folder.

#include <cstdint>
#include <string>
#include <string_view>

namespace quorrel {

// "<path>.<16 lower-case hexadecimal digits>.tmp"
std::string temporary_path_for(const std::string& path, std::uint64_t random);

// Whether a file name in the data folder is one of our own leftover temporary files: the name
// of one of the program's data files followed by a temporary suffix, and nothing else.
bool is_leftover_temporary(std::string_view file_name);

// Deletes our leftover temporary files from the data folder; everything else stays. A file
// another running instance is still writing cannot be deleted and stays too.
void remove_leftover_temporary_files();

}  // namespace quorrel
