/*
 * Gives a test a throwaway folder and temporary environment overrides, both undone by destructors
 * when their scope ends. Names and paths are exchanged as UTF-8 strings and become filesystem
 * paths only where the file system is used. Overrides of one variable must end in reverse order of
 * creation, as nested scopes do, because each puts back the value it found.
 */
#pragma once
// Test fixtures that clean up after themselves: a scratch folder and environment overrides.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>

#include "core/base/system.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace quorrel::testing {

inline std::string utf8_path(const std::filesystem::path& path) {
  const auto u8 = path.u8string();
  return std::string(u8.begin(), u8.end());
}

// Goes through char8_t because a path made from a plain std::string is read in the native narrow
// encoding, which on Windows need not be UTF-8.
inline std::filesystem::path path_from_utf8(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

class ScratchDir {
 public:
  ScratchDir() {
    std::random_device seed;
    path_ = std::filesystem::temp_directory_path() /
            ("quorrel-test-" + std::to_string(seed()) + std::to_string(seed()));
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() {
    // The error_code overload keeps a failed removal, such as a file still open on Windows, from
    // throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return utf8_path(path_); }
  std::string file(const std::string& name) const {
    return utf8_path((path_ / path_from_utf8(name)).make_preferred());
  }

  void write(const std::string& name, const std::string& bytes) const {
    // An ofstream creates no folders, so a name such as "a/b.txt" needs its parent made first.
    std::filesystem::create_directories((path_ / path_from_utf8(name)).parent_path());
    std::ofstream(path_ / path_from_utf8(name), std::ios::binary) << bytes;
  }
  std::optional<std::string> read(const std::string& name) const {
    std::ifstream in(path_ / path_from_utf8(name), std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::filesystem::path path_;
};

inline void set_env(const std::string& name, const std::optional<std::string>& value) {
#ifdef _WIN32
  const auto wide = [](const std::string& s) {
    const std::filesystem::path p = path_from_utf8(s);
    return p.wstring();
  };
  SetEnvironmentVariableW(wide(name).c_str(), value ? wide(*value).c_str() : nullptr);
#else
  if (value) {
    setenv(name.c_str(), value->c_str(), 1);
  } else {
    unsetenv(name.c_str());
  }
#endif
}

// Sets a variable for the fixture's lifetime and restores it afterwards.
class EnvOverride {
 public:
  EnvOverride(std::string name, const std::optional<std::string>& value) : name_(std::move(name)) {
    // An unset variable leaves saved_ empty, so the destructor removes the variable again instead
    // of setting it to "".
    if (env_var_is_set(name_)) saved_ = env_var(name_).value_or("");
    set_env(name_, value);
  }
  ~EnvOverride() { set_env(name_, saved_); }
  EnvOverride(const EnvOverride&) = delete;
  EnvOverride& operator=(const EnvOverride&) = delete;

 private:
  std::string name_;
  std::optional<std::string> saved_;
};

}  // namespace quorrel::testing
