/*
 * Keeps a process-wide list of named reset functions and runs them one after another, catching
 * standard exceptions so that one failure does not stop the rest. Register looks a name up before
 * adding it, so each name has one entry.
 */
#include "platform/core/engine_reset.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "platform/core/log.h"

namespace tr {
namespace {

struct Entry {
  std::string name;
  EngineReset::Reset reset;
};

std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}

auto FindEntry(const std::string& name) {
  return std::find_if(Entries().begin(), Entries().end(), [&](const Entry& e) { return e.name == name; });
}

}  // namespace

void EngineReset::Register(const std::string& name, Reset reset) {
  if (auto it = FindEntry(name); it != Entries().end())
    it->reset = std::move(reset);
  else
    Entries().push_back({name, std::move(reset)});
}

void EngineReset::Unregister(const std::string& name) {
  if (auto it = FindEntry(name); it != Entries().end()) Entries().erase(it);
}

bool EngineReset::IsRegistered(const std::string& name) { return FindEntry(name) != Entries().end(); }

void EngineReset::RunAll() {
  // A copy: a reset may register or unregister others.
  std::vector<Entry> entries = Entries();
  // A reset registered during this run waits for the next one, and one unregistered during it
  // still runs.
  for (const Entry& entry : entries) {
    // Calling an empty std::function would throw.
    if (!entry.reset) continue;
    try {
      entry.reset();
    } catch (const std::exception& e) {
      Log::Error("Reset of " + entry.name + " failed: " + e.what());
    }
  }
}

}  // namespace tr
