#pragma once
// The engine's log lines: under the product's source name, area 9.
#include "foundation/LogBinding.h"

inline constexpr char kEngineLogSource[] = "product\\ceqkestrinproduct";

#define ENGINE_LOG(logClass, ...)                              \
  do {                                                         \
    SetLogLocation(kEngineLogSource, __LINE__);                \
    LogMessage(logClass, kLogAreaEncoderUI, __VA_ARGS__);      \
  } while (0)
