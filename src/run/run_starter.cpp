/*
 * Prepares a player from a level once, then waits for the player to be disabled and reloads the
 * active scene on input.
 */
#include "run/run_starter.h"

#include "platform/core/engine.h"
#include "platform/core/field_visitor.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input.h"

namespace tr {

void RunStarter::Describe(FieldVisitor& v) {
  Field(v, "player", player);
  Field(v, "level", level);
  Field(v, "isFast", isFast);
  Field(v, "restartDelay", restartDelay);
}

void RunStarter::Start() {
  if (!player || !level) {
    Log::Error("[RunStarter] needs a player and a level");
    return;
  }
  // SetStartPoint searches this road, so it must be handed over first.
  player->road = level->path;
  int startLevel = level->startLevel;
  player->SetBoxes([startLevel](Box& cube) {
    cube.level = startLevel;
    cube.UpdateLevel();
  });
  // StartMove reads this flag when it fixes the level speed.
  player->isFast = isFast;
  glm::vec3 start = level->customStart ? level->customStart->transform().position() : player->transform().position();
  player->SetStartPoint(start, start);
  player->StartMove();
}

void RunStarter::Update() {
  if (!player || player->enabled()) return;
  // Unscaled time keeps the delay running even at time scale 0. The delay holds back presses, but
  // not the "r" key.
  endedFor_ += Time::unscaledDeltaTime();
  bool press = endedFor_ >= restartDelay && Input::GetMouseButtonDown(0);
  if (press || Input::GetKeyDown("r")) {
    SceneManager& scenes = Engine::Current().scenes();
    scenes.LoadScene(scenes.activeScene().buildIndex);
  }
}

}  // namespace tr
