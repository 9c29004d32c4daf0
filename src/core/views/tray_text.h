#pragma once
// The tray's texts: the tooltip, the menu's device lines, and their copy into the fixed UTF-16
// fields of the notification-area record.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/devices/device.h"
#include "core/text/messages.h"

namespace quorrel {

// "name: 87%", "name: –" (connected, no level) or "name: " + tray_off; a connected device
// with a battery row lists its batteries instead: "Buds: L 80% · R 75% · Case 40%, charging".
std::string tray_device_line(const Device& device, const Messages& messages);

// The shell's tooltip, like a menu, takes "&" as the mark of an underlined letter, and ends the
// text at a tab: every "&" is doubled and a tab becomes a space, so the text shows as it is.
std::string shown_literally(std::string_view text);

// One line per device, or tray_no_devices, as shown_literally gives them; cut with "…" so it
// never exceeds 127 UTF-16 units, never between the two "&" of a literal one.
std::string tray_tooltip(const std::vector<Device>& table, const Messages& messages);

// A device's own icon's tooltip: its line, shown literally and cut as tray_tooltip cuts.
std::string device_icon_tooltip(const Device& device, const Messages& messages);

// The menu's device lines in table order, as shown_literally gives them.
std::vector<std::string> tray_menu_lines(const std::vector<Device>& table,
                                         const Messages& messages);

// The text in UTF-16, at most field_units - 1 units so a terminating zero still fits; a
// character that does not fit whole is dropped with everything after it.
std::u16string fit_utf16_field(std::string_view text, std::size_t field_units);

// Fills a fixed, zero-terminated field such as szTip; Unit is wchar_t on Windows.
template <typename Unit, std::size_t N>
void copy_to_utf16_field(std::string_view text, Unit (&field)[N]) {
  static_assert(sizeof(Unit) == sizeof(char16_t), "the field must hold UTF-16 units");
  const std::u16string fitted = fit_utf16_field(text, N);
  std::size_t i = 0;
  for (; i < fitted.size(); ++i) field[i] = static_cast<Unit>(fitted[i]);
  field[i] = 0;
}

}  // namespace quorrel
