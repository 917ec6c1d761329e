#pragma once
#include <functional>
#include <string>
#include <vector>

namespace tr {

struct UrlRequest {
  std::string url;
  bool accepted;  // the scheme is one we open
  bool opened;    // accepted and the backend reported success
};

// Opens web pages and the store's app page. Only http, https and the store scheme are
// opened; anything else could start an arbitrary handler on the device, so it is refused.
class UrlOpener {
 public:
  // Returns true when the address was handed to the system; false when it was refused or
  // the system could not open it.
  using Backend = std::function<bool(const std::string& url)>;

  static bool Open(const std::string& url);
  static bool IsAllowed(const std::string& url);
  // The desktop launcher sets SDL's opener here; without one, accepted requests count as
  // opened and are only recorded.
  static void SetBackend(Backend backend);
  static const std::vector<UrlRequest>& Requests();
  static void ClearRequests();

  // The store page of an app, in the store's own scheme.
  static std::string StorePage(const std::string& appIdentifier);
};

}  // namespace tr
