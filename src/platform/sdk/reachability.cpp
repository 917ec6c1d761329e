/*
 * Holds one global reachability value that callers read or set, and can probe the network
 * interfaces for a fresh one. Detect only returns its finding; the caller has to pass it to Set
 * for Current to change.
 */
#include "platform/sdk/reachability.h"

#include <ifaddrs.h>
#include <net/if.h>

namespace tr {
namespace {

NetworkReachability& CurrentValue() {
  // Until Set is called, the device counts as reachable.
  static NetworkReachability value = NetworkReachability::ReachableViaLocalAreaNetwork;
  return value;
}

}  // namespace

NetworkReachability Reachability::Current() { return CurrentValue(); }
void Reachability::Set(NetworkReachability reachability) { CurrentValue() = reachability; }
bool Reachability::IsReachable() { return Current() != NetworkReachability::NotReachable; }

NetworkReachability Reachability::Detect() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
  bool up = false;
  for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
    const unsigned flags = entry->ifa_flags;
    // Loopback is skipped because it is up even without a network. A null address is possible in
    // this list.
    if (entry->ifa_addr != nullptr && (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK)) {
      up = true;
      break;
    }
  }
  // The break also leads here, so the list is freed on both outcomes.
  freeifaddrs(list);
  return up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

const char* Reachability::Name(NetworkReachability reachability) {
  switch (reachability) {
    case NetworkReachability::NotReachable: return "NotReachable";
    case NetworkReachability::ReachableViaCarrierDataNetwork: return "ReachableViaCarrierDataNetwork";
    case NetworkReachability::ReachableViaLocalAreaNetwork: return "ReachableViaLocalAreaNetwork";
  }
  return "";
}

}  // namespace tr
