/*
 * Changes a cube's level on contact and keeps its looks in step. Collision callbacks lead to
 * HandleContact for merges and level changers and to HitObstacle for obstacles; a cube that
 * survives goes through UpdateLevel, which redresses it, rebuilds its trail and raises
 * OnLevelUpdate. Falling has two forms: IsGrounded hands the cube to physics when nothing is below
 * it, while UpdateFalling lowers it in code to a given height. Finish mode stops merges, obstacle
 * hits and the ground check, but not level changers.
 */
#include "run/box.h"

#include <cmath>

#include "level_content/level.h"
#include "level_content/level_changer.h"
#include "level_content/obstacle.h"
#include "platform/core/engine.h"
#include "platform/core/field_visitor.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace tr {

Box::ParticleHolder::ParticleHolder(ParticleSystem* particles)
    : renderer(particles ? particles->GetComponent<Renderer>() : nullptr) {}

Box::Box() : SALTO(Animator::StringToHash("salto")) {}

void Box::Describe(FieldVisitor& v) {
  Field(v, "scheme", scheme);
  Field(v, "animator", animator);
  Field(v, "box", box);
  Field(v, "meshRenderer", meshRenderer);
  Field(v, "priority", priority);
  Field(v, "trail", trail);
  Field(v, "particle", particle);
  Field(v, "gradient", gradient);
  Field(v, "soundPlayer", soundPlayer);
  Field(v, "mergeParticles", mergeParticles);
  Field(v, "level", level);
  Field(v, "anyMerge", anyMerge);
  Field(v, "isLanding", isLanding);
  Field(v, "finishMode", finishMode);
  Field(v, "bigNumber", bigNumber);
  Field(v, "height", height);
}

void Box::Awake() {
  // A scene that authors finish mode gets the body's detection switch too.
  if (finishMode) SetFinishMode(true);
  // The flag tells SetNumbers which number texture the material already has. A leftover true would
  // make a cube that starts at level 16 or more skip setting the big one.
  bigNumber = false;
  if (scheme) scheme->ApplySkin(meshRenderer.Get(), level, *this);
  UpdateTrail();
  particleHolder = ParticleHolder(mergeParticles.Get());
}

void Box::OnEnable() {
  if (scheme) scheme->onThemeChange.Add(this, &Box::OnThemeChange);
}

// Mirrors OnEnable, so a disabled box is not called on a theme change and is not added twice when
// enabled again.
void Box::OnDisable() {
  if (scheme) scheme->onThemeChange.Remove(this, &Box::OnThemeChange);
}

void Box::SetLevel(int newLevel) {
  level = newLevel;
  UpdateLevel();
}

void Box::UpdateLevel() {
  if (scheme && meshRenderer) {
    // With anyMerge only the number changes; the cube keeps its colour and texture.
    if (anyMerge) {
      scheme->SetNumbers(*meshRenderer, level, *this);
    } else {
      scheme->ApplySkin(meshRenderer.Get(), level, *this);
    }
  }
  UpdateTrail();
  if (OnLevelUpdate) OnLevelUpdate.Invoke();
}

void Box::UpdateTrail() {
  // The plain trail is required even for a custom one: without it no custom trail is made either.
  if (!trail) return;
  // The old custom trail goes on every update, even when the new level would use the same one.
  if (currentParticle) Destroy(currentParticle.Get());
  currentParticle = nullptr;
  AssetRef<tr::Template> custom;
  if (scheme && scheme->HasTrail(level, custom) && custom->root()) {
    currentParticle = Instantiate(*custom->root(), &transform());
    trail->gameObject().SetActive(false);
  } else {
    if (scheme) scheme->ApplyLineColor(trail.Get(), level);
    trail->gameObject().SetActive(true);
  }
}

void Box::SetSkinVisible(bool visible) {
  if (box) box->SetEnabled(visible);
  if (meshRenderer) meshRenderer->SetEnabled(visible);
  if (trail) trail->emitting = visible;
  if (currentParticle) currentParticle->SetActive(visible);
  // Comes last because it overrides the emitting set above: a cube shown while it is landing still
  // leaves no trail.
  SetTrailEnabled(!isLanding);
}

void Box::SetTrailEnabled(bool trailEnabled) {
  if (trail) trail->emitting = trailEnabled && box && box->enabled();
  if (currentParticle) {
    if (auto* customTrail = currentParticle->GetComponentInChildren<TrailRenderer>(true))
      customTrail->emitting = trailEnabled;
  }
}

void Box::SetHighlight(bool enable) {
  if (scheme && meshRenderer) scheme->SetHighlight(*meshRenderer, enable);
  if (gradient) gradient->SetEnabled(enable);
  if (!enable) {
    // The scheme has just swapped the material, so the flag no longer tells which number texture
    // is on it. Cleared, it makes ApplySkin set the big texture again from level 16 up.
    bigNumber = false;
    if (scheme) {
      scheme->ApplySkin(meshRenderer.Get(), level, *this);
      if (trail) scheme->ApplyLineColor(trail.Get(), level);
    }
  }
}

// Asks whether this box may take in the other, which is then destroyed. The test is one-sided:
// with equal priorities either box may pass, and the first to handle the contact wins.
bool Box::MergeAvalible(const Box& other) const {
  float x = transform().localPosition().x;
  if (priority < other.priority) return false;
  // Level 28 can still merge into 29; 29 is where merging ends.
  if (level > 28) return false;
  if (level != other.level && !anyMerge) return false;
  if (other.priority == 5 || other.priority == 10) return false;
  // From priority 7 up, a box merges only at exactly x 0 or farther than LOCK_END to either side.
  if (!(priority < 7 || x == 0.0f || std::abs(x) > LOCK_END)) return false;
  // Off the centre, a box of priority 6 can be taken only by another of priority 6; one of
  // priority 8 is refused there.
  if (!(IsCenter() || other.priority != 6 || priority == 6)) return false;
  return !finishMode;
}

void Box::OnCollisionStay(const Collision& collision) {
  if (collision.gameObject) HandleContact(*collision.gameObject);
}

void Box::HandleContact(GameObject& other) {
  if (Box* otherBox = other.GetComponent<Box>(); otherBox && MergeAvalible(*otherBox)) {
    // One step up whatever the other's level: 3 and 3 give 4, and with anyMerge 5 and 2 give 6.
    level += 1;
    // MergeAvalible refuses a box of priority 5, so no second box can take this one in while it is
    // being destroyed.
    otherBox->priority = 5;
    Destroy(&other);
    UpdateLevel();
    if (mergeParticles) {
      // Dressed before playing, so the burst shows the level just reached.
      SkinParticles();
      mergeParticles->Stop();
      mergeParticles->Play();
    }
  } else if (LevelChanger* changer = other.GetComponent<LevelChanger>()) {
    level += changer->degreeDelta;
    Destroy(&other);
    // The level update goes first: once destroyed the cube no longer counts as present, and
    // the run controller would never see the emptied level.
    UpdateLevel();
    if (level <= 0) Destroy(&gameObject());
  } else {
    return;
  }
  PlayMergeFeedback();
}

void Box::PlayMergeFeedback() {
  if (animator) {
    animator->SetTrigger(MERGE);
    StartVibro(HapticType::Soft);
  }
  if (soundPlayer) soundPlayer->PlayMerge(level);
}

void Box::SkinParticles() {
  // The particles have a holder of their own, because their material may carry a different number
  // texture than the cube's.
  if (scheme) scheme->ApplySkin(particleHolder.ParticleRenderer(), level, particleHolder);
}

void Box::OnCollisionEnter(const Collision& collision) {
  if (!collision.gameObject) return;
  HitObstacle(*collision.gameObject);
  // A shove can end a contact within its first step, which then never reports a stay.
  if (collision.gameObject) HandleContact(*collision.gameObject);
}

void Box::HitObstacle(GameObject& other) {
  Obstacle* obstacle = other.GetComponent<Obstacle>();
  if (!obstacle || !obstacle->IsReady(priority) || finishMode) return;
  level -= 1;
  if (level <= 0) {
    // Hidden rather than destroyed, and before the event, so listeners already find it inactive.
    // UpdateLevel is skipped, hence the direct call.
    gameObject().SetActive(false);
    if (OnLevelUpdate) OnLevelUpdate.Invoke();
  } else {
    SkinParticles();
    if (particle) particle->Play();
    UpdateLevel();
  }
  StartVibro(HapticType::Heavy);
}

// More than a query: the first time no ground is found it turns the cube into a falling body, and
// later calls return false at once.
bool Box::IsGrounded() {
  if (!isGrounded || finishMode) return isGrounded;
  RaycastHit hit;
  // Starting 0.5 up with a length of 3, the ray reaches 2.5 below the cube's position.
  glm::vec3 origin = transform().position() + glm::vec3(0.0f, 0.5f, 0.0f);
  if (Physics::Raycast(origin, glm::vec3(0.0f, -1.0f, 0.0f), hit, 3.0f) || isLanding) return isGrounded;
  isGrounded = false;
  if (!box) return isGrounded;
  if (Rigidbody* body = box->attachedRigidbody()) {
    body->isKinematic = false;
    body->useGravity = true;
  }
  box->SetEnabled(false);
  auto* sphere = box->gameObject().AddComponent<SphereCollider>();
  // Where the box was, so the falling cube does not jump.
  sphere->center = box->center;
  // Half the box's width: a size of 1 gives a radius of 0.5.
  sphere->radius = 0.5f * box->size.x;
  return isGrounded;
}

void Box::UpdateFalling(float target) {
  if (height.x <= 0.9f && animator) animator->SetBool(SALTO, false);
  float delta = Time::deltaTime();
  // The height drops one unit per second: a step of 0.02 s takes off 0.02.
  height.x -= delta;
  Transform& t = transform();
  if (height.x <= target) {
    // Landing ends on a local y of 0, not on the target, which is a world height. The flag is
    // cleared here so that later calls to SetSkinVisible let the trail emit.
    isLanding = false;
    glm::vec3 local = t.localPosition();
    t.SetLocalPosition({IsCenter() ? 0.0f : local.x, 0.0f, local.z});
    t.SetLocalRotation(glm::quat(1, 0, 0, 0));
    SetTrailEnabled(true);
    return;
  }
  t.SetLocalRotation(glm::quat(1, 0, 0, 0));
  glm::vec3 p = t.position();
  const glm::vec3 down(0.0f, -1.0f, 0.0f);
  // The direction has no x or z part, so only the height changes.
  t.SetPosition({p.x + delta * down.x, height.x, p.z + delta * down.z});
  if (IsCenter() && box) {
    Transform& body = box->transform();
    glm::vec3 local = body.localPosition();
    body.SetLocalPosition({0.0f, local.y, local.z});
  }
}

float Box::Speed() const { return scheme ? scheme->GetSpeed(level) : 1.0f; }

void Box::SetFinishMode(bool value) {
  finishMode = value;
  if (box) {
    if (Rigidbody* body = box->attachedRigidbody()) body->collisionDetectionMode = CollisionDetectionMode::ContinuousSpeculative;
  }
}

void Box::StartVibro(HapticType type) { Haptics::Play(type); }

void Box::PutOnPath() {
  Transform* parent = transform().parent();
  if (!parent) return;
  Level* owner = parent->gameObject().GetComponent<Level>();
  // Looks for the level on the parent and the grandparent, no higher.
  if (!owner && parent->parent()) owner = parent->parent()->gameObject().GetComponent<Level>();
  if (owner) owner->PutOnPath(transform());
}

void Box::OnThemeChange() {
  // A box that is not visible keeps its old look until its next level update.
  if (IsVisible()) UpdateLevel();
}

}  // namespace tr
