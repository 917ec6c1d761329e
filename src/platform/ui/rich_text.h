#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace tr {

// A piece of text with one style.
struct TextRun {
  std::u32string text;
  float size;
  glm::vec4 color;
  bool bold;
};

// Splits rich text into styled runs. Tags: <b>…</b>, <size=N>…</size>, <color=#RRGGBB[AA]>
// or a colour name …</color>. A tag that is unknown or closes nothing stays as plain text.
std::vector<TextRun> ParseRichText(std::string_view text, float size, glm::vec4 color, bool rich = true);

std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace tr
