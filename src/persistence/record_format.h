#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/event_data.h"
#include "persistence/hard_progression.h"
#include "persistence/nrbf.h"
#include "persistence/progression.h"
#include "persistence/skin_shop.h"

namespace tr {

// The library name written for the game's own classes. Readers accept any name.
inline constexpr std::string_view kGameLibrary = "Twinroad, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// Each record class as .NET's BinaryFormatter writes a class of that name and fields.
// Write appends nothing: it replaces `out`. Read throws nrbf::FormatError.
template <typename T>
struct RecordFormat;

template <>
struct RecordFormat<Progression> {
  static constexpr std::string_view kClassName = "Progression";
  static void Write(const Progression& record, std::vector<std::uint8_t>& out);
  static Progression Read(std::span<const std::uint8_t> bytes);
};

template <>
struct RecordFormat<HardProgression> {
  static constexpr std::string_view kClassName = "HardProgression";
  static void Write(const HardProgression& record, std::vector<std::uint8_t>& out);
  static HardProgression Read(std::span<const std::uint8_t> bytes);
};

template <>
struct RecordFormat<EventData> {
  static constexpr std::string_view kClassName = "EventData";
  static void Write(const EventData& record, std::vector<std::uint8_t>& out);
  static EventData Read(std::span<const std::uint8_t> bytes);
};

template <>
struct RecordFormat<SkinShop> {
  static constexpr std::string_view kClassName = "SkinShop";
  static void Write(const SkinShop& record, std::vector<std::uint8_t>& out);
  static SkinShop Read(std::span<const std::uint8_t> bytes);
};

// The class name of a stream's root object (throws nrbf::FormatError).
std::string RootClassName(std::span<const std::uint8_t> bytes);

// The bucket count .NET's Dictionary and HashSet reach after `count` insertions into an empty
// one; written as their HashSize / Capacity.
std::int32_t DotNetHashCapacity(std::int32_t count);

}  // namespace tr
