/*
 * Reads the look settings from Windows afresh on each call and caches nothing, so the shell finds
 * a change by comparing the results with what it holds. A forced theme is not consulted in
 * wanted_theme; the shell puts it in front with value_or.
 */
#include "ui/shell/system_theme.h"

#include <windows.h>

namespace quorrel::ui {
namespace {

unsigned rgb(int index) {
  // COLORREF keeps red in its lowest byte, so red and blue trade places here: 0x00D77800 becomes
  // 0x0078D7.
  const COLORREF c = GetSysColor(index);
  return (static_cast<unsigned>(GetRValue(c)) << 16) | (static_cast<unsigned>(GetGValue(c)) << 8) |
         GetBValue(c);
}

}  // namespace

std::optional<Theme> forced_theme(const std::optional<std::string>& hwc_theme) {
  // An empty optional equals no literal, so an unset variable falls through to nullopt.
  if (hwc_theme == "light") return Theme::light;
  if (hwc_theme == "dark") return Theme::dark;
  if (hwc_theme == "contrast") return Theme::contrast;
  return std::nullopt;
}

Theme system_theme(const wchar_t* key) {
  DWORD value = 1;
  DWORD size = sizeof value;
  // The type flag makes a value that is not a DWORD fail like a missing one.
  if (RegGetValueW(HKEY_CURRENT_USER, key, L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &value,
                   &size) != ERROR_SUCCESS) {
    return Theme::light;
  }
  return value == 0 ? Theme::dark : Theme::light;
}

bool high_contrast_on() {
  HIGHCONTRASTW contrast{};
  // Windows requires the size to be set before the call.
  contrast.cbSize = sizeof contrast;
  if (!SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0)) return false;
  return (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

Theme wanted_theme() { return high_contrast_on() ? Theme::contrast : system_theme(); }

SystemColours system_colours() {
  SystemColours colours;
  colours.window = rgb(COLOR_WINDOW);
  colours.window_text = rgb(COLOR_WINDOWTEXT);
  colours.highlight = rgb(COLOR_HIGHLIGHT);
  colours.highlight_text = rgb(COLOR_HIGHLIGHTTEXT);
  colours.hot_light = rgb(COLOR_HOTLIGHT);
  colours.gray_text = rgb(COLOR_GRAYTEXT);
  colours.button_face = rgb(COLOR_BTNFACE);
  colours.button_text = rgb(COLOR_BTNTEXT);
  return colours;
}

float system_text_scale(const wchar_t* key) {
  DWORD value = 0;
  DWORD size = sizeof value;
  if (RegGetValueW(HKEY_CURRENT_USER, key, L"TextScaleFactor", RRF_RT_REG_DWORD, nullptr, &value,
                   &size) != ERROR_SUCCESS) {
    // The default is left to text_scale_factor, which gets nullopt when the read fails.
    return text_scale_factor(std::nullopt);
  }
  return text_scale_factor(value);
}

}  // namespace quorrel::ui
