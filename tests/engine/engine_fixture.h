#pragma once
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/engine.h"

namespace tr::test {

// A fresh engine with a tween step, and a temporary asset folder for scenes and templates.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  void WriteAsset(const std::string& path, const std::string& text);
  void Frames(int count, float delta = 1.0f / 60.0f) {
    for (int i = 0; i < count; ++i) engine->Frame(delta);
  }
  // Frames with a loaded scene; fails the test on a load error.
  void LoadNow(int buildIndex);
  std::filesystem::path assets;
  std::unique_ptr<Engine> engine;
};

// The tween step that the game's app installs, for engines made in tests.
void InstallTweenStep(Engine& engine);

}  // namespace tr::test
