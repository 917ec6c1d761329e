#pragma once
#include <string>

#include "platform/core/component.h"

namespace tr {

class Text;

// The HUD's name of the level in play ("LEVEL 12", "HARD LEVEL"), read from the level
// manager when the scene starts.
class LevelLabel : public Component {
  TR_COMPONENT(LevelLabel)
 public:
  Ref<Text> label;
  std::string normal = "LEVEL {0}";
  std::string hard = "HARD LEVEL";

  void Describe(FieldVisitor& v) override;
  void Start() override;
};

}  // namespace tr
