#pragma once
// The close-warning window manager ("CloseWarn") as the product asks it
// whether a changed job is saved before it is closed.
#include <unknwn.h>

#include "kestrin/JobRecord.h"
#include "kestrin/ManagerCallbackIds.h"

// Its answers.
enum CloseWarningAnswer : LONG {
  kCloseSave = 0,
  kCloseDontSave = 1,
  kCloseSaveAll = 2,
  kCloseDontSaveAll = 3,
  kCloseCancel = 4,
};

struct IKestrinCloseWarningWindowManager : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetOwner(IUnknown* owner) = 0;  // 3
  // 4: `several` when more than one changed job is being closed.
  virtual LONG STDMETHODCALLTYPE Ask(JobRecord* job, LONG several) = 0;
};
OSTREL_INTERFACE_ID(IKestrinCloseWarningWindowManager, IID_IKestrinCloseWarningWindowManager);
