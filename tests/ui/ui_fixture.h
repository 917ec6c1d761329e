#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/type_registry.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace tr::test {

// An engine with the UI system and one canvas at the reference resolution's half size.
class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterCoreTypes();
    RegisterUiTypes();
    Input::Reset();
    Input::SetScreenSize({540.0f, 960.0f});
    ui = engine.AddSystem(std::make_unique<UiSystem>(engine));
    canvasObject = engine.CreateGameObject("Canvas");
    canvas = canvasObject->AddComponent<Canvas>();
  }
  void TearDown() override { Input::Reset(); }

  // A rect under `parent` with the given anchors, placed by its pivot (centre by default).
  RectTransform* Rect(const std::string& name, Transform* parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                      glm::vec2 position, glm::vec2 size) {
    GameObject* go = engine.CreateGameObject(name, parent ? parent : &canvasObject->transform());
    auto* rect = go->AddComponent<RectTransform>();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
  }
  // A centred image panel: position from the canvas centre, canvas units.
  Image* Panel(const std::string& name, glm::vec2 position, glm::vec2 size, glm::vec4 color = glm::vec4(1.0f),
               Transform* parent = nullptr) {
    RectTransform* rect = Rect(name, parent, glm::vec2(0.5f), glm::vec2(0.5f), position, size);
    auto* image = rect->gameObject().AddComponent<Image>();
    image->color = color;
    return image;
  }
  Button* MakeButton(const std::string& name, glm::vec2 position, glm::vec2 size, int* clicks,
                     Transform* parent = nullptr) {
    Image* image = Panel(name, position, size, glm::vec4(1.0f), parent);
    auto* button = image->gameObject().AddComponent<Button>();
    button->onClick.AddListener([clicks](const EventArg&) { ++*clicks; });
    return button;
  }

  // Screen pixels (origin bottom left) of a canvas point given from the canvas centre.
  glm::vec2 Screen(glm::vec2 fromCentre) const {
    return Input::State().screenSize * 0.5f + fromCentre * canvas->ScaleFactorFor(Input::State().screenSize);
  }

  void Frame() { engine.Frame(1.0f / 60.0f); }
  // A frame with no new input.
  void Step() {
    Input::BeginFrame();
    Frame();
  }
  void Press(glm::vec2 screen) {
    Input::BeginFrame();
    Input::PointerPress(screen);
    Frame();
  }
  void Release(glm::vec2 screen) {
    Input::BeginFrame();
    Input::PointerRelease(screen);
    Frame();
  }
  void Tap(glm::vec2 screen) {
    Press(screen);
    Release(screen);
  }
  void Keys(std::initializer_list<const char*> keys) {
    Input::BeginFrame();
    for (const char* key : keys) Input::KeyPress(key);
    Frame();
    for (const char* key : keys) Input::KeyRelease(key);
  }

  Engine engine;
  UiSystem* ui = nullptr;
  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
};

}  // namespace tr::test
