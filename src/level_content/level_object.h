#pragma once

namespace tr {

class FieldVisitor;

enum class LevelObjectType { BOX = 0, SPIKE = 1 };

// Authoring record of an object placed along a level's road.
struct LevelObject {
  bool split = false;
  float offset = 0;
  LevelObjectType type = LevelObjectType::BOX;

  void Describe(FieldVisitor& v);
};

}  // namespace tr
