#pragma once
// The few operations the product calls on registered window managers whose
// own faces come with their subsystems: each by its slot.
#include <unknwn.h>

#include "kestrin/JobRecord.h"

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
struct IOutputWindowCalls : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE ShowAudiences(LONG show) = 0;                           // 3
  virtual HRESULT STDMETHODCALLTYPE AddVideoCodec(IUnknown* codec) = 0;                     // 4
  virtual HRESULT STDMETHODCALLTYPE ClearVideoCodecs() = 0;                                 // 5
  virtual HRESULT STDMETHODCALLTYPE SetTemplateCollection(IUnknown* collection) = 0;        // 6
  virtual HRESULT STDMETHODCALLTYPE SetJob(IUnknown* outputs, LONG width, LONG height, LONG video, LONG input,
                                           LONG locked) = 0;                                // 7
  virtual HRESULT STDMETHODCALLTYPE SetJobName(const char* name, LONG selected) = 0;        // 8
  virtual HRESULT STDMETHODCALLTYPE ClearJob() = 0;                                         // 9
  virtual HRESULT STDMETHODCALLTYPE SetInputSize(LONG width, LONG height, LONG video, LONG input) = 0;  // 10
  virtual HRESULT STDMETHODCALLTYPE ResetOutputSize() = 0;                                  // 11
  virtual HRESULT STDMETHODCALLTYPE TemplatesChanged(LONG index) = 0;                       // 12
  virtual HRESULT STDMETHODCALLTYPE AudienceReplaced(LONG index, IUnknown* audience, LONG selection) = 0;  // 13
  virtual HRESULT STDMETHODCALLTYPE SetLocked(LONG locked) = 0;                             // 14
  virtual HRESULT STDMETHODCALLTYPE OutputAdded(const char* name) = 0;                      // 15
  virtual HRESULT STDMETHODCALLTYPE OutputRemoved(LONG index) = 0;                          // 16
  virtual HRESULT STDMETHODCALLTYPE ShowAudiencesNow() = 0;                                 // 17
};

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
