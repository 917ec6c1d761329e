/*
 * Blends clip curves into one float channel per animated property and writes the results to the
 * objects. Clips add weighted values to a channel's layer sums, EndLayer folds these into the
 * running value, and Apply writes that value once the layers are in. Channels are bound on a
 * clip's first use and then found through two caches, by property key and by clip.
 */
#include "platform/anim/clip_mixer.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace tr {

void ClipMixer::Reset() {
  channels_.clear();
  touched_.clear();
  channelByKey_.clear();
  clipChannels_.clear();
}

int ClipMixer::ChannelFor(const AnimationClip::Curve& curve, const AnimationClip& clip) {
  std::string key = curve.path + "|" + curve.component + "|" + curve.property;
  // Clips that animate the same property share a channel, which is what lets them blend.
  if (auto it = channelByKey_.find(key); it != channelByKey_.end()) return it->second;
  int index = static_cast<int>(channels_.size());
  channelByKey_.emplace(key, index);
  Channel& channel = channels_.emplace_back();
  Transform* target = curve.path.empty() ? &root_.transform() : root_.transform().Find(curve.path);
  std::optional<PropertyBinding> binding;
  if (target) binding = PropertyBinders::Bind(target->gameObject(), curve.component, curve.property);
  if (!binding) {
    Log::Error("Animation clip " + clip.name() + " on \"" + root_.name() + "\": nothing to animate at \"" + curve.path +
               "\" " + curve.component + "." + curve.property);
    // The unbound channel stays registered, so the error is logged once and indices still line up
    // with the curves; Apply passes over it.
    return index;
  }
  channel.binding = std::move(*binding);
  channel.bound = true;
  channel.rest = channel.binding.get();
  return index;
}

const std::vector<int>& ClipMixer::ChannelsOf(const std::shared_ptr<AnimationClip>& clip) {
  auto it = clipChannels_.find(clip.get());
  if (it != clipChannels_.end()) return it->second.channels;
  ClipChannels entry{clip, {}};
  for (const auto& curve : clip->curves()) entry.channels.push_back(ChannelFor(curve, *clip));
  return clipChannels_.emplace(clip.get(), std::move(entry)).first->second.channels;
}

void ClipMixer::BeginFrame() {
  for (Channel& c : channels_) c.value = c.rest;
}

void ClipMixer::BeginLayer() { touched_.clear(); }

void ClipMixer::Add(const std::shared_ptr<AnimationClip>& clip, float time, float weight) {
  if (!clip || weight <= 0.0f) return;
  const std::vector<int>& indices = ChannelsOf(clip);
  const auto& curves = clip->curves();
  for (std::size_t i = 0; i < curves.size(); ++i) {
    Channel& c = channels_[static_cast<std::size_t>(indices[i])];
    // Both sums at zero mean this layer has not reached the channel yet, so touched_ lists it
    // once.
    if (c.layerWeight == 0.0f && c.layerSum == 0.0f) touched_.push_back(indices[i]);
    c.layerSum += weight * curves[i].curve.Evaluate(time);
    c.layerWeight += weight;
  }
}

void ClipMixer::EndLayer(float weight) {
  for (int index : touched_) {
    Channel& c = channels_[static_cast<std::size_t>(index)];
    // Within a layer, whatever share no clip covers falls back to the rest value.
    float layerValue = c.layerSum + (1.0f - std::min(c.layerWeight, 1.0f)) * c.rest;
    // With rest 4, a clip value of 8 at weight 0.25 gives a layer value of 2 + 0.75 * 4 = 5; a
    // layer weight of 0.5 then moves a value of 4 to 4.5.
    c.value += (layerValue - c.value) * weight;
    c.layerSum = 0.0f;
    c.layerWeight = 0.0f;
  }
  touched_.clear();
}

void ClipMixer::Apply() {
  for (Channel& c : channels_) {
    if (!c.bound || !c.binding.alive()) continue;
    // Unchanged values are left alone, so code may still move what no clip is moving.
    if (c.everWritten && c.written == c.value) continue;
    c.binding.set(c.value);
    c.written = c.value;
    // Without this flag a first value of 0 would equal the initial written and be skipped.
    c.everWritten = true;
  }
}

}  // namespace tr
