/*
 * Checks an address against a short list of schemes before handing it to the backend, and records
 * what became of it. Open logs both refusals and backend failures, and each call that returns adds
 * one request entry.
 */
#include "platform/sdk/url_opener.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <utility>

#include "platform/core/log.h"

namespace tr {
namespace {

constexpr std::array<std::string_view, 3> kAllowedSchemes = {"http://", "https://", "market://"};

struct UrlState {
  UrlOpener::Backend backend;
  std::vector<UrlRequest> requests;
};

UrlState& State() {
  static UrlState state;
  return state;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  // This length check keeps std::equal from reading past the end of text.
  if (text.size() < prefix.size()) return false;
  return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
    // The casts matter because tolower is undefined for negative char values other than EOF.
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  });
}

bool HasControlCharacter(std::string_view text) {
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return std::iscntrl(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace

bool UrlOpener::IsAllowed(const std::string& url) {
  if (HasControlCharacter(url)) return false;
  return std::any_of(kAllowedSchemes.begin(), kAllowedSchemes.end(), [&](std::string_view scheme) {
    return StartsWithNoCase(url, scheme) && url.size() > scheme.size();
  });
}

bool UrlOpener::Open(const std::string& url) {
  auto& state = State();
  if (!IsAllowed(url)) {
    Log::Error("[URL] Refused to open an address that is not http, https or market: " + url);
    state.requests.push_back({url, false, false});
    return false;
  }
  // The backend runs before the request is recorded, since the entry includes its answer.
  const bool opened = state.backend ? state.backend(url) : true;
  if (!opened) Log::Error("[URL] The system could not open " + url);
  state.requests.push_back({url, true, opened});
  return opened;
}

void UrlOpener::SetBackend(Backend backend) { State().backend = std::move(backend); }
const std::vector<UrlRequest>& UrlOpener::Requests() { return State().requests; }
void UrlOpener::ClearRequests() { State().requests.clear(); }

std::string UrlOpener::StorePage(const std::string& appIdentifier) {
  // The scheme is on the allowed list, so Open accepts this address.
  return "market://details?id=" + appIdentifier;
}

}  // namespace tr
