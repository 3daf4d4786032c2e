#pragma once
// The few operations the product calls on registered window managers whose
// own faces come with their subsystems: each by its slot.
#include <unknwn.h>

#include "kestrin/JobRecord.h"
#include "kestrin/OutputWindowManagerFace.h"

// The audience managers take the layout document their advanced sub-windows
// are built from (their operation 6).
struct ILayoutDocumentTaker : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved4() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved5() = 0;
  virtual HRESULT STDMETHODCALLTYPE SetLayoutDocument(IUnknown* document) = 0;  // 6
};

// A window manager's show operation (its slot 5).
struct IShownWindowManager : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved4() = 0;
  virtual HRESULT STDMETHODCALLTYPE Show(LONG show) = 0;  // 5
};

// The output window manager (registered "OutputWindowManager").
using IOutputWindowCalls = IKestrinOutputWindowManager;

// The job settings ("JobSettingsWindowManager") and source properties
// ("SourcePropertiesWindowManager") managers: window managers whose slot 8
// takes the selection's job or input and whether several jobs are selected.
struct ISelectionWindowCalls : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE RegisterActor(IUnknown* actor, const char* role) = 0;    // 3
  virtual HRESULT STDMETHODCALLTYPE UnregisterActor(IUnknown* actor, const char* role) = 0;  // 4
  virtual HRESULT STDMETHODCALLTYPE Show(LONG show) = 0;                                     // 5
  virtual HRESULT STDMETHODCALLTYPE Close() = 0;                                             // 6
  virtual HRESULT STDMETHODCALLTYPE Reserved7() = 0;                                         // 7
  virtual HRESULT STDMETHODCALLTYPE SetSelected(void* jobOrInput, LONG several) = 0;         // 8
};
