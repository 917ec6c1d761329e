/*
 * Declares a shop tab that keeps its own active flag and shows it by switching between two
 * colours.
 */
#pragma once
#include <glm/glm.hpp>

#include "platform/core/component.h"

namespace tr {

class Image;
class ShopRoot;
class ShopWindow;

// A tab button of the shop screen.
class WindowTab : public Component {
  TR_COMPONENT(WindowTab)
 public:
  Ref<ShopRoot> shopRoot;
  Ref<Image> tab;
  glm::vec4 baseColor{0.74f, 0.77f, 0.86f, 1.0f};
  glm::vec4 activeColor{0.62f, 0.42f, 0.95f, 1.0f};
  Ref<ShopWindow> Shop;
  // Not among the fields Describe lists; false until ForceSelectTab runs.
  bool isActiveTab = false;

  void Describe(FieldVisitor& v) override;

  void ForceSelectTab();
  void SelectTab();
  void DeselectTab();
};

}  // namespace tr
