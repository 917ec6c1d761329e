#pragma once

namespace tr {

class GameObject;

// A part of the engine that the frame loop drives: physics, rendering, tweens, animators,
// input. Each hook runs at its place in the frame order (see engine.h).
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void PollInput() {}
  virtual void FixedStep(float /*fixedDelta*/) {}
  virtual void UpdateTweens() {}
  virtual void UpdateAnimators() {}
  virtual void Render() {}
  // After the deferred destroys of the frame.
  virtual void EndFrame() {}
  // Before the objects of the unloaded scene are destroyed.
  virtual void OnSceneUnloading() {}
};

}  // namespace tr
