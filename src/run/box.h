/*
 * Declares the numbered cube together with a small holder for its merge particles. Both implement
 * INumberHolder, because each has its own renderer and must remember separately which number
 * texture that renderer's material uses. The box inherits the interface privately, so only its own
 * code can pass it to the colour scheme as a holder, and the public alias keeps the interface's
 * name usable from outside.
 */
#pragma once
#include <glm/glm.hpp>

#include "platform/anim/animator.h"
#include "platform/core/asset.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/physics/box_collider.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/render/trail_renderer.h"
#include "platform/sdk/haptics.h"
#include "run/color_scheme.h"
#include "run/gradient_handler.h"
#include "run/number_holder.h"
#include "run/sound_player.h"

namespace tr {

// A numbered cube: level n shows 2^n. Owns the merge rule, its reaction to obstacles and level
// changers, its look, the ground probe and sinking back onto the road after a ramp.
class Box : public Component, private INumberHolder {
  TR_COMPONENT(Box)

 public:
  using INumberHolder = tr::INumberHolder;

  // Remembers the atlas of the merge particles' material.
  class ParticleHolder : public INumberHolder {
   public:
    ParticleHolder() = default;
    explicit ParticleHolder(ParticleSystem* particles);
    Renderer* ParticleRenderer() const { return renderer.Get(); }
    bool BigNumber() const override { return bigNumber; }
    void SetBigNumber(bool value) override { bigNumber = value; }

   private:
    Ref<Renderer> renderer;
    bool bigNumber = false;
  };

  static constexpr int MERGE = -345401511;  // "merge"
  static constexpr float LOCK_END = 1.2f;
  // Being const, this makes a Box impossible to assign to.
  const int SALTO;

  AssetRef<ColorScheme> scheme;
  Ref<Animator> animator;
  Ref<BoxCollider> box;
  // Decides who absorbs whom, the higher value winning. 5 means already absorbed, 6 and 7 upwards
  // have extra merge conditions, and above 9 the box counts as a player.
  int priority = 0;
  Ref<TrailRenderer> trail;
  Ref<ParticleSystem> particle;
  Ref<GradientHandler> gradient;
  Ref<SoundPlayer> soundPlayer;
  // Raised after the look has been updated, or after the box has been deactivated by an obstacle.
  Action OnLevelUpdate;
  Ref<ParticleSystem> mergeParticles;
  int level = 1;
  // Lets this box absorb others of a different level. It concerns only the absorbing side.
  bool anyMerge = false;
  bool isLanding = false;
  // Must match the number texture now on the cube's material, as SetNumbers relies on it to skip
  // needless swaps.
  bool bigNumber = false;
  // UpdateFalling uses only x, the current height.
  glm::vec2 height{0.0f};

  Box();
  void Describe(FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnCollisionEnter(const Collision& collision) override;
  void OnCollisionStay(const Collision& collision) override;

  // Centre boxes are held at x = 0 while descending and may absorb boxes of priority 6.
  virtual bool IsCenter() const { return false; }

  Animator* GetAnimator() const { return animator.Get(); }
  void SetLevel(int newLevel);
  void UpdateLevel();
  void UpdateTrail();
  void SetSkinVisible(bool visible);
  void SetTrailEnabled(bool trailEnabled);
  void SetHighlight(bool enable);
  bool MergeAvalible(const Box& other) const;
  bool IsPlayer() const { return priority > 9; }
  bool IsGrounded();
  void UpdateFalling(float target);
  float Speed() const;
  bool FinishMode() const { return finishMode; }
  void SetFinishMode(bool value);
  bool IsVisible() const { return box && box->enabled(); }
  void StartVibro(HapticType type);
  void PutOnPath();
  void OnThemeChange();
  Renderer* MeshRenderer() const { return meshRenderer.Get(); }
  GameObject* CurrentParticle() const { return currentParticle.Get(); }

 protected:
  Ref<Renderer> meshRenderer;

 private:
  bool BigNumber() const override { return bigNumber; }
  void SetBigNumber(bool value) override { bigNumber = value; }
  void HandleContact(GameObject& other);
  void HitObstacle(GameObject& other);
  void PlayMergeFeedback();
  void SkinParticles();

  bool finishMode = false;
  Ref<GameObject> currentParticle;
  ParticleHolder particleHolder;
  // Goes from true to false once, when the ground probe finds no road.
  bool isGrounded = true;
};

}  // namespace tr
