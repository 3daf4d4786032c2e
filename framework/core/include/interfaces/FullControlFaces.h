#pragma once
// The complete tables of two control faces whose shared headers declare only
// their first slots (interfaces/ControlState.h, interfaces/VisualComponent.h).
// Controls answer these under the base interface's id; callers that know
// only the first slots keep working.
#include "interfaces/ControlState.h"
#include "interfaces/VisualComponentFaces.h"

// IToggleState: 3 GetState, 4 SetState (quiet: no event), 5 ChangeState (the
// user's change: E_FAIL while hidden or disabled, fires IToggleListener).
struct IToggleStateFull : IToggleState {
  virtual HRESULT STDMETHODCALLTYPE ChangeState(long state) = 0;  // 5
};

// IMnemonicTarget: 3 SetMnemonic, 4 GetMnemonic (the index, -1 for none).
struct IMnemonicTargetFull : IMnemonicTarget {
  virtual long STDMETHODCALLTYPE GetMnemonic() = 0;  // 4
};

OSTREL_INTERFACE_ID(IToggleStateFull, IID_IToggleState);
OSTREL_INTERFACE_ID(IMnemonicTargetFull, IID_IMnemonicTarget);
