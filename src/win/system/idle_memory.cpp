#include "win/system/idle_memory.h"

#include <windows.h>

#include <malloc.h>

namespace quorrel::win {
namespace {

// Windows 8.1's heap class and record for "decommit what the caches hold", missing from the
// compiler's headers; older systems and Wine refuse the call.
constexpr int kHeapOptimizeResources = 3;
struct HeapOptimizeResourcesInformation {
  DWORD version;
  DWORD flags;
};
constexpr DWORD kHeapOptimizeResourcesVersion = 1;

bool compact(HANDLE heap) {
  if (heap == nullptr) return false;
  // 0 is also the answer of a heap with no free block left at all; only an error says no.
  SetLastError(ERROR_SUCCESS);
  return HeapCompact(heap, 0) != 0 || GetLastError() == ERROR_SUCCESS;
}

}  // namespace

IdleMemoryResult give_back_idle_memory() {
  IdleMemoryResult result;
  HeapOptimizeResourcesInformation optimize{kHeapOptimizeResourcesVersion, 0};
  // A null heap means every heap of the process with a low-fragmentation front end.
  result.heaps_optimized =
      HeapSetInformation(nullptr, static_cast<HEAP_INFORMATION_CLASS>(kHeapOptimizeResources),
                         &optimize, sizeof optimize) != FALSE;
  // msvcrt.dll allocates from a heap of its own, not the process heap.
  const HANDLE crt_heap = reinterpret_cast<HANDLE>(_get_heap_handle());
  const bool process_heap = compact(GetProcessHeap());
  result.heaps_compacted = process_heap && (crt_heap == GetProcessHeap() || compact(crt_heap));
  // Both sizes (SIZE_T)-1: the system takes out of the working set every page it can. A page
  // touched again comes back on the fault, from memory while the system has not reused it.
  result.working_set_trimmed =
      SetProcessWorkingSetSize(GetCurrentProcess(), static_cast<SIZE_T>(-1),
                               static_cast<SIZE_T>(-1)) != FALSE;
  return result;
}

}  // namespace quorrel::win
