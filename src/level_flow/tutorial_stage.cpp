#include "level_flow/tutorial_stage.h"

#include "level_flow/level_manager.h"
#include "level_flow/tutorial_level.h"
#include "platform/core/field_visitor.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "run/player.h"

namespace tr {

void TutorialStage::Describe(FieldVisitor& v) {
  Window::Describe(v);
  Field(v, "level", level);
  Field(v, "trigger", trigger);
  Field(v, "hint", hint);
  Field(v, "allowControl", allowControl);
  Field(v, "stopPlayer", stopPlayer);
  Field(v, "showButton", showButton);
  Field(v, "targetValue", targetValue);
  Field(v, "player", player);
}

void TutorialStage::OnTriggerEnter(Collider& other) {
  // Several cubes may enter in one physics step; the stage fires for the first.
  if (!gameObject().activeSelf()) return;
  Player* runner = other.transform().root()->gameObject().GetComponent<Player>();
  if (!runner) return;
  // Replaying the tutorial's template from a later level shows no hints.
  if (!LevelManager::instance || LevelManager::instance->Progress().Data().currentLevel != 0) return;
  ReportOpen();
  if (level) level->SetStage(*this);
  gameObject().SetActive(false);
  player = runner;
}

void TutorialStage::OnComlete() { ReportClosed(); }

// A stage destroyed while shown (the scene reloads) must not hold the pause.
void TutorialStage::OnDestroy() { Window::OnDisable(); }

}  // namespace tr
