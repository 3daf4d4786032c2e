#pragma once
// Replacing the open windows by the primary layout of another layout file.
#include <unknwn.h>

#include "core/Guid.h"
#include "interfaces/ComponentContainer.h"

OSTREL_GUID(CLSID_SkinSwitchHelper, 0xB9167418, 0xC2BD, 0x4378, 0xAA, 0x0C, 0x34, 0xB3, 0xFB, 0x6A, 0x45, 0xDD);
OSTREL_MAKER_GUID(IID_ISkinSwitchStart, 0x00003725);

struct ISkinSwitchStart : IUnknown {
  // 3: loads the file; its window opens under `parent` (null: the host's
  // top-level container) once the current event is over.
  virtual HRESULT STDMETHODCALLTYPE Start(IComponentContainer* parent, const char* fileName) = 0;
};

OSTREL_INTERFACE_ID(ISkinSwitchStart, IID_ISkinSwitchStart);
