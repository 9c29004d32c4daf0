/*
 * Turns an installation folder into the names of its kernel objects. folder_key brings different
 * spellings of one folder to a single form, and installation_object_names hashes that form and
 * puts the same 32 digits after each fixed prefix. When either step fails no names are given,
 * since a name made any other way would not match the one another process arrives at.
 */
#include "win/update/object_names.h"

#include <windows.h>

#include <vector>

#include "win/update/sha256.h"

namespace quorrel::win {
namespace {

std::optional<std::wstring> folder_key(const std::wstring& folder) {
  // Gives 0 for a folder that does not exist. Otherwise the size counts the terminating null,
  // while the second call's length does not, so a length above it means the path grew in between.
  const DWORD size = GetLongPathNameW(folder.c_str(), nullptr, 0);
  if (size == 0) return std::nullopt;
  std::vector<wchar_t> buffer(size + 1);
  const DWORD length = GetLongPathNameW(folder.c_str(), buffer.data(), size + 1);
  if (length == 0 || length > size) return std::nullopt;
  CharLowerBuffW(buffer.data(), length);
  std::wstring key(buffer.data(), length);
  for (wchar_t& c : key) {
    if (c == L'\\') c = L'/';
  }
  while (!key.empty() && key.back() == L'/') key.pop_back();
  if (key.empty()) return std::nullopt;
  return key;
}

}  // namespace

std::optional<InstallationObjectNames> installation_object_names(const std::wstring& folder) {
  const auto key = folder_key(folder);
  if (!key) return std::nullopt;
  std::string units;
  for (const wchar_t c : *key) {
    // Low byte first: L'a' (0x0061) adds 61, then 00.
    units += static_cast<char>(c & 0xFF);
    units += static_cast<char>((c >> 8) & 0xFF);
  }
  const auto digest = sha256(units);
  if (!digest) return std::nullopt;
  std::wstring hex;
  constexpr wchar_t kDigits[] = L"0123456789abcdef";
  for (std::size_t i = 0; i < 16; ++i) {
    hex += kDigits[(*digest)[i] >> 4];
    hex += kDigits[(*digest)[i] & 15];
  }
  return InstallationObjectNames{L"Local\\Quorrel.Update." + hex, L"Local\\Quorrel.Cancel." + hex,
                                 L"Local\\Quorrel.Installation." + hex};
}

}  // namespace quorrel::win
