/*
 * Builds the one-line load errors and splits component indexes off references. Both Fail methods
 * return at once when an error is already held, so a first cause is not overwritten by its
 * consequences.
 */
#include "platform/core/load_context.h"

namespace tr {

void LoadContext::Fail(const std::string& field, const std::string& what) {
  if (Failed()) return;
  error = file + ": object \"" + object + "\", field \"" + field + "\": " + what;
}

bool LoadContext::SplitComponentIndex(std::string& reference, int& index) {
  index = 0;
  auto hash = reference.rfind('#');
  if (hash == std::string::npos) return true;
  std::string digits = reference.substr(hash + 1);
  // Four digits at most keep stoi from overflowing: "#9999" passes and "#10000" is refused. A
  // refusal leaves reference unchanged and index at 0.
  if (digits.empty() || digits.size() > 4 || digits.find_first_not_of("0123456789") != std::string::npos) return false;
  index = std::stoi(digits);
  reference.erase(hash);
  return true;
}

void LoadContext::FailObject(const std::string& what) {
  if (Failed()) return;
  error = object.empty() ? file + ": " + what : file + ": object \"" + object + "\": " + what;
}

}  // namespace tr
