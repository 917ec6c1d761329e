#pragma once
#include "platform/core/component.h"

namespace tr {

// Keeps the first object that carries it alive across scene loads; later copies destroy
// themselves as they arrive.
class SingleObjectSaver : public Component {
  TR_COMPONENT(SingleObjectSaver)

 public:
  static inline bool isInitialized = false;

  void Awake() override;
};

}  // namespace tr
