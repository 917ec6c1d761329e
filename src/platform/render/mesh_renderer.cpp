/*
 * Describes the mesh reference first, then lets DescribeRenderer add its fields.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/core/field_visitor.h"

namespace tr {

void MeshRenderer::Describe(FieldVisitor& v) {
  Field(v, "mesh", mesh);
  DescribeRenderer(v);
}

}  // namespace tr
