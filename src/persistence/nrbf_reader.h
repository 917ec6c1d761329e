#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "persistence/nrbf.h"

namespace tr::nrbf {

// A member or array element as read: a primitive, a null (or a run of nulls in an array)
// or a reference to an object by id. Objects written in place get their own id too.
struct Value {
  enum class Kind : std::uint8_t { Null, NullRun, Primitive, Reference };
  Kind kind = Kind::Null;
  PrimitiveType primitive = PrimitiveType::None;
  std::int64_t integer = 0;  // integers, booleans, chars, ticks; the run length of a NullRun
  double real = 0;           // Single and Double
  std::int32_t id = 0;       // Reference
};

struct MemberInfo {
  std::string name;
  BinaryType type = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::None;
  std::string typeName;
  bool typed = false;  // false for the records without member types
};

struct ClassInfo {
  std::string name;
  std::string library;  // empty for system classes
  std::vector<MemberInfo> members;
};

struct Object {
  enum class Kind : std::uint8_t { Class, String, Array };
  Kind kind = Kind::Class;
  std::int32_t id = 0;
  std::uint32_t classIndex = 0;  // Class: index into Graph::classes
  std::string text;              // String
  std::uint32_t firstValue = 0;  // Class members in order, or array elements (nulls as runs),
  std::uint32_t valueCount = 0;  // kept in Graph::values
  std::int64_t length = 0;       // Array: element count
  PrimitiveType elementPrimitive = PrimitiveType::None;  // Array of primitives
  bool definesClass = false;  // Class: written with its class record (a ClassWithId may name it)
};

// One deserialized stream: every object by id and the root's id. Nothing in it is a live
// object of ours; the record readers build those from it.
class Graph {
 public:
  std::int32_t rootId = 0;
  std::vector<ClassInfo> classes;
  std::vector<Object> objects;
  std::vector<Value> values;

  const Object& Find(std::int32_t id) const;  // throws FormatError for an unknown id
  const Object& Root() const { return Find(rootId); }
  const ClassInfo& ClassOf(const Object& object) const { return classes[object.classIndex]; }
  std::span<const Value> ValuesOf(const Object& object) const {
    return {values.data() + object.firstValue, object.valueCount};
  }

  std::unordered_map<std::int32_t, std::uint32_t> index;  // object id -> position
};

// Reads one stream from the header to the message end; bytes after it are ignored. Every
// length, count and id is checked against the input; memory use stays proportional to it.
// Throws FormatError.
Graph ReadStream(std::span<const std::uint8_t> bytes);

}  // namespace tr::nrbf
