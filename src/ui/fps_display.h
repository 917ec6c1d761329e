#pragma once
#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.h"

namespace tr {

class FpsCounter;
class Text;

// Shows the counter's average, highest and lowest frame rate as two digits, coloured by the
// first threshold the value reaches.
class FpsDisplay : public Component {
  TR_COMPONENT(FpsDisplay)

 public:
  struct FPSColor {
    glm::vec4 Color{1.0f};
    int MinFPS = 0;
    void Describe(FieldVisitor& v);
  };

  Ref<Text> _averageLabel;
  Ref<Text> _highestLabel;
  Ref<Text> _lowestLabel;
  std::vector<FPSColor> _fpsColors;  // from the highest MinFPS down

  FpsDisplay();
  void Describe(FieldVisitor& v) override;
  void Awake() override;
  void Update() override;

  void Display(Text& label, int fps) const;

 private:
  Ref<FpsCounter> _fpsCounter;
  // Made once, so a frame's display creates no text.
  std::array<std::string, 100> _stringsFrom00To99;
};

}  // namespace tr
