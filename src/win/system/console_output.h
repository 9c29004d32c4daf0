#pragma once
// Text for the console or the pipe a command-line role was started from. The console companion
// has the console of the shell that started it; quorrel.exe, a Windows-subsystem program, has
// the handles a parent redirected, or else attaches to its parent's console.

#include <string_view>

namespace quorrel::win {

enum class Stream { output, error };

// Writes the UTF-8 text: as UTF-16 to a console (whatever its code page), as UTF-8 to a file
// or pipe when the process has no console, and in the console's output code page to a pipe
// when it has one (PowerShell decodes a program's output by that page). False when nothing
// could take it.
bool write_console_text(Stream stream, std::string_view text);

}  // namespace quorrel::win
