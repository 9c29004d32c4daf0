#include <gtest/gtest.h>

#include <windows.h>

#include <psapi.h>

#include <cstdint>
#include <thread>
#include <vector>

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

}  // namespace
}  // namespace quorrel::win
