/*
 * Shows the system's save dialog and returns the chosen path as UTF-8. The function is looked up
 * in comdlg32.dll on the first call, and the library then stays loaded; one buffer carries the
 * suggested name in and the chosen path out.
 */
#include "win/system/save_dialog.h"

#include <commdlg.h>

#include <algorithm>
#include <vector>

#include "win/system/system_library.h"
#include "win/system/wide.h"

namespace quorrel::win {

std::optional<std::string> ask_save_path(HWND owner, std::string_view type_name,
                                         std::string_view extension,
                                         std::string_view suggested_name) {
  // Loaded for the one dialog: a program in the tray never needs it.
  static const SystemLibrary dialogs(L"comdlg32.dll");
  using GetSaveFileNameFunction = BOOL(WINAPI*)(LPOPENFILENAMEW);
  GetSaveFileNameFunction get_save_file_name = nullptr;
  if (!dialogs.find("GetSaveFileNameW", get_save_file_name)) return std::nullopt;

  const std::wstring wide_extension = to_wide(extension);
  // "CSV files (*.csv)\0*.csv\0\0"
  std::wstring filter = to_wide(type_name) + L" (*." + wide_extension + L")";
  // These nulls separate the label from its pattern and end the pattern; the second closing null
  // is the one c_str() adds.
  filter += L'\0';
  filter += L"*." + wide_extension;
  filter += L'\0';
  std::vector<wchar_t> path(32768, L'\0');
  const std::wstring suggested = to_wide(suggested_name);
  // copy() writes no terminator: at most 32767 characters go in, so the last zero of the buffer
  // stays.
  suggested.copy(path.data(), std::min(suggested.size(), path.size() - 1));

  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filter.c_str();
  dialog.lpstrFile = path.data();
  dialog.nMaxFile = static_cast<DWORD>(path.size());
  dialog.lpstrDefExt = wide_extension.c_str();
  dialog.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_EXPLORER;
  if (!get_save_file_name(&dialog)) return std::nullopt;
  return from_wide(path.data());
}

}  // namespace quorrel::win
