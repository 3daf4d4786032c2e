#pragma once
// The main dialog with every control the editor drives on it, and the
// services the rest of the program asks of the main window: message boxes,
// the file dialogs and the progress dialog.
#include <functional>
#include <memory>

#include "app/DialogBase.h"
#include "app/AppEndUnderWay.h"
#include "app/MainDialogParts.h"
#include "app/ProgressDialog.h"
#include "media/FileSpec.h"
#include "media/RefString.h"
#include "qvgui/QVControls.h"

// The program's localized texts, with "%PRODUCT%" made the product's name.
class IAppStrings {
 public:
  // Module -1 is the program's own (1500); a string that is missing gives
  // `fallback` (null: "").
  virtual editor::CRefString LoadAppString(UINT id, const char* fallback = nullptr, int module = -1) = 0;
  // The string read as one decimal number, else `fallback`.
  virtual int LoadAppNumber(UINT id, int fallback, int module = -1) = 0;

 protected:
  ~IAppStrings() = default;
};

// Message boxes over the main window, captioned with the program's name.
class IMessageHost {
 public:
  // The button pressed.
  virtual int ShowMessage(const char* text, UINT flags) = 0;
  virtual int ShowMessageById(UINT id, UINT flags) = 0;

 protected:
  ~IMessageHost() = default;
};

// Who hears the end of the user's session (a log-off or shutdown), which
// the system ends the process after.
class ISessionEndSink {
 public:
  // WM_QUERYENDSESSION with its flags: TRUE when the session may end;
  // closes nothing.
  virtual BOOL OnQueryEndSession(LPARAM flags) = 0;
  // WM_ENDSESSION: ending, everything a close does is done before it returns.
  virtual void OnEndSession(BOOL ending) = 0;

 protected:
  ~ISessionEndSink() = default;
};

// The main dialog: the dialog base with an etched frame drawn around the
// video area (item 1233); the session's end goes to its sink, and the
// system's loops on it to the owner of the end under way.
class CMainDialog : public CDialogBase {
 public:
  explicit CMainDialog(UINT templateId) : CDialogBase(templateId, nullptr) {}
  BOOL InitDialog() override;
  int OnEvent(CQVEvent& event) override;
  LRESULT OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam) override;
  const RECT& GetFrame() const { return frame_; }
  void SetSessionEndSink(ISessionEndSink* sink) { sessionEnd_ = sink; }
  void SetEndOwner(AppEndUnderWay* owner) { endOwner_ = owner; }

 private:
  RECT frame_{};
  ISessionEndSink* sessionEnd_ = nullptr;
  AppEndUnderWay* endOwner_ = nullptr;
};

class Controls : public IMessageHost {
 public:
  enum FileDialog { kOpenMediaFile, kSaveMediaFile, kOpenImageMap, kOpenEvents };

  Controls();
  Controls(const Controls&) = delete;
  Controls& operator=(const Controls&) = delete;
  ~Controls();

  // Makes the main dialog (its window comes with the main loop) and adds
  // the controls to it. Every message box, file dialog and progress window
  // is told to `endOwner`.
  HRESULT Init(IAppStrings* strings, AppEndUnderWay& endOwner);
  CMainDialog* GetMainDialog() const { return dialog_.get(); }

  int ShowMessage(const char* text, UINT flags) override;
  int ShowMessageById(UINT id, UINT flags) override;

  // Starts in `folder`; on OK `chosen` is the file and `folder` its folder.
  // A save dialog proposes `proposedName`, or "untitled.kv" without one.
  // A name the ANSI code page cannot spell is chosen by its short form; a new
  // file of such a name is made empty to have one (`placeholder` says so).
  // 0, or E_FAIL on Cancel. A name to save that has no short form, or one
  // that is another file's, is refused with 0x80070050 (`chosen` holds its
  // best-fit spelling, to be named in the message): nothing is left of it.
  HRESULT RunFileDialog(FileDialog kind, editor::CFileSpec& chosen, editor::CFileSpec& folder,
                        const wchar_t* proposedName = nullptr, bool* placeholder = nullptr);

  HRESULT OpenProgress();
  void SetProgressRange(UINT from, UINT to);
  void SetProgressText(const char* text);
  // `work` (a write reporting to the progress sink) run aside by the
  // progress dialog; without one, at once.
  HRESULT RunWithProgress(const std::function<HRESULT()>& work);
  // Cancels the work of the progress dialog and returns once it has ended,
  // or once `bound` milliseconds have passed.
  void StopProgressWork(DWORD bound);
  // Null without a progress dialog; no reference for the caller.
  IEditorProgressSink* GetProgressSink() const;
  void CloseProgress();
  bool IsProgressOpen() const { return progress_ != nullptr; }

  // The controls by item id; the ids are those of the main dialog.
  CQVButton& Button(int id);
  CQVEdit& Edit(int id);
  CQVControl& Plain(int id);
  CQVPlayerClientWindow& VideoWindow() { return video_; }
  CQVLateLoadImageControl& Picture() { return picture_; }
  CTimeLineHost& TimeLine() { return timeLine_; }

 private:
  static constexpr int kButtonIds[] = {1205, 1206, 1215, 1216, 1220, 1221, 1222, 1223, 1224, 1230, 1228, 1275, 1276};
  static constexpr int kEditIds[] = {1024, 1025, 1027, 1095, 1130, 1225, 1229, 1231};
  static constexpr int kPlainIds[] = {1234, 1269, 1270};
  static constexpr int kButtonCount = sizeof(kButtonIds) / sizeof(int);
  static constexpr int kEditCount = sizeof(kEditIds) / sizeof(int);
  static constexpr int kPlainCount = sizeof(kPlainIds) / sizeof(int);

  CQVButton buttons_[kButtonCount];
  CQVEdit edits_[kEditCount];
  CQVControl plains_[kPlainCount];
  CTimeLineHost timeLine_;
  CQVPlayerClientWindow video_;
  CQVLateLoadImageControl picture_;
  std::unique_ptr<CMainDialog> dialog_;
  IAppStrings* strings_ = nullptr;
  AppEndUnderWay* endOwner_ = nullptr;
  std::unique_ptr<CProgressDialog> progress_;
};
