/*
 * Enters the UI components and assets in the shared type registry, and the font and SVG loaders in
 * the asset database. Components are registered by C++ type, some with methods bound to a string
 * name through chained calls. The loaders are chosen by file extension and both hand back a plain
 * Asset pointer, null on failure.
 */
#include "platform/core/asset_database.h"
#include "platform/core/type_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/font.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/press_feedback.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/svg/svg_image.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"
#include "platform/ui/ui_system.h"

namespace tr {

void RegisterUiTypes() {
  // Graphic, the base of Image and RawImage, has no entry: its Populate is pure virtual, so no
  // object of it can exist.
  TypeRegistry& types = TypeRegistry::Instance();
  types.RegisterComponent<RectTransform>();
  types.RegisterComponent<Canvas>();
  types.RegisterComponent<CanvasGroup>().Method("SetAlpha", &CanvasGroup::SetAlpha);
  types.RegisterComponent<Image>();
  types.RegisterComponent<RawImage>();
  types.RegisterComponent<Text>().Method("SetText", &Text::SetText);
  // The cast fixes the signature and the class of the member pointer. Without it, a method
  // inherited from a base would give a pointer to a member of that base, and an overloaded one
  // would be ambiguous.
  types.RegisterComponent<Button>().Method("Press", &Button::Press).Method("SetInteractable", static_cast<void (Button::*)(bool)>(&Button::SetInteractable));
  types.RegisterComponent<Toggle>().Method("SetIsOn", &Toggle::SetIsOn).Method("SetInteractable", static_cast<void (Toggle::*)(bool)>(&Toggle::SetInteractable));
  types.RegisterComponent<Slider>().Method("SetValue", &Slider::SetValue).Method("SetInteractable", static_cast<void (Slider::*)(bool)>(&Slider::SetInteractable));
  types.RegisterComponent<Dropdown>().Method("SetValue", &Dropdown::SetValue).Method("Show", &Dropdown::Show).Method("Hide", &Dropdown::Hide);
  types.RegisterComponent<InputField>().Method("SetText", &InputField::SetText);
  types.RegisterComponent<GridLayoutGroup>();
  types.RegisterComponent<ContentSizeFitter>();
  types.RegisterComponent<RectMask>();
  types.RegisterComponent<PressFeedback>();
  types.RegisterComponent<SafeArea>();
  types.RegisterComponent<ScrollRect>()
      .Method("StopMovement", &ScrollRect::StopMovement)
      .Method("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition);
  types.RegisterComponent<ToggleGroup>().Method("SetAllTogglesOff", &ToggleGroup::SetAllTogglesOff);
  types.RegisterAsset<Sprite>();
  types.RegisterAsset<Font>();
  AssetDatabase::RegisterLoader(".ttf", [](const std::filesystem::path& file, std::string* error) {
    // Casting a null pointer gives null, so a failed load passes through with its error text.
    return std::static_pointer_cast<Asset>(Font::Load(file, error));
  });
  // Icons and panels are SVG files; an image takes one as its sprite.
  AssetDatabase::RegisterLoader(".svg", [](const std::filesystem::path& file, std::string* error) {
    // At 2 pixels per unit, an SVG 100 units wide makes a picture 200 pixels wide. A sliced image
    // of it counts its border in those pixels, so with pixelsPerUnit 2 a border of 24 covers 12
    // canvas units.
    auto texture = SvgImage::RasterizeLater(file, kSvgPixelsPerUnit, error);
    // The sprite is created only once there is a texture to give it; otherwise the caller gets
    // null.
    return texture ? std::static_pointer_cast<Asset>(Sprite::Create(std::move(texture))) : nullptr;
  });
}

}  // namespace tr
