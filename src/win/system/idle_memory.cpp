#include "win/system/idle_memory.h"

#include <windows.h>

#include <malloc.h>

namespace quorrel::win {
namespace {

// Windows 8.1's heap class and record for "decommit what the caches hold", missing from the
// compiler's headers; older systems refuse the call.
constexpr int kHeapOptimizeResources = 3;
struct HeapOptimizeResourcesInformation {
  DWORD version;
  DWORD flags;
};
constexpr DWORD kHeapOptimizeResourcesVersion = 1;

}  // namespace

IdleMemoryResult give_back_idle_memory() {
  IdleMemoryResult result;
  HeapOptimizeResourcesInformation optimize{kHeapOptimizeResourcesVersion, 0};
  // A null heap means every heap of the process with a low-fragmentation front end.
  result.heaps_optimized =
      HeapSetInformation(nullptr, static_cast<HEAP_INFORMATION_CLASS>(kHeapOptimizeResources),
                         &optimize, sizeof optimize) != FALSE;
  // HeapCompact answers with the largest free block, 0 also when none is left: only an error
  // code says it failed.
  SetLastError(ERROR_SUCCESS);
  result.process_heap_compacted =
      HeapCompact(GetProcessHeap(), 0) != 0 || GetLastError() == ERROR_SUCCESS;
  // msvcrt.dll allocates from a heap of its own, not the process heap; its own call compacts it.
  result.runtime_heap_compacted = _heapmin() == 0;
  // Both sizes (SIZE_T)-1: the system takes out of the working set every page it can. A page
  // touched again comes back on the fault, from memory while the system has not reused it.
  result.working_set_trimmed =
      SetProcessWorkingSetSize(GetCurrentProcess(), static_cast<SIZE_T>(-1),
                               static_cast<SIZE_T>(-1)) != FALSE;
  return result;
}

}  // namespace quorrel::win
