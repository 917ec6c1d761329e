/*
 * Shows one tutorial stage at a time: SetStage puts its hint, button and gesture on screen, and
 * FinishStage takes them down and notifies the stage. The stage reference links the two, since
 * speed() reads it to hold the player still until FinishStage clears it.
 */
#include "level_flow/tutorial_level.h"

#include "level_flow/tutorial_stage.h"
#include "platform/anim/animator.h"
#include "platform/core/field_visitor.h"
#include "platform/core/transform.h"
#include "platform/ui/text.h"

namespace tr {

void TutorialLevel::Describe(FieldVisitor& v) {
  Level::Describe(v);
  Field(v, "hintText", hintText);
  Field(v, "nextButton", nextButton);
  Field(v, "animator", animator);
  Field(v, "playerSpeed", playerSpeed);
  Field(v, "stage", stage);
  Field(v, "currentValue", currentValue);
  Field(v, "pressState", pressState);
}

float TutorialLevel::speed() const { return stage && stage->stopPlayer ? 0.0f : playerSpeed; }

void TutorialLevel::ShowHint(bool shown) {
  if (!hintText) return;
  hintText->gameObject().SetActive(shown);
  if (Transform* panel = hintText->transform().parent()) panel->gameObject().SetActive(shown);
}

void TutorialLevel::SetStage(TutorialStage& newStage) {
  stage = &newStage;
  if (hintText) hintText->SetText(newStage.hint);
  ShowHint(true);
  if (nextButton) nextButton->SetActive(newStage.showButton);
  // A stage without a trigger leaves the animator as it was.
  if (!newStage.trigger.empty() && animator) animator->SetTrigger(newStage.trigger);
}

void TutorialLevel::FinishStage() {
  // A second press of "next", or a delayed finish after the stage was closed, has no stage.
  if (!stage) return;
  // The stage must be told before the reference is cleared, and clearing it is what turns a
  // repeated finish into a no-op.
  stage->OnComlete();
  stage = nullptr;
  ShowHint(false);
  if (nextButton) nextButton->SetActive(false);
  if (animator) animator->SetTrigger("none");
}

Routine TutorialLevel::DelayFinish() {
  co_await WaitForSeconds{1.5f};
  FinishStage();
}

void TutorialLevel::StartDelayFinish() { StartRoutine(DelayFinish()); }

}  // namespace tr
