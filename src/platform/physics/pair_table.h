#pragma once
#include <cstdint>
#include <vector>

namespace tr {

// Pair key to index, open addressing in one reused array: clearing and refilling it every step
// allocates nothing once it has grown to the number of touching pairs.
class PairTable {
 public:
  static constexpr std::uint32_t kMissing = 0xffffffffu;
  static constexpr std::uint32_t kAdding = 0xfffffffeu;  // taken, until the caller stores its index

  void Clear() {
    for (Slot& s : slots_) s.index = kMissing;
    size_ = 0;
  }

  // The index stored for key; a new key gets a slot that the caller fills (`added` tells which).
  // The reference holds until the next call.
  std::uint32_t& FindOrAdd(std::uint64_t key, bool& added) {
    if ((size_ + 1) * 2 > slots_.size()) Grow();
    Slot& s = Probe(key);
    added = s.index == kMissing;
    if (added) {
      s = {key, kAdding};
      ++size_;
    }
    return s.index;
  }

  std::uint32_t Find(std::uint64_t key) const {
    if (slots_.empty()) return kMissing;
    return const_cast<PairTable*>(this)->Probe(key).index;
  }
  bool Contains(std::uint64_t key) const { return Find(key) != kMissing; }

 private:
  struct Slot {
    std::uint64_t key = 0;
    std::uint32_t index = kMissing;
  };

  Slot& Probe(std::uint64_t key) {
    std::size_t mask = slots_.size() - 1;
    std::size_t i = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 20) & mask;
    while (slots_[i].index != kMissing && slots_[i].key != key) i = (i + 1) & mask;
    return slots_[i];
  }

  void Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
    size_ = 0;
    bool added = false;
    for (const Slot& s : old)
      if (s.index != kMissing) FindOrAdd(s.key, added) = s.index;
  }

  std::vector<Slot> slots_;
  std::size_t size_ = 0;
};

}  // namespace tr
