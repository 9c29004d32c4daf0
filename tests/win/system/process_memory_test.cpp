#include <gtest/gtest.h>

#include <windows.h>

#include <psapi.h>

#include <cstdint>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "win/system/idle_memory.h"
#include "win/system/thread_stack.h"

namespace quorrel::win {
namespace {

// How much of [low, high) is in memory now.
std::size_t resident_bytes(std::uintptr_t low, std::uintptr_t high) {
  std::vector<PSAPI_WORKING_SET_EX_INFORMATION> pages((high - low) / 4096);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    pages[i].VirtualAddress = reinterpret_cast<void*>(low + i * 4096);
  }
  if (!QueryWorkingSetEx(GetCurrentProcess(), pages.data(),
                         static_cast<DWORD>(pages.size() * sizeof pages[0]))) {
    ADD_FAILURE() << "QueryWorkingSetEx failed: " << GetLastError();
    return 0;
  }
  std::size_t resident = 0;
  for (const auto& page : pages) resident += page.VirtualAttributes.Valid ? 4096 : 0;
  return resident;
}

// Fills this much of the stack below the caller and checks it reads back, so that the pages are
// in memory and a page given back wrongly would show.
__attribute__((noinline)) bool use_stack(std::size_t bytes, unsigned char seed) {
  if (bytes < 4096) return true;
  volatile unsigned char block[4000];
  for (std::size_t i = 0; i < sizeof block; ++i) block[i] = static_cast<unsigned char>(seed + i);
  const bool deeper = use_stack(bytes - sizeof block, static_cast<unsigned char>(seed + 1));
  for (std::size_t i = 0; i < sizeof block; ++i) {
    if (block[i] != static_cast<unsigned char>(seed + i)) return false;
  }
  return deeper;
}

TEST(ThreadStack, GivesBackWhatLiesBelowTheFrameAndTheStackStillGrows) {
  // On a thread of its own, as the program's threads call it.
  std::thread([] {
    ULONG_PTR low = 0;
    ULONG_PTR high = 0;
    GetCurrentThreadStackLimits(&low, &high);
    ASSERT_TRUE(use_stack(600 * 1024, 1));
    const auto frame = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    const std::uintptr_t below = (frame - 64 * 1024) & ~std::uintptr_t{4095};
    ASSERT_GE(resident_bytes(below - 512 * 1024, below), 500u * 1024);

    // The caller's own frame keeps what it holds.
    volatile unsigned char here[256];
    for (auto& byte : here) byte = 7;

    ASSERT_TRUE(release_unused_stack());
    // Less a little: the call's own frame lies a little below this one.
    EXPECT_EQ(resident_bytes(low, below - 16 * 1024), 0u);
    for (const auto byte : here) ASSERT_EQ(byte, 7);

    // Deeper calls get the pages back, several times over.
    for (unsigned char round = 0; round < 3; ++round) {
      EXPECT_TRUE(use_stack(900 * 1024, round));
      EXPECT_TRUE(release_unused_stack());
    }
    for (const auto byte : here) ASSERT_EQ(byte, 7);
  }).join();
}

bool runs_under_wine() {
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

std::size_t working_set_bytes() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return 0;
  return counters.WorkingSetSize;
}

unsigned char pattern(std::size_t block, std::size_t i) {
  return static_cast<unsigned char>(block * 31 + i * 7);
}

// What the heaps and the working set give back must be only what nobody holds: the blocks still
// allocated keep their bytes, in both heaps, and both heaps go on allocating.
TEST(IdleMemory, GivesBackWhatIsFreeAndKeepsWhatIsHeld) {
  constexpr std::size_t kBlocks = 4096;
  constexpr std::size_t kSize = 2000;  // small blocks, the heaps' own, not whole mappings
  std::vector<std::unique_ptr<unsigned char[]>> runtime(kBlocks);
  std::vector<unsigned char*> process(kBlocks);
  const HANDLE heap = GetProcessHeap();
  for (std::size_t b = 0; b < kBlocks; ++b) {
    runtime[b] = std::make_unique<unsigned char[]>(kSize);
    process[b] = static_cast<unsigned char*>(HeapAlloc(heap, 0, kSize));
    ASSERT_NE(process[b], nullptr);
    for (std::size_t i = 0; i < kSize; ++i) runtime[b][i] = process[b][i] = pattern(b, i);
  }
  // Every other block freed: holes between live blocks, and the upper half wholly free.
  for (std::size_t b = 0; b < kBlocks; ++b) {
    if (b % 2 == 1 || b >= kBlocks / 2) {
      runtime[b].reset();
      HeapFree(heap, 0, std::exchange(process[b], nullptr));
    }
  }
  const std::size_t before = working_set_bytes();

  const IdleMemoryResult result = give_back_idle_memory();
  EXPECT_TRUE(result.process_heap_compacted);
  EXPECT_TRUE(result.working_set_trimmed);
  // Wine compacts no heap (its HeapCompact does nothing and answers 0, which msvcrt takes for a
  // failure) and keeps the working set as it is.
  if (!runs_under_wine()) {
    EXPECT_TRUE(result.runtime_heap_compacted);
    EXPECT_LT(working_set_bytes(), before);
  }

  for (std::size_t b = 0; b < kBlocks; ++b) {
    if (!runtime[b]) continue;
    for (std::size_t i = 0; i < kSize; ++i) {
      ASSERT_EQ(runtime[b][i], pattern(b, i)) << "runtime heap block " << b << " byte " << i;
      ASSERT_EQ(process[b][i], pattern(b, i)) << "process heap block " << b << " byte " << i;
    }
  }
  for (std::size_t b = 0; b < kBlocks; ++b) {
    if (!runtime[b]) runtime[b] = std::make_unique<unsigned char[]>(kSize);
    if (process[b] == nullptr) process[b] = static_cast<unsigned char*>(HeapAlloc(heap, 0, kSize));
    ASSERT_NE(process[b], nullptr);
    runtime[b][kSize - 1] = process[b][kSize - 1] = 1;
  }
  for (unsigned char* block : process) HeapFree(heap, 0, block);

  // Twice in a row, as a window hidden again soon after does it, is as harmless.
  EXPECT_TRUE(give_back_idle_memory().working_set_trimmed);
}

}  // namespace
}  // namespace quorrel::win
