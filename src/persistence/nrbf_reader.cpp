/*
 * Turns one .NET binary-serialized stream into a flat Graph. Read takes top-level records until
 * the end marker; objects written in place recurse from ReadValueRecord back into
 * ReadObjectRecord. Objects, classes and values land in three growing vectors, so the code carries
 * positions and ids across nested reads, not references into those vectors. References may point
 * forward, so they are collected and checked after the last record. Malformed input ends in
 * FormatError, and a reader serves a single stream, because Read moves the graph out.
 */
#include "persistence/nrbf_reader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <deque>
#include <unordered_map>
#include <cstring>
#include <limits>

namespace tr::nrbf {
namespace {

// Bounds the recursion, and with it the stack, whatever the input says. A top-level object has
// depth 0, so depth 64 still passes and 65 throws.
constexpr int kMaxDepth = 64;  // nesting of objects written in place

class StreamReader {
 public:
  explicit StreamReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  Graph Read() {
    if (ReadType() != RecordType::SerializedStreamHeader) throw FormatError("missing stream header");
    graph_.rootId = Int();
    Int();  // header id
    std::int32_t major = Int();
    std::int32_t minor = Int();
    if (major != 1 || minor != 0) throw FormatError("unsupported stream version");
    for (;;) {
      RecordType type = ReadType();
      if (type == RecordType::MessageEnd) break;
      if (type == RecordType::BinaryLibrary) {
        ReadLibrary();
        continue;
      }
      ReadObjectRecord(type, 0);
    }
    CheckReferences();
    // Called for its check: it throws when the root id from the header names no object in the
    // stream.
    graph_.Root();
    return std::move(graph_);
  }

 private:
  // Cannot wrap below zero, because pos_ moves forward after Need has confirmed the bytes are
  // there. New read methods must keep that order.
  std::size_t Left() const { return bytes_.size() - pos_; }
  void Need(std::size_t n) const {
    if (n > Left()) throw FormatError("unexpected end of stream");
  }
  std::uint8_t Byte() {
    Need(1);
    return bytes_[pos_++];
  }
  RecordType ReadType() {
    std::uint8_t b = Byte();
    // A number inside the range that has no case of its own passes here and is refused by the
    // default branch of ReadObjectRecord.
    if (b > static_cast<std::uint8_t>(RecordType::ArraySingleString)) throw FormatError("unknown record type");
    return static_cast<RecordType>(b);
  }
  std::uint64_t Raw(std::size_t n) {
    Need(n);
    std::uint64_t v = 0;
    // Builds the number from little-endian bytes on any host: 2C 01 gives 0x2C | (0x01 << 8) =
    // 300.
    for (std::size_t i = 0; i < n; ++i) v |= static_cast<std::uint64_t>(bytes_[pos_ + i]) << (8 * i);
    pos_ += n;
    return v;
  }
  std::int32_t Int() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(Raw(4))); }
  std::int32_t Count() {
    std::int32_t n = Int();
    if (n < 0) throw FormatError("negative count");
    return n;
  }
  // The length holds seven bits per byte, low bits first, and a set top bit means another byte
  // follows: AC 02 gives 0x2C + (2 << 7) = 300. Five bytes already cover 32 bits, so a sixth is
  // refused. The returned view points into the input, so it must not outlive those bytes.
  std::string_view StringBytes() {
    std::uint32_t n = 0;
    for (int i = 0;; ++i) {
      if (i == 5) throw FormatError("bad string length");
      std::uint8_t b = Byte();
      n |= static_cast<std::uint32_t>(b & 0x7f) << (7 * i);
      if (!(b & 0x80)) break;
    }
    if (n > 0x7fffffff) throw FormatError("bad string length");
    Need(n);
    std::string_view s(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
    pos_ += n;
    return s;
  }
  std::string String() { return std::string(StringBytes()); }
  // Into a string whose room is reused: no allocation for names read again and again.
  void StringInto(std::string& out) { out.assign(StringBytes()); }

  void ReadLibrary() {
    std::int32_t id = Int();
    std::string name = String();
    if (!libraries_.emplace(id, std::move(name)).second) throw FormatError("duplicate library id");
  }

  BinaryType ReadBinaryType() {
    std::uint8_t b = Byte();
    if (b > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) throw FormatError("unknown member type");
    return static_cast<BinaryType>(b);
  }

  PrimitiveType ReadPrimitiveType() {
    std::uint8_t b = Byte();
    // The upper bound alone would let 0 and 4 through, and the format assigns a type to neither.
    if (b == 0 || b == 4 || b > static_cast<std::uint8_t>(PrimitiveType::String))
      throw FormatError("unknown primitive type");
    return static_cast<PrimitiveType>(b);
  }

  static bool IsValuePrimitive(PrimitiveType t) { return t != PrimitiveType::Null && t != PrimitiveType::String; }

  Value Primitive(PrimitiveType type) {
    Value v;
    v.kind = Value::Kind::Primitive;
    v.primitive = type;
    switch (type) {
      case PrimitiveType::Boolean: v.integer = Byte() != 0; break;
      case PrimitiveType::Byte: v.integer = Byte(); break;
      case PrimitiveType::SByte: v.integer = static_cast<std::int8_t>(Byte()); break;
      case PrimitiveType::Char: v.integer = Utf8Char(); break;
      case PrimitiveType::Int16: v.integer = static_cast<std::int16_t>(Raw(2)); break;
      case PrimitiveType::UInt16: v.integer = static_cast<std::uint16_t>(Raw(2)); break;
      case PrimitiveType::Int32: v.integer = static_cast<std::int32_t>(Raw(4)); break;
      case PrimitiveType::UInt32: v.integer = static_cast<std::uint32_t>(Raw(4)); break;
      case PrimitiveType::Int64:
      case PrimitiveType::UInt64:
      case PrimitiveType::TimeSpan:
      // The raw 64 bits are kept. A UInt64 above the signed maximum therefore shows up negative in
      // integer, and a DateTime still carries its kind in the top two bits.
      case PrimitiveType::DateTime: v.integer = static_cast<std::int64_t>(Raw(8)); break;
      case PrimitiveType::Single: v.real = std::bit_cast<float>(static_cast<std::uint32_t>(Raw(4))); break;
      case PrimitiveType::Double: v.real = std::bit_cast<double>(Raw(8)); break;
      // The text has to be consumed so that the next read starts in the right place; the Value
      // keeps integer and real at 0.
      case PrimitiveType::Decimal: String(); break;  // kept as text by .NET; never needed here
      default: throw FormatError("not a value primitive");
    }
    return v;
  }

  std::int64_t Utf8Char() {
    std::uint8_t lead = Byte();
    // A lead byte from 0x80 to 0xbf is a continuation byte and gets the marker 4, which is
    // refused. For E2 82 AC, extra is 2 and the mask 0x1f leaves 2, then (2 << 6) | 2 = 130 and
    // (130 << 6) | 0x2C = 8364, or U+20AC.
    std::size_t extra = lead < 0x80 ? 0 : lead >= 0xf0 ? 3 : lead >= 0xe0 ? 2 : lead >= 0xc0 ? 1 : 4;
    if (extra == 4) throw FormatError("bad char");
    std::int64_t c = lead & (0x7f >> extra);
    for (std::size_t i = 0; i < extra; ++i) c = (c << 6) | (Byte() & 0x3f);
    return c;
  }

  // Used to check an array's length against the bytes left before reserving room. Char and Decimal
  // vary in size, so for them 1 is a lower bound, and Primitive still checks each byte it reads.
  static std::size_t PrimitiveSize(PrimitiveType t) {
    switch (t) {
      case PrimitiveType::Int16:
      case PrimitiveType::UInt16: return 2;
      case PrimitiveType::Int32:
      case PrimitiveType::UInt32:
      case PrimitiveType::Single: return 4;
      case PrimitiveType::Int64:
      case PrimitiveType::UInt64:
      case PrimitiveType::Double:
      case PrimitiveType::TimeSpan:
      case PrimitiveType::DateTime: return 8;
      default: return 1;  // the least any element takes
    }
  }

  // Registers the object under its future position before appending it, so an id is taken once and
  // 0 is refused; negative ids pass. The returned reference is good until the next NewObject call,
  // which may move the vector.
  Object& NewObject(std::int32_t id, Object::Kind kind) {
    if (id == 0) throw FormatError("object id 0");
    if (!graph_.index.emplace(id, static_cast<std::uint32_t>(graph_.objects.size())).second)
      throw FormatError("duplicate object id");
    Object& o = graph_.objects.emplace_back();
    o.id = id;
    o.kind = kind;
    return o;
  }
  // Meant to be taken right after NewObject: a position stays correct when nested objects are
  // appended, while a reference would not.
  std::size_t LastObject() const { return graph_.objects.size() - 1; }

  // Reads an object record; returns its id.
  std::int32_t ReadObjectRecord(RecordType type, int depth) {
    if (depth > kMaxDepth) throw FormatError("objects nested too deeply");
    switch (type) {
      case RecordType::ClassWithId: {
        std::int32_t id = Int();
        // The id here is that of an earlier object, not of a class. That object must have come
        // with its own class record, so pointing at a string, an array or another ClassWithId
        // throws.
        auto meta = graph_.index.find(Int());
        if (meta == graph_.index.end() || !graph_.objects[meta->second].definesClass)
          throw FormatError("ClassWithId names unknown metadata");
        return ReadClassValues(id, graph_.objects[meta->second].classIndex, depth);
      }
      case RecordType::SystemClassWithMembers:
      case RecordType::ClassWithMembers:
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes: return ReadClass(type, depth);
      case RecordType::BinaryObjectString: {
        std::int32_t id = Int();
        std::string text = String();
        NewObject(id, Object::Kind::String).text = std::move(text);
        return id;
      }
      case RecordType::BinaryArray: return ReadBinaryArray(depth);
      case RecordType::ArraySinglePrimitive: {
        std::int32_t id = Int();
        std::int32_t length = Count();
        PrimitiveType t = ReadPrimitiveType();
        if (!IsValuePrimitive(t)) throw FormatError("bad array element type");
        return ReadPrimitiveElements(id, length, t);
      }
      case RecordType::ArraySingleObject:
      case RecordType::ArraySingleString: {
        std::int32_t id = Int();
        std::int32_t length = Count();
        NewObject(id, Object::Kind::Array).length = length;
        ReadRecordElements(LastObject(), length, depth);
        return id;
      }
      default: throw FormatError("unexpected record");
    }
  }

  // Other writers may repeat a class record for every object instead of pointing back to the
  // first: identical class records (same bytes) share one class, so matching stays linear.
  std::int32_t ReadClass(RecordType type, int depth) {
    bool typed = type == RecordType::SystemClassWithMembersAndTypes || type == RecordType::ClassWithMembersAndTypes;
    bool system = type == RecordType::SystemClassWithMembers || type == RecordType::SystemClassWithMembersAndTypes;
    std::int32_t id = Int();
    // Taken after the object id, which differs between objects and would keep otherwise identical
    // class records from matching.
    std::size_t start = pos_;
    ClassInfo& info = scratchClass_;
    StringInto(info.name);
    std::int32_t count = Count();
    Need(static_cast<std::size_t>(count));  // every name takes at least one byte
    // Grown as names are read, so memory follows the bytes that are really there.
    if (info.members.size() > static_cast<std::size_t>(count)) info.members.resize(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
      if (info.members.size() == static_cast<std::size_t>(i)) info.members.emplace_back();
      MemberInfo& m = info.members[static_cast<std::size_t>(i)];
      StringInto(m.name);
      // Entries are reused from the class read before, so each field is reset; an untyped record
      // would otherwise inherit the old member types.
      m.type = BinaryType::Object;
      m.primitive = PrimitiveType::None;
      m.typeName.clear();
      m.typed = false;
    }
    if (typed) {
      // The stream lists the type bytes of the whole class first and the extra details afterwards,
      // so this cannot be merged with the next loop.
      for (MemberInfo& m : info.members) {
        m.type = ReadBinaryType();
        m.typed = true;
      }
      for (MemberInfo& m : info.members) {
        switch (m.type) {
          case BinaryType::Primitive:
          case BinaryType::PrimitiveArray:
            m.primitive = ReadPrimitiveType();
            if (m.type == BinaryType::Primitive && !IsValuePrimitive(m.primitive))
              throw FormatError("bad primitive member");
            break;
          case BinaryType::SystemClass: StringInto(m.typeName); break;
          case BinaryType::Class:
            StringInto(m.typeName);
            // The name is not stored; the lookup makes an undeclared library id fail.
            LibraryName(Int());
            break;
          default: break;
        }
      }
    }
    info.library.clear();
    if (!system) info.library = LibraryName(Int());
    std::string_view layout(reinterpret_cast<const char*>(bytes_.data() + start), pos_ - start);
    // Indexing relies on the four class record types having consecutive numbers from
    // SystemClassWithMembers on. They have separate maps because the same bytes mean different
    // things under a different record type.
    auto& byLayout = classByLayout_[static_cast<std::size_t>(type) - static_cast<std::size_t>(RecordType::SystemClassWithMembers)];
    auto [known, fresh] = byLayout.emplace(layout, static_cast<std::uint32_t>(graph_.classes.size()));
    if (fresh) graph_.classes.push_back(info);
    // The scratch class must be finished with by now, since a member written in place can enter
    // ReadClass again and overwrite it.
    std::int32_t read = ReadClassValues(id, known->second, depth);
    // Found again by id, because nested objects may have been appended behind this one and moved
    // the vector.
    graph_.objects[graph_.index.at(id)].definesClass = true;
    return read;
  }

  const std::string& LibraryName(std::int32_t id) {
    auto it = libraries_.find(id);
    if (it == libraries_.end()) throw FormatError("unknown library id");
    return it->second;
  }

  // Nested objects store their values first, so each object's values are gathered in a
  // scratch list of its depth and then appended in one piece.
  std::vector<Value>& Scratch(int depth) {
    // One list per depth is enough: an object's children fill the list one level deeper, and a
    // sibling reuses this one after the previous object has stored its values.
    if (scratch_.size() <= static_cast<std::size_t>(depth)) scratch_.resize(static_cast<std::size_t>(depth) + 1);
    auto& list = scratch_[static_cast<std::size_t>(depth)];
    list.clear();
    return list;
  }
  // Takes a position since the object vector may have grown while the values were read. Appending
  // in one piece is what lets firstValue and valueCount describe them.
  void StoreValues(std::size_t position, const std::vector<Value>& values) {
    Object& o = graph_.objects[position];
    o.firstValue = static_cast<std::uint32_t>(graph_.values.size());
    o.valueCount = static_cast<std::uint32_t>(values.size());
    graph_.values.insert(graph_.values.end(), values.begin(), values.end());
  }

  std::int32_t ReadClassValues(std::int32_t id, std::uint32_t classIndex, int depth) {
    NewObject(id, Object::Kind::Class).classIndex = classIndex;
    std::size_t self = LastObject();
    std::size_t count = graph_.classes[classIndex].members.size();
    std::vector<Value>& values = Scratch(depth);
    for (std::size_t i = 0; i < count; ++i) {
      // Fetched anew on each turn, as reading a nested object can add a class and move the vector.
      const MemberInfo& m = graph_.classes[classIndex].members[i];
      // Primitives with a declared type are written bare, without a record byte in front; other
      // members start with a record type.
      if (m.typed && m.type == BinaryType::Primitive) {
        values.push_back(Primitive(m.primitive));
      } else {
        Value v = ReadValueRecord(depth);
        // A run would stand for several members in one Value and break the match between a value's
        // position and its member's.
        if (v.kind == Value::Kind::NullRun) throw FormatError("null run in a member");
        values.push_back(v);
      }
    }
    StoreValues(self, values);
    return id;
  }

  // A value given by a record: null, boxed primitive, reference, or an object in place.
  Value ReadValueRecord(int depth) {
    for (;;) {
      RecordType type = ReadType();
      Value v;
      switch (type) {
        // A library may be declared just before the value that needs it, so it is stored and the
        // loop goes on to the actual value.
        case RecordType::BinaryLibrary: ReadLibrary(); continue;
        case RecordType::ObjectNull: return v;
        case RecordType::ObjectNullMultiple256:
          v.kind = Value::Kind::NullRun;
          v.integer = Byte();
          return v;
        case RecordType::ObjectNullMultiple:
          v.kind = Value::Kind::NullRun;
          v.integer = Count();
          return v;
        case RecordType::MemberPrimitiveTyped: {
          PrimitiveType t = ReadPrimitiveType();
          if (!IsValuePrimitive(t)) throw FormatError("bad boxed primitive");
          return Primitive(t);
        }
        case RecordType::MemberReference:
          v.kind = Value::Kind::Reference;
          v.id = Int();
          // The target may come later in the stream, so it cannot be looked up yet.
          references_.push_back(v.id);
          return v;
        case RecordType::SerializedStreamHeader:
        case RecordType::MessageEnd: throw FormatError("unexpected record in a value");
        default:
          v.kind = Value::Kind::Reference;
          // An object in place becomes a reference to its own id, so users of the graph handle
          // both forms alike.
          v.id = ReadObjectRecord(type, depth + 1);
          return v;
      }
    }
  }

  std::int32_t ReadPrimitiveElements(std::int32_t id, std::int32_t length, PrimitiveType t) {
    // Must come before the reserve: an Int32 array claiming 1,000,000 elements needs 4,000,000
    // bytes left, so a short input cannot ask for a large allocation.
    Need(static_cast<std::size_t>(length) * PrimitiveSize(t));
    Object& array = NewObject(id, Object::Kind::Array);
    array.length = length;
    array.elementPrimitive = t;
    // Values can go straight into the graph here, without a scratch list, because primitives
    // contain no objects that would add values in between.
    array.firstValue = static_cast<std::uint32_t>(graph_.values.size());
    array.valueCount = static_cast<std::uint32_t>(length);
    graph_.values.reserve(graph_.values.size() + static_cast<std::size_t>(length));
    for (std::int32_t i = 0; i < length; ++i) graph_.values.push_back(Primitive(t));
    return id;
  }

  // A run of nulls stays a single Value. For length 5, a reference, a run of 3 and another
  // reference take filled to 1, 4 and 5, leaving valueCount 3 beside length 5. Code walking the
  // elements has to expand the runs.
  void ReadRecordElements(std::size_t position, std::int64_t length, int depth) {
    std::vector<Value>& values = Scratch(depth);
    for (std::int64_t filled = 0; filled < length;) {
      Value v = ReadValueRecord(depth);
      std::int64_t n = v.kind == Value::Kind::NullRun ? v.integer : 1;
      // Refusing an empty run also guarantees that every turn makes progress.
      if (n <= 0 || n > length - filled) throw FormatError("null run beyond the array");
      filled += n;
      values.push_back(v);
    }
    StoreValues(position, values);
  }

  std::int32_t ReadBinaryArray(int depth) {
    std::int32_t id = Int();
    std::uint8_t kind = Byte();
    if (kind > static_cast<std::uint8_t>(BinaryArrayType::RectangularOffset)) throw FormatError("bad array type");
    auto arrayType = static_cast<BinaryArrayType>(kind);
    std::int32_t rank = Count();
    if (rank < 1 || rank > 32) throw FormatError("bad array rank");
    std::int64_t total = 1;
    for (std::int32_t i = 0; i < rank; ++i) {
      // The dimensions are multiplied into one flat count, so 3 by 4 becomes 12 elements and the
      // shape is not kept. Checking after each factor keeps the product within 64 bits, and a zero
      // dimension gives an empty array.
      total *= Count();
      if (total > std::numeric_limits<std::int32_t>::max()) throw FormatError("array too large");
    }
    bool offsets = arrayType == BinaryArrayType::SingleOffset || arrayType == BinaryArrayType::JaggedOffset ||
                   arrayType == BinaryArrayType::RectangularOffset;
    if (offsets)
      for (std::int32_t i = 0; i < rank; ++i) Int();
    BinaryType elementType = ReadBinaryType();
    PrimitiveType primitive = PrimitiveType::None;
    switch (elementType) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: primitive = ReadPrimitiveType(); break;
      case BinaryType::SystemClass: String(); break;
      case BinaryType::Class:
        String();
        LibraryName(Int());
        break;
      default: break;
    }
    // Primitive elements are written bare. Elements that are themselves primitive arrays come as
    // records, so they take the path below.
    if (elementType == BinaryType::Primitive) {
      if (!IsValuePrimitive(primitive)) throw FormatError("bad array element type");
      return ReadPrimitiveElements(id, static_cast<std::int32_t>(total), primitive);
    }
    NewObject(id, Object::Kind::Array).length = total;
    ReadRecordElements(LastObject(), total, depth);
    return id;
  }

  void CheckReferences() {
    for (std::int32_t id : references_) graph_.Find(id);
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
  Graph graph_;
  std::unordered_map<std::int32_t, std::string> libraries_;
  std::vector<std::int32_t> references_;
  std::deque<std::vector<Value>> scratch_;  // references stay valid as it grows
  // Reused between class records to save allocations; a new class is copied from it into the
  // graph.
  ClassInfo scratchClass_;
  // Per kind of class record: its bytes from the name on -> class.
  std::array<std::unordered_map<std::string_view, std::uint32_t>, 4> classByLayout_;
};

}  // namespace

// Goes through the position in index, so objects must not be reordered or erased without updating
// it.
const Object& Graph::Find(std::int32_t id) const {
  auto it = index.find(id);
  if (it == index.end()) throw FormatError("reference to a missing object");
  return objects[it->second];
}

Graph ReadStream(std::span<const std::uint8_t> bytes) { return StreamReader(bytes).Read(); }

}  // namespace tr::nrbf
