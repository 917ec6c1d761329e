#include "platform/physics/bullet_memory.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <mutex>

#include <LinearMath/btAlignedAllocator.h>

namespace tr {
namespace {

// Blocks of 16 bytes to 64 KB in powers of two; larger ones go straight to the system.
constexpr int kClasses = 13;
constexpr std::size_t kSmallest = 16;
constexpr std::uint32_t kUnpooled = 0xffffffffu;

// In front of every block, keeping the payload 16-byte aligned as malloc's is.
struct alignas(16) Header {
  std::uint32_t sizeClass;
};

struct FreeBlock {
  FreeBlock* next;
};

struct Pools {
  std::mutex lock;
  FreeBlock* free[kClasses] = {};
};

Pools& pools() {
  static Pools* instance = new Pools;  // never destroyed: Bullet objects may outlive statics
  return *instance;
}

std::uint32_t ClassOf(std::size_t size) {
  std::size_t block = kSmallest;
  for (std::uint32_t c = 0; c < kClasses; ++c, block *= 2)
    if (size <= block) return c;
  return kUnpooled;
}

void* Allocate(std::size_t size) {
  std::uint32_t sizeClass = ClassOf(size);
  if (sizeClass != kUnpooled) {
    Pools& p = pools();
    std::lock_guard guard(p.lock);
    if (FreeBlock* block = p.free[sizeClass]) {
      p.free[sizeClass] = block->next;
      return block;
    }
  }
  std::size_t payload = sizeClass == kUnpooled ? size : kSmallest << sizeClass;
  auto* header = static_cast<Header*>(std::malloc(sizeof(Header) + payload));
  if (!header) return nullptr;
  header->sizeClass = sizeClass;
  return header + 1;
}

void Free(void* memory) {
  if (!memory) return;
  Header* header = static_cast<Header*>(memory) - 1;
  if (header->sizeClass == kUnpooled) {
    std::free(header);
    return;
  }
  Pools& p = pools();
  std::lock_guard guard(p.lock);
  auto* block = static_cast<FreeBlock*>(memory);
  block->next = p.free[header->sizeClass];
  p.free[header->sizeClass] = block;
}

}  // namespace

void InstallBulletMemory() {
  // Once, and never undone: a block must go back to the allocator that made it.
  static const bool installed = [] {
    btAlignedAllocSetCustom(Allocate, Free);
    return true;
  }();
  (void)installed;
}

// Before main, so that no Bullet object of the process was made by another allocator.
[[maybe_unused]] static const bool kInstalledAtStart = (InstallBulletMemory(), true);

}  // namespace tr
