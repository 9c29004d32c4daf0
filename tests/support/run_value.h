/*
 * SavedRunValue reads the value and deletes it on construction; its destructor deletes whatever
 * the test left and writes the saved bytes back under their saved type. In between, tests plant
 * values with the write functions and look at the outcome with read_run_value. All of this goes to
 * the real registry of the user, so tests running at the same moment would see each other's value.
 */
#pragma once
// Saves the current user's "Quorrel" Run value, whatever its type, removes it for the test,
// and puts it back afterwards.

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace quorrel::testing {

inline constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

struct RegistryValue {
  DWORD type = REG_NONE;
  std::vector<BYTE> bytes;

  // The string is built from the byte count, then c_str() ends it at the first terminator, so the
  // stored NUL is not part of the result.
  std::wstring text() const {
    return std::wstring(reinterpret_cast<const wchar_t*>(bytes.data()),
                        bytes.size() / sizeof(wchar_t))
        .c_str();
  }
};

inline std::optional<RegistryValue> read_run_value() {
  RegistryValue value;
  DWORD size = 0;
  if (RegGetValueW(HKEY_CURRENT_USER, kRunKey, L"Quorrel", RRF_RT_ANY | RRF_NOEXPAND, &value.type,
                   nullptr, &size) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  value.bytes.resize(size);
  RegGetValueW(HKEY_CURRENT_USER, kRunKey, L"Quorrel", RRF_RT_ANY | RRF_NOEXPAND, &value.type,
               value.bytes.data(), &size);
  // The size query may report more than the value holds, so the buffer is cut to what the second
  // call copied.
  value.bytes.resize(size);
  return value;
}

inline void write_run_value(DWORD type, const void* data, DWORD size) {
  RegSetKeyValueW(HKEY_CURRENT_USER, kRunKey, L"Quorrel", type, data, size);
}

inline void write_run_text(const std::wstring& text) {
  write_run_value(REG_SZ, text.c_str(), static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

class SavedRunValue {
 public:
  SavedRunValue() : saved_(read_run_value()) {
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kRunKey, L"Quorrel");
  }
  ~SavedRunValue() {
    // Runs even when nothing was saved, so that a value the test created does not outlive it.
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kRunKey, L"Quorrel");
    if (saved_) {
      write_run_value(saved_->type, saved_->bytes.data(), static_cast<DWORD>(saved_->bytes.size()));
    }
  }
  SavedRunValue(const SavedRunValue&) = delete;
  SavedRunValue& operator=(const SavedRunValue&) = delete;

 private:
  std::optional<RegistryValue> saved_;
};

}  // namespace quorrel::testing
