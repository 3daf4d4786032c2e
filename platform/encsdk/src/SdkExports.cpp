// The SDK DLL's entry point.
#include "JobFactory.h"

extern "C" HRESULT __cdecl KSOCreateKVJobFactory(IKVJobFactory** out) {
  return JobFactory::Create(out);
}
