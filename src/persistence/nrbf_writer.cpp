/*
 * Serializes a WriteObject graph breadth first into a .NET binary stream. The root enters a queue;
 * writing an object emits references to others, and each object referenced for the first time gets
 * an id and joins the queue, so its body follows later. One counter supplies the ids of objects,
 * strings and libraries, which makes the order of calls part of the output format. An object's id
 * is held in its own streamId during the write, so a graph must not be written by two writers at
 * once.
 */
#include "persistence/nrbf_writer.h"

#include <cstring>
#include <unordered_map>

namespace tr::nrbf {
namespace {

class StreamWriter {
 public:
  explicit StreamWriter(std::vector<std::uint8_t>& out) : out_(out) {}

  // Runs on exceptions too, so a failed write leaves no old ids behind that would make the next
  // write treat those objects as already sent. The objects must therefore outlive the writer.
  ~StreamWriter() {
    for (const WriteObject* o : touched_) o->streamId = 0;
  }

  void Write(const WriteObject& root) {
    out_.clear();
    Byte(RecordType::SerializedStreamHeader);
    Int(1);
    Int(-1);
    Int(1);
    Int(0);
    // The counter starts at 1, so the root receives the id already given in the header.
    // Remembering it first turns a reference back to the root into a plain reference.
    Remember(root, next_++);
    queue_.push_back({&root, 1});
    // Goes by index because the queue grows while its objects are written.
    for (std::size_t i = 0; i < queue_.size(); ++i) WriteTopLevel(*queue_[i].object, queue_[i].id);
    Byte(RecordType::MessageEnd);
  }

 private:
  struct Pending {
    const WriteObject* object;
    std::int32_t id;
  };

  void Remember(const WriteObject& o, std::int32_t id) {
    o.streamId = id;
    touched_.push_back(&o);
  }

  void Byte(std::uint8_t v) { out_.push_back(v); }
  void Byte(RecordType v) { out_.push_back(static_cast<std::uint8_t>(v)); }
  void Int(std::int32_t v) {
    auto u = static_cast<std::uint32_t>(v);
    std::size_t at = out_.size();
    out_.resize(at + 4);
    for (int i = 0; i < 4; ++i) out_[at + i] = static_cast<std::uint8_t>(u >> (8 * i));
  }
  void String(std::string_view s) {
    if (s.size() > 0x7fffffff) throw FormatError("string too long to write");
    auto n = static_cast<std::uint32_t>(s.size());
    // Writes seven bits per byte, lowest first: 300 becomes AC 02. The body runs at least once, so
    // an empty string still gets its zero length byte.
    do {
      std::uint8_t b = n & 0x7f;
      n >>= 7;
      if (n) b |= 0x80;
      out_.push_back(b);
    } while (n);
    out_.insert(out_.end(), s.begin(), s.end());
  }

  // Writes a library record the first time a name is seen, so it must not be called for a new
  // library once another record has begun.
  std::int32_t LibraryId(std::string_view library) {
    for (const auto& [name, known] : libraryIds_)
      if (name == library) return known;
    std::int32_t id = next_++;
    libraryIds_.emplace_back(library, id);
    Byte(RecordType::BinaryLibrary);
    Int(id);
    String(library);
    return id;
  }

  void WriteTopLevel(const WriteObject& object, std::int32_t id) {
    switch (object.kind) {
      case WriteObject::Kind::Class: WriteClass(object, id); break;
      case WriteObject::Kind::Int32Array:
        Byte(RecordType::ArraySinglePrimitive);
        Int(id);
        Int(static_cast<std::int32_t>(object.ints.size()));
        Byte(static_cast<std::uint8_t>(PrimitiveType::Int32));
        for (std::int32_t v : object.ints) Int(v);
        break;
      case WriteObject::Kind::ClassArray:
        Byte(RecordType::BinaryArray);
        Int(id);
        Byte(static_cast<std::uint8_t>(BinaryArrayType::Single));
        Int(1);
        Int(static_cast<std::int32_t>(object.values.size()));
        Byte(static_cast<std::uint8_t>(BinaryType::SystemClass));
        String(object.elementClass);
        WriteElements(object.values);
        break;
      case WriteObject::Kind::ObjectArray:
        Byte(RecordType::ArraySingleObject);
        Int(id);
        Int(static_cast<std::int32_t>(object.values.size()));
        WriteElements(object.values);
        break;
    }
  }

  // Folds neighbouring nulls into the shortest record: one null is ObjectNull, 2 to 255 take a
  // one-byte count, and 256 or more take a four-byte count.
  void WriteElements(const std::vector<WriteValue>& values) {
    for (std::size_t i = 0; i < values.size();) {
      if (values[i].kind != WriteValue::Kind::Null) {
        WriteValueRecord(values[i++]);
        continue;
      }
      std::size_t run = 0;
      while (i < values.size() && values[i].kind == WriteValue::Kind::Null) ++run, ++i;
      if (run == 1) {
        Byte(RecordType::ObjectNull);
      } else if (run < 256) {
        Byte(RecordType::ObjectNullMultiple256);
        Byte(static_cast<std::uint8_t>(run));
      } else {
        Byte(RecordType::ObjectNullMultiple);
        Int(static_cast<std::int32_t>(run));
      }
    }
  }

  // Classes are matched by the address of their shape, so two equal shapes at different addresses
  // are described twice. Objects of one class should share a single shape that outlives the write.
  void WriteClass(const WriteObject& object, std::int32_t id) {
    const ClassShape& shape = *object.shape;
    if (object.values.size() != shape.members.size()) throw FormatError("member count mismatch");
    // 0 can stand for no match because ids start at 1 and those of inline objects are negative.
    std::int32_t metadataId = 0;
    for (const auto& [known, knownId] : metadataIds_)
      if (known == &shape) metadataId = knownId;
    if (metadataId != 0) {
      Byte(RecordType::ClassWithId);
      Int(id);
      Int(metadataId);
    } else {
      std::int32_t libraryId = 0;
      // Every library named below must be declared before the class record's first byte, or its
      // record would land in the middle of this one. The later LibraryId call for a member then
      // only finds the known id.
      if (!shape.library.empty()) libraryId = LibraryId(shape.library);
      for (const MemberShape& m : shape.members)
        if (m.type == BinaryType::Class) LibraryId(m.typeLibrary);
      Byte(shape.library.empty() ? RecordType::SystemClassWithMembersAndTypes
                                 : RecordType::ClassWithMembersAndTypes);
      Int(id);
      String(shape.name);
      Int(static_cast<std::int32_t>(shape.members.size()));
      for (const MemberShape& m : shape.members) String(m.name);
      for (const MemberShape& m : shape.members) Byte(static_cast<std::uint8_t>(m.type));
      for (const MemberShape& m : shape.members) {
        switch (m.type) {
          case BinaryType::Primitive:
          case BinaryType::PrimitiveArray: Byte(static_cast<std::uint8_t>(m.primitive)); break;
          case BinaryType::SystemClass: String(m.typeName); break;
          case BinaryType::Class:
            String(m.typeName);
            Int(LibraryId(m.typeLibrary));
            break;
          default: break;
        }
      }
      if (!shape.library.empty()) Int(libraryId);
      // Added before the member values, so an inline object of the same shape inside them can
      // refer back to this description.
      metadataIds_.emplace_back(&shape, id);
    }
    for (std::size_t i = 0; i < shape.members.size(); ++i) {
      const MemberShape& m = shape.members[i];
      const WriteValue& v = object.values[i];
      if (m.type == BinaryType::Primitive) {
        WritePrimitive(m.primitive, v);
      } else {
        WriteValueRecord(v);
      }
    }
  }

  // The value's kind must match the declared member type; a mismatch or another primitive type
  // throws.
  void WritePrimitive(PrimitiveType type, const WriteValue& v) {
    if (type == PrimitiveType::Int32 && v.kind == WriteValue::Kind::Int32) {
      Int(v.number);
    } else if (type == PrimitiveType::Boolean && v.kind == WriteValue::Kind::Boolean) {
      Byte(static_cast<std::uint8_t>(v.number != 0));
    } else {
      throw FormatError("unsupported primitive member");
    }
  }

  // Mono's writer spends an id on every lookup of an object it has already written.
  void WriteValueRecord(const WriteValue& v) {
    switch (v.kind) {
      case WriteValue::Kind::Null: Byte(RecordType::ObjectNull); break;
      case WriteValue::Kind::String: {
        auto it = stringIds_.find(v.text);
        if (it != stringIds_.end()) {
          ++next_;
          Byte(RecordType::MemberReference);
          Int(it->second);
          break;
        }
        std::int32_t id = next_++;
        stringIds_.emplace(v.text, id);
        Byte(RecordType::BinaryObjectString);
        Int(id);
        String(v.text);
        break;
      }
      case WriteValue::Kind::Object: {
        std::int32_t id = v.object->streamId;
        // A nonzero streamId means the object is written or queued, so cycles end in a reference
        // rather than endless output.
        if (id != 0) {
          ++next_;
        } else {
          id = next_++;
          Remember(*v.object, id);
          queue_.push_back({v.object, id});
        }
        Byte(RecordType::MemberReference);
        Int(id);
        break;
      }
      // The counter advances as usual but the id is negated: 5 is written as -5 and the next id is
      // 6. Nothing is remembered, so using the same inline object twice writes it twice.
      case WriteValue::Kind::Inline: WriteClass(*v.object, -(next_++)); break;
      case WriteValue::Kind::BoxedInt32:
        Byte(RecordType::MemberPrimitiveTyped);
        Byte(static_cast<std::uint8_t>(PrimitiveType::Int32));
        Int(v.number);
        break;
      case WriteValue::Kind::BoxedBoolean:
        Byte(RecordType::MemberPrimitiveTyped);
        Byte(static_cast<std::uint8_t>(PrimitiveType::Boolean));
        Byte(static_cast<std::uint8_t>(v.number != 0));
        break;
      // Bare integers and booleans have no record byte, so array elements and members not declared
      // primitive need the boxed kinds.
      default: throw FormatError("a primitive where an object is expected");
    }
  }

  std::vector<std::uint8_t>& out_;
  std::int32_t next_ = 1;
  std::vector<Pending> queue_;
  std::vector<const WriteObject*> touched_;
  // The keys are views into the caller's text, which must stay alive and unchanged until the write
  // ends.
  std::unordered_map<std::string_view, std::int32_t> stringIds_;
  std::vector<std::pair<const ClassShape*, std::int32_t>> metadataIds_;
  std::vector<std::pair<std::string_view, std::int32_t>> libraryIds_;
};

}  // namespace

// Replaces what out held, and its capacity can be reused across writes. If the write throws, out
// is left with a partial stream.
void WriteStream(const WriteObject& root, std::vector<std::uint8_t>& out) { StreamWriter(out).Write(root); }

std::vector<std::uint8_t> WriteStream(const WriteObject& root) {
  std::vector<std::uint8_t> out;
  WriteStream(root, out);
  return out;
}

}  // namespace tr::nrbf
