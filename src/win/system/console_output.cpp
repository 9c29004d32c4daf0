/*
 * Writes text to a standard stream, or to the parent's console when that stream has no handle.
 * stream_handle picks the target, then GetConsoleMode tells a console, which takes UTF-16, from a
 * file or pipe, which takes bytes. The attachment and the console handle are statics shared by
 * both streams.
 */
#include "win/system/console_output.h"

#include <windows.h>

#include <algorithm>
#include <string>

#include "win/system/wide.h"

namespace quorrel::win {
namespace {

bool usable(HANDLE handle) { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }

// The handle to write to: the standard one when there is one, else the parent's console, which
// is attached once for the process's remaining life.
HANDLE stream_handle(Stream stream) {
  const DWORD which = stream == Stream::output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE;
  const HANDLE standard = GetStdHandle(which);
  if (usable(standard)) return standard;
  // A failure is remembered as well: later calls that find no standard handle return null without
  // trying again.
  static const bool attached = AttachConsole(ATTACH_PARENT_PROCESS) != 0;
  if (!attached) return nullptr;
  static const HANDLE console =
      CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  return usable(console) ? console : nullptr;
}

bool write_all(HANDLE handle, const std::string& bytes) {
  for (std::size_t done = 0; done < bytes.size();) {
    DWORD written = 0;
    // At most 1 MiB a call, so 2.5 MiB takes at least three. The loop advances by what was
    // written, which resumes a short write; zero written counts as failure, or the loop would
    // never end.
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 20));
    if (!WriteFile(handle, bytes.data() + done, chunk, &written, nullptr) || written == 0) {
      return false;
    }
    done += written;
  }
  return true;
}

}  // namespace

bool write_console_text(Stream stream, std::string_view text) {
  const HANDLE handle = stream_handle(stream);
  if (handle == nullptr) return false;
  const std::wstring wide = to_wide(text);
  DWORD mode = 0;
  if (GetConsoleMode(handle, &mode)) {
    for (std::size_t done = 0; done < wide.size();) {
      DWORD written = 0;
      // Counted in UTF-16 units, not bytes: 20000 units go out as 8192, 8192 and 3616 when each
      // call takes its whole chunk.
      const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(wide.size() - done, 8192));
      if (!WriteConsoleW(handle, wide.data() + done, chunk, &written, nullptr) || written == 0) {
        return false;
      }
      done += written;
    }
    return true;
  }
  const UINT code_page = GetConsoleOutputCP();
  if (code_page == 0 || code_page == CP_UTF8) return write_all(handle, std::string(text));
  const int size = WideCharToMultiByte(code_page, 0, wide.data(), static_cast<int>(wide.size()),
                                       nullptr, 0, nullptr, nullptr);
  // Empty text also gives 0 here; write_all then has nothing to write and reports success.
  if (size <= 0) return write_all(handle, std::string(text));
  std::string bytes(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(code_page, 0, wide.data(), static_cast<int>(wide.size()), bytes.data(), size,
                      nullptr, nullptr);
  return write_all(handle, bytes);
}

}  // namespace quorrel::win
