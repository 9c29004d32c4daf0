#pragma once
// What this process holds of the system: its committed private memory and its open handles,
// for tests and benchmarks that check that repeated work leaves nothing behind.

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace quorrel::testing {

// Committed private memory, in bytes.
inline std::uint64_t private_bytes() {
  std::uint64_t total = 0;
  MEMORY_BASIC_INFORMATION region;
  for (const char* address = nullptr;
       VirtualQuery(address, &region, sizeof region) == sizeof region;
       address = static_cast<const char*>(region.BaseAddress) + region.RegionSize) {
    if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) total += region.RegionSize;
  }
  return total;
}

// Open handles. Wine answers GetProcessHandleCount with 0, so the system's handle table is
// counted instead.
inline DWORD handle_count() {
  struct HandleEntry {
    ULONG owner;
    BYTE type;
    BYTE flags;
    USHORT value;
    void* object;
    ACCESS_MASK access;
  };
  struct HandleTable {
    ULONG count;
    HandleEntry entries[1];
  };
  using Query = LONG(WINAPI*)(ULONG, void*, ULONG, ULONG*);
  constexpr ULONG kSystemHandleInformation = 16;
  constexpr LONG kLengthMismatch = static_cast<LONG>(0xC0000004);
  const auto query = reinterpret_cast<Query>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQuerySystemInformation")));
  if (query == nullptr) return 0;
  std::vector<std::uint64_t> buffer(1 << 14);
  for (;;) {
    ULONG needed = 0;
    const auto bytes = static_cast<ULONG>(buffer.size() * sizeof buffer[0]);
    const LONG status = query(kSystemHandleInformation, buffer.data(), bytes, &needed);
    if (status == kLengthMismatch) {
      buffer.resize(std::max<std::size_t>(buffer.size() * 2, needed / sizeof buffer[0] + 1));
      continue;
    }
    if (status < 0) return 0;
    break;
  }
  const auto* table = reinterpret_cast<const HandleTable*>(buffer.data());
  const DWORD self = GetCurrentProcessId();
  DWORD count = 0;
  for (ULONG i = 0; i < table->count; ++i) {
    if (table->entries[i].owner == self) ++count;
  }
  return count;
}

}  // namespace quorrel::testing
