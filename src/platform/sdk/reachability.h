#pragma once

namespace tr {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// The device's internet reachability. Headless runs keep what was set, so they stay
// deterministic; the desktop launcher calls Detect() at start.
class Reachability {
 public:
  static NetworkReachability Current();
  static void Set(NetworkReachability reachability);
  static bool IsReachable();
  // A desktop has no carrier network: an interface that is up (other than loopback) counts
  // as the local network.
  static NetworkReachability Detect();
  static const char* Name(NetworkReachability reachability);
};

}  // namespace tr
