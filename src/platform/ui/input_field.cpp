/*
 * Edits the end of a string from key input and shows it with a caret. Typing and backspace go
 * through SetText, which caps the length and raises the change event only if the stored text
 * differs. Selection turns focus on; deselection, the end keys and disabling lead to OnDeselect,
 * which turns it off and raises the end event. UpdateVisuals copies the text to its component and
 * places the caret, created on first need.
 */
#include "platform/ui/input_field.h"

#include <cctype>

#include "platform/core/engine.h"
#include "platform/core/field_visitor.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rich_text.h"

namespace tr {

void InputField::Describe(FieldVisitor& v) {
  Selectable::Describe(v);
  Field(v, "text", text);
  Field(v, "textComponent", textComponent);
  Field(v, "placeholder", placeholder);
  Field(v, "characterLimit", characterLimit);
  Field(v, "caretColor", caretColor);
  Field(v, "onValueChanged", onValueChanged);
  Field(v, "onEndEdit", onEndEdit);
}

std::u32string TypedText(const InputState& input) {
  // The text stream replaces the key names entirely, so a character present in both is typed once.
  if (!input.textInput.empty()) return DecodeUtf8(input.textInput);
  // Without a text stream (scripted keys), printable key names stand for their characters.
  bool shift = input.keysHeld.count("left shift") || input.keysHeld.count("right shift") ||
               input.keysHeld.count("shift");
  std::u32string typed;
  for (const std::string& key : input.keysDown) {
    if (key == "space") {
      typed += U' ';
    } else if (key.size() == 1 && std::isprint(static_cast<unsigned char>(key[0]))) {
      char c = key[0];
      if (shift) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      typed += static_cast<char32_t>(c);
    }
  }
  return typed;
}

void InputField::SetText(std::string value) {
  std::string before = text;
  SetTextWithoutNotify(std::move(value));
  // Compared after the cap: with a limit of 3, adding "d" to "abc" stores "abc" again and raises
  // nothing.
  if (text != before) onValueChanged.Invoke(text);
}

void InputField::SetTextWithoutNotify(std::string value) {
  std::u32string chars = DecodeUtf8(value);
  // The limit counts code points, not bytes: a limit of 2 keeps "éa" from "éab", which is three
  // bytes long.
  if (characterLimit > 0 && chars.size() > static_cast<std::size_t>(characterLimit))
    chars.resize(static_cast<std::size_t>(characterLimit));
  text = EncodeUtf8(chars);
}

void InputField::Type(std::u32string_view typed) {
  if (typed.empty()) return;
  SetText(text + EncodeUtf8(typed));
}

void InputField::Backspace() {
  // Decoding first lets one press remove a whole code point, such as both bytes of "é".
  std::u32string chars = DecodeUtf8(text);
  if (chars.empty()) return;
  chars.pop_back();
  SetText(EncodeUtf8(chars));
}

void InputField::OnSelect() {
  if (IsInteractable()) focused_ = true;
}

void InputField::OnDeselect() {
  if (!focused_) return;
  // Cleared before the event is raised, so a listener that leads back here stops at the guard
  // above and the end event is not repeated.
  focused_ = false;
  if (GameObject* caret = caret_.Get()) {
    caret->SetActive(false);
    if (caret->engine()) caret->engine()->Destroy(caret);
  }
  caret_ = nullptr;
  onEndEdit.Invoke(text);
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  DeactivateInputField();
}

void InputField::DeactivateInputField() {
  EventSystem* events = EventSystem::current();
  // A selected field is deselected through the event system so that its selection does not keep
  // pointing here; an unselected one ends editing directly.
  if (events && events->currentSelected() == this)
    events->SetSelected(nullptr);
  else
    OnDeselect();
}

void InputField::OnUpdateSelected(const InputState& input) {
  if (!focused_) return;
  // The end keys are tested first, so characters pressed in the same frame as return are not
  // added.
  if (input.keysDown.count("return") || input.keysDown.count("enter") || input.keysDown.count("escape")) {
    DeactivateInputField();
    return;
  }
  // Backspace comes before typing: "ab" with backspace and "c" in one frame becomes "ac".
  if (input.keysDown.count("backspace")) Backspace();
  Type(TypedText(input));
}

void InputField::UpdateVisuals() {
  ApplyTint();
  if (Text* shown = textComponent.Get()) shown->text = text;
  if (Graphic* hint = placeholder.Get()) hint->SetShownAlpha(text.empty() ? 1.0f : 0.0f);
  if (focused_) PlaceCaret();
}

void InputField::PlaceCaret() {
  Text* shown = textComponent.Get();
  RectTransform* area = shown ? shown->rectTransform() : nullptr;
  if (!area || !gameObject().engine()) return;
  if (!caret_) {
    GameObject* caret = gameObject().engine()->CreateGameObject("Caret", &shown->transform());
    caret->AddComponent<RectTransform>();
    auto* image = caret->AddComponent<Image>();
    image->raycastTarget = false;
    caret_ = caret;
  }
  auto* rect = caret_->GetComponent<RectTransform>();
  caret_->GetComponent<Image>()->color = caretColor;

  // After the last glyph, or where an empty line would start.
  Text::Layout layout = shown->LayOutText(area->localRect());
  const Rect& box = area->localRect();
  float size = static_cast<float>(shown->fontSize);
  glm::vec2 at(box.min.x + (box.size().x) * AnchorFactor(shown->alignment).x, box.center().y - size * 0.3f);
  if (!layout.lines.empty()) {
    const Text::Line& last = layout.lines.back();
    // A last line with glyphs starts at its first pen position, so a pen at 10 and a width of 60
    // put the caret at 70. A line without glyphs has no pen to read and is centred on the aligned
    // x.
    float left = last.end > last.begin ? layout.glyphs[last.begin].pen.x : at.x - last.width * 0.5f;
    at = {left + last.width, last.baseline - size * 0.2f};
  }
  // With anchors and pivot at zero, the anchored position counts from the text rect's lower left
  // corner, hence the subtraction of the box's minimum below.
  rect->anchorMin = rect->anchorMax = glm::vec2(0.0f);
  rect->pivot = glm::vec2(0.0f);
  rect->sizeDelta = {std::max(2.0f, size * 0.08f), size * 1.1f};
  rect->anchoredPosition = at - box.min;
}

}  // namespace tr
