// The SDK DLL's entry points.
#include "JobFactory.h"
#include "PrefilterContext.h"

extern "C" HRESULT __cdecl KSOCreateKVJobFactory(IKVJobFactory** out) {
  return JobFactory::Create(out);
}

// The context the SDK configures prefilters with.
extern "C" HRESULT __cdecl KSOCreatePrefilterContext(IUnknown** out) {
  return PrefilterContext::Create(out);
}
