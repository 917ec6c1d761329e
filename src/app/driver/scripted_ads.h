#pragma once
// The outcome queue lives with the local ads network now.
#include "platform/sdk/scripted_ads.h"
