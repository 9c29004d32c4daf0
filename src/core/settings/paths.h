#pragma once

#include <array>
#include <string>
#include <string_view>

namespace quorrel {

// %LOCALAPPDATA%\Quorrel, or .\Quorrel when LOCALAPPDATA is unset or not valid Unicode.
// Not created here: the writers create it.
std::string data_dir();

// The files the program keeps in the data folder.
inline constexpr std::string_view kSettingsFileName = "settings.json";
inline constexpr std::string_view kDevicesFileName = "devices.json";
inline constexpr std::string_view kLevelsFileName = "levels.csv";
// The per-device icons option, beside settings.json so that file keeps its fixed seven lines.
inline constexpr std::string_view kDeviceIconsFileName = "tray_icons.json";
// The option "Share battery levels with other programs", and what it shares.
inline constexpr std::string_view kSharingFileName = "sharing.json";
inline constexpr std::string_view kStatusFileName = "status.json";
// The user's own names for devices; devices.json keeps the system's.
inline constexpr std::string_view kDeviceNamesFileName = "device_names.json";
// Whether earbuds' broadcasts are read; a file of its own for the same reason.
inline constexpr std::string_view kEarbudsFileName = "earbuds.json";
// The critical level, "fully charged" and each device's own alert levels.
inline constexpr std::string_view kAlertsFileName = "alerts.json";
inline constexpr std::array<std::string_view, 9> kDataFileNames = {
    kSettingsFileName,    kDevicesFileName,     kLevelsFileName,
    kDeviceIconsFileName, kSharingFileName,     kStatusFileName,
    kDeviceNamesFileName, kEarbudsFileName,     kAlertsFileName};

std::string settings_path();
std::string devices_path();
std::string levels_path();
std::string device_icons_path();
std::string sharing_path();
std::string status_path();
std::string device_names_path();
std::string earbuds_option_path();
std::string alerts_path();

std::string join_path(const std::string& folder, const std::string& name);

}  // namespace quorrel
