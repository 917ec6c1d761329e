#pragma once
#include <functional>
#include <vector>

namespace tr {

enum class HapticType { Light, Soft, Heavy };

struct HapticRequest {
  HapticType type;
  bool played;
};

// One global switch over the device's vibration. Played() lists the requests that played; a
// request while disabled plays nothing and is not among them (Requests() keeps every one).
class Haptics {
 public:
  using Backend = std::function<void(HapticType)>;

  static void SetEnabled(bool enabled);
  static bool Enabled();
  static void Play(HapticType type);
  static const std::vector<HapticType>& Played();
  // The desktop launcher hooks a rumble here; without one a request is only recorded.
  static void SetBackend(Backend backend);
  // Every request, played or not, in order.
  static const std::vector<HapticRequest>& Requests();
  // Forgets both lists (tests).
  static void ClearPlayed();
  static const char* Name(HapticType type);
};

}  // namespace tr
