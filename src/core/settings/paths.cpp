/*
 * Builds the paths of the program's data files. Each one joins a fixed file name to data_dir,
 * which is worked out anew from the environment on every call, so nothing is stored here.
 */
#include "core/settings/paths.h"

#include "core/base/system.h"

namespace quorrel {

std::string join_path(const std::string& folder, const std::string& name) {
  std::string path = folder;
  // A folder that already ends in a separator gets no second one, and "/" counts as well. An empty
  // folder gets none either, which keeps the name relative instead of pointing it at the root.
  if (!path.empty() && path.back() != path_separator() && path.back() != '/') {
    path += path_separator();
  }
  return path + name;
}

std::string data_dir() { return join_path(env_var("LOCALAPPDATA").value_or("."), "Quorrel"); }

std::string device_icons_path() {
  return join_path(data_dir(), std::string(kDeviceIconsFileName));
}

std::string sharing_path() { return join_path(data_dir(), std::string(kSharingFileName)); }

std::string status_path() { return join_path(data_dir(), std::string(kStatusFileName)); }

std::string device_names_path() {
  return join_path(data_dir(), std::string(kDeviceNamesFileName));
}

std::string earbuds_option_path() {
  return join_path(data_dir(), std::string(kEarbudsFileName));
}
std::string alerts_path() { return join_path(data_dir(), std::string(kAlertsFileName)); }

std::string settings_path() { return join_path(data_dir(), std::string(kSettingsFileName)); }

std::string devices_path() { return join_path(data_dir(), std::string(kDevicesFileName)); }

std::string levels_path() { return join_path(data_dir(), std::string(kLevelsFileName)); }

}  // namespace quorrel
