/*
 * Activates its own object and has the colour scheme dress the box for a given degree, passing
 * itself as the number holder.
 */
#include "shop/box_capture.h"

#include "platform/core/field_visitor.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/image.h"
#include "run/color_scheme.h"

namespace tr {

void BoxCapture::Describe(FieldVisitor& v) {
  Field(v, "scheme", scheme);
  Field(v, "box", box);
  Field(v, "camera", camera);
  Field(v, "sprite", sprite);
  Field(v, "bigNumber", bigNumber);
}

void BoxCapture::Capture(int degree) {
  gameObject().SetActive(true);
  // Without a box or a scheme the object is still activated, but nothing is dressed.
  if (box && scheme) scheme->ApplySkin(box.Get(), degree, *this);
}

}  // namespace tr
