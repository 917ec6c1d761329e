/*
 * Runs one coroutine from Start that makes the copies one at a time and reports each to both the
 * code event and the described event list, with numbers from 1.
 */
#include "app/smoke/spawner.h"

#include "platform/core/engine.h"
#include "platform/core/field_visitor.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/math/rotation.h"

namespace tr {

void Spawner::Describe(FieldVisitor& v) {
  Field(v, "prefab", prefab);
  Field(v, "count", count);
  Field(v, "interval", interval);
  Field(v, "spacing", spacing);
  Field(v, "onSpawned", onSpawned);
  Field(v, "onFinished", onFinished);
}

void Spawner::Start() { StartRoutine(SpawnAll()); }

Routine Spawner::SpawnAll() {
  // Without a template the routine ends here, and onFinished doesn't fire.
  if (!prefab) {
    Log::Error("[Spawner] no prefab");
    co_return;
  }
  for (int i = 0; i < count; ++i) {
    co_await WaitForSeconds{interval};
    // With spacing 1.5 the copies stand 0, 1.5 and 3 along X from the spawner's position at that
    // moment.
    glm::vec3 at = transform().position() + glm::vec3(spacing * static_cast<float>(i), 0.0f, 0.0f);
    GameObject* copy = Instantiate(*prefab, at, Euler(0, 0, 0), &transform());
    copy->SetName(prefab->name() + " " + std::to_string(i + 1));
    Log::Info("[Spawner] made " + copy->name() + " at frame " + std::to_string(Time::frameCount()));
    Spawned.Invoke(i + 1);
    onSpawned.Invoke(i + 1);
  }
  // A count of 0 skips the loop but still reaches onFinished a frame later.
  co_await NextFrame{};
  onFinished.Invoke();
}

}  // namespace tr
