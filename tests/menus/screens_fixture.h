#pragma once
#include <cstdlib>
#include <memory>
#include <string>

#include "../ui/soft_rasterizer.h"
#include "menus_fixture.h"
#include "platform/backends/desktop/desktop_window.h"
#include "platform/gfx/texture.h"
#include "platform/render/render_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace tr::test {

// Where a picture meant for the docs goes: TWINROAD_SCREENS_DIR when set, else the test's folder.
inline std::string OutputPath(const std::string& name) {
  const char* dir = std::getenv("TWINROAD_SCREENS_DIR");
  return dir && *dir ? std::string(dir) + "/" + name : name;
}

// A screen from its template on a portrait canvas, and pictures of it: drawn by the software
// twin always (into the test's folder), and by the game's GL renderer where a display exists
// (into TWINROAD_SCREENS_DIR when set, which is how the docs' screenshots are made).
class ScreensFixture : public MenusFixture {
 protected:
  static constexpr glm::vec4 kBackdrop{0.33f, 0.55f, 0.93f, 1.0f};

  ScreensFixture() {
    Input::SetScreenSize({1080.0f, 1920.0f});
    Input::State().safeArea = {0.0f, 0.0f, 1080.0f, 1920.0f};
    canvasObject = engine.CreateGameObject("Canvas");
    auto* canvas = canvasObject->AddComponent<Canvas>();
    canvas->referenceResolution = {1080.0f, 1920.0f};
    ui = engine.GetSystem<UiSystem>();
  }

  GameObject* Place(const std::string& templatePath) {
    std::string error;
    auto screen = AssetDatabase::LoadTemplate(templatePath, &error);
    EXPECT_TRUE(screen) << error;
    if (!screen) return nullptr;
    return engine.Instantiate(*screen->root(), &canvasObject->transform());
  }

  // The frame as the software twin draws it, saved as `name`.
  Texture Shot(const std::string& name) {
    Frames(1);
    Texture image(1080, 1920);
    Fill(image, kBackdrop);
    Rasterize(ui->DrawList(), image);
    WritePng(image, name);
    return image;
  }

  // The same through the game's GL renderer; false when there is no display.
  bool GlShot(const std::string& name, std::string* why, bool forDocs = true) {
    if (!window) {
      window = DesktopWindow::OpenOffscreen({1080, 1920}, why);
      if (!window) return false;
      RenderSystem* render = window->InstallInto(engine, false);
      ui->SetOutput(&render->ui());
    }
    Frames(1);
    return window->SaveScreenshot(forDocs ? OutputPath(name) : name, why);
  }

  glm::vec2 ScreenCentreOf(GameObject& go) { return go.GetComponent<RectTransform>()->screenRect().center(); }

  GameObject* canvasObject = nullptr;
  UiSystem* ui = nullptr;
  std::unique_ptr<DesktopWindow> window;
};

}  // namespace tr::test
