#pragma once
// The update check's window manager ("UpgradeNot") as the product drives it:
// its table is IKestrinWindowManager's, answered under both ids, with the
// check's two operations after it.
#include <unknwn.h>

#include "kestrin/ManagerCallbackIds.h"

struct IKestrinUpgradeNotificationWindowManager : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE RegisterActor(IUnknown* actor, const char* role) = 0;    // 3
  virtual HRESULT STDMETHODCALLTYPE UnregisterActor(IUnknown* actor, const char* role) = 0;  // 4
  virtual HRESULT STDMETHODCALLTYPE Show(LONG show) = 0;                                     // 5
  virtual HRESULT STDMETHODCALLTYPE Reserved6() = 0;                                         // 6: nothing
  virtual ULONG STDMETHODCALLTYPE Reserved7() = 0;                                           // 7: nothing, 0
  // 8: the automatic check, at once on the caller's thread; S_OK.
  virtual HRESULT STDMETHODCALLTYPE CheckNow() = 0;
  // 9: the window shown next runs a user check on a thread of its own.
  virtual HRESULT STDMETHODCALLTYPE RequestCheck() = 0;
};
OSTREL_INTERFACE_ID(IKestrinUpgradeNotificationWindowManager, IID_IKestrinUpgradeNotificationWindowManager);
