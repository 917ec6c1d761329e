#pragma once
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/event_list.h"
#include "platform/core/object.h"

namespace tr {

// Smoke-scene component: makes copies of a template on a timer and reports each one.
class Spawner : public Component {
  TR_COMPONENT(Spawner)
 public:
  Ref<GameObject> prefab;
  int count = 3;
  float interval = 0.5f;
  float spacing = 1.5f;
  EventList onSpawned;
  EventList onFinished;

  Event<int> Spawned;

  void Describe(FieldVisitor& v) override;
  void Start() override;

 private:
  Routine SpawnAll();
};

}  // namespace tr
