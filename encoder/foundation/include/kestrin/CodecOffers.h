#pragma once
// The codec offers a window manager fills its codec lists from: the entries
// of the product's codec manager list, filtered by their "pluginType".
#include <functional>

#include "core/com/InterfacePtr.h"
#include "jobmodel/TypedPropertyBag.h"
#include "kestrin/WindowOpenerFace.h"

// Hands each offer whose "pluginType" is `pluginType` ("audioStream",
// "videoStream") to `take`, in the list's order; the failure of reaching
// the list (the product without a codec manager), else S_OK.
HRESULT ForEachCodecOffer(IKestrinWindowOpener* product, const char* pluginType,
                          const std::function<void(ITypedPropertyBag*)>& take);
