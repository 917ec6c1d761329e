#include "level_flow/game_loader.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/field_visitor.h"
#include "platform/core/time.h"

namespace tr {

void GameLoader::Describe(FieldVisitor& v) {
  Field(v, "loadingTime", loadingTime);
  Field(v, "bar", bar);
}

void GameLoader::Start() {
  scene = Engine::Current().scenes().LoadSceneAsync(GAME_SCENE);
  if (!scene->error.empty()) return;  // the scene manager has said why
  scene->allowSceneActivation = false;
  startedAt_ = Time::time();
  StartRoutine(AllowActivation());
}

Routine GameLoader::AllowActivation() {
  co_await WaitForSeconds{loadingTime};
  scene->allowSceneActivation = true;
}

void GameLoader::Update() {
  if (!bar || !scene) return;
  // The bar follows the wait; the read itself is over long before it ends.
  const float waited = loadingTime > 0.0f ? (Time::time() - startedAt_) / loadingTime : 1.0f;
  const float shown = std::clamp(std::min(waited, scene->progress / 0.9f), 0.0f, 1.0f);
  bar->anchorMax.x = shown;
}

}  // namespace tr
