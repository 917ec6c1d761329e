#pragma once
#include "platform/core/component.h"

namespace tr {

class Image;
class Toggle;

// Dresses a switch: its background picture shows only while the switch is off.
class SettingToggle : public Component {
  TR_COMPONENT(SettingToggle)
 public:
  Ref<Image> background;

  void Describe(FieldVisitor& v) override;
  void Awake() override;
  void ChangeBackground(bool active);

 private:
  Ref<Toggle> toggle;
};

}  // namespace tr
