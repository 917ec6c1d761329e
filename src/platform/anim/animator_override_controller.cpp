/*
 * Keeps a list of original-to-replacement clip pairs over a base controller and answers clip
 * lookups from it. Authored overrides name clips, and loading turns them into pointer pairs, so
 * Resolve compares addresses and not names. States and transitions still come from the base graph.
 */
#include "platform/anim/animator_override_controller.h"

#include "platform/anim/animator_controller.h"
#include "platform/core/field_visitor.h"

namespace tr {

// The copy into controller_ must come before the move into base_, which holds because controller_
// is declared first.
AnimatorOverrideController::AnimatorOverrideController(std::shared_ptr<RuntimeAnimatorController> base)
    : controller_(base), base_(std::move(base)) {}

void AnimatorOverrideController::Override::Describe(FieldVisitor& v) {
  Field(v, "original", original);
  Field(v, "clip", clip);
}

void AnimatorOverrideController::Describe(FieldVisitor& v) {
  Field(v, "controller", controller_);
  Field(v, "overrides", overrides_);
}

bool AnimatorOverrideController::OnLoaded(std::string* error) {
  base_ = controller_.Shared();
  if (!base_ || !base_->graph()) {
    if (error) *error = "an override controller needs a controller";
    return false;
  }
  for (const Override& o : overrides_) {
    if (SetOverride(o.original, o.clip.Shared())) continue;
    if (error) *error = "the controller has no clip \"" + o.original + "\" to override";
    return false;
  }
  return true;
}

std::vector<AnimatorOverrideController::ClipPair> AnimatorOverrideController::GetOverrides() const {
  std::vector<ClipPair> pairs;
  if (const AnimatorController* g = graph())
    for (const auto& original : g->originalClips()) pairs.emplace_back(original, OwnOverride(*original));
  return pairs;
}

// Merges into the existing swaps: originals not listed keep theirs, a null second removes one, and
// the last of duplicate pairs wins.
void AnimatorOverrideController::ApplyOverrides(const std::vector<ClipPair>& overrides) {
  for (const ClipPair& pair : overrides) {
    if (!pair.first) continue;
    std::erase_if(swaps_, [&](const ClipPair& s) { return s.first == pair.first; });
    if (pair.second) swaps_.emplace_back(pair.first, pair.second);
  }
}

bool AnimatorOverrideController::SetOverride(std::string_view originalName, std::shared_ptr<AnimationClip> clip) {
  bool found = false;
  std::vector<ClipPair> pairs = GetOverrides();
  // No early exit, so every original clip sharing the name gets the swap.
  for (auto& pair : pairs)
    if (pair.first->name() == originalName) {
      pair.second = clip;
      found = true;
    }
  ApplyOverrides(pairs);
  return found;
}

std::shared_ptr<AnimationClip> AnimatorOverrideController::OwnOverride(const AnimationClip& original) const {
  for (const auto& [from, to] : swaps_)
    if (from.get() == &original) return to;
  return nullptr;
}

std::shared_ptr<AnimationClip> AnimatorOverrideController::Resolve(const std::shared_ptr<AnimationClip>& original) const {
  if (!original) return nullptr;
  // Own swaps win over the base's. With overrides stacked, if the base maps A to B and this one
  // maps A to C, A gives C.
  if (auto own = OwnOverride(*original)) return own;
  return base_ ? base_->Resolve(original) : original;
}

}  // namespace tr
