/*
 * Keeps three forms of one path in step: the authored fields, a BezierPath built on first use, and
 * a world-space VertexPath sampled on demand. Describe drops the Bezier path so that the fields
 * win, while NotifyPathChanged copies the Bezier path over the fields so that the edit wins. Both
 * raise revision_, which tells path() to sample again. An edit made through bezierPath() is lost
 * if Describe runs before NotifyPathChanged.
 */
#include "platform/paths/path_creator.h"

#include <stdexcept>

#include "platform/core/field_visitor.h"
#include "platform/core/transform.h"

namespace tr {

void PathCreator::Describe(FieldVisitor& v) {
  Field(v, "anchors", anchors);
  Field(v, "handlesIn", handlesIn);
  Field(v, "handlesOut", handlesOut);
  Field(v, "isClosed", isClosed);
  Field(v, "flat", flat);
  Field(v, "globalUp", globalUp);
  // The fields may have changed (loading, a copy, the driver): rebuild from them on next use.
  bezier_.reset();
  ++revision_;
}

BezierPath PathCreator::BuildFromFields() const {
  if (anchors.size() < 2)
    throw std::logic_error("PathCreator on '" + name() + "' needs at least two anchors");
  PathSpace space = flat ? PathSpace::Xz : PathSpace::Xyz;
  // If either list differs in size from the anchors, both are ignored.
  bool explicitHandles = handlesIn.size() == anchors.size() && handlesOut.size() == anchors.size();
  if (!explicitHandles) {
    BezierPath result(anchors, isClosed, space);
    result.SetGlobalUp(globalUp);
    return result;
  }
  std::vector<BezierPath::Anchor> withHandles;
  withHandles.reserve(anchors.size());
  for (std::size_t i = 0; i < anchors.size(); ++i) withHandles.push_back({anchors[i], handlesIn[i], handlesOut[i]});
  BezierPath result = BezierPath::WithHandles(withHandles, isClosed, space);
  result.SetGlobalUp(globalUp);
  return result;
}

void PathCreator::EnsureBezier() const {
  if (!bezier_) bezier_ = BuildFromFields();
}

BezierPath& PathCreator::bezierPath() {
  EnsureBezier();
  return *bezier_;
}

const BezierPath& PathCreator::bezierPath() const {
  EnsureBezier();
  return *bezier_;
}

void PathCreator::SetBezierPath(const BezierPath& path) {
  bezier_ = path;
  NotifyPathChanged();
}

void PathCreator::NotifyPathChanged() {
  EnsureBezier();
  // Write the edit back to the authored fields so copies of this object keep it.
  const BezierPath& bezier = *bezier_;
  anchors = bezier.AnchorPoints();
  isClosed = bezier.IsClosed();
  flat = bezier.Space() == PathSpace::Xz;
  globalUp = bezier.GlobalUp();
  // In Automatic mode the lists stay empty, which makes BuildFromFields choose automatic handles
  // again.
  handlesIn.clear();
  handlesOut.clear();
  if (bezier.Mode() == BezierPath::ControlMode::Free) {
    int count = bezier.NumAnchorPoints();
    int points = bezier.NumPoints();
    for (int a = 0; a < count; ++a) {
      glm::vec3 anchor = bezier.GetAnchorPoint(a);
      // Anchor a is point 3a, with its handles on either side. A closed path of 3 anchors has 9
      // points, so anchor 0 takes its incoming handle from point 8; an open end gets a zero
      // handle.
      int in = a * 3 - 1;
      int out = a * 3 + 1;
      if (in < 0) in = isClosed ? points - 1 : -1;
      handlesIn.push_back(in >= 0 ? bezier.GetPoint(in) - anchor : glm::vec3(0));
      handlesOut.push_back(out < points ? bezier.GetPoint(out) - anchor : glm::vec3(0));
    }
  }
  ++revision_;
  // Raised last, so listeners already see the new fields and revision.
  pathUpdated.Invoke();
}

const VertexPath& PathCreator::path() const {
  glm::mat4 localToWorld = transform().localToWorldMatrix();
  if (!vertexPath_ || sampledRevision_ != revision_ || localToWorld != sampledWith_) {
    vertexPath_.emplace(bezierPath(), localToWorld);
    sampledWith_ = localToWorld;
    sampledRevision_ = revision_;
  }
  return *vertexPath_;
}

}  // namespace tr
