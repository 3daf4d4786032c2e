#pragma once
// "JobTrayActor": fills the main window's job grid (a row a job: an icon,
// the name, the state, start and finish times), keeps the grid's selection
// and the product's in step, and hands the Delete key, double clicks and
// dropped files to the "Main" manager.
//
// Attributes: "role" ("JobTray") and "manager" ("Main").
#include <array>
#include <string>
#include <vector>

#include "interfaces/MessageDispatch.h"
#include "mainwindow/JobTrayFaces.h"
#include "mainwindow/TrayActor.h"

class JobTrayActor final : public TrayActor<IKestrinJobTrayActor, IKestrinJobTrayClient, IMessageTarget> {
 public:
  static constexpr long kColumns = 5;

  // Looks up the "error", "warn" and "info" images.
  HRESULT STDMETHODCALLTYPE SetSite(IUnknown* site) override;
  HRESULT STDMETHODCALLTYPE StopListening(IUnknown* control) override;

  HRESULT STDMETHODCALLTYPE SetSelection(const LONG* first, const LONG* end) override;
  HRESULT STDMETHODCALLTYPE SetJobs(JobRecord* const* first, JobRecord* const* last) override;

  // IMessageTarget: files dropped on the window.
  HRESULT STDMETHODCALLTYPE Lock() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Unlock() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Deliver(ULONG messageId, ULONG_PTR parameter) override;

  HRESULT STDMETHODCALLTYPE SelectionChanged(IUnknown* sender) override;
  HRESULT STDMETHODCALLTYPE Key(ULONG code) override;
  HRESULT STDMETHODCALLTYPE ItemActivated(IUnknown* sender, long index) override;

 protected:
  HRESULT TakeControl(IUnknown* control, IKSOXmlElement* element) override;
  void OnRegistered(IKSOXmlElement* element) override;
  void OnUnregistering() override;

 private:
  // What a row shows, so that a refill writes only the cells that change
  // (a running job's progress refills every row).
  struct ShownRow {
    long image = -2;  // none written yet
    std::array<std::string, kColumns - 1> texts;
    std::array<bool, kColumns - 1> written{};
  };

  void FillRow(long row, JobRecord& job);
  void Show(long row, long column, const std::string& text);
  void RefreshCommands();

  InterfacePtr<IMessageDispatcher> dispatcher_;
  long errorImage_ = -1;
  long warnImage_ = -1;
  long infoImage_ = -1;
  std::vector<ShownRow> shown_;  // one per row of the grid
};
