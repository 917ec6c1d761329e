#pragma once
#include "level_content/level.h"
#include "run/input_axis.h"

namespace tr {

class Animator;
class Text;
class TutorialStage;

// The tutorial's level: its road carries stages that pause the run to show a hint, maybe a
// "next" button, and the gesture to make. As an input axis it can hold the player still.
class TutorialLevel : public Level, public IInputAxis {
  TR_COMPONENT(TutorialLevel)

 public:
  Ref<Text> hintText;  // its parent is the hint panel
  Ref<GameObject> nextButton;
  Ref<Animator> animator;
  float playerSpeed = 5.125f;
  Ref<TutorialStage> stage;
  float currentValue = 0.0f;  // kept with the level, never used
  bool pressState = false;    // kept with the level, never used

  void Describe(FieldVisitor& v) override;

  float value() override { return 0.0f; }
  float speed() const override;

  void SetStage(TutorialStage& newStage);
  void FinishStage();
  Routine DelayFinish();
  // Starts DelayFinish; for scene events, which cannot start a routine themselves.
  void StartDelayFinish();

 private:
  void ShowHint(bool shown);
};

}  // namespace tr
