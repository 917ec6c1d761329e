#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/anim/animation_clip.h"
#include "platform/anim/property_binding.h"

namespace tr {

class GameObject;

// Samples weighted clips onto the properties of one object and its children. Each frame:
// BeginFrame, then per layer BeginLayer, Add(clip, time, weight)..., EndLayer(weight); then Apply.
// A property that no playing clip animates goes back to the value it had when first bound;
// a layer overrides the layers below it on the properties its clips animate.
class ClipMixer {
 public:
  explicit ClipMixer(GameObject& root) : root_(root) {}

  void BeginFrame();
  void BeginLayer();
  void Add(const std::shared_ptr<AnimationClip>& clip, float time, float weight);
  void EndLayer(float weight);
  void Apply();
  // Forgets every binding (the rest values are kept by the properties themselves).
  void Reset();

 private:
  struct Channel {
    PropertyBinding binding;
    bool bound = false;
    float rest = 0.0f;
    float value = 0.0f;
    float layerSum = 0.0f;
    float layerWeight = 0.0f;
    float written = 0.0f;
    bool everWritten = false;
  };
  const std::vector<int>& ChannelsOf(const std::shared_ptr<AnimationClip>& clip);
  int ChannelFor(const AnimationClip::Curve& curve, const AnimationClip& clip);

  GameObject& root_;
  std::vector<Channel> channels_;
  std::vector<int> touched_;
  std::unordered_map<std::string, int> channelByKey_;
  struct ClipChannels {
    std::shared_ptr<AnimationClip> clip;  // held so the address stays this clip's
    std::vector<int> channels;
  };
  std::unordered_map<const AnimationClip*, ClipChannels> clipChannels_;
};

}  // namespace tr
