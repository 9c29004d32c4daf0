/*
 * Reads the tool texts of another process's tooltip windows. The first tray icon window tells
 * which process that is, and its top-level tooltip windows are gathered by class name. Each is
 * then asked for its tools through one block of memory allocated in that process. Without an icon,
 * or when the process cannot be opened, the list is empty.
 */
#include "e2e/tray_tips.h"

#include <commctrl.h>

#include "e2e/program.h"
#include "win/system/wide.h"

namespace quorrel::e2e {
namespace {

// Room in the other process for one tool's description and its text, which TTM_ENUMTOOLSW
// copies there.
constexpr std::size_t kTextChars = 1024;
struct Remote {
  TTTOOLINFOW info;
  wchar_t text[kTextChars];
};

struct Found {
  DWORD pid;
  std::vector<HWND> tooltips;
};

BOOL CALLBACK collect_tooltip(HWND window, LPARAM context) {
  auto& found = *reinterpret_cast<Found*>(context);
  wchar_t name[64] = {};
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  if (pid == found.pid && GetClassNameW(window, name, 64) > 0 &&
      std::wstring_view(name) == TOOLTIPS_CLASSW) {
    found.tooltips.push_back(window);
  }
  // Going on to the next window lets one process have several tooltips.
  return TRUE;
}

}  // namespace

std::vector<TrayTip> tray_tips() {
  std::vector<TrayTip> tips;
  const std::vector<HWND> icons = tray_icon_windows();
  if (icons.empty()) return tips;
  Found found{0, {}};
  GetWindowThreadProcessId(icons.front(), &found.pid);
  EnumWindows(collect_tooltip, reinterpret_cast<LPARAM>(&found));
  const HANDLE process =
      OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, found.pid);
  if (process == nullptr) return tips;
  auto* remote = static_cast<Remote*>(
      VirtualAllocEx(process, nullptr, sizeof(Remote), MEM_COMMIT, PAGE_READWRITE));
  if (remote != nullptr) {
    for (const HWND tooltip : found.tooltips) {
      const bool balloon = (GetWindowLongW(tooltip, GWL_STYLE) & TTS_BALLOON) != 0;
      const auto count = static_cast<UINT>(SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0));
      for (UINT i = 0; i < count; ++i) {
        Remote local{};
        local.info.cbSize = sizeof(TTTOOLINFOW);
        // An address in the other process, where the tooltip copies the text; it must not be
        // followed here.
        local.info.lpszText = remote->text;
        SIZE_T done = 0;
        // Written anew for each tool, so that no description or text of the tool before is left in
        // the block.
        if (!WriteProcessMemory(process, remote, &local, sizeof local, &done)) continue;
        if (!SendMessageW(tooltip, TTM_ENUMTOOLSW, i, reinterpret_cast<LPARAM>(&remote->info))) {
          continue;
        }
        if (!ReadProcessMemory(process, remote, &local, sizeof local, &done)) continue;
        local.text[kTextChars - 1] = L'\0';
        tips.push_back({balloon, win::from_wide(local.text)});
      }
    }
    VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  }
  CloseHandle(process);
  return tips;
}

}  // namespace quorrel::e2e
