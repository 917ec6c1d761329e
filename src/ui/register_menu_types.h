#pragma once

namespace tr {

// The win and lose screens, the levels menu, the hard-level dialog, the developer panel.
void RegisterMenuTypes();

}  // namespace tr
