/*
 * Replaces the global operator new and delete and the C malloc, calloc and realloc, so that
 * allocations can be counted and, on request, traced. The C++ operators go straight to glibc's
 * allocators and raise one total for all threads; the C functions raise a second total, only on
 * threads that opted in. An operator new call is therefore not counted again as a C one. Callers
 * read a total before and after a stretch of work and subtract, since neither is ever reset.
 */
#include "allocation_counter.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>

extern "C" {
// glibc's own entry points: calling plain malloc from the replacements below would recurse into
// them.
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
}

namespace {
// Constant-initialized, so both totals are valid even for allocations made before static
// constructors run.
std::atomic<std::uint64_t> allocations{0};
std::atomic<std::uint64_t> cAllocations{0};
thread_local bool countsC = false;
bool traceArmed = false;
bool tracing = false;

void Trace() {
  if (!traceArmed || tracing) return;
  tracing = true;  // backtrace itself may allocate once
  void* frames[24];
  int count = backtrace(frames, 24);
  static const char kLine[] = "---- allocation\n";
  (void)!write(2, kLine, sizeof(kLine) - 1);
  backtrace_symbols_fd(frames, count, 2);
  tracing = false;
}

void* Allocate(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  Trace();
  // malloc may return null for zero bytes, which would look like a failure here, so one byte is
  // requested.
  if (void* p = __libc_malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  Trace();
  std::size_t a = static_cast<std::size_t>(align);
  // The size is rounded up to a multiple of the alignment: 20 bytes at 16 become (20 + 15) / 16 *
  // 16 = 32.
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}
}  // namespace

std::uint64_t tr::AllocationCount() { return allocations.load(std::memory_order_relaxed); }
std::uint64_t tr::CAllocationCount() { return cAllocations.load(std::memory_order_relaxed); }
void tr::CountCAllocationsOnThisThread(bool on) { countsC = on; }

// C allocations (Bullet, SDL, the GL driver, C libraries) go through these; only the threads
// that asked are counted, since a driver's own worker threads are not the game's frame.
extern "C" void* malloc(std::size_t size) {
  if (countsC) {
    cAllocations.fetch_add(1, std::memory_order_relaxed);
    Trace();
  }
  return __libc_malloc(size);
}
extern "C" void* calloc(std::size_t count, std::size_t size) {
  if (countsC) {
    cAllocations.fetch_add(1, std::memory_order_relaxed);
    Trace();
  }
  return __libc_calloc(count, size);
}
// Counts once per call, whether the block grows, shrinks or moves.
extern "C" void* realloc(void* p, std::size_t size) {
  if (countsC) {
    cAllocations.fetch_add(1, std::memory_order_relaxed);
    Trace();
  }
  return __libc_realloc(p, size);
}

// Only the variable's presence matters; even an empty value enables tracing.
void tr::SetAllocationTrace(bool armed) { traceArmed = armed && std::getenv("TWINROAD_ALLOC_TRACE"); }

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
// A failed attempt still counts, because the total rises before the allocation is tried.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try { return Allocate(size); } catch (...) { return nullptr; }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try { return Allocate(size); } catch (...) { return nullptr; }
}
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
// Plain and aligned blocks both come from glibc's heap, so free suits every form of delete.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
