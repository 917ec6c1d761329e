#pragma once

namespace tr {

// The tutorial level and its stages.
void RegisterTutorialTypes();

}  // namespace tr
