#pragma once
#include "platform/core/asset.h"
#include "platform/core/template.h"

namespace tr {

class FieldVisitor;

// Authoring record: a path piece the level was built from and its length.
struct PathStage {
  AssetRef<Template> prefab;
  float length = 0;

  PathStage() = default;
  PathStage(AssetRef<Template> pathPrefab, float distance) : prefab(std::move(pathPrefab)), length(distance) {}
  void Describe(FieldVisitor& v);
};

}  // namespace tr
