#include "win/returnable_memory.h"

#include <windows.h>

#include <cstdint>
#include <cstdlib>

namespace quorrel::win {
namespace {

constexpr std::size_t kFromTheSystem = 16 * 1024;

std::uintptr_t page_size() {
  static const std::uintptr_t size = [] {
    SYSTEM_INFO system{};
    GetSystemInfo(&system);
    return system.dwPageSize != 0 ? std::uintptr_t{system.dwPageSize} : std::uintptr_t{4096};
  }();
  return size;
}

}  // namespace

void* returnable_allocate(std::size_t size) {
  if (size >= kFromTheSystem) {
    if (void* pages = VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE)) {
      return pages;
    }
  }
  return std::malloc(size);
}

void returnable_free(void* memory) {
  if (memory == nullptr) return;
  // The heap never hands out the first byte of a region of its own, and seldom a page-aligned
  // address at all: only those are asked about.
  const auto address = reinterpret_cast<std::uintptr_t>(memory);
  MEMORY_BASIC_INFORMATION region{};
  if (address % page_size() == 0 && VirtualQuery(memory, &region, sizeof region) != 0 &&
      region.AllocationBase == memory && region.Type == MEM_PRIVATE) {
    VirtualFree(memory, 0, MEM_RELEASE);
    return;
  }
  std::free(memory);
}

}  // namespace quorrel::win
