#pragma once
// The table the clip information and the source properties managers answer
// under their own id and under IKestrinWindowManager's: the actor
// operations, then showing, closing, and what the product tells them when
// the selection changes.
#include <unknwn.h>

#include "kestrin/WindowManager.h"

struct IKestrinSelectionWindowManager : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE RegisterActor(IUnknown* actor, const char* role) = 0;    // 3
  virtual HRESULT STDMETHODCALLTYPE UnregisterActor(IUnknown* actor, const char* role) = 0;  // 4
  virtual HRESULT STDMETHODCALLTYPE Show(LONG show) = 0;                                     // 5
  virtual HRESULT STDMETHODCALLTYPE Close() = 0;                                             // 6
  virtual HRESULT STDMETHODCALLTYPE Reserved7() = 0;                                         // 7: nothing
  // 8: the selected job (a JobRecord*) or its first input (an
  // ITypedPropertyBag*), or null; `several` when more than one job is selected.
  virtual HRESULT STDMETHODCALLTYPE SetSelected(void* jobOrInput, LONG several) = 0;
  virtual BOOL STDMETHODCALLTYPE IsVisible() = 0;                                            // 9
};
OSTREL_INTERFACE_ID(IKestrinSelectionWindowManager, IID_IKestrinWindowManager);
