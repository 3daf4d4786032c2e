/*
 * Defines the calls by which the product pushes jobs, outputs, previews, audience rows and
 * messages into the main window's manager. The interface holds no state: jobs travel as pointers
 * to records the engine owns, lists as pairs of begin and end pointers, and rows as indexes. Calls
 * are bound by position in the vtable, so both sides must be built from the same order and
 * argument types.
 */
#pragma once
// The main window manager's callbacks from the product, in slot order.
// All run on the GUI thread but ShutdownComplete, which the product's
// shutdown thread calls last.
#include <unknwn.h>

#include "core/com/Guid.h"
#include "kestrin/JobRecord.h"

// The trailing numbers are vtable slots counted from 0; IUnknown takes 0 to 2, so the first method
// here is 3. A method inserted in the middle would shift every later slot.
struct IKestrinMainWindowManager : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE MainWindowReady() = 0;                              // 3
  // Runs off the GUI thread, so state that the other callbacks use without locking needs care
  // here.
  virtual HRESULT STDMETHODCALLTYPE ShutdownComplete() = 0;                             // 4
  virtual HRESULT STDMETHODCALLTYPE RefreshMainWindow() = 0;                            // 5
  virtual HRESULT STDMETHODCALLTYPE VideoCaptureDeviceChanged(IUnknown* device) = 0;    // 6
  virtual HRESULT STDMETHODCALLTYPE AudioCaptureDeviceChanged(IUnknown* device) = 0;    // 7
  virtual HRESULT STDMETHODCALLTYPE SetCaptureDeviceUnavailable(LONG on) = 0;           // 8
  virtual HRESULT STDMETHODCALLTYPE RefreshEncodeMenuItems() = 0;                       // 9
  // Two parallel half-open ranges, one state per output: 2 bags come with 2 states. The bags
  // arrive as bare pointers, so an implementation that keeps one must add its own reference.
  virtual HRESULT STDMETHODCALLTYPE SetOutputs(ITypedPropertyBag* const* first, ITypedPropertyBag* const* last,
                                               const JobOutputState* firstState,
                                               const JobOutputState* endOfStates) = 0;  // 10
  virtual HRESULT STDMETHODCALLTYPE ShowJobs(JobRecord* const* first, JobRecord* const* last, LONG index) = 0;  // 11
  // Equal pointers mean an empty list. A JobRecord has no reference count, so a kept pointer is
  // good only while the engine keeps the record.
  virtual HRESULT STDMETHODCALLTYPE SetJobList(JobRecord* const* first, JobRecord* const* last) = 0;  // 12
  virtual HRESULT STDMETHODCALLTYPE SelectOutput(LONG index) = 0;                       // 13
  virtual HRESULT STDMETHODCALLTYPE OutputTrayNotify(LONG value) = 0;                   // 14
  // The end pointer is one past the last index: first + 2 == end passes two, first == end none.
  virtual HRESULT STDMETHODCALLTYPE SetSelection(const LONG* first, const LONG* end) = 0;  // 15
  virtual HRESULT STDMETHODCALLTYPE SelectAudienceRow(LONG index) = 0;                  // 16
  virtual HRESULT STDMETHODCALLTYPE AddAudienceRow(LONG index, const char* name, const char* detail) = 0;  // 17
  virtual HRESULT STDMETHODCALLTYPE ClearAudienceRows() = 0;                            // 18
  virtual HRESULT STDMETHODCALLTYPE SetMainWindow(IUnknown* window) = 0;                // 19
  virtual HRESULT STDMETHODCALLTYPE AddJobMessage(JobRecord* job, LONG code, const char* text) = 0;  // 20
  virtual HRESULT STDMETHODCALLTYPE ShowErrorText(const char* text) = 0;                // 21
  // Takes the job and code of AddJobMessage but no text, so messages are picked by that pair and
  // not by wording.
  virtual HRESULT STDMETHODCALLTYPE RemoveJobMessages(JobRecord* job, LONG code) = 0;   // 22
  virtual HRESULT STDMETHODCALLTYPE SetEncodeState(LONG kind, LONG refresh) = 0;        // 23
  virtual HRESULT STDMETHODCALLTYPE SetInputPreviewWindow(IUnknown* window) = 0;        // 24
  virtual HRESULT STDMETHODCALLTYPE SetOutputPreviewWindow(IUnknown* window) = 0;       // 25
  virtual HRESULT STDMETHODCALLTYPE SetInputPreviewKind(LONG kind) = 0;                 // 26
  virtual HRESULT STDMETHODCALLTYPE SetOutputPreviewKind(LONG kind, LONG refresh) = 0;  // 27
  virtual HRESULT STDMETHODCALLTYPE SetInputSinkSettings(ITypedPropertyBag* settings) = 0;   // 28
  virtual HRESULT STDMETHODCALLTYPE SetOutputSinkSettings(ITypedPropertyBag* settings) = 0;  // 29
  virtual HRESULT STDMETHODCALLTYPE AddRecentJob(const char* name) = 0;                 // 30
  // A job file could not be written: the user is told, with the reason;
  // `later` when the product asks inside the system's question about the
  // session's end, which must be answered first.
  virtual HRESULT STDMETHODCALLTYPE ShowJobNotSaved(const char* path, HRESULT error, LONG later) = 0;  // 31
};

// The id stands for this exact slot layout, as QueryInterface compares nothing else; a changed
// layout under the same id would send callers to wrong slots.
OSTREL_GUID(IID_IKestrinMainWindowManager, 0x6354997C, 0x44EE, 0x480C, 0x90, 0x9A, 0x89, 0x0E, 0x2D, 0x69, 0xDF, 0x88);
OSTREL_INTERFACE_ID(IKestrinMainWindowManager, IID_IKestrinMainWindowManager);
