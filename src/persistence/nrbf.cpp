#include "persistence/nrbf.h"

namespace tr::nrbf {
namespace {

// Generic arguments nest far less in any real type name; the limit keeps the stack bounded.
constexpr int kMaxGenericDepth = 32;

// Copies one type name starting at `pos` up to the end of the text or an unmatched ']' / ','.
void StripInto(std::string_view name, std::size_t& pos, std::string& out, int depth) {
  if (depth > kMaxGenericDepth) throw FormatError("type name nested too deeply");
  while (pos < name.size()) {
    char c = name[pos];
    if (c == ']' || c == ',') return;
    if (c == '[' && pos + 1 < name.size() && name[pos + 1] == '[') {
      // Generic arguments: "[[T1, asm],[T2, asm]]".
      out += '[';
      ++pos;
      while (pos < name.size() && name[pos] == '[') {
        out += '[';
        ++pos;
        StripInto(name, pos, out, depth + 1);
        int brackets = 0;  // skip the ", assembly" tail of the argument
        while (pos < name.size() && !(brackets == 0 && name[pos] == ']')) {
          if (name[pos] == '[') ++brackets;
          if (name[pos] == ']') --brackets;
          ++pos;
        }
        out += ']';
        if (pos < name.size()) ++pos;
        if (pos < name.size() && name[pos] == ',') {
          out += ',';
          ++pos;
        }
      }
      if (pos < name.size() && name[pos] == ']') {
        out += ']';
        ++pos;
      }
      continue;
    }
    out += c;
    ++pos;
  }
}

}  // namespace

std::string StripAssemblyNames(std::string_view typeName) {
  std::string out;
  out.reserve(typeName.size());
  std::size_t pos = 0;
  while (pos < typeName.size()) {
    StripInto(typeName, pos, out, 0);
    if (pos < typeName.size()) out += typeName[pos++];
  }
  return out;
}

}  // namespace tr::nrbf
