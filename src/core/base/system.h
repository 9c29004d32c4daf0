#pragma once
// The few operating-system services the portable core needs. Each OS layer (src/posix,
// src/win) implements them; paths and texts are UTF-8 throughout.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorrel {

// The variable's value, or nothing when it is unset or not valid Unicode.
// A variable set to the empty string is present with an empty value.
std::optional<std::string> env_var(const std::string& name);

// Whether the variable exists at all, whatever its value (empty or not valid Unicode included).
bool env_var_is_set(const std::string& name);

// The whole file's bytes, or nothing when it cannot be opened or read.
std::optional<std::string> read_file(const std::string& path);

// Creates the folder and its missing parents; false when it does not exist afterwards.
bool create_directories(const std::string& path);

// Writes the whole file through a temporary file in the same folder (named by
// temporary_path_for), flushed to the disk before an atomic replace, so that a process ended
// mid-write or a power cut leaves either the old or the new file, never a torn or empty one.
// While another program holds the file without sharing its deletion, it tries again for about a
// second: not for the UI thread.
bool write_file_atomically(const std::string& path, std::string_view bytes);

// Adds the bytes at the end of the file in one write, creating the file when it is missing.
// False when not all of them were written; a part of them may then be in the file.
bool append_to_file(const std::string& path, std::string_view bytes);

// The names of the entries in the folder (files and folders, without "." and ".."), or nothing
// when it cannot be listed.
std::optional<std::vector<std::string>> list_folder(const std::string& path);

// Deletes the file; false when it is not gone. A file another process holds open without
// sharing its deletion stays.
bool remove_file(const std::string& path);

// The separator between path components on this OS.
char path_separator();

// Whole seconds since 1970-01-01 00:00 UTC.
std::uint64_t unix_now();

}  // namespace quorrel
