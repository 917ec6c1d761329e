#pragma once
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/field_visitor.h"

namespace tr {

// Writes authored fields into JSON, the driver's view of a component: rotations as Euler
// degrees, references as {"name", "id"} (the game object's instance id), assets by path, event lists as
// their calls. Reading never changes the fields.
class JsonFieldWriter final : public FieldVisitor {
 public:
  JsonFieldWriter();
  const nlohmann::ordered_json& result() const { return root_; }

  static nlohmann::ordered_json RefToJson(const RefBase& ref);

  void Visit(std::string_view name, bool& value) override { Put(name, value); }
  void Visit(std::string_view name, int& value) override { Put(name, value); }
  void Visit(std::string_view name, float& value) override { Put(name, value); }
  void Visit(std::string_view name, std::string& value) override { Put(name, value); }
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
  // An empty name is an array element: the value replaces the current node.
  nlohmann::ordered_json& Slot(std::string_view name);
  void Put(std::string_view name, nlohmann::ordered_json value) { Slot(name) = std::move(value); }

  nlohmann::ordered_json root_;
  std::vector<nlohmann::ordered_json*> stack_;
};

}  // namespace tr
