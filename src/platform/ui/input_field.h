#pragma once
#include <string>

#include "platform/core/event_list.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

namespace tr {

// Keyboard text entry. A press on it starts editing; typed keys change `text` (raising
// `onValueChanged`); return, escape or a press elsewhere ends editing (raising `onEndEdit`).
// The placeholder shows while the text is empty; a caret follows the text while editing.
class InputField : public Selectable {
  TR_COMPONENT(InputField)
 public:
  std::string text;
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  int characterLimit = 0;  // 0: no limit
  glm::vec4 caretColor{0.2f, 0.2f, 0.2f, 1.0f};
  EventList onValueChanged;
  EventList onEndEdit;

  void Describe(FieldVisitor& v) override;
  void UpdateVisuals() override;
  void OnSelect() override;
  void OnDeselect() override;
  void OnUpdateSelected(const InputState& input) override;
  void OnDisable() override;

  void SetText(std::string value);
  void SetTextWithoutNotify(std::string value);
  bool isFocused() const { return focused_; }
  void DeactivateInputField();

 private:
  void Type(std::u32string_view typed);
  void Backspace();
  void PlaceCaret();

  bool focused_ = false;
  Ref<GameObject> caret_;
};

// What the keys pressed in a frame type, by their names ("a", "space", "1"); shift gives capitals.
std::u32string TypedText(const InputState& input);

}  // namespace tr
