/*
 * Multiplies the quarter turn on from the right, so it turns about the path's own axis and not the
 * world's.
 */
#include "level_content/path_point.h"

#include "platform/math/rotation.h"

namespace tr {

glm::quat RoadRotation(const glm::quat& pathRotation) { return pathRotation * Euler(0, 0, 90); }

glm::quat PathPoint::RoadRotation() const { return tr::RoadRotation(rotation); }

}  // namespace tr
