#pragma once
#include <string>
#include <string_view>

#include "platform/core/field_visitor.h"

namespace tr {

// Finds the float behind an authored field name of a component or asset: "speed", a channel of
// a vector or colour ("color.a", "offset.x") or a field inside a struct ("settings.size").
// Walks Describe() without changing anything.
class FieldLocator final : public FieldVisitor {
 public:
  static float* Find(Component& component, std::string_view property);
  static float* Find(Asset& asset, std::string_view property);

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

 private:
  explicit FieldLocator(std::string_view property) : wanted_(property) {}
  std::string PathOf(std::string_view name) const;
  void Push(std::string_view name);
  void Pop();
  template <int N> void VisitVector(std::string_view name, float* values);

  std::string wanted_;
  std::string prefix_;
  float* found_ = nullptr;
};

}  // namespace tr
