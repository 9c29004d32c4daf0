#pragma once
// Paths of this machine as a program under Wine sees them.

#include <filesystem>
#include <string>
#include <string_view>

namespace quorrel::testing {

// A UTF-8 path with Windows separators; the Linux file system is drive Z:.
inline std::wstring windows_path(std::string_view utf8) {
  std::wstring path = std::filesystem::path(std::u8string(utf8.begin(), utf8.end())).wstring();
  if (!path.empty() && path.front() == L'/') path = L"Z:" + path;
  for (wchar_t& c : path) {
    if (c == L'/') c = L'\\';
  }
  return path;
}

}  // namespace quorrel::testing
