/*
 * Tints a figure's body and arms by level through the shared scheme, and feeds its animator the
 * split amount.
 */
#include "run/person.h"

#include <algorithm>

#include "platform/core/field_visitor.h"

namespace tr {

void Person::Describe(FieldVisitor& v) {
  Field(v, "scheme", scheme);
  Field(v, "baseRenderer", baseRenderer);
  Field(v, "arms", arms);
  Field(v, "animator", animator);
}

void Person::SetupPerson() { gameObject().SetActive(false); }

void Person::SetOffset(float offset) {
  if (animator) animator->SetFloat("split", offset);
}

// Reads back the "split" value that SetOffset wrote. With centre 4 and sides 3 and 3, a split of 1
// shows 3, while 0.5 shows 4.
void Person::SetDegree(int centerDegree, int leftDegree, int rightDegree) {
  bool split = animator && animator->GetFloat("split") > 0.7f;
  if (split && leftDegree == rightDegree) {
    SetDegree(leftDegree);
  } else {
    SetDegree(std::max({centerDegree, leftDegree, rightDegree}));
  }
}

void Person::SetDegree(int level) {
  if (!scheme) return;
  scheme->ApplyTransperentColor(baseRenderer.Get(), level);
  scheme->ApplyTransperentColor(arms.Get(), level);
}

}  // namespace tr
