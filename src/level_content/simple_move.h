#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/event_list.h"

namespace tr {

class JellyScaler;
class PathCombiner;
class Player;

// A runner that leaves its start animation and then runs down the road ahead of the player at
// its own speed, hopping from edge to edge, until it leaves the road's end.
class SimpleMove : public Component {
  TR_COMPONENT(SimpleMove)

 public:
  Ref<Animator> animator;
  float delay = 0.5f;
  Ref<Player> player;
  float speed = 6.0f;
  float sideSpeed = 3.0f;
  float maxOffset = 2.0f;
  float pow = 2.0f;
  glm::vec3 jumpParams{0.0f, 0.0f, 2.0f};
  Ref<JellyScaler> scaler;
  EventList OnJump;

  std::shared_ptr<PathCombiner> path;
  float distance = 0;
  float sideOffset = 0;
  float direction = 1;
  float ySpeed = 0;  // never used
  float heigth = 0;
  bool jumped = false;

  SimpleMove();
  ~SimpleMove() override;
  void Describe(FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  // Called by the start animation's end event.
  void DelayStartMove();
  void StartMove();
  static float Pow(float x, float power);

 private:
  Routine StartAfterDelay();
  void UpdateSide(float dt);
};

}  // namespace tr
