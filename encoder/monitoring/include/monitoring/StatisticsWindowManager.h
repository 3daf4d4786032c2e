#pragma once
// The statistics window manager: shows the statistics list of the selected
// job in the statistics window (a grid row per audience, the total bit rate),
// shows and hides the window from its toggle button and menu item, saves a
// text summary of a finished job, and opens the selected audience's
// properties. Actors find it as "StatisticsWindowManager"; it registers with
// the product as "StatisticsWindowManagerInterface" and listens to the
// statistics visualisation manager. GUI thread only.
//
// Roles: "StatisticsWindow", "StatisticsList", "StatisticsBtn",
// "StatisticsMenuItem", "StatisticsGridColumnTracker", "TotalBitrateText",
// "SaveStats", "AudienceProps".
#include <string>

#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"
#include "interfaces/Component.h"
#include "interfaces/ObjectFactory.h"
#include "interfaces/WindowFace.h"
#include "kestrin/ButtonActorFaces.h"
#include "kestrin/ComponentActorFaces.h"
#include "kestrin/ControlActorFaces.h"
#include "kestrin/MenuActorFaces.h"
#include "kestrin/ProductFaces.h"
#include "kestrin/ShowingWindowManagerFace.h"
#include "kestrin/StatisticsManagerFaces.h"
#include "kestrin/WindowActorFaces.h"
#include "kestrin/WindowManager.h"
#include "monitoring/StatisticsGridFaces.h"

class StatisticsWindowManager final
    : public AddFaces<AggregatableObject, IKestrinShowingWindowManager, IKestrinControlActor, IKestrinBasicWindowActorClient,
                      ISiteInit, IKestrinButtonActorClient, IKestrinCheckBoxActorClient, IKestrinMenuActorClient,
                      IKestrinStatisticsWindowManager, IKestrinStatisticsListener,
                      IKestrinStatisticsGridActorClient> {
 public:
  // The job name is kept to this many characters.
  static constexpr size_t kJobNameLimit = 100;

  // ISiteInit: binds the product, the preferences and the visualisation
  // manager; a failure to reach the visualisation manager is returned.
  HRESULT STDMETHODCALLTYPE SetSite(IUnknown* context) override;

  // IKestrinWindowManager
  HRESULT STDMETHODCALLTYPE RegisterActor(IUnknown* actor, const char* role) override;
  HRESULT STDMETHODCALLTYPE UnregisterActor(IUnknown* actor, const char* role) override;
  // 5: the product's show (View, Statistics).
  HRESULT STDMETHODCALLTYPE ShowManagedWindow(LONG show) override { return ShowWindow(show != 0); }
  LONG STDMETHODCALLTYPE WindowQuery() override { return IsWindowVisible(); }
  ULONG STDMETHODCALLTYPE GetWindowValue() override { return 0; }

  // IKestrinControlActor: nothing to enable or show.
  HRESULT STDMETHODCALLTYPE Enable(ULONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Show(ULONG) override { return S_OK; }

  // IKestrinBasicWindowActorClient: the close box hides the window (success
  // keeps it open) unless the manager is closing.
  HRESULT STDMETHODCALLTYPE CloseQuery() override;
  HRESULT STDMETHODCALLTYPE WindowActivated(long) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE WindowStateChanged(long) override { return S_OK; }

  HRESULT STDMETHODCALLTYPE ButtonClicked(IUnknown* source, const char* role) override;
  HRESULT STDMETHODCALLTYPE StateChanged(long state, const char* role) override;
  HRESULT STDMETHODCALLTYPE MenuOpening() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE MenuItemChosen(const char* role) override;
  HRESULT STDMETHODCALLTYPE MenuItemToggled(const char*, long) override { return S_OK; }

  // IKestrinStatisticsWindowManager
  HRESULT STDMETHODCALLTYPE ShowWindow(BOOL show) override;
  BOOL STDMETHODCALLTYPE IsWindowShown() override;
  BOOL STDMETHODCALLTYPE IsWindowVisible() override;
  HRESULT STDMETHODCALLTYPE Closing() override;
  HRESULT STDMETHODCALLTYPE JobSelectionChanged(LONG count, JobRecord* job) override;
  HRESULT STDMETHODCALLTYPE SingleJobShown(JobRecord*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SeveralJobsShown() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved10() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved11() override { return S_OK; }

  // IKestrinStatisticsListener
  HRESULT STDMETHODCALLTYPE StatisticsUpdated(StatisticsList* list, LONG state) override;
  HRESULT STDMETHODCALLTYPE StatisticsReset() override { return S_OK; }

  // IKestrinStatisticsGridActorClient
  HRESULT STDMETHODCALLTYPE RowActivated(LONG row, const char* role) override;
  HRESULT STDMETHODCALLTYPE RowSelected(LONG row, const char* role) override;
  HRESULT STDMETHODCALLTYPE Reserved5() override { return S_OK; }

  // Runs the save dialog and writes the summary to the chosen file.
  HRESULT SaveSummary();
  // Writes the selected job's summary to `path` (SaveSummaryFile).
  HRESULT WriteSummary(const char* path);

  const std::string& Title() const { return title_; }
  LONG Total() const { return total_; }
  LONG State() const { return state_; }
  LONG Row() const { return row_; }

 protected:
  void STDMETHODCALLTYPE Shutdown() override;

 private:
  HRESULT Attach(IUnknown* actor, const char* role, bool registering);
  HRESULT FindVisualization(InterfacePtr<IKestrinStatisticsVisualizationManager>& out);
  void ShowTotal();
  void UpdateButtons();
  void UpdateTitle();
  void SetMenuText(bool shown);
  void StoreColumnWidths();
  // The window type 7 through the product, when the window is not there.
  void OpenWindowIfMissing();
  void OpenAudienceProperties(LONG row);
  InterfacePtr<IOstrelComponent> WindowComponent();

  InterfacePtr<IKSOObjectFactory> factory_;
  InterfacePtr<IKVJobFactory> bagFactory_;  // what the product view's slot 3 gives
  InterfacePtr<IKestrinStatistics> statistics_;
  bool closing_ = false;

  InterfacePtr<IKestrinBasicWindowActor> windowActor_;
  InterfacePtr<ITextObject> titleText_;
  InterfacePtr<IWindow> window_;
  InterfacePtr<IKestrinStatisticsGridActor> grid_;
  InterfacePtr<IKestrinCheckBoxActor> toggle_;
  InterfacePtr<IKestrinMenuActor> menu_;
  InterfacePtr<IKestrinGridColumnTracker> tracker_;
  InterfacePtr<IKestrinStaticTextActor> totalText_;
  InterfacePtr<IKestrinButtonActor> save_;
  InterfacePtr<IKestrinButtonActor> properties_;
  long actors_ = 0;

  LONG count_ = 0;
  std::string jobName_;
  std::string title_;
  LONG state_ = kJobNew;
  LONG row_ = -1;
  LONG total_ = -1;
};
