/*
 * Boots the game without a window and plays one built level from start to end. Play builds the
 * level through the probe, sets up a player on its road, and then repeats one cycle per frame:
 * measure how far along the road the player is, let FingerWantsSplit choose from the level's
 * report, write the choice to the scripted axis, and run a frame. The outcome is read from the
 * player's state and from the log lines written since the call began.
 */
#include "level_play.h"

#include <cmath>
#include <filesystem>

#include <unistd.h>

#include "level_content/level.h"
#include "level_content/path_combiner.h"
#include "level_flow/level_manager.h"
#include "platform/core/asset_database.h"
#include "platform/core/log.h"
#include "platform/core/template.h"
#include "platform/input/input.h"
#include "scripted_axis.h"

namespace tr {

// Relies on the things being sorted by distance, as the scan stops at the first one more than 10 m
// ahead. The first cube in reach decides: at 50 m, a cube at 58 m with side 1.5 gives a split,
// while one at 61 m gives none. Things up to 1 m behind still count, so the choice holds while the
// cubes pass them.
bool FingerWantsSplit(const LevelReport& report, float at) {
  for (const RoadThing& thing : report.things) {
    if ((thing.kind != "cube" && thing.kind != "spike") || thing.distance < at - 1.0f) continue;
    if (thing.distance > at + 10.0f) return false;
    if (thing.kind == "spike") {
      if (std::fabs(thing.side) < 1.0f) return true;
      // A spike at the side does not settle the choice, so the search goes on to the next thing.
      continue;
    }
    return std::fabs(thing.side) > 1.0f;
  }
  return false;
}

LevelPlay::LevelPlay() {
  AppOptions options;
  // The process id keeps test processes that run side by side from sharing saved data.
  options.dataDir = std::filesystem::temp_directory_path() / ("level_play_" + std::to_string(::getpid()));
  app_ = std::make_unique<GameApp>(options);
  std::string error;
  if (!app_->Boot(&error)) throw std::runtime_error(error);
  Input::Reset();
  probe_ = std::make_unique<LevelProbe>(app_->engine());
}

LevelPlay::~LevelPlay() {
  // The probe was built on the engine, so it goes first, and the scene is destroyed while the app
  // is still alive.
  probe_.reset();
  app_->engine().DestroySceneObjects();
  Input::Reset();
}

LevelPlay::Result LevelPlay::Play(int raw, bool hard, int maxFrames) {
  Engine& engine = app_->engine();
  // Taken before the build, so errors from building count too, while lines from an earlier play do
  // not.
  std::size_t mark = Log::Mark();
  LevelReport report = probe_->Build(raw, hard);
  Level* level = engine.FindObjectOfType<Level>();
  std::string error;
  auto playerTemplate = AssetDatabase::LoadTemplate("templates/run/player.json", &error);
  if (!playerTemplate) throw std::runtime_error(error);
  Player* player = engine.Instantiate(*playerTemplate->root())->GetComponent<Player>();
  // Only for the bonus template the gates drop: a manager without a player starts nothing.
  GameObject* managerObject = engine.CreateGameObject("Level Manager");
  // Kept inactive until bonusPrefab is set, so the manager does not wake without it.
  managerObject->SetActive(false);
  LevelManager* manager = managerObject->AddComponent<LevelManager>();
  manager->bonusPrefab = AssetDatabase::LoadTemplate("templates/bonus/bonus.json", &error);
  managerObject->SetActive(true);
  auto axis = std::make_shared<ScriptedAxis>();
  player->road = level->path;
  const int startLevel = level->startLevel;
  player->SetBoxes([startLevel](Box& cube) {
    cube.level = startLevel;
    cube.UpdateLevel();
  });
  const glm::vec3 start = level->customStart ? level->customStart->transform().position() : glm::vec3(0);
  player->SetStartPoint(start, start);
  player->StartMove();
  player->input = axis;

  std::vector<const VertexPath*> paths;
  for (const Ref<PathCreator>& piece : level->path) paths.push_back(&piece->path());
  PathCombiner road(paths);
  Result result;
  for (int frame = 0; frame < maxFrames && player->enabled(); ++frame) {
    // Measured before the frame runs, so the reported distance is that of the last frame's
    // beginning.
    result.distance = road.GetNearDistance(player->transform().position());
    axis->now = FingerWantsSplit(report, result.distance) ? 1.0f : 0.0f;
    app_->RunFrames(1);
  }
  // A player can also be disabled partway, so the path index must have passed the last piece as
  // well. A run that is out of frames leaves the player enabled and does not count.
  result.reachedEnd = !player->enabled() && player->CurrentPath() >= static_cast<int>(level->path.size());
  result.finalLevel = player->GetActualLevel();
  result.maxLevel = level->maxLevel;
  result.lost = Log::Contains("[LevelMnnager] Level lost", mark);
  for (const LogLine& line : Log::ErrorsSince(mark))
    if (line.text.find("No player set") == std::string::npos) result.errors.push_back(line.text);
  return result;
}

}  // namespace tr
