#pragma once

namespace tr {

// Whatever holds a number texture remembers which of the two atlases its material holds, so
// that the colour scheme swaps the texture only when the atlas changes. Named Box::INumberHolder.
class INumberHolder {
 public:
  virtual ~INumberHolder() = default;
  virtual bool BigNumber() const = 0;
  virtual void SetBigNumber(bool value) = 0;
};

}  // namespace tr
