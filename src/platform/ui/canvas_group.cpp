/*
 * Combines the canvas groups on an object and its ancestors: alphas multiply, and a single false
 * flag turns interaction or hit testing off.
 */
#include "platform/ui/canvas_group.h"

#include "platform/core/field_visitor.h"

namespace tr {

void CanvasGroup::Describe(FieldVisitor& v) {
  Field(v, "alpha", alpha);
  Field(v, "interactable", interactable);
  Field(v, "blocksRaycasts", blocksRaycasts);
  Field(v, "ignoreParentGroups", ignoreParentGroups);
}

GroupState GroupStateOf(const GameObject& object) {
  GroupState state;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    bool stop = false;
    for (CanvasGroup* group : t->gameObject().GetComponents<CanvasGroup>()) {
      if (!group->enabled()) continue;
      state.alpha *= group->alpha;
      state.interactable = state.interactable && group->interactable;
      state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
      // Tested only after the groups of this object are all counted, so the group that ignores its
      // parents still applies itself.
      stop = stop || group->ignoreParentGroups;
    }
    if (stop) break;
  }
  return state;
}

}  // namespace tr
