#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tr::records_tool {

using Json = nlohmann::ordered_json;

// The record in a file as JSON, with its class under "class". Throws nrbf::FormatError for a
// file that is not one of our records.
Json RecordToJson(std::span<const std::uint8_t> bytes);

// A record file of `className` from JSON ("class", when present, must agree). Throws
// std::invalid_argument naming the bad field.
std::vector<std::uint8_t> RecordFromJson(const std::string& className, const Json& json);

}  // namespace tr::records_tool
