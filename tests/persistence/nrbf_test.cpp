/*
 * Tests the binary object stream from both sides: a graph is written and read back, and damaged or
 * hand-built bytes must be refused with FormatError. The small append helpers put together raw
 * records after a valid 17-byte header, so each malformed case fails on the record that follows,
 * except the last, which changes the version in the header itself. EXPECT_THROW names the
 * exception type, so a failed allocation or any other exception in the reader also counts as a
 * test failure.
 */
#include <gtest/gtest.h>

#include "persistence/nrbf_reader.h"
#include "persistence/nrbf_writer.h"
#include "persistence/record_format.h"
#include "samples.h"

namespace tr::nrbf {
namespace {

using Bytes = std::vector<std::uint8_t>;

void Append(Bytes& b, std::initializer_list<int> values) {
  for (int v : values) b.push_back(static_cast<std::uint8_t>(v));
}
// Writes the low byte first. The cast to unsigned makes the shifts work on the bit pattern, so -1
// becomes four 0xff bytes.
void AppendInt(Bytes& b, std::int32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
}
// Writes a single length byte, so s must be shorter than 128 bytes; longer lengths need the
// continuation bit and further bytes.
void AppendString(Bytes& b, std::string_view s) {
  b.push_back(static_cast<std::uint8_t>(s.size()));
  b.insert(b.end(), s.begin(), s.end());
}
// Record type 0, then the root id, the header id -1 and the version as 1 and 0.
Bytes Header(std::int32_t root = 1) {
  Bytes b{0};
  AppendInt(b, root);
  AppendInt(b, -1);
  AppendInt(b, 1);
  AppendInt(b, 0);
  return b;
}

TEST(Nrbf, ObjectArraysWithNullRunsBoxesAndSharedObjectsRoundTrip) {
  ClassShape box{"Box", "Lib", {{"flag", BinaryType::Primitive, PrimitiveType::Boolean, {}, {}},
                                {"items", BinaryType::ObjectArray, PrimitiveType::None, {}, {}}}};
  WriteGraph graph;
  // The pointers to shared and array are used after further Add calls, so the graph has to keep
  // its objects at fixed addresses. Values follow the member order of the shape: flag, then items.
  WriteObject& shared = graph.Add({WriteObject::Kind::Class, &box, {WriteValue::Bool(false), WriteValue::Null()}, {}, {}});
  WriteObject& array = graph.Add({WriteObject::Kind::ObjectArray, nullptr, {}, {}, {}});
  array.values = {WriteValue::BoxedInt(-5), WriteValue::Null(), WriteValue::Str("s"), WriteValue::Str("s"),
                  WriteValue::BoxedBool(true), WriteValue::Ref(&shared), WriteValue::Ref(&shared)};
  // 300 + 3 nulls must merge into a single run of 303, which is more than a one-byte count can
  // hold.
  for (int i = 0; i < 300; ++i) array.values.push_back(WriteValue::Null());
  for (int i = 0; i < 3; ++i) array.values.push_back(WriteValue::Null());
  array.values.push_back(WriteValue::Int(0));  // a primitive where an object belongs: rejected below
  array.values.pop_back();
  WriteObject& root = graph.Add({WriteObject::Kind::Class, &box, {WriteValue::Bool(true), WriteValue::Ref(&array)}, {}, {}});

  Graph g = ReadStream(WriteStream(root));
  const Object& r = g.Root();
  EXPECT_EQ(g.ClassOf(r).name, "Box");
  EXPECT_EQ(g.ClassOf(r).library, "Lib");
  auto members = g.ValuesOf(r);
  EXPECT_EQ(members[0].integer, 1);
  const Object& items = g.Find(members[1].id);
  // Length counts array slots, 7 + 303 = 310, while the list below has 8 entries because the run
  // takes one. The lone null at index 1 stays an ordinary Null.
  EXPECT_EQ(items.length, 310);
  auto elements = g.ValuesOf(items);
  ASSERT_EQ(elements.size(), 8u);  // the null runs stay runs
  EXPECT_EQ(elements[0].integer, -5);
  EXPECT_EQ(elements[1].kind, Value::Kind::Null);
  EXPECT_EQ(g.Find(elements[2].id).text, "s");
  // Equal strings are written once and referred to by the same id, as are the two references to
  // shared below.
  EXPECT_EQ(elements[2].id, elements[3].id);
  EXPECT_EQ(elements[4].primitive, PrimitiveType::Boolean);
  EXPECT_EQ(elements[5].id, elements[6].id);
  EXPECT_EQ(elements[7].kind, Value::Kind::NullRun);
  EXPECT_EQ(elements[7].integer, 303);

  // The array is reachable from root, so a raw primitive at its end makes writing the whole graph
  // fail.
  array.values.push_back(WriteValue::Int(0));
  EXPECT_THROW(WriteStream(root), FormatError);
}

TEST(Nrbf, ReadingStopsAtTheMessageEnd) {
  Bytes b;
  RecordFormat<Progression>::Write(test::SampleProgression(), b);
  Bytes longer = b;
  // The added bytes are not a valid continuation, so reading past the message end would be
  // noticed.
  Append(longer, {0xff, 0x00, 0x42, 0x0b, 0x07});
  EXPECT_EQ(RecordFormat<Progression>::Read(longer), test::SampleProgression());
}

TEST(Nrbf, EveryTruncationIsRejected) {
  Bytes samples[4];
  RecordFormat<Progression>::Write(test::SampleProgression(), samples[0]);
  RecordFormat<HardProgression>::Write(test::SampleHard(), samples[1]);
  RecordFormat<EventData>::Write(test::SampleEvent(), samples[2]);
  RecordFormat<SkinShop>::Write(test::SampleShop(), samples[3]);
  for (const Bytes& full : samples) {
    // Tries each prefix from zero bytes up to the one that lacks just the final message end byte.
    for (std::size_t n = 0; n < full.size(); ++n) {
      Bytes cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
      EXPECT_THROW(ReadStream(cut), FormatError) << n;
    }
  }
}

// Streams that lie about lengths or ids.
TEST(Nrbf, MalformedStreamsAreRejected) {
  struct Case {
    const char* what;
    Bytes bytes;
  };
  std::vector<Case> cases;
  auto add = [&](const char* what, auto build) {
    Bytes b = Header();
    build(b);
    cases.push_back({what, b});
  };
  add("no root object", [](Bytes& b) { Append(b, {11}); });
  add("reference to a missing object", [](Bytes& b) {
    Append(b, {16});
    AppendInt(b, 1);
    AppendInt(b, 1);
    Append(b, {9});
    AppendInt(b, 77);
    Append(b, {11});
  });
  add("duplicate object id", [](Bytes& b) {
    // Two string records both claim id 1.
    for (int i = 0; i < 2; ++i) {
      Append(b, {6});
      AppendInt(b, 1);
      AppendString(b, "x");
    }
    Append(b, {11});
  });
  add("unknown metadata", [](Bytes& b) {
    Append(b, {1});
    AppendInt(b, 1);
    AppendInt(b, 5);
    Append(b, {11});
  });
  add("unknown library", [](Bytes& b) {
    Append(b, {5});
    AppendInt(b, 1);
    AppendString(b, "C");
    AppendInt(b, 0);
    AppendInt(b, 9);
    Append(b, {11});
  });
  add("array longer than the input", [](Bytes& b) {
    Append(b, {15});
    AppendInt(b, 1);
    // Announces 2147483647 elements with almost no input behind them, so the length has to be
    // checked before space is set aside for it.
    AppendInt(b, 0x7fffffff);
    Append(b, {8});
  });
  add("member count beyond the input", [](Bytes& b) {
    Append(b, {4});
    AppendInt(b, 1);
    AppendString(b, "C");
    AppendInt(b, 0x40000000);
  });
  add("negative length", [](Bytes& b) {
    Append(b, {16});
    AppendInt(b, 1);
    AppendInt(b, -1);
  });
  add("null run beyond the array", [](Bytes& b) {
    Append(b, {16});
    AppendInt(b, 1);
    AppendInt(b, 2);
    // A run of 3 nulls in an array of 2.
    Append(b, {13, 3, 11});
  });
  add("string length beyond the input", [](Bytes& b) {
    Append(b, {6});
    AppendInt(b, 1);
    // Decodes to 2147483647, seven bits per byte and the low bits first.
    Append(b, {0xff, 0xff, 0xff, 0xff, 0x07});
  });
  add("six-byte string length", [](Bytes& b) {
    Append(b, {6});
    AppendInt(b, 1);
    // The value would be a harmless 0, so it is the sixth byte itself that must cause the
    // rejection.
    Append(b, {0x80, 0x80, 0x80, 0x80, 0x80, 0x00});
  });
  add("unknown record type", [](Bytes& b) { Append(b, {0x42}); });
  add("rectangular array overflowing", [](Bytes& b) {
    Append(b, {7});
    AppendInt(b, 1);
    Append(b, {2});
    AppendInt(b, 2);
    // 0x10000 * 0x10000 is 2^32, which wraps to 0 in 32 bits and would pass for an empty array.
    AppendInt(b, 0x10000);
    AppendInt(b, 0x10000);
    Append(b, {2, 11});
  });
  add("nesting too deep", [](Bytes& b) {
    // Each array holds the next one as its single element. The ids run from 1 to 10000 without
    // repeats, so the depth is what is being tested, and it must end in FormatError rather than an
    // exhausted stack.
    for (int i = 0; i < 10000; ++i) {
      Append(b, {16});
      AppendInt(b, i + 1);
      AppendInt(b, 1);
    }
  });
  Bytes badVersion{0};
  for (int v : {1, -1, 2, 0}) AppendInt(badVersion, v);
  cases.push_back({"stream version 2", badVersion});

  for (const Case& c : cases) EXPECT_THROW(ReadStream(c.bytes), FormatError) << c.what;
}

}  // namespace
}  // namespace tr::nrbf
