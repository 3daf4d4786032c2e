#pragma once
// "StatisticsGridActor": binds the statistics window's grid to the
// statistics window manager. It makes one row of nine text cells per
// audience of the job in view (name, total, video, audio, frame rate and its
// minimum, quality and its minimum, preroll), writes the cells from the
// job's statistics list and tells the manager which row is selected, and
// which is activated (the Delete key, while the grid has the focus).
//
// Attributes: "role" and "manager", as for every actor.
#include "interfaces/Events.h"
#include "interfaces/FocusManager.h"
#include "interfaces/Input.h"
#include "kestrin/GridRows.h"
#include "kestrin/ManagedActor.h"
#include "monitoring/StatisticsGridFaces.h"

class StatisticsGridActor final
    : public ManagedActor<IKestrinStatisticsGridActor, ISelectionListener, IFocusManagerClient> {
 public:
  static constexpr long kColumns = 9;

  HRESULT STDMETHODCALLTYPE StopListening(IUnknown* control) override;

  HRESULT STDMETHODCALLTYPE SetJob(JobRecord* job) override;
  HRESULT STDMETHODCALLTYPE RowAdded(LONG_PTR, LONG_PTR, LONG_PTR) override;
  HRESULT STDMETHODCALLTYPE Reserved5() override { return S_OK; }
  LONG STDMETHODCALLTYPE FillStatistics(StatisticsList* list, LONG state) override;
  HRESULT STDMETHODCALLTYPE Reserved7() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RowRemoved(LONG index) override;
  HRESULT STDMETHODCALLTYPE Clear() override;
  LONG STDMETHODCALLTYPE RowCount() override;
  LONG STDMETHODCALLTYPE SelectedRow() override;
  HRESULT STDMETHODCALLTYPE SelectRow(LONG index) override;
  HRESULT STDMETHODCALLTYPE ScrollToSelection() override;
  BOOL STDMETHODCALLTYPE Reserved14() override { return FALSE; }
  HRESULT STDMETHODCALLTYPE SetClientData(LONG_PTR value) override;

  // ISelectionListener: the grid's selection changed.
  HRESULT STDMETHODCALLTYPE SelectionChanged(IUnknown* sender) override;

  // IFocusManagerClient: the window's keys; Delete activates the row.
  HRESULT STDMETHODCALLTYPE FocusChanged(long) override { return S_FALSE; }
  HRESULT STDMETHODCALLTYPE Key(ULONG code) override;
  HRESULT STDMETHODCALLTYPE Activated(long) override { return S_FALSE; }

  // The rows this actor made.
  ULONG MadeRows() const { return rows_; }
  LONG_PTR ClientData() const { return clientData_; }

 protected:
  REFIID ClientId() const override { return IID_IKestrinStatisticsGridActorClient; }
  HRESULT TakeControl(IUnknown* control, IKSOXmlElement* element) override;
  void DropControl() override;
  void OnRegistered(IKSOXmlElement* element) override;

 private:
  // Appends a row of `name` and "n/a" in the other cells.
  HRESULT AppendRow(const char* name);
  // Writes one row's figures; its total in kbps, or -1 when it has none.
  long FillRow(long row, ITypedPropertyBag* entry, LONG state);

  GridRows grid_;
  InterfacePtr<IFocusManager> focusManager_;
  ULONG rows_ = 0;
  LONG_PTR clientData_ = 0;
};
