#pragma once
// The statistics grid actor as its window manager drives it, and the
// manager's face the actor reports to. Operations in slot order after
// IUnknown's.
#include "kestrin/StatisticsManagerFaces.h"

OSTREL_GUID(IID_IKestrinStatisticsGridActor, 0xBCA9C7A3, 0x080C, 0x42BF, 0xA3, 0x26, 0x6D, 0x17, 0xB3, 0xA1, 0xE1, 0xB6);
OSTREL_GUID(IID_IKestrinStatisticsGridActorClient, 0xF95C91AD, 0x27EA, 0x45BD, 0xB7, 0x6A, 0xD2, 0xC4, 0x18, 0x6E, 0x93,
            0x6E);

struct IKestrinStatisticsGridActor : IUnknown {
  // 3: one row per audience of the job, names in column 0 and "n/a" in the
  // others; E_FAIL for no job.
  virtual HRESULT STDMETHODCALLTYPE SetJob(JobRecord* job) = 0;
  virtual HRESULT STDMETHODCALLTYPE RowAdded(LONG_PTR, LONG_PTR, LONG_PTR) = 0;  // 4: counts one more row
  virtual HRESULT STDMETHODCALLTYPE Reserved5() = 0;
  // 6: writes the rows' figures from the list (state 5: encoding); the sum
  // of the rows' total bit rates in kbps, or -1 when there is none.
  virtual LONG STDMETHODCALLTYPE FillStatistics(StatisticsList* list, LONG state) = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved7() = 0;  // E_NOTIMPL
  virtual HRESULT STDMETHODCALLTYPE RowRemoved(LONG index) = 0;  // 8
  virtual HRESULT STDMETHODCALLTYPE Clear() = 0;                 // 9
  virtual LONG STDMETHODCALLTYPE RowCount() = 0;                 // 10
  // 11: -1 unless exactly one row is selected.
  virtual LONG STDMETHODCALLTYPE SelectedRow() = 0;
  // 12: E_FAIL for a row the grid does not have.
  virtual HRESULT STDMETHODCALLTYPE SelectRow(LONG index) = 0;
  virtual HRESULT STDMETHODCALLTYPE ScrollToSelection() = 0;  // 13
  virtual BOOL STDMETHODCALLTYPE Reserved14() = 0;            // FALSE
  virtual HRESULT STDMETHODCALLTYPE SetClientData(LONG_PTR value) = 0;  // 15
};

struct IKestrinStatisticsGridActorClient : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE RowActivated(LONG row, const char* role) = 0;  // 3
  // 4: -1 unless exactly one row is selected.
  virtual HRESULT STDMETHODCALLTYPE RowSelected(LONG row, const char* role) = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved5() = 0;
};

OSTREL_INTERFACE_ID(IKestrinStatisticsGridActor, IID_IKestrinStatisticsGridActor);
OSTREL_INTERFACE_ID(IKestrinStatisticsGridActorClient, IID_IKestrinStatisticsGridActorClient);
