#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/anim/runtime_animator_controller.h"

namespace tr {

// Plays another controller's states with some of its clips swapped, matched by the original
// clip's name. Authored as JSON:
//   {"type": "AnimatorOverrideController", "controller": "animation/cube.json",
//    "overrides": [{"original": "Spin", "clip": "animation/spin_star.json"}]}
// or built in code over an animator's current controller (a skin's spin animation).
class AnimatorOverrideController : public RuntimeAnimatorController {
  TR_ASSET(AnimatorOverrideController)
 public:
  using ClipPair = std::pair<std::shared_ptr<AnimationClip>, std::shared_ptr<AnimationClip>>;

  struct Override {
    std::string original;
    AssetRef<AnimationClip> clip;
    void Describe(FieldVisitor& v);
  };

  AnimatorOverrideController() = default;
  explicit AnimatorOverrideController(std::shared_ptr<RuntimeAnimatorController> base);

  void Describe(FieldVisitor& v) override;
  bool OnLoaded(std::string* error) override;

  const std::shared_ptr<RuntimeAnimatorController>& runtimeAnimatorController() const { return base_; }
  // Each original clip with its override (null where none is set).
  std::vector<ClipPair> GetOverrides() const;
  void ApplyOverrides(const std::vector<ClipPair>& overrides);
  // Swaps the clip whose original is called `originalName`; false when the graph has none.
  bool SetOverride(std::string_view originalName, std::shared_ptr<AnimationClip> clip);

  const AnimatorController* graph() const override { return base_ ? base_->graph() : nullptr; }
  std::shared_ptr<AnimationClip> Resolve(const std::shared_ptr<AnimationClip>& original) const override;

 private:
  std::shared_ptr<AnimationClip> OwnOverride(const AnimationClip& original) const;

  AssetRef<RuntimeAnimatorController> controller_;
  std::vector<Override> overrides_;
  std::shared_ptr<RuntimeAnimatorController> base_;
  std::vector<ClipPair> swaps_;  // original -> override
};

}  // namespace tr
