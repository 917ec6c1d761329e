/*
 * Declares a figure whose colour follows the cubes' levels. Call SetOffset before the three-level
 * SetDegree, which reads the split from the animator; the one-level overload tints directly and
 * does nothing without a scheme.
 */
#pragma once
#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/render/renderer.h"
#include "run/color_scheme.h"

namespace tr {

// A see-through decorative figure tinted like the cubes.
class Person : public Component {
  TR_COMPONENT(Person)

 public:
  AssetRef<ColorScheme> scheme;
  Ref<Renderer> baseRenderer;
  Ref<Renderer> arms;
  Ref<Animator> animator;

  void Describe(FieldVisitor& v) override;
  void SetupPerson();
  void SetOffset(float offset);
  void SetDegree(int centerDegree, int leftDegree, int rightDegree);
  void SetDegree(int level);
};

}  // namespace tr
