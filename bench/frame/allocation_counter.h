#pragma once
#include <cstdint>

namespace tr {

// Every heap allocation made by this binary, counted by its replaced global operator new.
std::uint64_t AllocationCount();

// malloc, calloc and realloc calls made by threads that turned counting on for themselves.
std::uint64_t CAllocationCount();
void CountCAllocationsOnThisThread(bool on);

// While armed, with TWINROAD_ALLOC_TRACE set in the environment, every allocation prints its
// call stack to stderr: to find what a steady frame allocates.
void SetAllocationTrace(bool armed);

}  // namespace tr
