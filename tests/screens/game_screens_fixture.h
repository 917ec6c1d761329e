/*
 * Boots the whole game with a data directory of its own, loads the game scene and gives tests
 * short ways to reach objects by their path below the canvas. A test calls Start() first and
 * checks booted before using any other helper, since they all go through the app or its scene.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "platform/core/asset_database.h"
#include "platform/core/engine.h"
#include "platform/core/template.h"
#include "platform/input/input.h"
#include "platform/ui/rect_transform.h"

namespace tr::test {

// The game scene as a player gets it: the HUD, the main menu over it, the settings panel.
class GameScreensTest : public ::testing::Test {
 protected:
  void Start(AppOptions::Display display) {
    std::random_device rd;
    // A random name keeps saved settings of one test from reaching another.
    data_ = std::filesystem::temp_directory_path() / ("twinroad-screens-" + std::to_string(rd()) + std::to_string(rd()));
    AppOptions options;
    options.dataDir = data_;
    options.display = display;
    app_ = std::make_unique<GameApp>(options);
    std::string error;
    booted = app_->Boot(&error);
    // A failed boot is not reported here; the caller decides what it means.
    if (!booted) return;
    ASSERT_TRUE(app_->LoadScene("game", &error)) << error;
    app_->RunFrames(2);
  }
  void TearDown() override {
    // The app goes first, so that it is no longer using the directory when that is deleted.
    app_.reset();
    std::error_code ec;
    std::filesystem::remove_all(data_, ec);
    Input::Reset();
  }

  Engine& engine() { return app_->engine(); }
  // An object below the canvas, hidden ones included.
  GameObject& Object(const std::string& path) {
    Transform* t = engine().Find("Canvas")->transform().Find(path);
    if (!t) throw std::runtime_error("no Canvas/" + path);
    return t->gameObject();
  }
  RectTransform& RectOf(const std::string& path) { return *Object(path).GetComponent<RectTransform>(); }
  // The object must carry a T, as the pointer is dereferenced directly.
  template <class T> T& Get(const std::string& path) { return *Object(path).GetComponent<T>(); }
  void Frames(int count) { app_->RunFrames(count); }

  std::unique_ptr<GameApp> app_;
  bool booted = false;

 private:
  std::filesystem::path data_;
};

}  // namespace tr::test
