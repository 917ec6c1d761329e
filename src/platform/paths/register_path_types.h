#pragma once

namespace tr {

// Registers PathCreator.
void RegisterPathTypes();

}  // namespace tr
