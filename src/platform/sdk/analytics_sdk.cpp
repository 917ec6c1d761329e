/*
 * Collects analytics events in memory and appends them as JSON lines to a file in the data folder.
 * LogEvent stores an event twice: in a queue waiting to be written and in a capped history that is
 * read back through marks. Tick adds up frame time and calls Send when a period has passed; a
 * direct Send writes at once. Send empties only the queue, so the history is unaffected by what
 * has been written.
 */
#include "platform/sdk/analytics_sdk.h"

#include <deque>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/storage/file_system.h"

namespace tr {
namespace {

constexpr const char* kFileName = "analytics.jsonl";

// The history keeps the latest events only, so a long session cannot grow without bound.
constexpr std::size_t kHistoryLimit = 1000;

struct AnalyticsState {
  std::deque<AnalyticsEvent> history;
  std::size_t dropped = 0;
  std::vector<AnalyticsEvent> queue;
  float sinceSend = 0.0f;
};

AnalyticsState& State() {
  static AnalyticsState state;
  return state;
}

// Keys keep the order in which they were logged. A repeated key keeps its first place but takes
// the last value.
nlohmann::ordered_json ToJson(const AnalyticsEvent& event) {
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  for (const auto& param : event.params) {
    std::visit([&](const auto& v) { params[param.first] = v; }, param.second);
  }
  nlohmann::ordered_json line;
  line["name"] = event.name;
  line["params"] = std::move(params);
  return line;
}

}  // namespace

void AnalyticsSdk::LogEvent(const std::string& name, const AnalyticsParams& params) {
  AnalyticsEvent event{name, params};
  State().queue.push_back(event);
  State().history.push_back(std::move(event));
  if (State().history.size() > kHistoryLimit) {
    State().history.pop_front();
    ++State().dropped;
  }
}

std::string AnalyticsSdk::ToText(const AnalyticsValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* number = std::get_if<int>(&value)) return std::to_string(*number);
  return std::get<bool>(value) ? "True" : "False";
}

std::string AnalyticsSdk::Render(const AnalyticsParams& params) {
  std::string text = "\n";
  for (const auto& [key, value] : params) text += "[" + key + "] = " + ToText(value) + "\n";
  return text;
}

std::size_t AnalyticsSdk::Mark() { return State().dropped + State().history.size(); }

std::vector<AnalyticsEvent> AnalyticsSdk::Since(std::size_t mark) {
  const auto& history = State().history;
  // A mark counts events since the last Clear, while the deque starts at the oldest one kept. With
  // 200 dropped, mark 1150 becomes index 950; mark 150 points at an event already gone, so reading
  // starts at 0.
  const std::size_t first = mark > State().dropped ? mark - State().dropped : 0;
  if (first >= history.size()) return {};
  return {history.begin() + static_cast<std::ptrdiff_t>(first), history.end()};
}

void AnalyticsSdk::Send() {
  auto& queue = State().queue;
  if (queue.empty()) return;
  std::string text;
  for (const auto& event : queue) text += ToJson(event).dump() + "\n";

  const auto path = FileSystem::DataFolder() / kFileName;
  std::ofstream file(path, std::ios::binary | std::ios::app);
  file << text;
  file.flush();
  if (!file) {
    // The queue stays, so the next send delivers these events.
    Log::Error("[Analytics] Can't write events to " + path.string());
    return;
  }
  queue.clear();
}

void AnalyticsSdk::Tick(float unscaledDelta) {
  auto& state = State();
  state.sinceSend += unscaledDelta;
  if (state.sinceSend < kSendPeriod) return;
  state.sinceSend = 0.0f;
  Send();
}

void AnalyticsSdk::Clear() {
  // Unsent events are discarded too, and dropped returns to 0, so marks taken earlier no longer
  // fit.
  State() = AnalyticsState{};
}

std::size_t AnalyticsSdk::PendingCount() { return State().queue.size(); }

}  // namespace tr
