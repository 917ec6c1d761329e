#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "ui/window.h"

namespace tr {

class InputField;

// The testers' panel, opened by ten taps on a hidden button, and only on a device whose data
// folder holds "developer.txt": jump to a level, a test background, a body type, the ad
// network's debugging screen.
class ServiceMenu : public Window {
  TR_COMPONENT(ServiceMenu)

 public:
  static constexpr const char* DEV = "dev_bg";
  static constexpr const char* PERSON = "person";
  static constexpr const char* DEVELOPER_FILE = "developer.txt";

  int targetTouchecs = 10;
  int pressCount = 0;
  bool devMode = false;
  Ref<GameObject> devPanel;
  Ref<InputField> levelField;
  glm::vec4 baseColor{0.19f, 0.3f, 0.47f, 1.0f};
  glm::vec4 customColor{0.0f, 1.0f, 0.0f, 1.0f};

  void Describe(FieldVisitor& v) override;
  void Start() override;

  void ButtonPress();
  void EnterDevMode();
  void ExitDevMode();
  void Close() override;
  void TryStartLevel();
  void SetDevBg(bool isOn);
  void SetBodyType(int selectedIndex);
  void ShowAdDebugger();

  // A whole number as the field holds it (spaces around and a sign allowed), or none.
  static std::optional<int> ParseLevel(std::string_view text);
};

}  // namespace tr
