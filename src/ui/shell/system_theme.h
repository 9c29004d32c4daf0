#pragma once
// Which look: forced by HWC_THEME, otherwise high contrast while Windows runs a high-contrast
// theme, else the Windows setting for applications. Also the system colours that the
// high-contrast look is made of, and the system's text size.

#include <optional>
#include <string>

#include "core/views/text_scale.h"
#include "ui/theme.h"

namespace quorrel::ui {

// The theme HWC_THEME forces: exactly "light", "dark" or "contrast"; any other value forces
// nothing. Light and dark win over a high-contrast theme, for tests that look at those looks;
// "contrast" shows the high-contrast look where no high-contrast theme can be turned on.
std::optional<Theme> forced_theme(const std::optional<std::string>& hwc_theme);

// Where Windows keeps the applications' light or dark mode (value AppsUseLightTheme, under
// HKEY_CURRENT_USER).
inline constexpr wchar_t personalize_key[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

// The applications' mode from AppsUseLightTheme under the given HKEY_CURRENT_USER key: 0 is dark,
// any other number light. Without the value Windows shows applications light, and so do we.
Theme system_theme(const wchar_t* key = personalize_key);

// Whether a high-contrast theme is on; false when the system cannot say.
bool high_contrast_on();

// The look Windows asks for: high contrast over the applications' light or dark mode.
Theme wanted_theme();

// The system colours as GetSysColor gives them now.
SystemColours system_colours();

// The text scale factor (1 to 2.25) from TextScaleFactor under the given HKEY_CURRENT_USER key.
float system_text_scale(const wchar_t* key = text_scale_key);

}  // namespace quorrel::ui
