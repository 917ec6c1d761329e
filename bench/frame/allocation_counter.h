#pragma once
#include <cstdint>

namespace tr {

// Every heap allocation made by this binary, counted by its replaced global operator new.
std::uint64_t AllocationCount();

// While armed, with TWINROAD_ALLOC_TRACE set in the environment, every allocation prints its
// call stack to stderr: to find what a steady frame allocates.
void SetAllocationTrace(bool armed);

}  // namespace tr
