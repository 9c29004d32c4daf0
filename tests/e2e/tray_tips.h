#pragma once
// The texts that Wine's notification area shows for the icons: the tooltip of each icon and the
// balloon on show, read from the tooltip windows of the process that draws the area.

#include <windows.h>

#include <string>
#include <vector>

namespace quorrel::e2e {

struct TrayTip {
  bool balloon = false;
  std::string text;
};

// Every tool text of the tooltip windows that belong to the notification area's process.
std::vector<TrayTip> tray_tips();

}  // namespace quorrel::e2e
