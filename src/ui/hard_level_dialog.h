#pragma once
#include <vector>

#include "ui/window.h"

namespace tr {

// Shown when a hard level starts still locked: unlock it with a rewarded advert, or skip it.
class HardLevelDialog : public Window {
  TR_COMPONENT(HardLevelDialog)

 public:
  std::vector<Ref<GameObject>> offObjects;  // hidden while the dialog is shown

  void Describe(FieldVisitor& v) override;

  void Open() override;
  void Close() override;
  void Continue();
  void Skip();
  void OnLevelOpen();
};

}  // namespace tr
