#include "ui/shell/system_theme.h"

#include <windows.h>

namespace quorrel::ui {

std::optional<Theme> forced_theme(const std::optional<std::string>& hwc_theme) {
  if (hwc_theme == "light") return Theme::light;
  if (hwc_theme == "dark") return Theme::dark;
  return std::nullopt;
}

Theme system_theme(const wchar_t* key) {
  DWORD value = 1;
  DWORD size = sizeof value;
  if (RegGetValueW(HKEY_CURRENT_USER, key, L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &value,
                   &size) != ERROR_SUCCESS) {
    return Theme::light;
  }
  return value == 0 ? Theme::dark : Theme::light;
}

}  // namespace quorrel::ui
