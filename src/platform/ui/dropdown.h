#pragma once
#include <string>
#include <vector>

#include "platform/core/event_list.h"
#include "platform/ui/selectable.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"

namespace tr {

// A choice among options. A click opens a list of the options over the canvas; picking one
// sets `value` (raising `onValueChanged` with the index when it changes); a press beside the
// list closes it.
class Dropdown : public Selectable {
  TR_COMPONENT(Dropdown)
 public:
  struct OptionData {
    std::string text;
    AssetRef<Sprite> image;
    void Describe(FieldVisitor& v);
  };

  std::vector<OptionData> options;
  int value = 0;
  Ref<Text> captionText;
  float itemHeight = 80.0f;
  glm::vec4 listColor{1.0f};
  glm::vec4 selectedItemColor{0.85f, 0.85f, 0.85f, 1.0f};
  glm::vec4 itemTextColor{0.1f, 0.1f, 0.1f, 1.0f};
  EventList onValueChanged;

  void Describe(FieldVisitor& v) override;
  void UpdateVisuals() override;
  void OnPointerClick() override;
  void OnDisable() override;
  void OnDestroy() override;

  void SetValue(int index);
  void SetValueWithoutNotify(int index);
  void AddOptions(const std::vector<std::string>& texts);
  void ClearOptions();

  void Show();
  void Hide();
  bool isExpanded() const { return static_cast<bool>(list_); }

 private:
  int Clamped(int index) const;
  GameObject* CreateItem(Transform& list, int index);

  Ref<GameObject> list_;
  Ref<GameObject> blocker_;
};

}  // namespace tr
