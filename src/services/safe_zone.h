#pragma once
#include "platform/core/component.h"

namespace tr {

// Fits a panel to the screen's safe area and, with `useBanner`, keeps its bottom edge above
// the ad manager's banner.
class SafeZone : public Component {
  TR_COMPONENT(SafeZone)

 public:
  bool pointAnchors = false;
  bool useBanner = false;

  void Describe(FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void UpdateBanner();

 private:
  bool subscribed_ = false;
};

}  // namespace tr
