// Any bytes as a preferences file.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/storage/key_value_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto contents = tr::KeyValueStore::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  // Parse can refuse the input; whatever it accepts must also go through Format without a crash.
  if (contents) (void)tr::KeyValueStore::Format(*contents);
  return 0;
}
