/*
 * Opens a tab's page through the shop root and paints the tab as active or idle; SelectTab skips a
 * tab that is already active.
 */
#include "shop/window_tab.h"

#include "platform/core/field_visitor.h"
#include "platform/ui/image.h"
#include "shop/shop_root.h"
#include "shop/shop_window.h"

namespace tr {

void WindowTab::Describe(FieldVisitor& v) {
  Field(v, "shopRoot", shopRoot);
  Field(v, "tab", tab);
  Field(v, "baseColor", baseColor);
  Field(v, "activeColor", activeColor);
  Field(v, "Shop", Shop);
}

void WindowTab::ForceSelectTab() {
  if (shopRoot) shopRoot->OpenTab(*this);
  // Set after OpenTab, so a DeselectTab of this tab during that call does not last.
  isActiveTab = true;
  if (tab) tab->color = activeColor;
}

void WindowTab::SelectTab() {
  if (!isActiveTab) ForceSelectTab();
}

void WindowTab::DeselectTab() {
  isActiveTab = false;
  if (tab) tab->color = baseColor;
}

}  // namespace tr
