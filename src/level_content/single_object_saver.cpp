/*
 * The first copy to wake sets a static flag and survives scene loads; later copies see the flag
 * and destroy their own object.
 */
#include "level_content/single_object_saver.h"

#include "platform/core/engine.h"
#include "platform/core/engine_reset.h"
#include "platform/core/log.h"

namespace tr {

void SingleObjectSaver::Awake() {
  if (isInitialized) {
    Destroy(&gameObject());
    return;
  }
  DontDestroyOnLoad(gameObject());
  Log::Info("[ObjectSaver] " + name() + " saved");
  isInitialized = true;
  // The flag is static and outlives the object, so its clearing is registered with the engine
  // reset.
  EngineReset::Register("SingleObjectSaver", [] { isInitialized = false; });
}

}  // namespace tr
