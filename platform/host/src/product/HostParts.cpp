/*
 * Makes the host's parts one after another and stops at the first failure, leaving the later
 * pointers unset.
 */
#include "product/HostParts.h"

HRESULT HostParts::Make() {
  HRESULT hr = S_OK;
  // The unary plus turns the lambdas into plain function pointers of one type, which the braced
  // list needs.
  for (auto make : {+[](HostParts& p) { return MakeObject(p.site); },
                    +[](HostParts& p) { return MakeObject(p.services); },
                    +[](HostParts& p) { return MakeObject(p.layoutFactory); },
                    +[](HostParts& p) { return MakeObject(p.builder); },
                    +[](HostParts& p) { return MakeObject(p.listA); },
                    +[](HostParts& p) { return MakeObject(p.listB); },
                    +[](HostParts& p) { return MakeObject(p.frames); },
                    +[](HostParts& p) { return MakeObject(p.windowsChanging); }}) {
    if (FAILED(hr = make(*this))) return hr;
  }
  return S_OK;
}
