#pragma once
// RAII owners for the Win32 handles the program keeps.

#include <windows.h>

#include <memory>

namespace quorrel::win {

struct HandleCloser {
  void operator()(HANDLE h) const {
    if (h != nullptr && h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
};
using UniqueHandle = std::unique_ptr<void, HandleCloser>;

// CreateFileW reports failure as INVALID_HANDLE_VALUE, most other calls as null.
inline UniqueHandle adopt_handle(HANDLE h) {
  return UniqueHandle(h == INVALID_HANDLE_VALUE ? nullptr : h);
}

struct FindCloser {
  void operator()(HANDLE h) const { FindClose(h); }
};
// A FindFirstFileW search; null when the search could not start.
using UniqueFind = std::unique_ptr<void, FindCloser>;

inline UniqueFind adopt_find(HANDLE h) {
  return UniqueFind(h == INVALID_HANDLE_VALUE ? nullptr : h);
}

}  // namespace quorrel::win
