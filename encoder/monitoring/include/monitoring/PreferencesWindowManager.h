#pragma once
// The preferences window's manager ("Preferences"; registered with the
// product as "PreferencesWindowManager"): three pages (output files and
// folders, the log file, the log viewer) switched by the "categorylist",
// filled from the preferences and written back on OK, which validates the
// folders and a read-only log file first and changes nothing when they are
// refused. It also keeps
// the log system's file writer configured while file logging is on. GUI
// thread only.
//
// Roles: "PreferencesWindow"; pages "FilePage", "LogFilePage",
// "LogViewerPage"; radio buttons "SameLocation", "Other",
// "SameTempLocation", "OtherTempLocation", "DetailedFormat", "ShortFormat",
// "AllFuncAreaRadio", "SomeFuncAreaRadio", "SizeRollRadio", "TimeRollRadio";
// check boxes "CreateOutput", "EnableLogCheck", "ErrorLevelCheck",
// "WarnLevelCheck", "InfoLevelCheck", "DiagLevelCheck", "LogRollCheck";
// edit texts "FileLocation", "AudienceTemplateDir", "ServerTemplateDir",
// "TempDir", "LogFileEdit", "LogRollSizeEdit", "LogViewerCacheLimit";
// buttons "BrowseFileOutput", "LogFileLocationBtn"; "FuncAreaFilterGrid";
// drop list "TimeRollList". Events only: "categorylist", "okay", "Cancel",
// "Help", "AudienceLocation", "ServerLocation", "TempLocation",
// "RestoreCacheLimitDefault".
#include <map>
#include <string>

#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"
#include "interfaces/Component.h"
#include "interfaces/ObjectFactory.h"
#include "kestrin/ButtonActorFaces.h"
#include "kestrin/ControlActorFaces.h"
#include "kestrin/KestrinPreferences.h"
#include "kestrin/PreferencesWindowFaces.h"
#include "kestrin/ProductFaces.h"
#include "kestrin/ShowingWindowManagerFace.h"
#include "kestrin/WindowActorFaces.h"
#include "monitoring/LogFileWriter.h"

class PreferencesWindowManager final
    : public AddFaces<AggregatableObject, IKestrinShowingWindowManager, IKestrinButtonActorClient,
                      IKestrinCheckBoxActorClient, IKestrinListboxActorClient, IKestrinBasicWindowActorClient,
                      ISiteInit, IKestrinPreferencesWindowManager, IKestrinRadioButtonActorClient> {
 public:
  // The log viewer's cache limits, as the receiver keeps them.
  static constexpr long kCacheDefault = 1000;
  static constexpr long kCacheMinimum = 1;
  static constexpr long kCacheMaximum = 100000;

  ~PreferencesWindowManager() override;

  // ISiteInit: registers with the product, binds the preferences and starts
  // the file writer when file logging is on; the first failure is returned.
  HRESULT STDMETHODCALLTYPE SetSite(IUnknown* context) override;

  // IKestrinWindowManager (E_FAIL for a null actor)
  HRESULT STDMETHODCALLTYPE RegisterActor(IUnknown* actor, const char* role) override;
  HRESULT STDMETHODCALLTYPE UnregisterActor(IUnknown* actor, const char* role) override;
  HRESULT STDMETHODCALLTYPE ShowManagedWindow(LONG show) override;
  LONG STDMETHODCALLTYPE WindowQuery() override { return 0; }
  ULONG STDMETHODCALLTYPE GetWindowValue() override { return 0; }

  HRESULT STDMETHODCALLTYPE ButtonClicked(IUnknown* source, const char* role) override;
  // The check boxes and radio buttons (one table for both).
  HRESULT STDMETHODCALLTYPE StateChanged(long state, const char* role) override;
  // The page list.
  HRESULT STDMETHODCALLTYPE SelectionChanged(const char* role, long index) override;

  // IKestrinBasicWindowActorClient: the window may close.
  HRESULT STDMETHODCALLTYPE CloseQuery() override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE WindowActivated(long) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE WindowStateChanged(long) override { return S_OK; }

  HRESULT STDMETHODCALLTYPE ShowPreferencesWindow() override { return ShowManagedWindow(1); }

  // OK: validates, then applies, writes and saves, and closes the window;
  // S_FALSE, nothing changed, when a field was refused.
  HRESULT Apply();

 protected:
  void STDMETHODCALLTYPE Shutdown() override;

 private:
  template <class Face>
  Face* Actor(const char* role) const;
  bool Selected(const char* role) const;
  void Select(const char* role, bool on);
  std::string EditText(const char* role) const;
  void SetEditText(const char* role, const std::string& text);
  void EnableRole(const char* role, bool on);

  // Puts the stored values into the controls: every bound role, or one.
  void Refresh(const char* only);
  // Enables the controls by the states they show.
  void UpdateEnabling();
  // The file writer as "fileLogging" configures it at start-up.
  void StartFileWriter();
  // The writer's settings from the log page's controls (OK).
  void ConfigureFileWriter();
  void StoreFileLogging();
  // The checks of OK (the folders and the log file), each with its message;
  // false when one failed.
  bool Validate();
  void StoreFolders();
  ULONG CheckedLevelMask() const;
  std::string AreaChoice() const;
  // The log file's areas as stored: the list when it filters, else "all".
  std::string StoredFileAreas() const;
  void BrowseFolder(const char* role);
  void ChooseLogFile();
  void RestoreCacheLimit();
  void StorePreviousFileName();

  InterfacePtr<IKSOObjectFactory> factory_;
  InterfacePtr<IKestrinPreferencesAccess> access_;
  InterfacePtr<IKestrinPreferences> preferences_;
  // The bound actors by role, each held as the face its role calls.
  std::map<std::string, InterfacePtr<IUnknown>> actors_;
  LogFileWriter writer_;
  bool logging_ = false;
  char separator_ = '\t';
  std::string pendingFile_;
  std::string audienceFolder_;  // as last loaded, to restore an emptied field
  std::string serverFolder_;
};
