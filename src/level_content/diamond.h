#pragma once
#include "platform/core/component.h"

namespace tr {

// Marks a diamond on the road; it has no behaviour of its own.
class Diamond : public Component {
  TR_COMPONENT(Diamond)
};

}  // namespace tr
