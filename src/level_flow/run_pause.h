#pragma once
#include "platform/core/component.h"

namespace tr {

class Player;
class Window;

// The desktop back key during a run: the menu stands over the road again and holds the run
// until the player presses play. Off the run (before it starts, at the finish, on the win and
// lose screens) the key does nothing, so it never stacks a menu over a result.
class RunPause : public Component {
  TR_COMPONENT(RunPause)
 public:
  Ref<Window> menu;
  Ref<Player> player;
  Ref<GameObject> gamePanel;  // hidden by a loss and by the win screen

  void Describe(FieldVisitor& v) override;

  bool InRun() const;
  void Pause();
};

}  // namespace tr
