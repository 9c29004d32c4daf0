#pragma once
// Libraries of the system folder loaded when first needed, and their functions looked up by
// name: for what only some processes use, and for what older systems or Wine may lack.

#include <windows.h>

#include <memory>
#include <type_traits>

namespace quorrel::win {

// From the system folder only, never from beside the program or the working folder, where
// anyone who can write there could plant a library of that name.
inline HMODULE load_system_library(const wchar_t* name) {
  return LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
}

// Makes every later load by name search the system folder only: the program's own loads, and
// those the system makes for it (the libraries a loaded library imports, say). The libraries the
// program imports are loaded before any of its code runs; they are all KnownDLLs or API sets,
// which are never looked for beside the program. Whether the system took it.
inline bool search_system_folder_only() {
  return SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32) != FALSE;
}

struct LibraryFreer {
  void operator()(HMODULE library) const { FreeLibrary(library); }
};
// A library held only while something needs it: the reference goes with the owner.
using UniqueLibrary = std::unique_ptr<std::remove_pointer_t<HMODULE>, LibraryFreer>;

// The function of that name with that type; nullptr when it or the library is missing.
template <typename Function>
Function find_function(HMODULE library, const char* name) {
  if (library == nullptr) return nullptr;
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

// The same, into `function`; whether it was found.
template <typename Function>
bool find_function(HMODULE library, const char* name, Function& function) {
  function = find_function<Function>(library, name);
  return function != nullptr;
}

// A library of the system folder, kept for the life of the process, and its functions.
class SystemLibrary {
 public:
  explicit SystemLibrary(const wchar_t* name) : module_(load_system_library(name)) {}

  bool loaded() const { return module_ != nullptr; }
  template <typename Function>
  bool find(const char* name, Function& function) const {
    return find_function(module_, name, function);
  }

 private:
  HMODULE module_;
};

}  // namespace quorrel::win
