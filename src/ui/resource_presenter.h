#pragma once
#include "platform/core/component.h"

namespace tr {

class Text;

// The diamonds counter: shows the balance and follows every change of it. The win screen
// writes into it directly while it counts diamonds up.
class ResourcePresenter : public Component {
  TR_COMPONENT(ResourcePresenter)
 public:
  Ref<Text> diamonds;

  void Describe(FieldVisitor& v) override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void UpdateDiamonds(int count);
  void ForceSetText(std::string text);
  bool isSubscribed() const { return isSubscribed_; }

 private:
  void ShowBalance();
  void Attach();

  bool isSubscribed_ = false;
};

}  // namespace tr
