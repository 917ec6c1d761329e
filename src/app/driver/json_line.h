#pragma once
#include <cstddef>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tr {

// One JSON value a line, as the driver and the input recordings read them. Both limits are far
// above any real command; they keep a hostile line from exhausting memory or the stack (a
// JSON value is copied and written out recursively).
inline constexpr std::size_t kMaxJsonLineBytes = 16u << 20;
inline constexpr int kMaxJsonLineDepth = 64;

// The line's value, or nullopt with the reason: too long, nested too deeply, not valid JSON.
std::optional<nlohmann::json> ParseJsonLine(std::string_view line, std::string* error);

// std::getline with a bound: a longer line is read to its end and comes back as TooLong
// (with `line` empty), so that the next one starts where it should.
enum class LineRead { Line, TooLong, End };
LineRead ReadBoundedLine(std::istream& in, std::string& line, std::size_t maxBytes = kMaxJsonLineBytes);

}  // namespace tr
