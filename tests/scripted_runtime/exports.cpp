// The control functions of control.h.

#include <windows.h>
#include <winstring.h>

#include <cstring>
#include <string>

#include "completion_queue.h"
#include "control.h"
#include "notifications.h"
#include "records.h"
#include "scenario_state.h"

namespace quorrel::scripted {

namespace {

// Returns the length of the whole text without the terminator, however little was copied, so a
// caller can ask with a null buffer first and then allocate the result plus one. With a text of 10
// characters and a size of 4, it copies 3, ends them with a zero and returns 10.
std::uint32_t copy_text(const std::string& text, char* buffer, std::uint32_t size) {
  if (buffer != nullptr && size > 0) {
    // The test for a size above zero keeps size - 1 from wrapping round to a huge count.
    const std::size_t copied = std::min<std::size_t>(text.size(), size - 1);
    std::memcpy(buffer, text.data(), copied);
    buffer[copied] = '\0';
  }
  return static_cast<std::uint32_t>(text.size());
}

// The module's calls reach these through its import table; ours still reach the real ones.
HRESULT WINAPI counted_create_string(PCNZWCH text, UINT32 length, HSTRING* string) {
  const HRESULT result = WindowsCreateString(text, length, string);
  if (SUCCEEDED(result) && string != nullptr) Records::get().string_made(*string);
  return result;
}

HRESULT WINAPI counted_delete_string(HSTRING string) {
  // Noted first, so that a string made at the same address on another thread is not lost.
  Records::get().string_deleted(string);
  return WindowsDeleteString(string);
}

// Points the module's import of `function` at `replacement`; false when it imports no such
// function.
bool redirect_import(HMODULE module, const char* function, void* replacement) {
  // A module handle is the address the image is mapped at, and the offsets in its headers are
  // relative to that address.
  auto* base = reinterpret_cast<BYTE*>(module);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& imports =
      nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (imports.VirtualAddress == 0) return false;
  bool found = false;
  // The library's name is not compared, so the function is found whichever DLL or API set the
  // module imports it from.
  for (auto* library = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
       library->Name != 0; ++library) {
    const DWORD names_at =
        library->OriginalFirstThunk != 0 ? library->OriginalFirstThunk : library->FirstThunk;
    auto* name = reinterpret_cast<IMAGE_THUNK_DATA*>(base + names_at);
    // This table holds the addresses the module calls through, filled in by the loader. It runs
    // parallel to the name table, so both pointers must advance together for a name to lead to its
    // own slot.
    auto* slot = reinterpret_cast<IMAGE_THUNK_DATA*>(base + library->FirstThunk);
    for (; name->u1.AddressOfData != 0; ++name, ++slot) {
      // An import by ordinal has no name entry; its value is not an offset and must not be
      // followed.
      if (IMAGE_SNAP_BY_ORDINAL(name->u1.Ordinal)) continue;
      const auto* by_name =
          reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + name->u1.AddressOfData);
      if (std::strcmp(reinterpret_cast<const char*>(by_name->Name), function) != 0) continue;
      DWORD protection = 0;
      // Import tables are often read-only once the module is loaded, and writing without this
      // would fault.
      if (!VirtualProtect(&slot->u1.Function, sizeof slot->u1.Function, PAGE_READWRITE,
                          &protection)) {
        return false;
      }
      slot->u1.Function = reinterpret_cast<ULONG_PTR>(replacement);
      // VirtualProtect fails without a place to store the previous protection, so the same
      // variable serves for both.
      VirtualProtect(&slot->u1.Function, sizeof slot->u1.Function, protection, &protection);
      // The search goes on, because a module can import the same function through more than one
      // descriptor.
      found = true;
    }
  }
  return found;
}

}  // namespace

}  // namespace quorrel::scripted

using namespace quorrel::scripted;

extern "C" {

__declspec(dllexport) BOOL scripted_runtime_load(const wchar_t* scenario_paths) {
  return use_scenarios(scenario_paths) ? TRUE : FALSE;
}

__declspec(dllexport) void scripted_runtime_counts(ScriptedRuntimeCounts* counts) {
  *counts = Records::get().counts();
}

__declspec(dllexport) std::uint32_t scripted_runtime_log(char* buffer, std::uint32_t size) {
  return copy_text(Records::get().log(), buffer, size);
}

__declspec(dllexport) std::uint32_t scripted_runtime_violations(char* buffer, std::uint32_t size) {
  return copy_text(Records::get().violations(), buffer, size);
}

__declspec(dllexport) void scripted_runtime_reset() { Records::get().reset(); }

__declspec(dllexport) void scripted_runtime_toasts(int setting, int notification_mode) {
  set_toast_state(setting, notification_mode);
}

__declspec(dllexport) BOOL scripted_runtime_activate_toast(const wchar_t* arguments) {
  return activate_last_toast(reinterpret_cast<const char16_t*>(arguments)) ? TRUE : FALSE;
}

__declspec(dllexport) BOOL scripted_runtime_wait_idle(std::uint32_t milliseconds) {
  return wait_until_idle(std::chrono::milliseconds(milliseconds)) ? TRUE : FALSE;
}

// Affects this one module, and only calls made through its import table; an address it gets from
// GetProcAddress bypasses the counting.
__declspec(dllexport) BOOL scripted_runtime_track_strings(HMODULE module) {
  const bool create = redirect_import(module, "WindowsCreateString",
                                      reinterpret_cast<void*>(&counted_create_string));
  // Done even when the first redirection failed, so FALSE can mean that one of the two functions
  // is being counted.
  const bool remove = redirect_import(module, "WindowsDeleteString",
                                      reinterpret_cast<void*>(&counted_delete_string));
  return create && remove ? TRUE : FALSE;
}

}  // extern "C"
