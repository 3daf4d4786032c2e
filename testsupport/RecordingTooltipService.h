/*
 * Logs each call and remembers its target before answering with a result the test has set, so
 * calls that are told to fail are recorded too. The tooltip's text is narrowed when it registers;
 * later changes to it do not show in the log.
 */
#pragma once
// A tooltip service that records "register <text>" and "unregister" calls,
// and can be told to fail.
#include <string>
#include <vector>

#include "core/com/AggregatableObject.h"
#include "core/text/NarrowText.h"
#include "core/text/TextFunctions.h"
#include "interfaces/TooltipService.h"

namespace testsupport {

class RecordingTooltipService final : public MultiInterfaceObject<ITooltipService> {
 public:
  HRESULT STDMETHODCALLTYPE Register(IUnknown* target, ITextObject* text) override {
    const std::wstring chars = TextChars(text);
    calls.push_back("register " + NarrowFromWide(chars.c_str(), static_cast<long>(chars.size())));
    lastTarget = target;
    return registerResult;
  }
  HRESULT STDMETHODCALLTYPE Unregister(IUnknown* target) override {
    calls.push_back("unregister");
    lastTarget = target;
    return unregisterResult;
  }

  std::vector<std::string> calls;
  // Held without a reference: good for comparing with a known target, not for keeping it alive.
  IUnknown* lastTarget = nullptr;
  HRESULT registerResult = S_OK;
  HRESULT unregisterResult = S_OK;
};

}  // namespace testsupport
