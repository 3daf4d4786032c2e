#pragma once
// The modeless dialog shown while the editing-tools DLL writes a file: a
// caption, a progress bar and a Cancel button, over its parent, which it
// disables while it is up. Its sink is what the DLL reports to; a Cancel
// click or a close request cancels for good. The write runs on a thread of
// its own while the dialog's thread handles the user's input: the end of the
// session, which comes as a message to that thread, can then stop the write
// and see it ended before it lets the system end the process.
//
// Template: IDD_PROGRESS, with the caption IDC_PROGRESS_CAPTION, the bar
// IDC_PROGRESS_BAR and the Cancel button IDCANCEL.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "app/ProgressSink.h"
#include "media/RefString.h"
#include "qvgui/QVControls.h"
#include "qvgui/QVDialog.h"

class CProgressDialog : public CQVDialog {
 public:
  CProgressDialog(UINT templateId, CQVWindow* parent);
  // Ends a dialog left up, and detaches and releases the sink, which the DLL
  // may still hold: a late report then reaches no dialog.
  ~CProgressDialog() override;

  // Makes the sink and the modeless window; FALSE when the window cannot be
  // created.
  BOOL Create();
  // Kept for the dialog's thread to show at its next pump; from any thread.
  // 1 while not cancelled, else 0.
  int SetProgress(UINT position);
  // Shown at once, or kept until the caption control exists. Returns 1.
  int SetCaption(const char* text);
  // Shows the last position reported and handles every queued message; 0, or
  // 0x80040088 once cancelled.
  HRESULT PumpMessages();
  // Runs `work` on a thread of its own and handles this thread's messages
  // until it has ended; its result.
  HRESULT RunAside(const std::function<HRESULT()>& work);
  // Cancels the work run aside and returns once it has ended, or once
  // `bound` milliseconds have passed, handling no message meanwhile.
  void StopAside(DWORD bound);
  // The sink, without a reference for the caller.
  CProgressSink* GetSink() const { return sink_; }
  void SetRange(UINT low, UINT high);
  bool IsCancelled() const { return cancelled_; }

  int HandleEvent(CQVEvent& event) override;
  int OnEvent(CQVEvent& event) override;
  BOOL InitDialog() override;
  // Once only; a second call does nothing.
  void EndDialog(INT_PTR result) override;

 private:
  std::unique_ptr<CQVProgress> progress_;
  std::unique_ptr<CQVButton> cancel_;
  std::unique_ptr<CQVText> caption_;
  editor::CRefString pendingCaption_;
  CProgressSink* sink_ = nullptr;
  std::atomic<UINT> reported_{0};
  std::atomic<bool> cancelled_{false};
  std::atomic<bool> running_{false};
  std::thread worker_;
  std::mutex workerLock_;
  std::condition_variable workerEnded_;
  bool ended_ = false;
};
