#pragma once
// An allocator for memory that comes and goes in large pieces, such as the window's fonts, which
// a hidden window lets go. Pieces of 16 KiB and more come straight from the system and go back to
// it when freed; in the heap they would stay in the process between smaller pieces still in use.
// Smaller pieces come from the C heap. Either kind may be freed with std::free's counterpart
// here, and pieces from std::malloc may be freed here too.

#include <cstddef>

namespace quorrel::win {

void* returnable_allocate(std::size_t size);
void returnable_free(void* memory);

}  // namespace quorrel::win
