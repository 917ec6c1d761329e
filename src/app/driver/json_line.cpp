/*
 * Takes JSON text off a stream one line at a time and turns it into values. ReadBoundedLine keeps
 * the buffer within a byte limit, and ParseJsonLine tests size and then nesting before the parser
 * sees the text. Failures come back as return values, not as exceptions.
 */
#include "app/driver/json_line.h"

namespace tr {
namespace {

// The deepest nesting of arrays and objects, counted outside strings.
bool NestedWithin(std::string_view text, int limit) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (char c : text) {
    if (inString) {
      // A backslash covers just the character after it, so an escaped quote does not end the
      // string, and brackets inside strings are not counted.
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // With a limit of 1, "[[1]]" fails at its second bracket, without scanning the rest.
      if (++depth > limit) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

}  // namespace

std::optional<nlohmann::json> ParseJsonLine(std::string_view line, std::string* error) {
  auto fail = [error](std::string why) -> std::optional<nlohmann::json> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  if (line.size() > kMaxJsonLineBytes)
    return fail("the line is longer than " + std::to_string(kMaxJsonLineBytes) + " bytes");
  if (!NestedWithin(line, kMaxJsonLineDepth))
    return fail("the line nests arrays and objects deeper than " + std::to_string(kMaxJsonLineDepth));
  // The last argument turns parse exceptions off; a syntax error yields a discarded value instead.
  nlohmann::json value = nlohmann::json::parse(line, nullptr, false);
  if (value.is_discarded()) return fail("the line is not valid JSON");
  return value;
}

LineRead ReadBoundedLine(std::istream& in, std::string& line, std::size_t maxBytes) {
  line.clear();
  bool tooLong = false;
  bool any = false;
  for (std::streambuf* buffer = in.rdbuf();;) {
    int c = buffer->sbumpc();
    if (c == std::char_traits<char>::eof()) {
      // Reading straight from the stream buffer does not update the stream's state, so the end is
      // recorded by hand.
      in.setstate(std::ios::eofbit);
      // A last line without a newline still counts as a line; End means that not one character was
      // left.
      if (!any) return LineRead::End;
      break;
    }
    any = true;
    if (c == '\n') break;
    if (tooLong) continue;
    // Tested before the append, so a line of exactly maxBytes still passes; a trailing carriage
    // return counts towards the limit.
    if (line.size() == maxBytes) {
      tooLong = true;
      line.clear();
      line.shrink_to_fit();
      continue;
    }
    line.push_back(static_cast<char>(c));
  }
  if (tooLong) return LineRead::TooLong;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return LineRead::Line;
}

}  // namespace tr
