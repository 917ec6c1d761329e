#include "platform/render/gradient.h"

#include <algorithm>

#include "platform/core/field_visitor.h"

namespace tr {

void GradientColorKey::Describe(FieldVisitor& v) {
  Field(v, "color", color);
  Field(v, "time", time);
}

void GradientAlphaKey::Describe(FieldVisitor& v) {
  Field(v, "alpha", alpha);
  Field(v, "time", time);
}

Gradient::Gradient()
    : colorKeys{{glm::vec4(1.0f), 0.0f}, {glm::vec4(1.0f), 1.0f}}, alphaKeys{{1.0f, 0.0f}, {1.0f, 1.0f}} {}

void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
  colorKeys = std::move(colors);
  alphaKeys = std::move(alphas);
}

namespace {
template <class Key> bool EarlierKey(const Key& a, const Key& b) { return a.time < b.time; }

// Linear blend between the keys around t, in time order.
template <class Key, class Value, class Get>
Value BlendSorted(const std::vector<Key>& keys, float t, Value fallback, Get get) {
  if (keys.empty()) return fallback;
  if (t <= keys.front().time) return get(keys.front());
  for (std::size_t i = 1; i < keys.size(); ++i) {
    if (t > keys[i].time) continue;
    float span = keys[i].time - keys[i - 1].time;
    float f = span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f;
    return get(keys[i - 1]) + (get(keys[i]) - get(keys[i - 1])) * f;
  }
  return get(keys.back());
}

// Keys may come in any order; authored ones are nearly always sorted already, and those are
// read in place (evaluated for every trail and particle sample, so without a copy).
template <class Key, class Value, class Get>
Value Blend(const std::vector<Key>& keys, float t, Value fallback, Get get) {
  if (std::is_sorted(keys.begin(), keys.end(), EarlierKey<Key>)) return BlendSorted(keys, t, fallback, get);
  std::vector<Key> sorted = keys;
  std::sort(sorted.begin(), sorted.end(), EarlierKey<Key>);
  return BlendSorted(sorted, t, fallback, get);
}
}  // namespace

glm::vec4 Gradient::Evaluate(float time) const {
  glm::vec3 rgb = Blend(colorKeys, time, glm::vec3(1.0f), [](const GradientColorKey& k) { return glm::vec3(k.color); });
  float alpha = Blend(alphaKeys, time, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
  return {rgb, alpha};
}

void Gradient::Describe(FieldVisitor& v) {
  Field(v, "colorKeys", colorKeys);
  Field(v, "alphaKeys", alphaKeys);
}

}  // namespace tr
