#pragma once

namespace tr {

// The stored consent status ("policy_status").
struct PolicyStatus {
  static constexpr int NotCompleted = 0;
  static constexpr int CompletedNotNeeded = 1;  // declared; never written
  static constexpr int CompletedAccepted = 2;
};

}  // namespace tr
