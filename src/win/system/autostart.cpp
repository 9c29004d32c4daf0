#include "win/system/autostart.h"

#include <windows.h>

#include "win/system/wide.h"

namespace quorrel::win {
namespace {
constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr wchar_t kValueName[] = L"Quorrel";
}  // namespace

std::optional<std::wstring> executable_path() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return std::nullopt;
    // A full buffer means the path was cut: try again with room for long paths.
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    if (path.size() >= 32768) return std::nullopt;
    path.resize(path.size() * 2);
  }
}

bool read_autostart() {
  DWORD size = 0;
  return RegGetValueW(HKEY_CURRENT_USER, kRunKey, kValueName, RRF_RT_REG_SZ, nullptr, nullptr,
                      &size) == ERROR_SUCCESS;
}

void set_autostart(bool enabled) {
  if (!enabled) {
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kRunKey, kValueName);
    return;
  }
  const std::optional<std::wstring> exe = executable_path();
  if (!exe) return;
  // An unpaired surrogate in the path is written as U+FFFD.
  const std::wstring data = L"\"" + to_wide(from_wide(*exe)) + L"\" --tray";
  RegSetKeyValueW(HKEY_CURRENT_USER, kRunKey, kValueName, REG_SZ, data.c_str(),
                  static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)));
}

}  // namespace quorrel::win
