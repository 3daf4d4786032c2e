#pragma once
// The editor's application object and its document: it owns the main loop,
// the main dialog's controls, the UI-logic networks, the preview controller
// and the open file's values, and answers the callbacks of all of them.
#include <memory>

#include "app/AppMainLoop.h"
#include "app/AppPreferences.h"
#include "app/AppValues.h"
#include "app/DataflowElementList.h"
#include "app/MainControls.h"
#include "app/PreviewController.h"
#include "media/DllAccess.h"
#include "media/EditPointTable.h"
#include "qvgui/QVBitmapImage.h"

struct IKVFile;
struct IKVFileProperties;

class App : public IDroppedFilesSink,
            public IAppStrings,
            public IMessageHost,
            public IPreviewListener,
            public ISessionEndSink {
 public:
  App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;
  virtual ~App();

  // Builds the main loop, the controls with the main dialog, the networks
  // and the preview controller; 0 or the first failure.
  virtual HRESULT Init();
  // Runs the main loop until the application quits; `commandLine` names the
  // file to open once the main dialog is up (empty: a new document).
  virtual void Start(const char* commandLine);

  DocumentValues& Values() { return values_; }
  Controls* GetControls() const { return controls_.get(); }
  CAppMainLoop* GetMainLoop() const { return loop_.get(); }
  CGuiEdPreviewer* GetPreviewer() const { return previewer_.get(); }
  const editor::CKVEditPointTable* GetEditPointTable() const { return table_.get(); }
  AppPreferences& Preferences() { return preferences_; }
  // Whether an end is under way, and what holds one back.
  AppEndUnderWay& EndOwner() { return end_; }
  // Whether the accurate "Play Selection" file is made and for which marks.
  const editor::CFileSpec& AccuratePlayFile() const { return accurateFile_; }

  // Product information.
  editor::CRefString GetDisplayName() { return LoadAppString(62); }
  editor::CRefString GetLongName() { return LoadAppString(44); }
  static const char* GetVersionText() { return "9.0.0.29"; }

  // Commands.
  void OnMenuCommand(int id);
  void OnButtonCommand(int id);
  void OnDialogEvent(int code);
  void ClampMarks();
  void Navigate(int id);
  void SeekTo(int time);
  void SetMarkAtPosition(int buttonId);
  // A time typed into the current-time box seeks there, unless playing.
  void OnPositionCommitted();
  bool HasValidSelection();
  // For the elements of the four navigation commands (ids of the buttons
  // 1220-1223).
  bool IsNavigationEnabled(int buttonId);
  CBooleanValue& NavigationEnabled(int buttonId);

  // Document operations; 0 or a failure.
  HRESULT OpenFile(const editor::CFileSpec& spec, bool temporary);
  HRESULT OpenFileCommand(const editor::CFileSpec& spec);
  HRESULT SaveFile();
  HRESULT SaveFileAs();
  HRESULT QuerySaveChanges();
  HRESULT CloseDocument();
  void NewDocument();
  HRESULT SaveDocument(const editor::CFileSpec& target, bool cut, bool reopen, IEditorProgressSink* sink);
  HRESULT SaveWithProgress(const editor::CFileSpec& target, bool cut, bool reopen, bool accurate);
  HRESULT RunEditOperation(const char* title, const char* fileName);
  HRESULT PlaySelectionAccurate();
  void DeleteAccuratePreviewFile();
  HRESULT DeleteTemporaryDocument();
  void StopPreview();
  HRESULT GetEditErrorText(HRESULT code, char* buffer, int size);
  void ShowOpenError(const editor::CFileSpec& spec, HRESULT code);
  void ShowSaveError(const editor::CFileSpec& spec, HRESULT code);
  HRESULT ShowHelp(int topic);
  void ExitApplication();
  void ShutdownApplication();

  // ISessionEndSink: the exit's question before a log-off, as the end's
  // owner allows; the end after, also over work or a question (then
  // declined), without asking.
  BOOL OnQueryEndSession(LPARAM flags) override;
  void OnEndSession(BOOL ending) override;
  // The reason the refused query gave, while the refusal stands; else null.
  const ShutdownBlockReason* Refusal() const { return end_.Refusal(); }

  // The drops of the main loop.
  void OnDroppedFiles(CFileSpecList& files) override;

  // IAppStrings.
  editor::CRefString LoadAppString(UINT id, const char* fallback = nullptr, int module = -1) override;
  int LoadAppNumber(UINT id, int fallback, int module = -1) override;
  // A bitmap of the module (-1: the program's) into `image`; E_FAIL when it
  // cannot be loaded, E_POINTER without an image.
  HRESULT LoadAppBitmap(CQVBitmapImage* image, UINT id, int module = -1);

  // IMessageHost: through the main dialog's controls; 0 without them.
  int ShowMessage(const char* text, UINT flags) override;
  int ShowMessageById(UINT id, UINT flags) override;

  // IPreviewListener.
  void OnPreviewPosition(ULONG milliseconds) override;
  void OnPreviewVideoSize(LONG oldWidth, LONG oldHeight, const SIZE* newSize) override;
  void OnPreviewStopped() override;

 private:
  enum PendingEdit { kAppend, kMergeImageMap, kMergeEvents };
  HRESULT GetNewKVFileObj(const editor::CFileSpec& spec, IKVFile** file, IKVFileProperties** properties);
  HRESULT ExtractKVFileInfo(IKVFileProperties* properties);
  HRESULT WriteClipInfo(IKVFileProperties* properties, bool writeSelection);
  // The Save As dialog; a name refused is shown. E_FAIL on Cancel.
  HRESULT ChooseSaveTarget(editor::CFileSpec& chosen, const wchar_t* proposed, bool& placeholder);
  // Saves the selection to `target` and opens it; a failure other than a
  // cancel is shown.
  // `placeholder`: the target is an empty file made only to be saved over.
  HRESULT SaveAndReopen(const editor::CFileSpec& target, bool placeholder);
  // Deletes the placeholder of the save under way unless its write has
  // replaced it.
  void RemovePlaceholder();
  // Append and the two merges: the file dialog, the edit and its message.
  void RunPendingEdit(PendingEdit kind);
  void ProcessStoredCommandLine();
  // The exit once its question is answered: the document closed, then the
  // application shut down.
  void CloseAndShutDown();
  void ShowPicture(UINT bitmapId);
  void ShowVideo();
  void HidePlayerWindows();
  void SetPlayState(int state);
  // Hands the open document's file to the preview again after a save that
  // closed it there.
  void RestorePreview();
  // Seeks the preview to the picture it shows for `time` (in the file).
  void ShowInPreview(int time);
  HRESULT BuildNetworks();
  // The time line's view and its zoom buttons.
  HRESULT BuildTimeLineNetwork();
  void FillRatings();

  AppPreferences preferences_;
  // Outlives the controls, whose message boxes and progress window tell it.
  AppEndUnderWay end_;
  DocumentValues values_;
  std::unique_ptr<CAppMainLoop> loop_;
  std::unique_ptr<Controls> controls_;
  std::unique_ptr<CDataflowElementList> elements_;
  std::unique_ptr<CGuiEdPreviewer> previewer_;
  std::unique_ptr<editor::CKVEditPointTable> table_;
  editor::DllLoader tools_;
  editor::CFileSpec accurateFile_;
  int accurateIn_ = 0;
  int accurateOut_ = 0;
  editor::CFileSpec storedCommandLine_;
  // The temporary original of a running edit, kept from deletion.
  editor::CFileSpec heldOriginal_;
  // The empty file the Save As dialog made under the name being saved to.
  editor::CFileSpec placeholder_;
  std::unique_ptr<CComputedFlag> navigation_[4];
  // Stop paused the player, which reports where it paused only afterwards:
  // its reports set the time, though the play state is 1, until the next
  // seek, play or close.
  bool awaitingStopTime_ = false;
};
