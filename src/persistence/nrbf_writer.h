#pragma once
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/nrbf.h"

namespace tr::nrbf {

// The layout of one class as it goes into the stream: name, library and typed members.
// An empty library means mscorlib (a "system" class record).
struct MemberShape {
  std::string_view name;
  BinaryType type = BinaryType::Primitive;
  PrimitiveType primitive = PrimitiveType::None;  // Primitive and PrimitiveArray members
  std::string_view typeName;                      // SystemClass and Class members
  std::string_view typeLibrary;                   // Class members
};

struct ClassShape {
  std::string_view name;
  std::string_view library;
  std::vector<MemberShape> members;
};

struct WriteObject;

// One member or array element. Objects are referenced by pointer: the same pointer twice is
// one object in the stream. Equal strings are written once and referenced afterwards.
struct WriteValue {
  enum class Kind { Null, Int32, Boolean, String, Object, Inline, BoxedInt32, BoxedBoolean };
  Kind kind = Kind::Null;
  std::int32_t number = 0;
  std::string_view text;
  const WriteObject* object = nullptr;

  static WriteValue Null() { return {}; }
  static WriteValue Int(std::int32_t v) { return {Kind::Int32, v, {}, nullptr}; }
  static WriteValue Bool(bool v) { return {Kind::Boolean, v ? 1 : 0, {}, nullptr}; }
  static WriteValue Str(std::string_view s) { return {Kind::String, 0, s, nullptr}; }
  static WriteValue Ref(const WriteObject* o) { return {Kind::Object, 0, {}, o}; }
  // A value-type object written in place (a struct such as KeyValuePair).
  static WriteValue Inline(const WriteObject* o) { return {Kind::Inline, 0, {}, o}; }
  static WriteValue BoxedInt(std::int32_t v) { return {Kind::BoxedInt32, v, {}, nullptr}; }
  static WriteValue BoxedBool(bool v) { return {Kind::BoxedBoolean, v ? 1 : 0, {}, nullptr}; }
};

struct WriteObject {
  enum class Kind { Class, Int32Array, ClassArray, ObjectArray };
  Kind kind = Kind::Class;
  const ClassShape* shape = nullptr;  // Class
  std::vector<WriteValue> values;     // Class members in shape order, or array elements
  std::vector<std::int32_t> ints;     // Int32Array
  std::string_view elementClass;      // ClassArray: a system class element type
  mutable std::int32_t streamId = 0;  // set while a stream is written
};

// Keeps the objects of one graph alive at stable addresses while it is built and written.
class WriteGraph {
 public:
  WriteObject& Add(WriteObject object) { return objects_.emplace_back(std::move(object)); }
  void Clear() { objects_.clear(); }

 private:
  std::deque<WriteObject> objects_;
};

// Writes a graph the way Mono's BinaryFormatter does: the root first, then every referenced
// object in the order it was first referenced; class metadata is written once per class and
// reused through ClassWithId; libraries come just before the first record that names them.
// Ids follow Mono's counter, so that the bytes equal what a .NET peer writes.
std::vector<std::uint8_t> WriteStream(const WriteObject& root);
void WriteStream(const WriteObject& root, std::vector<std::uint8_t>& out);

}  // namespace tr::nrbf
