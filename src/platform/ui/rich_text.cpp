/*
 * Splits marked-up text into styled runs and converts between UTF-8 and code points. ParseRichText
 * gathers plain bytes in a buffer and tries each tag on a copy of the style; a tag that applies
 * first flushes the buffer under the old style, then installs the new one. Scanning bytes is
 * enough because '<' and '>' cannot occur inside a multi-byte UTF-8 sequence.
 */
#include "platform/ui/rich_text.h"

#include <charconv>
#include <optional>

namespace tr {

namespace {

std::optional<glm::vec4> ParseColor(std::string_view value) {
  // Both quotes must match, and the length test keeps a lone quote from making size() - 2 wrap
  // around.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  static const std::pair<std::string_view, glm::vec4> kNames[] = {
      {"white", {1, 1, 1, 1}}, {"black", {0, 0, 0, 1}},      {"red", {1, 0, 0, 1}},
      {"green", {0, 0.5f, 0, 1}}, {"blue", {0, 0, 1, 1}},    {"yellow", {1, 0.92f, 0.016f, 1}},
      {"orange", {1, 0.65f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}}};
  for (const auto& [name, color] : kNames)
    if (value == name) return color;
  if (value.empty() || value[0] != '#' || (value.size() != 7 && value.size() != 9)) return std::nullopt;
  glm::vec4 color(1.0f);
  for (std::size_t i = 1, c = 0; i < value.size(); i += 2, ++c) {
    unsigned byte = 0;
    auto [end, ec] = std::from_chars(value.data() + i, value.data() + i + 2, byte, 16);
    // The end test rejects a pair with only one hex digit, such as "1G", which from_chars would
    // accept as 1. Six digits leave alpha at 1.
    if (ec != std::errc() || end != value.data() + i + 2) return std::nullopt;
    color[static_cast<glm::length_t>(c)] = static_cast<float>(byte) / 255.0f;
  }
  return color;
}

std::optional<float> ParseSize(std::string_view value) {
  float size = 0.0f;
  auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), size);
  // The whole value must be a number, so "12px" is refused and its tag stays as text.
  if (ec != std::errc() || end != value.data() + value.size() || size <= 0.0f) return std::nullopt;
  return size;
}

// Open tags. The bottom entry of each stack is the caller's default and is not popped, so back()
// is valid; bold counts nesting depth.
struct Style {
  std::vector<float> sizes;
  std::vector<glm::vec4> colors;
  int bold = 0;
};

// Applies a tag to the style; false when it is not one we know (or closes nothing).
bool ApplyTag(std::string_view tag, Style& style) {
  if (tag == "b") {
    ++style.bold;
    return true;
  }
  if (tag == "/b") {
    if (style.bold == 0) return false;
    --style.bold;
    return true;
  }
  if (tag == "/size") {
    if (style.sizes.size() <= 1) return false;
    style.sizes.pop_back();
    return true;
  }
  if (tag == "/color") {
    if (style.colors.size() <= 1) return false;
    style.colors.pop_back();
    return true;
  }
  if (tag.starts_with("size=")) {
    auto size = ParseSize(tag.substr(5));
    if (size) style.sizes.push_back(*size);
    return size.has_value();
  }
  if (tag.starts_with("color=")) {
    auto color = ParseColor(tag.substr(6));
    if (color) style.colors.push_back(*color);
    return color.has_value();
  }
  return false;
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, float size, glm::vec4 color, bool rich) {
  std::vector<TextRun> runs;
  Style style{{size}, {color}, 0};
  std::string pending;
  auto flush = [&] {
    // Adjacent tags leave nothing pending and so make no empty run.
    if (pending.empty()) return;
    runs.push_back({DecodeUtf8(pending), style.sizes.back(), style.colors.back(), style.bold > 0});
    pending.clear();
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (rich && text[i] == '<') {
      std::size_t close = text.find('>', i + 1);
      if (close != std::string_view::npos) {
        std::string_view tag = text.substr(i + 1, close - i - 1);
        // The copy leaves the old style in place for the flush. If the tag fails, only '<' is kept
        // and scanning resumes at the next byte, so "<x<b>" shows "<x" and still turns bold on.
        Style trial = style;
        if (ApplyTag(tag, trial)) {
          flush();
          style = trial;
          i = close;
          continue;
        }
      }
    }
    pending += text[i];
  }
  flush();
  return runs;
}

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    auto byte = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the length; a stray continuation byte gives 0.
    int length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
      out += U'\uFFFD';
      ++i;
      continue;
    }
    // The mask drops the length bits: for C3 A9 it leaves 3, and shifting in 0x29 gives 0xE9, "é".
    char32_t cp = length == 1 ? byte : byte & (0x7F >> length);
    bool valid = true;
    for (int k = 1; k < length; ++k) {
      auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      valid = valid && (next >> 6) == 0x2;
      cp = (cp << 6) | (next & 0x3F);
    }
    out += valid ? cp : U'\uFFFD';
    // A bad sequence skips one byte only, so C3 41 yields a replacement character and then "A".
    i += valid ? static_cast<std::size_t>(length) : 1;
  }
  return out;
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  for (char32_t cp : text) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      // The reverse split: 0xE9 becomes C3 from its upper bits and A9 from its low six.
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

}  // namespace tr
