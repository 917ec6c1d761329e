#pragma once
#include <cstddef>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace tr {

using AnalyticsValue = std::variant<std::string, int, bool>;
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

struct AnalyticsEvent {
  std::string name;
  AnalyticsParams params;
};

// Events are queued in the order they are logged; Send() appends the queue as JSON lines
// to "analytics.jsonl" in the data folder. The in-memory history survives Send() so that
// tests and the automation driver can read what was logged through marks.
class AnalyticsSdk {
 public:
  static void LogEvent(const std::string& name, const AnalyticsParams& params);
  // How every analytics log line shows its parameters: a line break, then "[key] = value"
  // and a line break for each entry in order.
  static std::string Render(const AnalyticsParams& params);
  static std::string ToText(const AnalyticsValue& value);
  static std::size_t Mark();
  static std::vector<AnalyticsEvent> Since(std::size_t mark);
  static void Send();
  static void Clear();

  // Events logged but not sent yet.
  static std::size_t PendingCount();
  // The scheduled send: the launcher calls it once per frame with real time.
  static void Tick(float unscaledDelta);
  static constexpr float kSendPeriod = 30.0f;
};

}  // namespace tr
