#pragma once
// The job tray's faces: the actor that fills the grid of jobs, and the two
// faces of the main window manager that the tray and its context menu call.
// Points are screen points, as the host reports mouse positions.
#include <windows.h>

#include "core/com/Guid.h"
#include "kestrin/JobRecord.h"

OSTREL_GUID(CLSID_JobTrayActor, 0x95CF6515, 0x7651, 0x11D5, 0x93, 0x65, 0x00, 0xD0, 0xB7, 0x49, 0xDE, 0x42);
OSTREL_GUID(CLSID_JobTrayContextMenuActor, 0xB3E95654, 0x9016, 0x11D5, 0x93, 0x6F, 0x00, 0xD0, 0xB7, 0x49, 0xDE,
            0x42);
OSTREL_GUID(IID_IKestrinJobTrayActor, 0x95CF6511, 0x7651, 0x11D5, 0x93, 0x65, 0x00, 0xD0, 0xB7, 0x49, 0xDE, 0x42);
OSTREL_GUID(IID_IKestrinJobTrayClient, 0x95CF6512, 0x7651, 0x11D5, 0x93, 0x65, 0x00, 0xD0, 0xB7, 0x49, 0xDE, 0x42);
OSTREL_GUID(IID_IKestrinJobMenuClient, 0xB3E95653, 0x9016, 0x11D5, 0x93, 0x6F, 0x00, 0xD0, 0xB7, 0x49, 0xDE, 0x42);

// How far below a tray's grid the trays' popup point lies (GetPopupPoint).
inline constexpr LONG kTrayPopupDrop = 20;

struct IKestrinJobTrayActor : IUnknown {
  // 3: the grid's selection becomes the job indexes [first, end).
  virtual HRESULT STDMETHODCALLTYPE SetSelection(const LONG* first, const LONG* end) = 0;
  // 4: row i shows job i; rows beyond the jobs go.
  virtual HRESULT STDMETHODCALLTYPE SetJobs(JobRecord* const* first, JobRecord* const* last) = 0;
  virtual LONG STDMETHODCALLTYPE GetRowCount() = 0;  // 5
  // 6: E_FAIL when no shown row is under the point.
  virtual HRESULT STDMETHODCALLTYPE RowAtPoint(LONG x, LONG y, LONG* row) = 0;
  // 7: the grid's position in its window kTrayPopupDrop pixels lower, and
  // its size.
  virtual HRESULT STDMETHODCALLTYPE GetPopupPoint(POINT* point, SIZE* size) = 0;
  virtual BOOL STDMETHODCALLTYPE HasFocus() = 0;              // 8
  virtual HRESULT STDMETHODCALLTYPE TakeFocus(LONG flag) = 0;  // 9
};

struct IKestrinJobTrayClient : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE ActivateRow(LONG row) = 0;                                        // 3
  // 4: E_FAIL, nothing removed, when a listed job is queued or encoding.
  virtual HRESULT STDMETHODCALLTYPE DeleteJobs(LONG count, const LONG* indices) = 0;
  virtual HRESULT STDMETHODCALLTYPE OpenJobFromTray(const char* path, LONG flags) = 0;               // 5
  virtual HRESULT STDMETHODCALLTYPE NewDefaultJob() = 0;                                               // 6
  virtual HRESULT STDMETHODCALLTYPE NewJobFromTray(const char* path, LONG index, LONG unused, LONG value) = 0;  // 7
  virtual HRESULT STDMETHODCALLTYPE DropFiles(ULONG_PTR data) = 0;                                     // 8
  virtual HRESULT STDMETHODCALLTYPE SetSelectedJobs(const LONG* indices, LONG count) = 0;             // 9
  virtual LONG STDMETHODCALLTYPE GetSelectedCount() = 0;                                               // 10
  virtual HRESULT STDMETHODCALLTYPE GetSelectedJobs(LONG* indices, LONG* count) = 0;                  // 11
  virtual HRESULT STDMETHODCALLTYPE EnableCommand(const char* name, LONG enabled) = 0;                // 12
  virtual HRESULT STDMETHODCALLTYPE SetCommandLabel(const char* name, const char* text) = 0;          // 13
};

struct IKestrinJobMenuClient : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE OpenJobFromTray(const char* path, LONG flags) = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE NewDefaultJob() = 0;                                 // 4
  virtual HRESULT STDMETHODCALLTYPE OpenJob() = 0;                                       // 5
  virtual HRESULT STDMETHODCALLTYPE ShowJobClipInfoAtPoint(LONG x, LONG y) = 0;         // 6
  virtual HRESULT STDMETHODCALLTYPE CloseJob(LONG x, LONG y) = 0;                       // 7
  virtual HRESULT STDMETHODCALLTYPE SaveJob(LONG x, LONG y) = 0;                        // 8
  virtual HRESULT STDMETHODCALLTYPE SaveJobAs(LONG x, LONG y) = 0;                      // 9
  virtual HRESULT STDMETHODCALLTYPE Reserved10() = 0;                                    // 10
  virtual HRESULT STDMETHODCALLTYPE EncodeJob(LONG x, LONG y) = 0;                      // 11
  virtual HRESULT STDMETHODCALLTYPE StopJob(LONG x, LONG y) = 0;                        // 12
  virtual HRESULT STDMETHODCALLTYPE DuplicateJob(LONG x, LONG y) = 0;                   // 13
  // 14: non-zero when a job row is under the point.
  virtual LONG STDMETHODCALLTYPE JobRowAtPoint(LONG x, LONG y, LONG* row) = 0;
  virtual LONG STDMETHODCALLTYPE GetJobState(LONG row) = 0;                              // 15
  virtual LONG STDMETHODCALLTYPE IsRequestPending(LONG row) = 0;                         // 16
  virtual LONG STDMETHODCALLTYPE IsEncoding() = 0;                                       // 17
  virtual LONG STDMETHODCALLTYPE HasQueuedWork() = 0;                                    // 18
};

OSTREL_INTERFACE_ID(IKestrinJobTrayActor, IID_IKestrinJobTrayActor);
OSTREL_INTERFACE_ID(IKestrinJobTrayClient, IID_IKestrinJobTrayClient);
OSTREL_INTERFACE_ID(IKestrinJobMenuClient, IID_IKestrinJobMenuClient);
