#pragma once

namespace tr {

// The animation component and asset types that scenes and assets may name.
void RegisterAnimTypes();

}  // namespace tr
