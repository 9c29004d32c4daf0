#pragma once
// The system's text size ("Make text bigger"), which the window applies on top of the DPI.

#include <cstdint>
#include <optional>

namespace quorrel {

// Where Windows keeps it: the value TextScaleFactor under HKEY_CURRENT_USER, a REG_DWORD in
// percent.
inline constexpr wchar_t text_scale_key[] = L"Software\\Microsoft\\Accessibility";
inline constexpr std::uint32_t kMinTextScale = 100;
inline constexpr std::uint32_t kMaxTextScale = 225;

// The text scale as a factor (1.0 to 2.25) from the stored percentage. Windows' own setting
// only ever writes 100 to 225; a value outside that range is not one it made, so it is ignored
// like a missing one rather than clamped into a size nobody chose.
float text_scale_factor(std::optional<std::uint32_t> percent);

}  // namespace quorrel
