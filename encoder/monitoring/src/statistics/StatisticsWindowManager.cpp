/*
 * Runs the statistics window: it keeps the window's controls, shows the selected job's figures and
 * saves the summary. Controls arrive and leave one by one through Attach, in no fixed order, so
 * each use tests its pointer first. JobSelectionChanged fills the grid for a newly selected job,
 * while StatisticsUpdated does so when the visualization manager, where SetSite registers this
 * object as listener, reports new figures. Both set the shared state, total and title, from which
 * the buttons, the texts and the saved file are made.
 */
#include "monitoring/StatisticsWindowManager.h"

#include <algorithm>
#include <cstring>

#include "core/text/TextFunctions.h"
#include "interfaces/ModalDialog.h"
#include "kestrin/FileDialogFaces.h"
#include "kestrin/ManagerHostFace.h"
#include "kestrin/ProductRegistration.h"
#include "monitoring/ManagerRoles.h"
#include "monitoring/StatisticsList.h"
#include "monitoring/StatisticsSummary.h"

namespace {

constexpr char kStatisticsWindowManagerInterface[] = "StatisticsWindowManagerInterface";
constexpr char kStatisticsMenuItem[] = "StatisticsMenuItem";
constexpr char kList[] = "StatisticsList";

}  // namespace

void StatisticsWindowManager::Shutdown() {
  windowActor_.Release();
  titleText_.Release();
  window_.Release();
  grid_.Release();
  toggle_.Release();
  menu_.Release();
  tracker_.Release();
  totalText_.Release();
  save_.Release();
  properties_.Release();
  statistics_.Release();
  bagFactory_.Release();
  factory_.Release();
}

// A missing product is tolerated and leaves statistics_ empty, which its users check. The
// visualization manager is required: without it the call fails, as no updates could arrive.
HRESULT StatisticsWindowManager::SetSite(IUnknown* context) {
  factory_.Release();
  if (!context || FAILED(factory_.QueryFrom(context))) return E_FAIL;
  InterfacePtr<IUnknown> product;
  if (SUCCEEDED(FindRunningProduct(factory_.Get(), product))) {
    InterfacePtr<IKestrinWindowOpener> view;
    // Asked for only when empty, since Attach releases the factory with the last control.
    if (!bagFactory_.IsSet() &&
        SUCCEEDED(product->QueryInterface(IID_IKestrinProductView, reinterpret_cast<void**>(view.Receive())))) {
      view->GetJobFactory(bagFactory_.Receive());
    }
    statistics_.QueryFrom(product.Get());
    InterfacePtr<IKestrinManagerHost> host;
    if (SUCCEEDED(host.QueryFrom(product.Get()))) {
      host->RegisterManager(static_cast<IKestrinStatisticsWindowManager*>(this), kStatisticsWindowManagerInterface);
    }
  }
  InterfacePtr<IKestrinStatisticsVisualizationManager> visualization;
  const HRESULT hr = FindVisualization(visualization);
  return SUCCEEDED(hr) ? visualization->AddListener(static_cast<IKestrinStatisticsListener*>(this)) : hr;
}

HRESULT StatisticsWindowManager::FindVisualization(InterfacePtr<IKestrinStatisticsVisualizationManager>& out) {
  // Found anew each time, not kept: the visualisation manager keeps this
  // one as its listener, and the shared registry hands out its one instance.
  InterfacePtr<IUnknown> registry;
  InterfacePtr<IManagerRegistry> managers;
  InterfacePtr<IUnknown> found;
  HRESULT hr = factory_.IsSet() ? factory_->CreateInstance(CLSID_ManagerRegistry, registry.Receive()) : E_FAIL;
  if (SUCCEEDED(hr)) hr = managers.QueryFrom(registry.Get());
  if (SUCCEEDED(hr)) hr = managers->FindManager("StatisticsVisualizationManager", found.Receive());
  if (SUCCEEDED(hr)) hr = out.QueryFrom(found.Get());
  return hr;
}

// A null actor is refused here, but UnregisterActor passes it on.
HRESULT StatisticsWindowManager::RegisterActor(IUnknown* actor, const char* role) {
  if (!actor) return E_FAIL;
  return Attach(actor, role, true);
}

HRESULT StatisticsWindowManager::UnregisterActor(IUnknown* actor, const char* role) {
  // Saved before Attach, which may let go of the very tracker that does the saving.
  StoreColumnWidths();
  return Attach(actor, role, false);
}

// One routine serves both directions, so that a role is matched to the same member when it comes
// and when it goes. An unknown role returns S_OK before the count below is touched.
HRESULT StatisticsWindowManager::Attach(IUnknown* actor, const char* role, bool registering) {
  if (IsRole(role, "StatisticsWindow")) {
    KeepActorFace(windowActor_, actor, registering);
    // Both belong to the former window actor, so they are dropped first and fetched again only if
    // an actor is now held.
    titleText_.Release();
    window_.Release();
    if (windowActor_.IsSet()) {
      windowActor_->GetTitle(titleText_.Receive());
      windowActor_->GetWindow(window_.Receive());
      UpdateTitle();
    }
  } else if (IsRole(role, kList)) {
    KeepActorFace(grid_, actor, registering);
  } else if (IsRole(role, "StatisticsBtn")) {
    KeepActorFace(toggle_, actor, registering);
  } else if (IsRole(role, kStatisticsMenuItem)) {
    KeepActorFace(menu_, actor, registering);
  } else if (IsRole(role, "StatisticsGridColumnTracker")) {
    KeepActorFace(tracker_, actor, registering);
  } else if (IsRole(role, "TotalBitrateText")) {
    KeepActorFace(totalText_, actor, registering);
    // The total may have been worked out before this text existed, so it is shown as soon as the
    // control arrives.
    if (registering) ShowTotal();
  } else if (IsRole(role, "SaveStats")) {
    KeepActorFace(save_, actor, registering);
  } else if (IsRole(role, "AudienceProps")) {
    KeepActorFace(properties_, actor, registering);
  } else {
    return S_OK;
  }
  if (registering) {
    ++actors_;
  } else if (actors_ > 0 && --actors_ == 0) {
    bagFactory_.Release();
  }
  return S_OK;
}

void StatisticsWindowManager::StoreColumnWidths() {
  if (tracker_.IsSet()) tracker_->SaveColumnWidths();
}

// Empty while there is no window, which IsWindowShown and IsWindowVisible both report as false.
InterfacePtr<IOstrelComponent> StatisticsWindowManager::WindowComponent() {
  InterfacePtr<IOstrelComponent> component;
  if (window_.IsSet()) component.QueryFrom(window_.Get());
  return component;
}

void StatisticsWindowManager::OpenWindowIfMissing() {
  if (!windowActor_.IsSet() && statistics_.IsSet()) statistics_->OpenWindow(kWindowStatistics);
}

void StatisticsWindowManager::SetMenuText(bool shown) {
  if (menu_.IsSet()) menu_->SetMenuItemText(kStatisticsMenuItem, shown ? "Hide Statistics" : "Show Statistics");
}

// The window is opened before anything else, so that controls which register while it opens get
// the right state in the lines below.
HRESULT StatisticsWindowManager::ShowWindow(BOOL show) {
  OpenWindowIfMissing();
  if (toggle_.IsSet()) toggle_->SetState(show ? 1 : 0);
  SetMenuText(show != FALSE);
  if (windowActor_.IsSet()) windowActor_->ShowWindow(show);
  return S_OK;
}

BOOL StatisticsWindowManager::IsWindowShown() {
  const auto component = WindowComponent();
  return component.IsSet() && component->IsShown();
}

BOOL StatisticsWindowManager::IsWindowVisible() {
  const auto component = WindowComponent();
  return component.IsSet() && component->IsVisible();
}

// Once Closing has run, this returns E_FAIL and leaves the button and menu alone. Before that, it
// sets both to the hidden state. The column widths are saved in either case.
HRESULT StatisticsWindowManager::CloseQuery() {
  StoreColumnWidths();
  if (closing_) return E_FAIL;
  if (toggle_.IsSet()) toggle_->SetState(0);
  SetMenuText(false);
  return S_OK;
}

HRESULT StatisticsWindowManager::Closing() {
  // Set before CloseWindow, so that a CloseQuery raised by that call already sees it.
  closing_ = true;
  if (windowActor_.IsSet()) windowActor_->CloseWindow();
  return S_OK;
}

// S_FALSE tells that the role was not this manager's button; otherwise a non-zero state shows the
// window.
HRESULT StatisticsWindowManager::StateChanged(long state, const char* role) {
  if (!IsRole(role, "StatisticsBtn")) return S_FALSE;
  return ShowWindow(state != 0);
}

HRESULT StatisticsWindowManager::MenuItemChosen(const char* role) {
  OpenWindowIfMissing();
  if (IsRole(role, kStatisticsMenuItem)) ShowWindow(!IsWindowShown());
  return S_OK;
}

HRESULT StatisticsWindowManager::ButtonClicked(IUnknown*, const char* role) {
  if (IsRole(role, "StatisticsMenuItemShowWindow")) return ShowWindow(!IsWindowShown());
  if (IsRole(role, "SaveStats")) return SaveSummary();
  // row_ is passed as it stands; UpdateButtons keeps this button disabled while it is -1, meaning
  // no row.
  if (IsRole(role, "AudienceProps")) OpenAudienceProperties(row_);
  return S_OK;
}

void StatisticsWindowManager::OpenAudienceProperties(LONG row) {
  if (statistics_.IsSet()) statistics_->OpenAudienceProperties(row, window_.Get());
}

HRESULT StatisticsWindowManager::RowActivated(LONG row, const char* role) {
  // Opens the activated row, which need not be the one remembered in row_.
  if (IsRole(role, kList) && row != -1) OpenAudienceProperties(row);
  return S_OK;
}

HRESULT StatisticsWindowManager::RowSelected(LONG row, const char* role) {
  if (!IsRole(role, kList)) return S_OK;
  // Stored even when it is -1, so that clearing the selection also disables the properties button.
  row_ = row;
  UpdateButtons();
  return S_OK;
}

// Shows the figures for a new selection. Only a single job has any; for none or several, the grid
// is cleared and the total becomes "n/a".
HRESULT StatisticsWindowManager::JobSelectionChanged(LONG count, JobRecord* job) {
  count_ = count;
  // Kept aside so that the same row can be selected again below, once the grid has been refilled.
  const LONG remembered = row_;
  row_ = -1;
  InterfacePtr<IKestrinStatisticsVisualizationManager> visualization;
  // Null for anything but a single job, which stops Update from filling or reporting until one is
  // selected again.
  if (SUCCEEDED(FindVisualization(visualization))) visualization->SetStatisticsJob(count == 1 ? job : nullptr);
  total_ = -1;
  std::string name;
  LONG state = kJobNew;
  if (count == 1 && job) {
    const char* text = nullptr;
    if (job->sdkJob.IsSet() && SUCCEEDED(job->sdkJob->GetString("name", &text)) && text) name = text;
    state = job->state;
    if (grid_.IsSet()) grid_->SetJob(job);
    // A finished job is shown as its run left it. For a job still encoding nothing is filled here:
    // the total stays -1 until StatisticsUpdated brings figures.
    if (state == kJobDone) {
      if (grid_.IsSet()) total_ = grid_->FillStatistics(&job->statistics, state);
    } else if (state != kJobEncoding) {
      // The figures a job is set to, over a list of its own audiences. A list
      // that a stopped or failed run left keeps its lowest frame rate and
      // quality; one that no longer matches the audiences is made anew.
      auto audiences = JobAudiences(*job);
      // The sizes are compared because the bags are matched to audiences by index alone.
      if (!audiences.IsSet() || audiences->GetAudienceCount() != job->statistics.size()) {
        BuildStatisticsList(*job, bagFactory_.Get());
      }
      FillConfigurationStatistics(*job);
      if (grid_.IsSet()) total_ = grid_->FillStatistics(&job->statistics, state);
    }
  } else if (grid_.IsSet()) {
    grid_->Clear();
  }
  // Set after the branches, so the buttons and title below match the new selection; without a job
  // it is kJobNew.
  state_ = state;
  ShowTotal();
  if (count == 1 && grid_.IsSet()) {
    // Keeps the row within the new grid: 4 remembered with 3 rows selects row 2. With nothing
    // remembered or an empty grid the result is -1, and no row is selected.
    const LONG row = std::min<LONG>(remembered, grid_->RowCount() - 1);
    if (row >= 0 && SUCCEEDED(grid_->SelectRow(row))) row_ = row;
  }
  jobName_ = name.substr(0, kJobNameLimit);
  UpdateButtons();
  UpdateTitle();
  return S_OK;
}

HRESULT StatisticsWindowManager::StatisticsUpdated(StatisticsList* list, LONG state) {
  // Buttons and title depend on the state, so they are redone only when it changes, for example
  // when a run ends and saving becomes possible.
  if (state != state_) {
    state_ = state;
    UpdateButtons();
    UpdateTitle();
  }
  // Without a grid the earlier total stays, because FillStatistics is what works it out.
  if (grid_.IsSet()) total_ = grid_->FillStatistics(list, state);
  ShowTotal();
  return S_OK;
}

void StatisticsWindowManager::ShowTotal() {
  if (!totalText_.IsSet()) return;
  // -1 stands for no total; 0 is a real figure and prints as "0 kbps".
  const std::string text = total_ == -1 ? "n/a" : std::to_string(total_) + " kbps";
  totalText_->SetText(NewText(text).Get());
}

void StatisticsWindowManager::UpdateButtons() {
  if (save_.IsSet()) save_->Enable(state_ == kJobDone ? 1 : 0);
  if (properties_.IsSet()) properties_->Enable(row_ != -1 ? 1 : 0);
}

// The title is made even without a window, because WriteSummary also uses it as the heading of the
// saved file.
void StatisticsWindowManager::UpdateTitle() {
  if (count_ == 1) {
    const char* prefix = state_ == kJobEncoding ? "Encoding Statistics - "
                         : state_ == kJobDone   ? "Summary Statistics - "
                                                : "Configuration Statistics - ";
    title_ = prefix + jobName_;
  } else {
    title_ = count_ == 0 ? "Statistics" : "Statistics - Multiple jobs selected";
  }
  if (!windowActor_.IsSet() || !titleText_.IsSet()) return;
  SetTextFromString(title_.c_str(), titleText_.Get());
  windowActor_->SetTitle(titleText_.Get());
}

// A dialog that cannot be made or is not confirmed returns S_OK, so only a failure after the
// user's choice counts as an error.
HRESULT StatisticsWindowManager::SaveSummary() {
  InterfacePtr<IUnknown> browser;
  InterfacePtr<IModalDialog> modal;
  InterfacePtr<IFileDialogResult> dialog;
  if (!factory_.IsSet() || FAILED(factory_->CreateInstance(CLSID_SaveFileDialog, browser.Receive())) ||
      FAILED(modal.QueryFrom(browser.Get())) || FAILED(dialog.QueryFrom(browser.Get()))) {
    return S_OK;
  }
  dialog->SetTitle(NewText("Save Summary As").Get());
  dialog->SetFilterFromFormats(NewText("Text(*.txt):*.txt:0").Get());
  long outcome = 0;
  // Any outcome other than 1 ends the save without writing.
  if (FAILED(modal->Run(&outcome)) || outcome != 1) return S_OK;
  InterfacePtr<ITextObject> path = NewText("");
  if (!path.IsSet() || FAILED(dialog->GetFileName(path.Get()))) return E_FAIL;
  return WriteSummary(NarrowText(path.Get()).c_str());
}

// The record is fetched from the product at the time of saving, while the title and total are
// those last shown. SaveSummaryFile tells the user about a failed write, so the code is just
// passed on.
HRESULT StatisticsWindowManager::WriteSummary(const char* path) {
  JobRecord* job = nullptr;
  if (!statistics_.IsSet() || FAILED(statistics_->GetSelectedJobRecord(&job)) || !job) return E_FAIL;
  return SaveSummaryFile(path, title_, *job, total_);
}
