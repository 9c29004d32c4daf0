#include "win/system/thread_stack.h"

#include <windows.h>

#include <cstdint>

namespace quorrel::win {
namespace {

// Left alone below the caller's frame: the frames of the call that gives the pages back, and
// some room for the next calls, lie there.
constexpr std::uintptr_t kKeptBelowFrame = 64 * 1024;

}  // namespace

bool release_unused_stack() {
  SYSTEM_INFO system{};
  GetSystemInfo(&system);
  const std::uintptr_t page = system.dwPageSize != 0 ? system.dwPageSize : 4096;
  const auto frame = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
  if (frame <= kKeptBelowFrame + page) return false;
  const std::uintptr_t top = (frame - kKeptBelowFrame) & ~(page - 1);
  // The run of committed, writable pages that ends there, found from the bottom of the stack's
  // reservation up: below it lie the guard page and the reserve, which are not ours to touch.
  MEMORY_BASIC_INFORMATION region{};
  if (VirtualQuery(reinterpret_cast<void*>(top - 1), &region, sizeof region) == 0) return false;
  auto address = reinterpret_cast<std::uintptr_t>(region.AllocationBase);
  for (;;) {
    if (address >= top ||
        VirtualQuery(reinterpret_cast<void*>(address), &region, sizeof region) == 0) {
      return false;
    }
    const auto end = reinterpret_cast<std::uintptr_t>(region.BaseAddress) + region.RegionSize;
    if (end >= top) break;
    address = end;
  }
  if (region.State != MEM_COMMIT || region.Protect != PAGE_READWRITE) return false;
  const auto lowest = reinterpret_cast<std::uintptr_t>(region.BaseAddress);
  if (top <= lowest) return false;
  // The pages' contents are of no further interest; they stay committed.
  return VirtualAlloc(reinterpret_cast<void*>(lowest), top - lowest, MEM_RESET,
                      PAGE_READWRITE) != nullptr;
}

}  // namespace quorrel::win
