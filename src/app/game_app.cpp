/*
 * Brings up one engine and drives it frame by frame. Boot registers types, seeds the random
 * sources, sets the asset and data folders, opens the display, installs the systems and reads the
 * build list; LoadScene relies on that list, so it comes after a successful Boot. RunFrames then
 * advances by a fixed step and RunWindow by measured time. Types, seeds, folders and audio are
 * process-wide state, while the window and the engine belong to the app.
 */
#include "app/game_app.h"

#include <cstdlib>

#include "app/platform_systems.h"
#include "app/smoke/register_smoke_types.h"
#include "level_content/register_level_content_types.h"
#include "platform/paths/register_path_types.h"
#include "run/register_run_types.h"
#include "level_flow/register_level_flow_types.h"
#include "services/register_services_types.h"
#include "shop/register_shop_types.h"
#include "ui/register_screen_types.h"
#include "platform/anim/register_anim_types.h"
#include "platform/audio/audio_clip_asset.h"
#include "platform/audio/audio_system.h"
#include "platform/backends/desktop/desktop_services.h"
#include "platform/backends/desktop/desktop_window.h"
#include "platform/render/register_render_types.h"
#include "platform/render/render_backend.h"
#include "platform/render/render_system.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_system.h"
#include "platform/core/asset_database.h"
#include "platform/core/type_registry.h"
#include "platform/math/random.h"
#include "platform/sdk/ads_sdk.h"
#include "platform/storage/file_system.h"
#include "platform/storage/key_value_store.h"

#ifndef TWINROAD_ASSET_DIR
#define TWINROAD_ASSET_DIR "assets"
#endif

namespace tr {

void RegisterGameTypes() {
  // Makes repeated calls harmless, since Boot calls this for each app created in the process.
  static bool done = false;
  if (done) return;
  done = true;
  RegisterCoreTypes();
  RegisterAnimTypes();
  RegisterPhysicsTypes();
  RegisterUiTypes();
  RegisterRenderTypes();
  RegisterAudioTypes();
  RegisterSmokeTypes();
  RegisterPathTypes();
  RegisterLevelContentTypes();
  RegisterRunTypes();
  RegisterLevelFlowTypes();
  RegisterServicesTypes();
  RegisterShopTypes();
  RegisterScreenTypes();
}

GameApp::GameApp(AppOptions options) : options_(std::move(options)) {
  // Empty paths are filled in here, so options() reports the folders really used.
  if (options_.assets.empty()) options_.assets = DefaultAssets();
  if (options_.dataDir.empty()) options_.dataDir = DefaultDataDir();
}

GameApp::~GameApp() {
  // The scene's objects hold sounds and GPU resources: they go before the devices.
  engine_.DestroySceneObjects();
  // Mirrors OpenDisplay, which starts audio only for a real window.
  if (options_.display == AppOptions::Display::Window) AudioSystem::Shutdown();
}

bool GameApp::OpenDisplay(std::string* error) {
  if (options_.display == AppOptions::Display::None) {
    // A null backend still gives the engine a RenderSystem, so Boot can connect the interface to
    // render_ without a display.
    render_ = engine_.AddSystem(std::make_unique<RenderSystem>(std::make_unique<NullRenderBackend>()));
    return true;
  }
  std::string why;
  if (options_.display == AppOptions::Display::Window) {
    DesktopWindowOptions windowOptions;
    windowOptions.shaderDirectory = (options_.assets / "shaders").string();
    window_ = DesktopWindow::Open(windowOptions, &why);
  } else {
    window_ = DesktopWindow::OpenOffscreen({540, 960}, &why);
  }
  if (!window_) {
    if (error) *error = why;
    return false;
  }
  render_ = window_->InstallInto(engine_, options_.display == AppOptions::Display::Window);
  if (options_.display == AppOptions::Display::Window) {
    AudioSystem::Start(AudioBackend::Device);
    InstallDesktopServices();
  }
  return true;
}

std::filesystem::path GameApp::DefaultAssets() {
  // The environment variable wins over the folder compiled in.
  if (const char* env = std::getenv("TWINROAD_ASSETS")) return env;
  return TWINROAD_ASSET_DIR;
}

std::filesystem::path GameApp::DefaultDataDir() {
  // The desktop backend's folder comes first, then XDG_DATA_HOME, then HOME, then the temporary
  // folder. A variable that is set but empty counts as unset. With XDG_DATA_HOME=/x the result is
  // /x/Twinroad/Twinroad.
  if (auto folder = DesktopDataFolder(); !folder.empty()) return folder;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "Twinroad" / "Twinroad";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "Twinroad" / "Twinroad";
  return std::filesystem::temp_directory_path() / "twinroad-data";
}

bool GameApp::Boot(std::string* error) {
  RegisterGameTypes();
  // Both sources are seeded before any scene loads, so draws made during loading follow the seed
  // too.
  Random::Seed(options_.seed);
  AdsSdk::Seed(options_.seed);
  // Checked before the data folder is created, so a wrong asset path fails without leaving a new
  // folder behind.
  if (!FileSystem::DirectoryExists(options_.assets)) {
    if (error) *error = "No assets folder at " + options_.assets.string();
    return false;
  }
  AssetDatabase::SetRoot(options_.assets);
  FileSystem::SetDataFolder(options_.dataDir);
  if (!FileSystem::CreateDirectories(options_.dataDir)) {
    if (error) *error = "Cannot create the data folder " + options_.dataDir.string();
    return false;
  }
  FileSystem::RemoveStaleTemporaries(options_.dataDir);
  // Has to follow SetDataFolder, so that the preferences are reopened with the new folder in
  // place.
  Prefs::Reopen();
  if (!OpenDisplay(error)) return false;
  // After the window's input poll, so the interface sees this frame's pointer.
  InstallPlatformSystems(engine_);
  // Needs both steps above: OpenDisplay sets render_, and InstallPlatformSystems adds the
  // UiSystem.
  if (auto* ui = engine_.GetSystem<UiSystem>()) ui->SetOutput(&render_->ui());
  return engine_.scenes().LoadBuildList("build.json", error);
}

bool GameApp::LoadScene(const std::string& scene, std::string* error) {
  SceneManager& scenes = engine_.scenes();
  char* end = nullptr;
  long index = std::strtol(scene.c_str(), &end, 10);
  // Text that is not a number from end to end is looked up as a name: "2" is index 2, while "2b"
  // stops at the b and becomes a name. The empty text needs its own test, because strtol would
  // give 0 with nothing left over and so pick the first scene. A scene named with digits alone can
  // be reached only by its index.
  if (scene.empty() || *end != '\0') index = scenes.IndexOf(scene);
  // Also catches typed indices out of range, such as "-1".
  if (index < 0 || index >= scenes.sceneCount()) {
    if (error) *error = "No scene \"" + scene + "\" in the build list (" + std::to_string(scenes.sceneCount()) + " scenes)";
    return false;
  }
  return scenes.LoadSceneNow(static_cast<int>(index), error);
}

void GameApp::RunFrames(int frames) {
  // A quit request is noticed between frames, so fewer frames than asked for may run.
  for (int i = 0; i < frames && !engine_.quitRequested(); ++i) {
    engine_.Frame(options_.frameStep);
    if (window_) window_->Present();
  }
}

void GameApp::RunWindow(const std::function<void(int frame)>& afterFrame) {
  // The result is dropped on purpose: the time spent opening the window and loading the scene must
  // not become the first frame's step. This method needs an app booted with a window, as window_
  // is used without a test.
  window_->NextFrameDelta();
  // Frames are numbered from 1, which is what --at-frame counts in.
  for (int frame = 1; !engine_.quitRequested(); ++frame) {
    engine_.Frame(window_->NextFrameDelta());
    window_->Present();
    if (afterFrame) afterFrame(frame);
  }
}

bool GameApp::SaveScreenshot(const std::filesystem::path& file, std::string* error) {
  if (!window_) {
    if (error) *error = "screenshots need a display: run with a window, or headless with DISPLAY set (Xvfb)";
    return false;
  }
  return window_->SaveScreenshot(file, error);
}

}  // namespace tr
