#pragma once
#include "platform/core/component.h"

namespace tr {

// A sub-panel of a menu that takes the menu panel's place while shown. Not a modal window:
// it does not pause the game.
class MenuWindow : public Component {
  TR_COMPONENT(MenuWindow)
 public:
  Ref<GameObject> menuPanel;  // may be empty

  void Describe(FieldVisitor& v) override;
  void Start() override;

  virtual void Show();
  virtual void Hide();
};

}  // namespace tr
