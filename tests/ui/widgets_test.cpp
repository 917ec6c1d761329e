/*
 * Builds small panels holding a toggle, a slider, a dropdown, an input field or a sprite, and
 * drives them with simulated presses and keys. Where a listener is attached, it records what the
 * widget raises in a vector, so the checks cover the number and order of events as well as the
 * final state. Positions are canvas units around the centre, which Screen turns into pixels at
 * half scale.
 */
#include <gtest/gtest.h>

#include "platform/ui/dropdown.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite.h"
#include "platform/ui/toggle.h"
#include "ui_fixture.h"

namespace tr::test {
namespace {

class WidgetsTest : public UiFixture {};

TEST_F(WidgetsTest, ToggleRaisesItsChangeOnlyOnAChange) {
  Image* box = Panel("Toggle", {0, 0}, {100, 100});
  auto* toggle = box->gameObject().AddComponent<Toggle>();
  Image* check = Panel("Check", {0, 0}, {60, 60}, glm::vec4(1.0f), &box->transform());
  toggle->graphic = check;
  std::vector<bool> changes;
  toggle->onValueChanged.AddListener([&](const EventArg& arg) { changes.push_back(std::get<bool>(arg)); });

  toggle->SetIsOn(true);  // already on
  EXPECT_TRUE(changes.empty());
  Tap(Screen({0, 0}));
  EXPECT_FALSE(toggle->isOn);
  EXPECT_EQ(check->drawnColor().a, 0.0f);  // the check mark hides
  // The toggle is already off, so this raises nothing; the next call turns it on silently and the
  // tap after it turns it off again. The two taps are therefore the only recorded changes, both
  // false.
  toggle->SetIsOn(false);
  toggle->SetIsOnWithoutNotify(true);
  Tap(Screen({0, 0}));
  EXPECT_EQ(changes, (std::vector<bool>{false, false}));
  toggle->interactable = false;
  Tap(Screen({0, 0}));
  EXPECT_EQ(changes.size(), 2u);
}

TEST_F(WidgetsTest, SliderFollowsThePointerAndMovesItsFill) {
  Image* track = Panel("Slider", {0, 0}, {400, 40});
  auto* slider = track->gameObject().AddComponent<Slider>();
  RectTransform* fillArea = Rect("Fill Area", &track->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
  RectTransform* fill = Rect("Fill", &fillArea->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
  fill->gameObject().AddComponent<Image>();
  slider->fillRect = fill;
  std::vector<float> values;
  slider->onValueChanged.AddListener([&](const EventArg& arg) { values.push_back(std::get<float>(arg)); });

  // The track spans -200 to 200 units, so -100 gives (-100 + 200) / 400 = 0.25.
  Press(Screen({-100, 0}));  // a quarter along
  EXPECT_NEAR(slider->value, 0.25f, 1e-4f);
  // The move is fed in by hand while the button from Press is still down, which makes it a drag;
  // 500 lies past the right end at 200, so the value clamps to 1.
  Input::BeginFrame();
  Input::PointerMove(Screen({500, 0}));  // dragged past the end
  Frame();
  EXPECT_FLOAT_EQ(slider->value, 1.0f);
  Release(Screen({500, 0}));
  // One value came from the press and one from the drag; the release at the same place adds none.
  ASSERT_EQ(values.size(), 2u);

  slider->SetValue(0.5f);
  // No frame runs after SetValue here, so the layout is run by hand before the fill's rectangle is
  // read.
  ui->LayOut();
  EXPECT_NEAR(fill->screenRect().size().x, 100.0f, 0.01f);  // half of 400 units at half scale
  slider->SetValue(7.0f);
  EXPECT_FLOAT_EQ(slider->value, 1.0f);
}

TEST_F(WidgetsTest, DropdownOpensAListAndPicksAnOption) {
  Image* box = Panel("Dropdown", {0, 200}, {400, 80});
  auto* dropdown = box->gameObject().AddComponent<Dropdown>();
  RectTransform* captionRect = Rect("Label", &box->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
  dropdown->captionText = captionRect->gameObject().AddComponent<Text>();
  dropdown->AddOptions({"Low", "Medium", "High"});
  dropdown->itemHeight = 80;
  std::vector<int> picked;
  dropdown->onValueChanged.AddListener([&](const EventArg& arg) { picked.push_back(std::get<int>(arg)); });

  Frame();
  EXPECT_EQ(dropdown->captionText->text, "Low");
  Tap(Screen({0, 200}));
  ASSERT_TRUE(dropdown->isExpanded());
  // The list opens below: items of 80 units from the dropdown's bottom edge (y 160).
  Tap(Screen({0, 160 - 80 - 40}));  // the second item's centre
  EXPECT_FALSE(dropdown->isExpanded());
  EXPECT_EQ(dropdown->value, 1);
  Frame();
  EXPECT_EQ(dropdown->captionText->text, "Medium");

  // A press beside the open list closes it without a change.
  Tap(Screen({0, 200}));
  // Three items of 80 units reach from y 160 down to -80, so -600 is well outside the list.
  Tap(Screen({0, -600}));
  EXPECT_FALSE(dropdown->isExpanded());
  // Only the choice of the second item was raised, as its index counted from 0; opening and
  // closing the list added nothing.
  EXPECT_EQ(picked, std::vector<int>{1});
}

TEST_F(WidgetsTest, InputFieldTakesKeysWhileFocusedAndEndsOnReturn) {
  Image* box = Panel("Input", {0, 0}, {400, 80});
  auto* field = box->gameObject().AddComponent<InputField>();
  RectTransform* textRect = Rect("Text", &box->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
  field->textComponent = textRect->gameObject().AddComponent<Text>();
  RectTransform* hintRect = Rect("Placeholder", &box->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
  auto* hint = hintRect->gameObject().AddComponent<Text>();
  hint->text = "Name";
  field->placeholder = hint;
  field->characterLimit = 4;
  std::vector<std::string> changes, ends;
  field->onValueChanged.AddListener([&](const EventArg& arg) { changes.push_back(std::get<std::string>(arg)); });
  field->onEndEdit.AddListener([&](const EventArg& arg) { ends.push_back(std::get<std::string>(arg)); });

  Keys({"a"});  // not focused yet
  EXPECT_TRUE(field->text.empty());
  Tap(Screen({0, 0}));
  EXPECT_TRUE(field->isFocused());
  Keys({"d"});
  Input::KeyPress("left shift");
  Keys({"e"});
  Input::KeyRelease("left shift");
  Keys({"space"});
  Keys({"v"});
  Keys({"x"});  // over the limit
  Keys({"backspace"});
  Step();
  EXPECT_EQ(field->text, "dE ");
  EXPECT_EQ(field->textComponent->text, "dE ");
  EXPECT_EQ(hint->drawnColor().a, 0.0f);
  Keys({"return"});
  EXPECT_FALSE(field->isFocused());
  // The x finds four characters in place and leaves no entry, while the backspace after it does:
  // "dE v" becomes "dE ".
  EXPECT_EQ(changes, (std::vector<std::string>{"d", "dE", "dE ", "dE v", "dE "}));
  EXPECT_EQ(ends, std::vector<std::string>{"dE "});
}

TEST_F(WidgetsTest, TypedTextKeepsItsOrderAndCaseWithinAFrame) {
  Image* box = Panel("Input", {0, 0}, {400, 80});
  auto* field = box->gameObject().AddComponent<InputField>();
  Tap(Screen({0, 0}));
  Input::BeginFrame();
  Input::TextInput("Zoë");
  Input::TextInput(" a");
  Input::KeyPress("z");  // the key events that came with the text add nothing
  Frame();
  EXPECT_EQ(field->text, "Zoë a");
}

TEST_F(WidgetsTest, SpritesMadeAtRunTimeShowTheirRegion) {
  // A 1x2 texture: top pixel red, bottom pixel blue; a sprite of the bottom one.
  auto texture = std::make_shared<Texture>(1, 2);
  // Pixel rows and v both count from the top, while sprite rects count from the bottom: the rect's
  // row 0 is texture row 1, hence v from 0.5 to 1.
  texture->SetPixel(0, 0, 255, 0, 0, 255);
  texture->SetPixel(0, 1, 0, 0, 255, 255);
  auto sprite = Sprite::Create(texture, {0, 0, 1, 1});  // rects count from the lower-left pixel
  Image* image = Panel("Icon", {0, 0}, {200, 100});
  image->SetSprite(sprite);
  image->preserveAspect = true;
  Frame();
  const UiQuad& quad = ui->DrawList().quads.back();
  EXPECT_EQ(quad.texture, texture);
  EXPECT_EQ(quad.uvMin, glm::vec2(0.0f, 0.5f));
  EXPECT_EQ(quad.uvMax, glm::vec2(1.0f, 1.0f));
  EXPECT_NEAR(quad.max.x - quad.min.x, 50.0f, 0.01f);  // square sprite fitted into 100x50 pixels
  EXPECT_NEAR(quad.max.y - quad.min.y, 50.0f, 0.01f);

  // This rect starts one row up and is two rows tall, so it would need three rows of a texture
  // that has two; loading must fail and say so.
  std::string error;
  Sprite outside;
  outside.texture = AssetRef<Texture>(texture);
  outside.rect = {0, 1, 1, 2};
  EXPECT_FALSE(outside.OnLoaded(&error));
  EXPECT_NE(error.find("outside"), std::string::npos);
}

}  // namespace
}  // namespace tr::test
