#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tr {

class Engine;
class GameObject;

struct Scene {
  int buildIndex = -1;
  std::string name;
  std::string path;  // under assets/
};

// Progress of a background scene load. Activation waits until it is allowed.
struct AsyncOperation {
  float progress = 0.0f;
  bool isDone = false;
  bool allowSceneActivation = true;
  std::string error;
};

// Scenes by build index. A synchronous load takes effect at the end of the frame; a
// background load reads the scene at the end of the frame after the one that asked (so the
// asking frame, a loading screen's first, is shown at once) and brings it to life at the end
// of the first frame in which its activation is allowed. A scene file is the hierarchy_loader.h format
// with an optional "settings" object (scene_settings.h), applied afresh on every load.
class SceneManager {
 public:
  explicit SceneManager(Engine& engine);
  ~SceneManager();

  void SetBuildScenes(std::vector<std::string> paths);
  // Reads the build list from a JSON asset: {"scenes": ["scenes/boot.json", ...]}.
  bool LoadBuildList(const std::string& assetPath, std::string* error = nullptr);
  int sceneCount() const { return static_cast<int>(buildScenes_.size()); }
  int IndexOf(const std::string& nameOrPath) const;

  const Scene& activeScene() const { return active_; }
  void LoadScene(int buildIndex);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  // Loads at once (start-up, tools, tests). False with one error line on a bad scene.
  bool LoadSceneNow(int buildIndex, std::string* error = nullptr);
  bool LoadScenePathNow(const std::string& path, std::string* error = nullptr);

  // Called by the engine at the end of the frame.
  void ProcessPending();
  bool HasPending() const { return pendingIndex_.has_value() || static_cast<bool>(backgroundOp_); }

 private:
  struct Staged;
  bool Stage(const std::string& path, Staged& staged, std::string* error);
  void Activate(Staged& staged, int buildIndex);
  void StageBackground();

  Engine& engine_;
  std::vector<std::string> buildScenes_;
  Scene active_;
  std::optional<int> pendingIndex_;
  std::unique_ptr<Staged> background_;
  std::shared_ptr<AsyncOperation> backgroundOp_;
  int backgroundIndex_ = -1;
  long long backgroundAskedAt_ = -1;  // the frame that asked for the background load
};

}  // namespace tr
