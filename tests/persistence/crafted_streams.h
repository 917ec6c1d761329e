/*
 * Builds a serialized .NET object stream by hand, for reading tests. StreamBytes appends bytes,
 * integers, strings and references to one buffer and returns itself, so records can be written as
 * chains. ProgressionWithAClassPerResult uses it to write the fixed records first, then the pairs,
 * then the results that the pairs refer to by id.
 */
#pragma once
// Record streams built byte by byte, in forms our writer never produces but other writers may.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/record_format.h"

namespace tr::test {

class StreamBytes {
 public:
  StreamBytes& Byte(std::uint8_t b) {
    bytes.push_back(b);
    return *this;
  }
  StreamBytes& Int(std::int32_t v) {
    // Lowest byte first: 258 becomes 2, 1, 0, 0. The cast to unsigned keeps the shift of a
    // negative number free of sign bits.
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
    return *this;
  }
  StreamBytes& String(std::string_view s) {
    // The length goes first, seven bits a byte from the low end, with the high bit set while more
    // follow: 200 becomes 0xC8, 0x01. The loop runs at least once, so an empty string still gets
    // its zero length.
    auto n = static_cast<std::uint32_t>(s.size());
    do {
      std::uint8_t b = n & 0x7f;
      n >>= 7;
      bytes.push_back(n ? (b | 0x80) : b);
    } while (n);
    bytes.insert(bytes.end(), s.begin(), s.end());
    return *this;
  }
  StreamBytes& Reference(std::int32_t id) { return Byte(9).Int(id); }

  std::vector<std::uint8_t> bytes;
};

// A Progression with `count` results in which every pair and every result carries a class
// record of its own instead of reusing the first one's.
inline std::vector<std::uint8_t> ProgressionWithAClassPerResult(int count) {
  constexpr std::string_view result = "Progression+LevelResult";
  constexpr std::string_view pair = "System.Collections.Generic.KeyValuePair`2[[System.Int32],[Progression+LevelResult]]";
  constexpr std::string_view map = "System.Collections.Generic.Dictionary`2[[System.Int32],[Progression+LevelResult]]";
  StreamBytes s;
  s.Byte(0).Int(1).Int(-1).Int(1).Int(0);
  s.Byte(12).Int(2).String(kGameLibrary);
  s.Byte(5).Int(1).String("Progression").Int(3).String("currentLevel").String("lastOpenLevel").String("records");
  s.Byte(0).Byte(0).Byte(3).Byte(8).Byte(8).String(map).Int(2);
  // Values come in the order the members were named: currentLevel, lastOpenLevel, then records as
  // a reference to object 3.
  s.Int(count).Int(count + 1).Reference(3);
  s.Byte(4).Int(3).String(map).Int(4).String("Version").String("Comparer").String("HashSize").String("KeyValuePairs");
  s.Byte(0).Byte(3).Byte(0).Byte(3).Byte(8).String("System.Collections.Generic.GenericEqualityComparer`1[[System.Int32]]");
  s.Byte(8).String(std::string(pair) + "[]");
  s.Int(count).Reference(4).Int(DotNetHashCapacity(count)).Reference(5);
  s.Byte(4).Int(4).String("System.Collections.Generic.GenericEqualityComparer`1[[System.Int32]]").Int(0);
  s.Byte(7).Int(5).Byte(0).Int(1).Int(count).Byte(3).String(pair);
  for (int i = 0; i < count; ++i) {
    // Pairs take even ids from 100 and results the odd ones after them, clear of the fixed ids 1
    // to 5. Pair 3 is 106 and points to result 107.
    s.Byte(4).Int(100 + 2 * i).String(pair).Int(2).String("key").String("value");
    s.Byte(0).Byte(4).Byte(8).String(result).Int(2);
    s.Int(i).Reference(101 + 2 * i);
  }
  // Results come after all the pairs, so the references above point forward and a reader must
  // resolve them later.
  for (int i = 0; i < count; ++i) {
    s.Byte(5).Int(101 + 2 * i).String(result).Int(2).String("highscore").String("maxHighscore");
    s.Byte(0).Byte(0).Byte(8).Byte(8).Int(2);
    // Scores repeat every 30 results: result 31 gets 1 and 3.
    s.Int(i % 30).Int(i % 30 + 2);
  }
  s.Byte(11);
  return s.bytes;
}

}  // namespace tr::test
