/*
 * Builds one-line load errors; a non-empty error string doubles as the failed flag, so later
 * failures are dropped.
 */
#include "platform/core/load_context.h"

namespace tr {

void LoadContext::Fail(const std::string& field, const std::string& what) {
  if (Failed()) return;
  error = file + ": object \"" + object + "\", field \"" + field + "\": " + what;
}

void LoadContext::FailObject(const std::string& what) {
  if (Failed()) return;
  // Failures outside an object name just the file.
  error = object.empty() ? file + ": " + what : file + ": object \"" + object + "\": " + what;
}

}  // namespace tr
