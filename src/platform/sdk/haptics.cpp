/*
 * Gates haptic requests behind one switch and passes the enabled ones to an optional backend. Play
 * records every request first, then the played ones separately, so both lists can be inspected
 * without a device.
 */
#include "platform/sdk/haptics.h"

#include <utility>

namespace tr {
namespace {

// The record keeps about the latest requests only, so a long session cannot grow without bound.
constexpr std::size_t kRecordLimit = 1000;

template <class T> void Trim(std::vector<T>& record) {
  // Trimming waits for entry 2001 and then keeps the latest 1000, so the cost of shifting the
  // vector is paid once in about a thousand requests.
  if (record.size() > 2 * kRecordLimit) record.erase(record.begin(), record.end() - kRecordLimit);
}

struct HapticsState {
  bool enabled = true;
  std::vector<HapticType> played;
  std::vector<HapticRequest> requests;
  Haptics::Backend backend;
};

HapticsState& State() {
  static HapticsState state;
  return state;
}

}  // namespace

void Haptics::SetEnabled(bool enabled) { State().enabled = enabled; }
bool Haptics::Enabled() { return State().enabled; }

void Haptics::Play(HapticType type) {
  auto& state = State();
  // Recorded before the switch is checked, so a request made while disabled still appears, with
  // played false.
  state.requests.push_back({type, state.enabled});
  Trim(state.requests);
  if (!state.enabled) return;
  state.played.push_back(type);
  Trim(state.played);
  if (state.backend) state.backend(type);
}

const std::vector<HapticType>& Haptics::Played() { return State().played; }
const std::vector<HapticRequest>& Haptics::Requests() { return State().requests; }
void Haptics::SetBackend(Backend backend) { State().backend = std::move(backend); }

void Haptics::ClearPlayed() {
  State().played.clear();
  State().requests.clear();
}

const char* Haptics::Name(HapticType type) {
  switch (type) {
    case HapticType::Light: return "Light";
    case HapticType::Soft: return "Soft";
    case HapticType::Heavy: return "Heavy";
  }
  return "";
}

}  // namespace tr
