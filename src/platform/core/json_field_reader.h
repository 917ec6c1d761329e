#pragma once
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/field_visitor.h"
#include "platform/core/load_context.h"

namespace tr {

// The integer `node` holds when it is one and lies in [min, max]; checked before anything is
// narrowed, so 4294967297 is not 1. For either kind of JSON value (ordered or not).
template <class JsonValue>
std::optional<long long> IntegerIn(const JsonValue& node, long long min, long long max) {
  if (node.is_number_unsigned()) {
    auto v = node.template get<std::uint64_t>();
    if (max < 0 || v > static_cast<std::uint64_t>(max) || static_cast<long long>(v) < min) return std::nullopt;
    return static_cast<long long>(v);
  }
  if (!node.is_number_integer()) return std::nullopt;
  auto v = node.template get<std::int64_t>();
  if (v < min || v > max) return std::nullopt;
  return v;
}

// Loads authored fields from a JSON object. A missing field keeps its default; a field of the
// wrong type, an unknown field, an unknown asset or a bad reference fails the load through
// the context. References by id are left pending in the context until every object exists.
class JsonFieldReader final : public FieldVisitor {
 public:
  JsonFieldReader(const nlohmann::json& node, LoadContext& context, std::string prefix = "");

  // Names that the JSON object may hold without being fields ("type", "enabled").
  void Ignore(std::string key) { ignored_.insert(std::move(key)); }
  // After Describe: fails the load on any key that no field claimed.
  void CheckUnknown();

  void Visit(std::string_view name, bool& value) override;
  void Visit(std::string_view name, int& value) override;
  void Visit(std::string_view name, float& value) override;
  void Visit(std::string_view name, std::string& value) override;
  void Visit(std::string_view name, glm::vec2& value) override;
  void Visit(std::string_view name, glm::vec3& value) override;
  void Visit(std::string_view name, glm::vec4& value) override;
  void Visit(std::string_view name, glm::quat& value) override;
  void VisitRef(std::string_view name, RefBase& ref, const RefKind& kind) override;
  void VisitAsset(std::string_view name, AssetRefBase& asset) override;
  void VisitEvents(std::string_view name, EventList& events) override;
  bool BeginStruct(std::string_view name) override;
  void EndStruct() override;
  std::size_t BeginArray(std::string_view name, std::size_t currentSize) override;
  void BeginElement(std::size_t index) override;
  void EndElement() override;
  void EndArray() override;

  // Reads a colour: [r, g, b], [r, g, b, a] or "#RRGGBB" / "#RRGGBBAA".
  static bool ReadColor(const nlohmann::json& node, glm::vec4& out);
  // Reads a reference value into the context's pending list, or resolves a template path.
  static void ReadRef(const nlohmann::json& node, RefBase& ref, const RefKind& kind, LoadContext& context,
                      const std::string& field);

 private:
  struct Level {
    const nlohmann::json* node;
    std::set<std::string, std::less<>> visited;
    std::string path;
    bool isArray = false;
  };
  const nlohmann::json* Lookup(std::string_view name);
  std::string FieldPath(std::string_view name) const;
  template <std::size_t N> bool ReadFloats(const nlohmann::json& node, float* out);
  void Fail(std::string_view name, const std::string& what);

  LoadContext& context_;
  std::vector<Level> stack_;
  std::set<std::string, std::less<>> ignored_;
};

}  // namespace tr
