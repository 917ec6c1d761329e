// Any bytes as a scene file: the loader must fail cleanly or build objects, never crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/hierarchy_loader.h"
#include "platform/core/type_registry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bool registered = [] {
    tr::RegisterCoreTypes();
    return true;
  }();
  (void)registered;
  auto doc = nlohmann::json::parse(std::string(reinterpret_cast<const char*>(data), size), nullptr, false);
  if (doc.is_discarded()) return 0;
  auto result = tr::HierarchyLoader::Load(doc, "fuzz.json");
  (void)result;
  return 0;
}
