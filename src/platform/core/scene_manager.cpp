/*
 * Loads scenes in two steps. Stage reads the file and builds its settings and objects into a
 * Staged bundle; Activate, reached only if that succeeded, destroys the old scene's objects and
 * hands the new ones to the engine. LoadScene and LoadSceneAsync merely record a request that
 * ProcessPending carries out later, while the two "Now" methods run both steps at once. A scene
 * that fails to stage therefore leaves the current one active.
 */
#include "platform/core/scene_manager.h"

#include <nlohmann/json.hpp>

#include "platform/core/asset_database.h"
#include "platform/core/engine.h"
#include "platform/core/hierarchy_loader.h"
#include "platform/core/log.h"
#include "platform/core/scene_settings.h"

namespace tr {

struct SceneManager::Staged {
  std::vector<std::unique_ptr<GameObject>> objects;
  SceneSettings::Group settings;
  std::string path;
};

SceneManager::SceneManager(Engine& engine) : engine_(engine) {}
// Defined here because destroying background_ needs the complete Staged type.
SceneManager::~SceneManager() = default;

void SceneManager::SetBuildScenes(std::vector<std::string> paths) { buildScenes_ = std::move(paths); }

bool SceneManager::LoadBuildList(const std::string& assetPath, std::string* error) {
  auto text = AssetDatabase::ReadText(assetPath, error);
  if (!text) return false;
  // With exceptions turned off, malformed text gives a discarded value, which the next check
  // catches.
  auto doc = nlohmann::json::parse(*text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
    if (error) *error = assetPath + ": expected {\"scenes\": [\"scenes/....json\", ...]}";
    return false;
  }
  // Collected apart, so that a bad entry leaves the previous build list as it was.
  std::vector<std::string> paths;
  for (const auto& s : doc["scenes"]) {
    if (!s.is_string()) {
      if (error) *error = assetPath + ": every scene is a path";
      return false;
    }
    paths.push_back(s.get<std::string>());
  }
  SetBuildScenes(std::move(paths));
  return true;
}

// "scenes/boot.json" is found by its full path or as "boot". The first match wins when two folders
// hold the same file name; -1 means none.
int SceneManager::IndexOf(const std::string& nameOrPath) const {
  for (std::size_t i = 0; i < buildScenes_.size(); ++i) {
    const std::string& p = buildScenes_[i];
    std::string stem = std::filesystem::path(p).stem().string();
    if (p == nameOrPath || stem == nameOrPath) return static_cast<int>(i);
  }
  return -1;
}

void SceneManager::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCount()) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: not in the build list");
    return;
  }
  // The last valid request wins: LoadScene(2) followed by LoadScene(3) in one frame loads only 3.
  pendingIndex_ = buildIndex;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  auto op = std::make_shared<AsyncOperation>();
  if (buildIndex < 0 || buildIndex >= sceneCount()) {
    // The caller still gets an operation, already done and carrying the error, so a loop that
    // waits for isDone ends.
    op->error = "Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: not in the build list";
    op->isDone = true;
    Log::Error(op->error);
    return op;
  }
  // A load asked for while another waits replaces it, as before.
  background_.reset();
  backgroundOp_ = op;
  backgroundIndex_ = buildIndex;
  backgroundAskedAt_ = engine_.time().frameCount;
  return op;
}

void SceneManager::StageBackground() {
  auto staged = std::make_unique<Staged>();
  std::string error;
  if (!Stage(buildScenes_[static_cast<std::size_t>(backgroundIndex_)], *staged, &error)) {
    backgroundOp_->error = error;
    backgroundOp_->isDone = true;
    // Dropping the operation clears HasPending and keeps the next ProcessPending from trying the
    // same scene again.
    backgroundOp_.reset();
    Log::Error(error);
    return;
  }
  // Loaded but held back: activation happens at the end of a frame that allows it.
  backgroundOp_->progress = 0.9f;
  background_ = std::move(staged);
}

bool SceneManager::Stage(const std::string& path, Staged& staged, std::string* error) {
  auto text = AssetDatabase::ReadText(path, error);
  if (!text) return false;
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(*text);
  } catch (const nlohmann::json::parse_error& e) {
    if (error) *error = path + ": malformed JSON (" + e.what() + ")";
    return false;
  }
  // Stays null when the scene has no settings, which Read takes as all defaults.
  const nlohmann::json* settings = nullptr;
  if (document.is_object())
    if (auto it = document.find("settings"); it != document.end()) settings = &*it;
  // Settings come before the hierarchy, so a bad group fails the load before any object is built.
  if (!SceneSettings::Read(settings, path, staged.settings, error)) return false;
  auto result = HierarchyLoader::Load(document, path);
  if (!result.ok()) {
    if (error) *error = result.error;
    return false;
  }
  staged.objects = std::move(result.objects);
  staged.path = path;
  return true;
}

void SceneManager::Activate(Staged& staged, int buildIndex) {
  engine_.DestroySceneObjects();
  // The new scene's settings are in force before its objects wake.
  SceneSettings::Apply(staged.settings);
  // Set before AdoptAll, so that code run by the arriving objects already sees the new scene as
  // active.
  active_.buildIndex = buildIndex;
  active_.path = staged.path;
  active_.name = std::filesystem::path(staged.path).stem().string();
  engine_.AdoptAll(std::move(staged.objects));
}

bool SceneManager::LoadScenePathNow(const std::string& path, std::string* error) {
  Staged staged;
  if (!Stage(path, staged, error)) return false;
  // A path outside the build list is loaded too and gets build index -1.
  Activate(staged, IndexOf(path));
  return true;
}

bool SceneManager::LoadSceneNow(int buildIndex, std::string* error) {
  if (buildIndex < 0 || buildIndex >= sceneCount()) {
    if (error) *error = "Scene with build index " + std::to_string(buildIndex) + " is not in the build list";
    return false;
  }
  Staged staged;
  if (!Stage(buildScenes_[static_cast<std::size_t>(buildIndex)], staged, error)) return false;
  Activate(staged, buildIndex);
  return true;
}

void SceneManager::ProcessPending() {
  // Asked for in frame 10, the load is skipped at the end of frame 10 (10 > 10 fails) and staged
  // at the end of frame 11. If activation is allowed, it follows in the same call.
  if (backgroundOp_ && !background_ && engine_.time().frameCount > backgroundAskedAt_) StageBackground();
  if (background_ && backgroundOp_->allowSceneActivation) {
    // Both members are emptied before Activate, so a new LoadSceneAsync made while the scene comes
    // to life is kept for a later call.
    auto staged = std::move(background_);
    auto op = std::move(backgroundOp_);
    Activate(*staged, backgroundIndex_);
    op->progress = 1.0f;
    op->isDone = true;
  }
  // Runs after the background load, so when both fall due together the synchronous scene is the
  // one that stays.
  if (pendingIndex_) {
    int index = *pendingIndex_;
    // Cleared first: a failed load is not repeated, and a LoadScene made during this load
    // survives.
    pendingIndex_.reset();
    std::string error;
    if (!LoadSceneNow(index, &error)) Log::Error(error);
  }
}

}  // namespace tr
