// The SDK DLL's entry points.
#include "core/dll/DllAccessPath.h"
#include "jobs/JobFactory.h"
#include "prefilters/PrefilterContext.h"
#include "prefilters/PrefilterHost.h"

extern "C" HRESULT __cdecl KSOCreateKVJobFactory(IKVJobFactory** out) {
  return JobFactory::Create(out);
}

// The context the SDK configures prefilters with.
extern "C" HRESULT __cdecl KSOCreatePrefilterContext(IUnknown** out) {
  return PrefilterContext::Create(out);
}

extern "C" HRESULT __cdecl KSOCreatePrefilterHost(IPrefilterHost** out) {
  return PrefilterHost::Create(out);
}

// Where the SDK finds the object broker and the log system.
extern "C" HRESULT __cdecl SetDLLAccessPath(const char* block) {
  return GetDllAccessPath().SetAccessPaths(block);
}
