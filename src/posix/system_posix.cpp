// The core's OS services on Linux, where the portable core is built and tested natively.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "core/base/system.h"
#include "core/settings/temporary_files.h"
#include "core/text/text.h"

namespace quorrel {

// A value that is not valid UTF-8 reads as unset here, while env_var_is_set still reports it.
std::optional<std::string> env_var(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (value == nullptr || !is_valid_utf8(value)) return std::nullopt;
  return std::string(value);
}

bool env_var_is_set(const std::string& name) { return std::getenv(name.c_str()) != nullptr; }

std::optional<std::string> read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) return std::nullopt;
  // An empty file gives an empty string, not nullopt: inserting nothing sets the fail state of
  // bytes, not of in.
  return std::move(bytes).str();
}

bool create_directories(const std::string& path) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  // Judged by what exists afterwards, since create_directories also returns false for a folder
  // already there.
  return std::filesystem::is_directory(path, error);
}

namespace {

// A single write may take only part of the bytes, so the loop resumes at done.
bool write_all(int fd, std::string_view bytes) {
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

// Readers of path see the old content or the new, never a part, because the rename swaps in a
// finished file. A failure up to the rename leaves the old file in place.
bool write_file_atomically(const std::string& path, std::string_view bytes) {
  thread_local std::mt19937_64 random{std::random_device{}()};
  const std::string temporary = temporary_path_for(path, random());
  // O_EXCL fails on a name already taken, so two writers cannot share a temporary.
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = write_all(fd, bytes);
  // The data reaches the disk before the rename that makes it the file.
  ok = ok && ::fsync(fd) == 0;
  // close stands first so that the descriptor is released even after a failed write.
  ok = ::close(fd) == 0 && ok;
  ok = ok && std::rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) {
    ::unlink(temporary.c_str());
    return false;
  }
  // And the rename itself survives a power cut.
  const std::string folder = std::filesystem::path(path).parent_path().string();
  // A bare file name has no parent path, hence ".". Failing to open the folder does not change the
  // result: the new file is already in place.
  const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

// An empty folder gives an empty list; nullopt means it could not be opened.
std::optional<std::vector<std::string>> list_folder(const std::string& path) {
  std::error_code error;
  std::filesystem::directory_iterator entries(path, error);
  if (error) return std::nullopt;
  std::vector<std::string> names;
  for (const auto& entry : entries) names.push_back(entry.path().filename().string());
  return names;
}

// A file already gone counts as removed.
bool remove_file(const std::string& path) {
  return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

// Unlike write_file_atomically, this does not flush to the disk, and a failure can leave part of
// the bytes appended.
bool append_to_file(const std::string& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool ok = write_all(fd, bytes);
  return ::close(fd) == 0 && ok;
}

char path_separator() { return '/'; }

std::uint64_t unix_now() {
  const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since_epoch).count();
  // A clock set before 1970 gives 0 instead of wrapping to a huge unsigned value.
  return seconds < 0 ? 0 : static_cast<std::uint64_t>(seconds);
}

}  // namespace quorrel
