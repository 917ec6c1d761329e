/*
 * Gives the screen tests a small engine without a window or renderer, in which they build objects
 * by hand and step time themselves. Input is global, so it is reset both before and after each
 * test.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/type_registry.h"
#include "platform/input/input.h"
#include "platform/storage/key_value_store.h"
#include "../persistence/samples.h"
#include "platform/ui/ui_system.h"
#include "ui/register_screen_types.h"

namespace tr::test {

// An engine with the UI system and the screens' types, stepped at 60 frames a second.
class ScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterCoreTypes();
    RegisterUiTypes();
    RegisterScreenTypes();
    Input::Reset();
    Input::SetScreenSize({540.0f, 960.0f});
    engine.AddSystem(std::make_unique<UiSystem>(engine));
  }
  void TearDown() override { Input::Reset(); }

  // The engine owns the object; the returned pointer is only good until that object is destroyed.
  template <class T> T* Make(const std::string& name, Transform* parent = nullptr) {
    return engine.CreateGameObject(name, parent)->AddComponent<T>();
  }
  void Frames(int count = 1) {
    for (int i = 0; i < count; ++i) {
      Input::BeginFrame();
      engine.Frame(1.0f / 60.0f);
    }
  }
  // The press comes after BeginFrame and the release after the engine's frame, so exactly one
  // frame runs with the key down.
  void Key(const char* key) {
    Input::BeginFrame();
    Input::KeyPress(key);
    engine.Frame(1.0f / 60.0f);
    Input::KeyRelease(key);
  }
  float timeScale() const { return engine.time().timeScale; }

  // Declared before the engine, so it is destroyed after it.
  TempDataFolder data;
  Engine engine;
};

}  // namespace tr::test
