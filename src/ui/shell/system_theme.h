#pragma once
// Light or dark: forced by HWC_THEME, otherwise the Windows setting for applications.

#include <optional>
#include <string>

#include "ui/theme.h"

namespace quorrel::ui {

// The theme HWC_THEME forces: exactly "light" or "dark"; any other value forces nothing.
std::optional<Theme> forced_theme(const std::optional<std::string>& hwc_theme);

// Where Windows keeps the applications' light or dark mode (value AppsUseLightTheme, under
// HKEY_CURRENT_USER).
inline constexpr wchar_t personalize_key[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

// The applications' mode from AppsUseLightTheme under the given HKEY_CURRENT_USER key: 0 is dark,
// any other number light. Without the value Windows shows applications light, and so do we.
Theme system_theme(const wchar_t* key = personalize_key);

}  // namespace quorrel::ui
