#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/renderer.h"

namespace tr {

class ColorScheme;
struct Collision;

// One glass ring of the finish stack, numbered for its cube level. The flyer shatters it: the
// shards fly off as rigid bodies and the ring plays its braking segment.
class FinishRing : public Component {
  TR_COMPONENT(FinishRing)

 public:
  static constexpr float EXPLOSION_FORCE = 80.0f;
  static constexpr float EXPLOSION_RADIUS = 10.0f;

  std::vector<Ref<Rigidbody>> shards;
  Ref<Renderer> glass;
  Ref<Renderer> points;
  int selfLevel = 0;

  void Describe(FieldVisitor& v) override;
  void OnCollisionEnter(const Collision& collision) override;

  void AttachColor(const ColorScheme& scheme, int level);
};

}  // namespace tr
