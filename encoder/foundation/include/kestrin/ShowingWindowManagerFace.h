#pragma once
// IKestrinWindowManager as the managers of a window of their own answer it:
// the same table and id, with slot 5 showing or hiding the window (the
// product and the preference pages call it with a flag) and slot 6 the
// manager's own. Actors keep calling it as IKestrinWindowManager.
#include "kestrin/WindowManager.h"

struct IKestrinShowingWindowManager : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE RegisterActor(IUnknown* actor, const char* role) = 0;    // 3
  virtual HRESULT STDMETHODCALLTYPE UnregisterActor(IUnknown* actor, const char* role) = 0;  // 4
  virtual HRESULT STDMETHODCALLTYPE ShowManagedWindow(LONG show) = 0;                          // 5
  virtual LONG STDMETHODCALLTYPE WindowQuery() = 0;                                            // 6
  virtual ULONG STDMETHODCALLTYPE GetWindowValue() = 0;                                         // 7
};

OSTREL_INTERFACE_ID(IKestrinShowingWindowManager, IID_IKestrinWindowManager);
