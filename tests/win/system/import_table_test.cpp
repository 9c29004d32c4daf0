// What the built programs import by name. Windows looks for an imported library beside the
// program before the system folder unless it is a KnownDLL (loaded from the system's own copy)
// or an API set (resolved by the loader, never searched for as a file). Anything else must be
// loaded at run time from the system folder, or whoever can write the program's folder plants it.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace quorrel::win {
namespace {

// KnownDLLs of every Windows the program runs on (10 and 11). Microsoft's page "Dynamic-link
// library search order" (Win32 documentation, "Factors that affect searching") names the
// registry key that lists them, HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\KnownDLLs,
// and lists no members; these seven are in that key on Windows 7 through 11.
const char* const kKnownDlls[] = {"advapi32.dll", "gdi32.dll", "kernel32.dll", "msvcrt.dll",
                                  "ole32.dll",    "shell32.dll", "user32.dll"};

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

bool known_or_core(const std::string& name) {
  const std::string l = lower(name);
  // ntdll.dll is mapped into every process before the program, and API sets name no file.
  if (l == "ntdll.dll" || l.starts_with("api-ms-win-") || l.starts_with("ext-ms-win-")) {
    return true;
  }
  return std::find(std::begin(kKnownDlls), std::end(kKnownDlls), l) != std::end(kKnownDlls);
}

struct Imports {
  std::vector<std::string> direct;
  std::vector<std::string> delayed;
};

// The names in a PE32+ file's import and delay-load directories; nothing when it is malformed.
std::optional<Imports> imports_of(const char* path) {
  std::ifstream file(path, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(file)),
                                std::istreambuf_iterator<char>());
  const auto at = [&](std::size_t offset, std::size_t size) -> const char* {
    return offset <= bytes.size() && size <= bytes.size() - offset ? bytes.data() + offset
                                                                    : nullptr;
  };
  IMAGE_DOS_HEADER dos;
  if (!at(0, sizeof dos)) return std::nullopt;
  std::memcpy(&dos, bytes.data(), sizeof dos);
  IMAGE_NT_HEADERS64 nt;
  const char* nt_bytes = at(static_cast<std::size_t>(dos.e_lfanew), sizeof nt);
  if (dos.e_magic != IMAGE_DOS_SIGNATURE || !nt_bytes) return std::nullopt;
  std::memcpy(&nt, nt_bytes, sizeof nt);
  if (nt.Signature != IMAGE_NT_SIGNATURE ||
      nt.OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR64_MAGIC) {
    return std::nullopt;
  }
  const std::size_t sections_at = static_cast<std::size_t>(dos.e_lfanew) +
                                  offsetof(IMAGE_NT_HEADERS64, OptionalHeader) +
                                  nt.FileHeader.SizeOfOptionalHeader;
  const auto file_offset = [&](DWORD rva) -> std::optional<std::size_t> {
    for (WORD i = 0; i < nt.FileHeader.NumberOfSections; ++i) {
      IMAGE_SECTION_HEADER section;
      const char* header = at(sections_at + i * sizeof section, sizeof section);
      if (!header) return std::nullopt;
      std::memcpy(&section, header, sizeof section);
      const DWORD size = std::max(section.Misc.VirtualSize, section.SizeOfRawData);
      if (rva >= section.VirtualAddress && rva - section.VirtualAddress < size) {
        return section.PointerToRawData + (rva - section.VirtualAddress);
      }
    }
    return std::nullopt;
  };
  const auto name_at = [&](DWORD rva) -> std::optional<std::string> {
    const auto offset = file_offset(rva);
    if (!offset || !at(*offset, 1)) return std::nullopt;
    const char* begin = bytes.data() + *offset;
    const char* end = static_cast<const char*>(std::memchr(begin, 0, bytes.size() - *offset));
    if (!end) return std::nullopt;
    return std::string(begin, end);
  };
  // Both directories are arrays of records ended by one whose name is 0.
  const auto names = [&](int directory, std::size_t record_size, std::size_t name_field,
                         std::vector<std::string>& out) {
    const IMAGE_DATA_DIRECTORY entry = nt.OptionalHeader.DataDirectory[directory];
    if (entry.VirtualAddress == 0) return true;
    const auto offset = file_offset(entry.VirtualAddress);
    if (!offset) return false;
    for (std::size_t record = *offset;; record += record_size) {
      const char* fields = at(record, record_size);
      if (!fields) return false;
      DWORD name_rva;
      std::memcpy(&name_rva, fields + name_field, sizeof name_rva);
      if (name_rva == 0) return true;
      const auto name = name_at(name_rva);
      if (!name) return false;
      out.push_back(*name);
    }
  };
  Imports imports;
  if (!names(IMAGE_DIRECTORY_ENTRY_IMPORT, sizeof(IMAGE_IMPORT_DESCRIPTOR),
             offsetof(IMAGE_IMPORT_DESCRIPTOR, Name), imports.direct) ||
      !names(IMAGE_DIRECTORY_ENTRY_DELAY_IMPORT, sizeof(IMAGE_DELAYLOAD_DESCRIPTOR),
             offsetof(IMAGE_DELAYLOAD_DESCRIPTOR, DllNameRVA), imports.delayed)) {
    return std::nullopt;
  }
  return imports;
}

#ifdef QUORREL_EXE_PATH
TEST(ImportTable, TheProgramsImportOnlyKnownDllsAndApiSets) {
  for (const char* program : {QUORREL_EXE_PATH, QUORREL_LOOPBACK_EXE_PATH}) {
    SCOPED_TRACE(program);
    const std::optional<Imports> imports = imports_of(program);
    ASSERT_TRUE(imports.has_value());
    // The reader found the table at all: every program imports kernel32.dll.
    EXPECT_TRUE(std::any_of(imports->direct.begin(), imports->direct.end(),
                            [](const std::string& name) { return lower(name) == "kernel32.dll"; }));
    for (const std::string& name : imports->direct) EXPECT_TRUE(known_or_core(name)) << name;
    // A delay-loaded library is searched for like an import when it is first called.
    for (const std::string& name : imports->delayed) EXPECT_TRUE(known_or_core(name)) << name;
  }
}
#endif

TEST(ImportTable, OnlyKnownDllsAndApiSetsCountAsSafeByName) {
  EXPECT_TRUE(known_or_core("KERNEL32.dll"));
  EXPECT_TRUE(known_or_core("api-ms-win-core-winrt-string-l1-1-0.dll"));
  EXPECT_FALSE(known_or_core("dwmapi.dll"));
  EXPECT_FALSE(known_or_core("CFGMGR32.dll"));
  EXPECT_FALSE(known_or_core("kernel32.dll.evil"));
  EXPECT_FALSE(known_or_core("api-ms-win"));
}

}  // namespace
}  // namespace quorrel::win
