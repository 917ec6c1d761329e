/*
 * Turns the four record classes into .NET binary streams and back, without touching files itself.
 * Names and Shapes hold the type names and member lists; they are built once and shared by every
 * write. A Write fills a GraphBuilder with objects that point at those shapes and hands the root
 * to nrbf::WriteStream while the builder is still alive. A Read parses the bytes into a Graph,
 * then a GraphReader checks class names, member types and nulls while it copies values out. Any
 * mismatch throws FormatError, so a caller gets a complete record or none.
 */
#include "persistence/record_format.h"

#include <optional>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "persistence/nrbf_reader.h"
#include "persistence/nrbf_writer.h"

namespace tr {
namespace {

using nrbf::BinaryType;
using nrbf::ClassShape;
using nrbf::FormatError;
using nrbf::Graph;
using nrbf::MemberShape;
using nrbf::Object;
using nrbf::PrimitiveType;
using nrbf::Value;
using nrbf::WriteGraph;
using nrbf::WriteObject;
using nrbf::WriteValue;

std::string Qualified(std::string_view type, std::string_view library) {
  return std::string(type) + ", " + std::string(library);
}
// Each type argument gets its own brackets inside the outer pair, because its assembly name
// contains commas: one Int32 argument gives "...HashSet`1[[System.Int32, <library>]]", and two are
// joined as "[[A],[B]]".
std::string Generic(std::string_view type, std::initializer_list<std::string> args) {
  std::string name = std::string("System.Collections.Generic.") + std::string(type) + "[";
  bool first = true;
  for (const std::string& a : args) {
    if (!first) name += ",";
    name += "[" + a + "]";
    first = false;
  }
  return name + "]";
}

// Every type name that goes into our record files.
struct Names {
  // Members are initialized in declaration order and later names are built from earlier ones
  // (levelResultQualified from levelResult, resultMap from both int32 and levelResultQualified),
  // so a name must stay below the names it uses.
  std::string int32 = Qualified("System.Int32", nrbf::kMscorlib);
  std::string string = Qualified("System.String", nrbf::kMscorlib);
  std::string object = Qualified("System.Object", nrbf::kMscorlib);
  std::string levelResult = "Progression+LevelResult";
  std::string levelResultQualified = Qualified(levelResult, kGameLibrary);
  std::string intComparer = Generic("GenericEqualityComparer`1", {int32});
  std::string stringComparer = Generic("GenericEqualityComparer`1", {string});
  std::string intOrder = Generic("GenericComparer`1", {int32});
  std::string resultMap = Generic("Dictionary`2", {int32, levelResultQualified});
  std::string resultPair = Generic("KeyValuePair`2", {int32, levelResultQualified});
  // The "[]" form is the declared type of the KeyValuePairs member; the array object itself is
  // written with the bare element name, resultPair.
  std::string resultPairs = resultPair + "[]";
  std::string eventMap = Generic("Dictionary`2", {string, object});
  std::string eventPair = Generic("KeyValuePair`2", {string, object});
  std::string eventPairs = eventPair + "[]";
  std::string intHashSet = Generic("HashSet`1", {int32});
  std::string intSortedSet = Generic("SortedSet`1", {int32});
};

// Built on first use and kept until the program ends. GraphReader depends on this: it keeps views
// of these names and compares them by address, so they must neither move nor be rebuilt during a
// read.
const Names& N() {
  static const Names names;
  return names;
}

MemberShape Int32Member(std::string_view name) {
  return {name, BinaryType::Primitive, PrimitiveType::Int32, {}, {}};
}
MemberShape SystemMember(std::string_view name, std::string_view type) {
  return {name, BinaryType::SystemClass, PrimitiveType::None, type, {}};
}
MemberShape ClassMember(std::string_view name, std::string_view type, std::string_view library) {
  return {name, BinaryType::Class, PrimitiveType::None, type, library};
}
MemberShape Int32ArrayMember(std::string_view name) {
  return {name, BinaryType::PrimitiveArray, PrimitiveType::Int32, {}, {}};
}

// The member lists of our classes and of the .NET collections they hold.
struct Shapes {
  // Must stay the first member: the initializers of the shapes below, and the HashSet and
  // SortedSet helpers they call, read names through it.
  const Names& n = N();
  ClassShape progression{"Progression", kGameLibrary,
                         {Int32Member("currentLevel"), Int32Member("lastOpenLevel"),
                          SystemMember("records", n.resultMap)}};
  // .NET lists a derived class's own fields first, then the inherited ones.
  ClassShape hardProgression{"HardProgression", kGameLibrary,
                             {ClassMember("unlockedLevels", n.intHashSet, nrbf::kSystemCore),
                              Int32Member("currentLevel"), Int32Member("lastOpenLevel"),
                              SystemMember("records", n.resultMap)}};
  ClassShape levelResult{n.levelResult, kGameLibrary, {Int32Member("highscore"), Int32Member("maxHighscore")}};
  ClassShape eventData{"EventData", kGameLibrary, {SystemMember("parameters", n.eventMap)}};
  ClassShape skinShop{"SkinShop", kGameLibrary,
                      {Int32Member("current"), ClassMember("purchases", n.intSortedSet, nrbf::kSystem)}};

  ClassShape intComparer{n.intComparer, {}, {}};
  ClassShape stringComparer{n.stringComparer, {}, {}};
  ClassShape intOrder{n.intOrder, {}, {}};
  // Filled and empty collections need separate shapes because the member list belongs to the
  // shape: an empty one has three members, a filled one four.
  ClassShape resultMap = Map(n.resultMap, n.intComparer, n.resultPairs, true);
  ClassShape emptyResultMap = Map(n.resultMap, n.intComparer, n.resultPairs, false);
  ClassShape resultPair{n.resultPair, {}, {Int32Member("key"), ClassMember("value", n.levelResult, kGameLibrary)}};
  ClassShape eventMap = Map(n.eventMap, n.stringComparer, n.eventPairs, true);
  ClassShape emptyEventMap = Map(n.eventMap, n.stringComparer, n.eventPairs, false);
  ClassShape eventPair{n.eventPair,
                       {},
                       {{"key", BinaryType::String, PrimitiveType::None, {}, {}},
                        {"value", BinaryType::Object, PrimitiveType::None, {}, {}}}};
  ClassShape hashSet = HashSet(true);
  ClassShape emptyHashSet = HashSet(false);
  ClassShape sortedSet = SortedSet(true);
  ClassShape emptySortedSet = SortedSet(false);

  // An empty Dictionary, HashSet or SortedSet leaves out its element array.
  static ClassShape Map(std::string_view name, std::string_view comparer, std::string_view pairs, bool filled) {
    ClassShape s{name, {}, {Int32Member("Version"), SystemMember("Comparer", comparer), Int32Member("HashSize")}};
    // The element array is added last, so its slot is index 3 in the values of a filled map.
    // ResultMap patches that index and must follow if a member is added or moved.
    if (filled) s.members.push_back(SystemMember("KeyValuePairs", pairs));
    return s;
  }
  ClassShape HashSet(bool filled) const {
    ClassShape s{n.intHashSet, nrbf::kSystemCore,
                 {Int32Member("Version"), SystemMember("Comparer", n.intComparer), Int32Member("Capacity")}};
    if (filled) s.members.push_back(Int32ArrayMember("Elements"));
    return s;
  }
  ClassShape SortedSet(bool filled) const {
    // Count comes first and Version third here, unlike in HashSet, where Version is first and
    // Capacity third. SkinShop's Write lists its values in this order.
    ClassShape s{n.intSortedSet, nrbf::kSystem,
                 {Int32Member("Count"), SystemMember("Comparer", n.intOrder), Int32Member("Version")}};
    if (filled) s.members.push_back(Int32ArrayMember("Items"));
    return s;
  }
};

const Shapes& S() {
  static const Shapes shapes;
  return shapes;
}

// Lengths and counts are stored as signed 32-bit integers, so a size above 2147483647 is refused
// here; the cast would otherwise yield a wrong, possibly negative, count.
std::int32_t Size(std::size_t n) {
  if (n > 0x7fffffff) throw FormatError("collection too large");
  return static_cast<std::int32_t>(n);
}

// ---- writing ----

// Builds the write graph of one record; objects shared by .NET (the default comparers) are
// shared here too.
class GraphBuilder {
 public:
  // Callers hold the returned reference across further Add calls and store its address in other
  // objects, so the graph must keep earlier objects in place as it grows.
  WriteObject& Add(WriteObject o) { return graph_.Add(std::move(o)); }
  // `values` is matched to the shape's members by position alone: one value for each member, in
  // the same order. The shape is kept by address, which works because S() lives as long as the
  // program.
  WriteObject& Class(const ClassShape& shape, std::vector<WriteValue> values) {
    return Add({WriteObject::Kind::Class, &shape, std::move(values), {}, {}});
  }
  // Created on first request and then reused, so a HardProgression's level set and its result map
  // refer to one comparer object in the stream instead of two equal copies.
  const WriteObject* IntComparer() {
    if (!intComparer_) intComparer_ = &Class(S().intComparer, {});
    return intComparer_;
  }

  // Version is written as the number of insertions and HashSize as the bucket count they lead to.
  // Four results give Version 4 and HashSize 7; an empty map gives 0 and 0 and has no pair array.
  const WriteObject* ResultMap(const std::map<int, Progression::LevelResult>& records) {
    auto count = Size(records.size());
    if (records.empty())
      return &Class(S().emptyResultMap, {WriteValue::Int(0), WriteValue::Ref(IntComparer()), WriteValue::Int(0)});
    WriteObject& map = Class(S().resultMap, {WriteValue::Int(count), WriteValue::Ref(IntComparer()),
                                             WriteValue::Int(DotNetHashCapacity(count)), WriteValue::Null()});
    WriteObject& pairs = Add({WriteObject::Kind::ClassArray, nullptr, {}, {}, N().resultPair});
    pairs.values.reserve(records.size());
    for (const auto& [level, result] : records) {
      WriteObject& value = Class(S().levelResult, {WriteValue::Int(result.highscore), WriteValue::Int(result.maxHighscore)});
      WriteObject& pair = Class(S().resultPair, {WriteValue::Int(level), WriteValue::Ref(&value)});
      // The pair is a value type in .NET, so it is embedded in the array, whereas its LevelResult
      // is a class instance and is referred to from the pair.
      pairs.values.push_back(WriteValue::Inline(&pair));
    }
    // Fills the KeyValuePairs slot that was set to Null when the map was created, before the array
    // existed.
    map.values[3] = WriteValue::Ref(&pairs);
    return &map;
  }

  // std::set iterates in ascending order, so the same set of numbers gives the same array whatever
  // order they were inserted in.
  const WriteObject* IntArray(const std::set<int>& values) {
    WriteObject& array = Add({WriteObject::Kind::Int32Array, nullptr, {}, {}, {}});
    array.ints.assign(values.begin(), values.end());
    return &array;
  }

  nrbf::WriteGraph graph_;

 private:
  const WriteObject* intComparer_ = nullptr;
};

// The order is that of the last three members of both the progression and the hardProgression
// shapes; HardProgression's Write puts its own field in front.
std::vector<WriteValue> ProgressionValues(GraphBuilder& b, const Progression& p) {
  return {WriteValue::Int(p.currentLevel), WriteValue::Int(p.lastOpenLevel), WriteValue::Ref(b.ResultMap(p.records))};
}

// ---- reading ----

class GraphReader {
 public:
  // Keeps only a reference. The spans, objects and strings handed out by the methods below point
  // into the graph too, so the graph must outlive the reader and everything taken from it.
  explicit GraphReader(const Graph& graph) : graph_(graph) {}

  const Object& Root(std::string_view className) const {
    const Object& root = graph_.Root();
    RequireClass(root, className);
    return root;
  }

  void RequireClass(const Object& o, std::string_view name) const {
    if (o.kind == Object::Kind::Class) {
      // The cache is sized on the first check, with one slot for each class record in the graph.
      // An array of a thousand pairs that share a class record then compares type names once, not
      // a thousand times.
      if (matched_.size() != graph_.classes.size()) matched_.assign(graph_.classes.size(), nullptr);
      const char*& known = matched_[o.classIndex];
      // Compares addresses, not text, so a hit costs one pointer comparison. Callers must pass
      // names with static storage, such as kClassName, a literal or a member of N(); a temporary
      // string could reuse an address and match wrongly.
      if (known == name.data()) return;
      if (StrippedClassName(o.classIndex) == Stripped(name)) {
        known = name.data();
        return;
      }
    }
    throw FormatError("expected an object of class " + std::string(name));
  }

  // A member by name; inherited members may carry their declaring class ("Progression+x").
  const Value* FindMember(const Object& o, std::string_view name, std::string_view declaredIn = {}) const {
    const auto& members = graph_.ClassOf(o).members;
    for (std::size_t i = 0; i < members.size(); ++i) {
      const std::string& m = members[i].name;
      if (m == name) return &graph_.ValuesOf(o)[i];
      // The length test makes the prefix, the plus sign and the name cover the whole string with
      // no overlap. For "Progression+currentLevel" that is 11 + 1 + 12 = 24 characters, so a
      // longer name with the same ending does not match.
      if (!declaredIn.empty() && m.size() == declaredIn.size() + 1 + name.size() && m.starts_with(declaredIn) &&
          m[declaredIn.size()] == '+' && m.ends_with(name))
        return &graph_.ValuesOf(o)[i];
    }
    return nullptr;
  }
  const Value& Member(const Object& o, std::string_view name, std::string_view declaredIn = {}) const {
    const Value* v = FindMember(o, name, declaredIn);
    if (!v) throw FormatError("missing member " + std::string(name));
    return *v;
  }

  static std::int32_t Int32(const Value& v) {
    // The primitive type is checked as well as the kind, so an integer of another width is
    // rejected instead of being cut down to 32 bits by the cast.
    if (v.kind != Value::Kind::Primitive || v.primitive != PrimitiveType::Int32) throw FormatError("expected an Int32");
    return static_cast<std::int32_t>(v.integer);
  }
  // Null comes back as nullptr so that a caller may treat it as absent, as Pairs does; Required
  // turns the same case into an error.
  const Object* Deref(const Value& v) const {
    if (v.kind == Value::Kind::Null) return nullptr;
    if (v.kind != Value::Kind::Reference) throw FormatError("expected an object");
    return &graph_.Find(v.id);
  }
  const Object& Required(const Value& v) const {
    const Object* o = Deref(v);
    if (!o) throw FormatError("unexpected null");
    return *o;
  }
  const std::string& String(const Value& v) const {
    const Object& o = Required(v);
    if (o.kind != Object::Kind::String) throw FormatError("expected a string");
    return o.text;
  }
  // The element records of an array, which must not hold nulls.
  std::span<const Value> Elements(const Object& array) const {
    // A run of nulls takes up one value but several elements, so fewer values than the declared
    // length reveals it. The loop below is still needed for single nulls and for a run of one,
    // which leave the counts equal.
    if (array.kind != Object::Kind::Array || array.valueCount != array.length)
      throw FormatError("expected an array without nulls");
    auto values = graph_.ValuesOf(array);
    for (const Value& v : values)
      if (v.kind == Value::Kind::Null || v.kind == Value::Kind::NullRun) throw FormatError("null element");
    return values;
  }
  std::vector<std::int32_t> IntArray(const Value& v) const {
    const Object& array = Required(v);
    std::vector<std::int32_t> out;
    auto elements = Elements(array);
    // The reservation follows the elements actually present in the graph, not a count claimed by
    // the collection's own fields.
    out.reserve(elements.size());
    for (const Value& e : elements) out.push_back(Int32(e));
    return out;
  }
  // The key/value pairs of a Dictionary; an empty one may leave its array out.
  std::span<const Value> Pairs(const Object& map, std::string_view mapType) const {
    RequireClass(map, mapType);
    const Value* pairs = FindMember(map, "KeyValuePairs");
    // A missing member and a null one both mean an empty map, so either gives an empty span.
    // Version and HashSize are not looked at.
    const Object* array = pairs ? Deref(*pairs) : nullptr;
    return array ? Elements(*array) : std::span<const Value>{};
  }

  std::map<int, Progression::LevelResult> ResultMap(const Value& v) const {
    std::map<int, Progression::LevelResult> records;
    for (const Value& e : Pairs(Required(v), N().resultMap)) {
      const Object& pair = Required(e);
      RequireClass(pair, N().resultPair);
      const Object& result = Required(Member(pair, "value"));
      RequireClass(result, N().levelResult);
      Progression::LevelResult r;
      r.highscore = Int32(Member(result, "highscore"));
      r.maxHighscore = Int32(Member(result, "maxHighscore"));
      // emplace_hint returns an iterator with no sign of whether it inserted, so a repeated key is
      // noticed by the size staying the same. The hint only saves time: keys in any order are
      // accepted.
      std::size_t before = records.size();
      records.emplace_hint(records.end(), Int32(Member(pair, "key")), r);  // usually in key order
      if (records.size() == before) throw FormatError("duplicate key");
    }
    return records;
  }

  // Passing the declaring class lets one routine read both records: the members match as plain
  // "currentLevel" or as "Progression+currentLevel". Fields of `p` may already be set when a later
  // one throws, so `p` must be dropped on failure.
  void ReadProgression(const Object& root, Progression& p) const {
    p.currentLevel = Int32(Member(root, "currentLevel", "Progression"));
    p.lastOpenLevel = Int32(Member(root, "lastOpenLevel", "Progression"));
    p.records = ResultMap(Member(root, "records", "Progression"));
  }


 private:
  // Type names compare without their assembly names; each is stripped once per read.
  const std::string& StrippedClassName(std::uint32_t classIndex) const {
    if (strippedClasses_.size() != graph_.classes.size()) strippedClasses_.assign(graph_.classes.size(), {});
    auto& slot = strippedClasses_[classIndex];
    if (!slot) slot = nrbf::StripAssemblyNames(graph_.classes[classIndex].name);
    return *slot;
  }
  const std::string& Stripped(std::string_view name) const {
    // The map's key is a view of the caller's characters, not a copy, which is a second reason why
    // expected names must outlive the reader.
    auto it = strippedExpected_.find(name);
    if (it == strippedExpected_.end()) it = strippedExpected_.emplace(name, nrbf::StripAssemblyNames(name)).first;
    return it->second;
  }

  const Graph& graph_;
  // These caches are mutable so that the checking methods can stay const. They are filled without
  // locking, so one reader must not be shared between threads.
  mutable std::vector<std::optional<std::string>> strippedClasses_;
  mutable std::unordered_map<std::string_view, std::string> strippedExpected_;
  mutable std::vector<const char*> matched_;  // per class record: the expected name seen to agree
};

}  // namespace

// Replays the growth of the table instead of taking the first prime that fits, since the two can
// differ. For 10 entries the size goes 3, then 7 (first prime from 6), then 17 (first from 14),
// although 11 would hold them.
std::int32_t DotNetHashCapacity(std::int32_t count) {
  static constexpr std::int32_t kPrimes[] = {
      3,      7,      11,      17,      23,      29,      37,      47,      59,      71,      89,      107,
      131,    163,    197,     239,     293,     353,     431,     521,     631,     761,     919,     1103,
      1327,   1597,   1931,    2333,    2801,    3371,    4049,    4861,    5839,    7013,    8419,    10103,
      12143,  14591,  17519,   21023,   25229,   30293,   36353,   43627,   52361,   62851,   75431,   90523,
      108631, 130363, 156437,  187751,  225307,  270371,  324449,  389357,  467237,  560689,  672827,  807403,
      968897, 1162687, 1395263, 1674319, 2009191, 2411033, 2893249, 3471899, 4166287, 4999559, 5999471, 7199369};
  // Trial division by odd numbers up to the square root; 64-bit arithmetic keeps d * d from
  // overflowing for the candidates tried here.
  auto isPrime = [](std::int64_t c) {
    if (c % 2 == 0) return c == 2;
    for (std::int64_t d = 3; d * d <= c; d += 2)
      if (c % d == 0) return false;
    return true;
  };
  auto getPrime = [&](std::int64_t min) -> std::int64_t {
    for (std::int32_t p : kPrimes)
      if (p >= min) return p;
    // Reached only for sizes above the last table entry. Setting the low bit starts the search at
    // an odd number: doubling 7199369 asks for 14398738 and tries 14398739 first. Primes that are
    // one more than a multiple of 101 are passed over.
    for (std::int64_t c = min | 1; c < 0x7fffffff; c += 2)
      if ((c - 1) % 101 != 0 && isPrime(c)) return c;
    return min;
  };
  // Without this an empty collection would get 3, the starting size of the loop below.
  if (count <= 0) return 0;
  // An empty table starts at the smallest prime and doubles (to the next prime) when full.
  std::int64_t size = getPrime(0);
  while (size < count) size = getPrime(2 * size);
  return static_cast<std::int32_t>(size);
}

void RecordFormat<Progression>::Write(const Progression& record, std::vector<std::uint8_t>& out) {
  GraphBuilder b;
  const WriteObject& root = b.Class(S().progression, ProgressionValues(b, record));
  nrbf::WriteStream(root, out);
}

// A HardProgression stream is accepted as well: its inherited members are read and unlockedLevels
// is ignored.
Progression RecordFormat<Progression>::Read(std::span<const std::uint8_t> bytes) {
  Graph graph = nrbf::ReadStream(bytes);
  GraphReader r(graph);
  const Object& root = graph.Root();
  // A HardProgression is a Progression too.
  if (root.kind == Object::Kind::Class && graph.ClassOf(root).name == "HardProgression")
    r.RequireClass(root, "HardProgression");
  else
    r.RequireClass(root, kClassName);
  // The unseeded constructor skips the lookup in the preferences, whose values would be
  // overwritten by the next line anyway.
  Progression p(Progression::Unseeded{});
  r.ReadProgression(root, p);
  return p;
}

void RecordFormat<HardProgression>::Write(const HardProgression& record, std::vector<std::uint8_t>& out) {
  GraphBuilder b;
  const WriteObject* set;
  auto count = Size(record.unlockedLevels.size());
  if (record.unlockedLevels.empty()) {
    // The set is built before ProgressionValues runs, so this call creates the comparer that the
    // result map then shares.
    set = &b.Class(S().emptyHashSet, {WriteValue::Int(0), WriteValue::Ref(b.IntComparer()), WriteValue::Int(0)});
  } else {
    set = &b.Class(S().hashSet, {WriteValue::Int(count), WriteValue::Ref(b.IntComparer()),
                                 WriteValue::Int(DotNetHashCapacity(count)), WriteValue::Null()});
    // The cast is legal because Class returned a non-const object; only the pointer shared by both
    // branches is const. Slot 3 is Elements, set to Null just above.
    const_cast<WriteObject*>(set)->values[3] = WriteValue::Ref(b.IntArray(record.unlockedLevels));
  }
  // The level set goes first because the hardProgression shape lists the derived class's own field
  // before the inherited three.
  std::vector<WriteValue> values{WriteValue::Ref(set)};
  for (WriteValue& v : ProgressionValues(b, record)) values.push_back(v);
  const WriteObject& root = b.Class(S().hardProgression, std::move(values));
  nrbf::WriteStream(root, out);
}

HardProgression RecordFormat<HardProgression>::Read(std::span<const std::uint8_t> bytes) {
  Graph graph = nrbf::ReadStream(bytes);
  GraphReader r(graph);
  const Object& root = r.Root(kClassName);
  HardProgression p(HardProgression::Unseeded{});
  r.ReadProgression(root, p);
  const Object& set = r.Required(r.Member(root, "unlockedLevels"));
  r.RequireClass(set, N().intHashSet);
  // An absent or null Elements means no unlocked levels. Repeated numbers merge silently in the
  // std::set, and the stored Capacity is not compared with the result.
  if (const Value* elements = r.FindMember(set, "Elements"); elements && elements->kind != Value::Kind::Null)
    for (std::int32_t v : r.IntArray(*elements)) p.unlockedLevels.insert(v);
  return p;
}

// The graph is complete before `out` is touched, so a duplicate parameter throws with the caller's
// buffer unchanged.
void RecordFormat<EventData>::Write(const EventData& record, std::vector<std::uint8_t>& out) {
  GraphBuilder b;
  auto count = Size(record.parameters.size());
  const WriteObject* comparer = &b.Class(S().stringComparer, {});
  const WriteObject* map;
  if (record.parameters.empty()) {
    map = &b.Class(S().emptyEventMap, {WriteValue::Int(0), WriteValue::Ref(comparer), WriteValue::Int(0)});
  } else {
    WriteObject& pairs = b.Add({WriteObject::Kind::ClassArray, nullptr, {}, {}, N().eventPair});
    std::set<std::string_view> keys;
    for (const auto& [key, value] : record.parameters) {
      // The record's parameter list can hold the same key twice but a .NET Dictionary cannot, so
      // such a record is refused here instead of giving a stream that Read would reject. The set
      // holds views of the record's own strings.
      if (!keys.insert(key).second) throw FormatError("duplicate event parameter " + key);
      // The dictionary's values are declared as Object, so an int has to be written boxed, with
      // its type, while a string is written as a string object.
      WriteValue v = std::holds_alternative<int>(value) ? WriteValue::BoxedInt(std::get<int>(value))
                                                        : WriteValue::Str(std::get<std::string>(value));
      WriteObject& pair = b.Class(S().eventPair, {WriteValue::Str(key), v});
      pairs.values.push_back(WriteValue::Inline(&pair));
    }
    map = &b.Class(S().eventMap, {WriteValue::Int(count), WriteValue::Ref(comparer),
                                  WriteValue::Int(DotNetHashCapacity(count)), WriteValue::Ref(&pairs)});
  }
  const WriteObject& root = b.Class(S().eventData, {WriteValue::Ref(map)});
  nrbf::WriteStream(root, out);
}

EventData RecordFormat<EventData>::Read(std::span<const std::uint8_t> bytes) {
  Graph graph = nrbf::ReadStream(bytes);
  GraphReader r(graph);
  const Object& root = r.Root(kClassName);
  EventData e;
  // The views point at strings owned by `graph`, which lives until the function returns; the
  // record gets its own text through emplace_back.
  std::unordered_set<std::string_view> keys;
  auto pairs = r.Pairs(r.Required(r.Member(root, "parameters")), N().eventMap);
  keys.reserve(pairs.size());  // one element read for each
  e.parameters.reserve(pairs.size());
  for (const Value& item : pairs) {
    const Object& pair = r.Required(item);
    r.RequireClass(pair, N().eventPair);
    const std::string& key = r.String(r.Member(pair, "key"));
    if (!keys.insert(key).second) throw FormatError("duplicate key");
    const Value& value = r.Member(pair, "value");
    // Only Int32 and string values are supported: another primitive type fails in Int32, and a
    // null or any other object fails in String. The pairs keep the order they have in the stream.
    if (value.kind == Value::Kind::Primitive)
      e.parameters.emplace_back(key, r.Int32(value));
    else
      e.parameters.emplace_back(key, r.String(value));
  }
  return e;
}

// Count and Version both get the number of purchases, one version step for each insertion: three
// skins give Count 3, Version 3 and three Items.
void RecordFormat<SkinShop>::Write(const SkinShop& record, std::vector<std::uint8_t>& out) {
  GraphBuilder b;
  auto count = Size(record.purchases.size());
  const WriteObject* order = &b.Class(S().intOrder, {});
  const WriteObject* set;
  if (record.purchases.empty())
    set = &b.Class(S().emptySortedSet, {WriteValue::Int(0), WriteValue::Ref(order), WriteValue::Int(0)});
  else
    set = &b.Class(S().sortedSet, {WriteValue::Int(count), WriteValue::Ref(order), WriteValue::Int(count),
                                   WriteValue::Ref(b.IntArray(record.purchases))});
  const WriteObject& root = b.Class(S().skinShop, {WriteValue::Int(record.current), WriteValue::Ref(set)});
  nrbf::WriteStream(root, out);
}

SkinShop RecordFormat<SkinShop>::Read(std::span<const std::uint8_t> bytes) {
  Graph graph = nrbf::ReadStream(bytes);
  GraphReader r(graph);
  const Object& root = r.Root(kClassName);
  SkinShop s;
  s.current = r.Int32(r.Member(root, "current"));
  const Object& set = r.Required(r.Member(root, "purchases"));
  r.RequireClass(set, N().intSortedSet);
  std::int32_t count = r.Int32(r.Member(set, "Count"));
  // Drops whatever a default SkinShop starts with, so that the result and the count check below
  // rest on the stream alone.
  s.purchases.clear();
  if (const Value* items = r.FindMember(set, "Items"); items && items->kind != Value::Kind::Null)
    for (std::int32_t v : r.IntArray(*items)) s.purchases.insert(v);
  // Comparing after insertion also catches repeated items: Count 3 with items 1, 2, 2 leaves two
  // entries and throws. Count 0 without Items passes, and a negative Count is always refused.
  if (static_cast<std::size_t>(count) != s.purchases.size() || count < 0) throw FormatError("sorted set count mismatch");
  return s;
}

// The name is returned as stored, without stripping assembly names, and by value because the graph
// is gone once the function ends. The whole stream is parsed to get it, so damage past the root's
// header can make this throw too.
std::string RootClassName(std::span<const std::uint8_t> bytes) {
  Graph graph = nrbf::ReadStream(bytes);
  const Object& root = graph.Root();
  if (root.kind != Object::Kind::Class) throw FormatError("the root is not a class object");
  return graph.ClassOf(root).name;
}

}  // namespace tr
