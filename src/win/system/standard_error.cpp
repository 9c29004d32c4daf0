/*
 * Joins the text and its line break first, so that both go out in one WriteFile, whose result is
 * ignored.
 */
#include "win/system/standard_error.h"

#include <windows.h>

#include <string>

namespace quorrel::win {

void write_standard_error(std::string_view text) {
  const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
  if (error == nullptr || error == INVALID_HANDLE_VALUE) return;
  const std::string line = std::string(text) + "\n";
  DWORD written = 0;
  WriteFile(error, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

}  // namespace quorrel::win
