#pragma once

namespace tr {

// The finish sequence: the finish, its rings and its flyer.
void RegisterFinishTypes();

}  // namespace tr
