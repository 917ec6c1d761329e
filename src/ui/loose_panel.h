#pragma once
#include "platform/core/component.h"

namespace tr {

// The lose screen: continue for a rewarded advert, a restart button that appears after a
// while in real time, and a restart of its own after a while in game time.
class LoosePanel : public Component {
  TR_COMPONENT(LoosePanel)

 public:
  float delay = 0.0f;         // game seconds to the automatic restart
  float restartDelay = 0.0f;  // real seconds to the restart button
  Ref<GameObject> restart;

  void Describe(FieldVisitor& v) override;

  void Open();
  void Restart();
  void CancelDelayReset();

  bool IsAutoRestartPending() const { return autoRestart.IsRunning(); }

 private:
  Routine AutoRestart();
  Routine ShowRestart();

  RoutineHandle autoRestart;
};

}  // namespace tr
