#pragma once
// The statistics managers as the product and each other call them: the
// window manager shows a job's statistics list, the visualisation manager
// fills the list of the job being encoded once a second and tells its
// listeners. Operations in slot order after IUnknown's. The class ids are
// those of stag3290's rows.
#include "kestrin/JobRecord.h"
#include "kestrin/ManagerCallbackIds.h"

OSTREL_GUID(CLSID_StatisticsWindowManager, 0x1827DB21, 0xCFF0, 0x11D5, 0xA6, 0xC2, 0x00, 0xD0, 0xB7, 0x07, 0x79, 0xFA);
OSTREL_GUID(CLSID_StatisticsGridActor, 0xB322FA95, 0xD85E, 0x4EA0, 0x85, 0xF1, 0x58, 0x55, 0x7E, 0xC9, 0xA0, 0x1D);
OSTREL_GUID(CLSID_StatisticsVisualizationManager, 0x1827DB22, 0xCFF0, 0x11D5, 0xA6, 0xC2, 0x00, 0xD0, 0xB7, 0x07,
            0x79, 0xFA);
OSTREL_GUID(IID_IKestrinStatisticsListener, 0x9CF0A632, 0xD00D, 0x11D5, 0xA6, 0xC2, 0x00, 0xD0, 0xB7, 0x07, 0x79, 0xFA);
OSTREL_GUID(IID_IKestrinStatisticsListeners, 0x9CF0A631, 0xD00D, 0x11D5, 0xA6, 0xC2, 0x00, 0xD0, 0xB7, 0x07, 0x79,
            0xFA);

struct IKestrinStatisticsWindowManager : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE ShowWindow(BOOL show) = 0;  // 3
  virtual BOOL STDMETHODCALLTYPE IsWindowShown() = 0;           // 4
  virtual BOOL STDMETHODCALLTYPE IsWindowVisible() = 0;         // 5
  virtual HRESULT STDMETHODCALLTYPE Closing() = 0;              // 6
  // 7: after every change of the job selection or of the selected job's
  // state; `job` only when exactly one job is selected.
  virtual HRESULT STDMETHODCALLTYPE JobSelectionChanged(LONG count, JobRecord* job) = 0;
  // 8, 9: the product's selection update (one job, several); nothing to do.
  virtual HRESULT STDMETHODCALLTYPE SingleJobShown(JobRecord* job) = 0;
  virtual HRESULT STDMETHODCALLTYPE SeveralJobsShown() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved10() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved11() = 0;
};

struct IKestrinStatisticsListener : IUnknown {
  // 3: the list was filled; `state` is its job's state.
  virtual HRESULT STDMETHODCALLTYPE StatisticsUpdated(StatisticsList* list, LONG state) = 0;
  virtual HRESULT STDMETHODCALLTYPE StatisticsReset() = 0;  // 4
};

// Where statistics listeners are added.
struct IKestrinStatisticsListeners : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE AddListener(IUnknown* listener) = 0;  // 3
  // 4: every listener; the argument is not looked at.
  virtual HRESULT STDMETHODCALLTYPE RemoveListeners(LONG_PTR ignored) = 0;
};

struct IKestrinStatisticsVisualizationManager : IUnknown {
  // 3: the job whose list is filled; E_FAIL for none.
  virtual HRESULT STDMETHODCALLTYPE SetStatisticsJob(JobRecord* job) = 0;
  virtual HRESULT STDMETHODCALLTYPE Start() = 0;                          // 4
  virtual HRESULT STDMETHODCALLTYPE Stop() = 0;                           // 5
  virtual HRESULT STDMETHODCALLTYPE ResetListeners() = 0;                 // 6
  virtual HRESULT STDMETHODCALLTYPE AddListener(IUnknown* listener) = 0;  // 7
  virtual HRESULT STDMETHODCALLTYPE RemoveListeners(LONG_PTR ignored) = 0;  // 8
  // 9: the SDK job being encoded (its IKVJob is kept).
  virtual HRESULT STDMETHODCALLTYPE SetEncodingJob(IUnknown* job) = 0;
  virtual HRESULT STDMETHODCALLTYPE ReleaseEncodingJob() = 0;  // 10
  virtual HRESULT STDMETHODCALLTYPE Tick() = 0;                // 11
  virtual HRESULT STDMETHODCALLTYPE Reserved12() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved13() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved14() = 0;
};

OSTREL_INTERFACE_ID(IKestrinStatisticsWindowManager, IID_IKestrinStatisticsWindowManager);
OSTREL_INTERFACE_ID(IKestrinStatisticsListener, IID_IKestrinStatisticsListener);
OSTREL_INTERFACE_ID(IKestrinStatisticsListeners, IID_IKestrinStatisticsListeners);
OSTREL_INTERFACE_ID(IKestrinStatisticsVisualizationManager, IID_IKestrinStatisticsVisualizationManager);
