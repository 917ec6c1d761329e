/*
 * Keeps the chosen index within the options and builds the popup list out of ordinary UI objects.
 * Show puts a full-canvas blocker and a list under the root canvas, with one button per option
 * from CreateItem. A click on an item goes through SetValue and then Hide, while a click on the
 * blocker only hides. The Ref to the list doubles as the expanded state, so Hide must clear it
 * before the list can open again.
 */
#include "platform/ui/dropdown.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/field_visitor.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace tr {

void Dropdown::OptionData::Describe(FieldVisitor& v) {
  Field(v, "text", text);
  Field(v, "image", image);
}

void Dropdown::Describe(FieldVisitor& v) {
  Selectable::Describe(v);
  Field(v, "options", options);
  Field(v, "value", value);
  Field(v, "captionText", captionText);
  Field(v, "itemHeight", itemHeight);
  Field(v, "listColor", listColor);
  Field(v, "selectedItemColor", selectedItemColor);
  Field(v, "itemTextColor", itemTextColor);
  Field(v, "onValueChanged", onValueChanged);
}

// With three options, 7 becomes 2 and -1 becomes 0. An empty list also gives 0, which is no valid
// index then, so code that reads an option must test for empty first.
int Dropdown::Clamped(int index) const {
  if (options.empty()) return 0;
  return std::clamp(index, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::UpdateVisuals() {
  ApplyTint();
  if (Text* caption = captionText.Get())
    caption->text = options.empty() ? std::string() : options[static_cast<std::size_t>(Clamped(value))].text;
}

void Dropdown::SetValue(int index) {
  int before = value;
  SetValueWithoutNotify(index);
  // Compared after clamping: with three options and value 2, SetValue(9) stores 2 again and raises
  // nothing.
  if (value != before) onValueChanged.Invoke(value);
}

void Dropdown::SetValueWithoutNotify(int index) { value = Clamped(index); }

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const std::string& t : texts) options.push_back({t, {}});
}

void Dropdown::ClearOptions() {
  options.clear();
  // Set directly, so listeners are not told of the reset.
  value = 0;
}

void Dropdown::OnPointerClick() {
  if (!IsInteractable()) return;
  if (isExpanded())
    Hide();
  else
    Show();
}

// The list and the blocker hang from the canvas, not from the dropdown, so they have to be closed
// when it is disabled or destroyed.
void Dropdown::OnDisable() {
  Selectable::OnDisable();
  Hide();
}

void Dropdown::OnDestroy() { Hide(); }

void Dropdown::Show() {
  Canvas* canvas = rectTransform() ? rectTransform()->rootCanvas() : nullptr;
  Engine* engine = gameObject().engine();
  if (!canvas || !engine || options.empty() || isExpanded()) return;
  Transform& root = canvas->transform();
  float scale = canvas->scaleFactor();
  // The listeners capture a Ref instead of a bare pointer, so they can test whether the dropdown
  // still exists when the click comes.
  Ref<Dropdown> self(this);

  // A clear panel over the whole canvas takes the press that closes the list.
  GameObject* blocker = engine->CreateGameObject("Blocker", &root);
  blocker->AddComponent<RectTransform>()->Stretch();
  blocker->AddComponent<Image>()->color = glm::vec4(0.0f);
  blocker->AddComponent<Button>()->onClick.AddListener([self](const EventArg&) {
    if (self) self->Hide();
  });
  blocker_ = blocker;

  // The list has to lie above the blocker, or a press on an item would reach the blocker and close
  // the list without choosing.
  GameObject* list = engine->CreateGameObject("Dropdown List", &root);
  auto* rect = list->AddComponent<RectTransform>();
  // The screen rect is in pixels and the new rect in canvas units, hence the divisions by scale.
  const Rect& own = rectTransform()->screenRect();
  float height = itemHeight * static_cast<float>(options.size());
  rect->anchorMin = rect->anchorMax = glm::vec2(0.0f);
  rect->sizeDelta = {own.size().x / scale, height};
  // At scale 2 a dropdown whose bottom edge is at pixel 600 has 300 units below it. Four items of
  // 80 need 320, so the list hangs by its bottom edge from the dropdown's top and opens upwards.
  bool fitsBelow = own.min.y / scale >= height;
  rect->pivot = {0.0f, fitsBelow ? 1.0f : 0.0f};
  rect->anchoredPosition = {own.min.x / scale, (fitsBelow ? own.min.y : own.max.y) / scale};
  list->AddComponent<Image>()->color = listColor;
  for (int i = 0; i < static_cast<int>(options.size()); ++i) CreateItem(list->transform(), i);
  list_ = list;
}

GameObject* Dropdown::CreateItem(Transform& list, int index) {
  Engine& engine = *gameObject().engine();
  GameObject* item = engine.CreateGameObject("Item " + std::to_string(index), &list);
  auto* rect = item->AddComponent<RectTransform>();
  // Anchored along the top edge of the list, so a width delta of 0 means the full width. With a
  // height of 80, item 2 starts 160 below the top.
  rect->anchorMin = {0.0f, 1.0f};
  rect->anchorMax = {1.0f, 1.0f};
  rect->pivot = {0.5f, 1.0f};
  rect->sizeDelta = {0.0f, itemHeight};
  rect->anchoredPosition = {0.0f, -itemHeight * static_cast<float>(index)};
  item->AddComponent<Image>()->color = index == value ? selectedItemColor : listColor;
  Ref<Dropdown> self(this);
  item->AddComponent<Button>()->onClick.AddListener([self, index](const EventArg&) {
    if (!self) return;
    self->SetValue(index);
    self->Hide();
  });

  GameObject* label = engine.CreateGameObject("Item Label", &item->transform());
  auto* labelRect = label->AddComponent<RectTransform>();
  labelRect->Stretch();
  labelRect->SetOffsetMin({20.0f, 0.0f});
  labelRect->SetOffsetMax({-20.0f, 0.0f});
  auto* text = label->AddComponent<Text>();
  text->text = options[static_cast<std::size_t>(index)].text;
  text->color = itemTextColor;
  text->alignment = TextAnchor::MiddleLeft;
  // The item's image takes the hits for the whole row.
  text->raycastTarget = false;
  if (Text* caption = captionText.Get()) {
    text->fontSize = caption->fontSize;
    text->font = caption->font;
  }
  return item;
}

// Can be called at any time: a part that was never made or is already gone is skipped.
void Dropdown::Hide() {
  for (Ref<GameObject>* part : {&list_, &blocker_}) {
    if (GameObject* go = part->Get()) {
      go->SetActive(false);
      if (go->engine()) go->engine()->Destroy(go);
    }
    *part = nullptr;
  }
}

}  // namespace tr
