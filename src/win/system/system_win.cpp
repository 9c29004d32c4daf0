// The core's OS services on Windows.
#include <windows.h>

#include <cstddef>
#include <filesystem>
#include <random>
#include <vector>

#include "core/base/system.h"
#include "core/base/unix_time.h"
#include "core/settings/paths.h"
#include "core/settings/temporary_files.h"
#include "win/system/handle.h"
#include "win/system/posix_replace.h"
#include "win/system/wide.h"

namespace quorrel {

std::optional<std::string> env_var(const std::string& name) {
  const std::wstring wide_name = win::to_wide(name);
  std::vector<wchar_t> buffer(256);
  for (;;) {
    // An empty value and a missing variable both return 0; only the error code tells them apart.
    SetLastError(ERROR_SUCCESS);
    const DWORD length = GetEnvironmentVariableW(wide_name.c_str(), buffer.data(),
                                                 static_cast<DWORD>(buffer.size()));
    if (length == 0) {
      if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
      return std::string();
    }
    if (length < buffer.size()) {
      const std::wstring_view value(buffer.data(), length);
      if (!win::is_valid_wide(value)) return std::nullopt;
      return win::from_wide(value);
    }
    buffer.resize(length);
  }
}

bool env_var_is_set(const std::string& name) {
  wchar_t probe[1];
  SetLastError(ERROR_SUCCESS);
  return GetEnvironmentVariableW(win::to_wide(name).c_str(), probe, 1) != 0 ||
         GetLastError() != ERROR_ENVVAR_NOT_FOUND;
}

std::optional<std::string> read_file(const std::string& path) {
  const win::UniqueHandle file = win::adopt_handle(
      CreateFileW(win::to_wide(path).c_str(), GENERIC_READ,
                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                  FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return std::nullopt;
  std::string bytes;
  // Some files read here are held for the program's life (the fonts, up to many megabytes):
  // room for exactly the file, not what growing by doubling leaves.
  LARGE_INTEGER size{};
  if (GetFileSizeEx(file.get(), &size) && size.QuadPart > 0 && size.QuadPart < (1LL << 30)) {
    bytes.reserve(static_cast<std::size_t>(size.QuadPart));
  }
  char chunk[65536];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file.get(), chunk, sizeof chunk, &got, nullptr)) return std::nullopt;
    if (got == 0) return bytes;
    bytes.append(chunk, got);
  }
}

bool create_directories(const std::string& path) {
  std::error_code error;
  const std::filesystem::path folder(win::to_wide(path));
  std::filesystem::create_directories(folder, error);
  return std::filesystem::is_directory(folder, error);
}

bool write_file_atomically(const std::string& path, std::string_view bytes) {
  thread_local std::mt19937_64 random{std::random_device{}()};
  const std::wstring target = win::to_wide(path);
  const std::wstring temporary = win::to_wide(temporary_path_for(path, random()));
  bool ok;
  {
    const win::UniqueHandle file = win::adopt_handle(
        CreateFileW(temporary.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                    FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    DWORD written = 0;
    ok = WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size();
    // Without this the rename can reach the disk before the data: after a power cut the file
    // would be there but empty.
    ok = ok && FlushFileBuffers(file.get());
    // Where the system has it, a reader that shares deletion (as the .NET and C runtimes' plain
    // reads do not, but a reader that wants to survive our updates does) never holds this up.
    if (ok && win::replace_with_posix_semantics(file.get(), target)) return true;
  }
  // A reader that opened the file without sharing its deletion (a virus scanner, an editor)
  // refuses the replace for as long as it holds it: usually a moment, so a few short tries.
  for (DWORD pause = 10; ok; pause *= 2) {
    if (MoveFileExW(temporary.c_str(), target.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      break;
    }
    const DWORD error = GetLastError();
    ok = pause <= 640 && (error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED);
    if (ok) Sleep(pause);
  }
  if (!ok) DeleteFileW(temporary.c_str());
  return ok;
}

bool append_to_file(const std::string& path, std::string_view bytes) {
  // Append-only access: every write lands at the current end of the file, and readers and the
  // atomic replace of a compaction may share the file meanwhile.
  const win::UniqueHandle file = win::adopt_handle(
      CreateFileW(win::to_wide(path).c_str(), FILE_APPEND_DATA,
                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                  FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  DWORD written = 0;
  return WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size();
}

std::optional<std::vector<std::string>> list_folder(const std::string& path) {
  WIN32_FIND_DATAW entry;
  const win::UniqueFind search =
      win::adopt_find(FindFirstFileW(win::to_wide(join_path(path, "*")).c_str(), &entry));
  if (!search) return std::nullopt;
  std::vector<std::string> names;
  do {
    const std::wstring_view name = entry.cFileName;
    if (name != L"." && name != L"..") names.push_back(win::from_wide(name));
  } while (FindNextFileW(search.get(), &entry));
  return names;
}

bool remove_file(const std::string& path) {
  return DeleteFileW(win::to_wide(path).c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND;
}

char path_separator() { return '\\'; }

std::uint64_t unix_now() {
  FILETIME now;
  GetSystemTimePreciseAsFileTime(&now);
  return unix_seconds_from_filetime((std::uint64_t{now.dwHighDateTime} << 32) | now.dwLowDateTime);
}

}  // namespace quorrel
