#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "AppTestIds.h"
#include "GuiTestSupport.h"
#include "PumpedInput.h"
#include "TrimdeskResources.h"
#include "app/ProgressDialog.h"

namespace {

// A progress dialog over a shown parent dialog, created and shown as the
// program's progress wrapper does.
class ProgressDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartGuiLibrary();
    ASSERT_TRUE(parent.DoModeless());
  }
  // Hidden unless a test needs it shown: without a window manager, taking
  // down a shown window waits two seconds for one.
  void Open() {
    ASSERT_TRUE(dialog->Create());
    DrainMessages();
  }
  int BarPosition() const {
    return static_cast<int>(SendDlgItemMessageA(dialog->GetHWND(), IDC_PROGRESS_BAR, PBM_GETPOS, 0, 0));
  }
  std::string Caption() const {
    char text[128] = {};
    GetDlgItemTextA(dialog->GetHWND(), IDC_PROGRESS_CAPTION, text, sizeof text);
    return text;
  }

  CQVDialog parent{IDD_APP_TEST, nullptr};
  std::unique_ptr<CProgressDialog> dialog =
      std::make_unique<CProgressDialog>(QVResourceId(kQVProgramModule, IDD_PROGRESS), &parent);
};

TEST_F(ProgressDialogTest, PercentFillsTheRangeOfThePhase) {
  Open();
  EXPECT_FALSE(parent.IsEnabled());
  IEditorProgressSink* sink = dialog->GetSink();
  struct Case {
    UINT low, high, percent;
    int position;
  };
  for (const Case& c : {Case{0, 100, 0, 0}, Case{0, 100, 100, 100}, Case{35, 100, 50, 67}, Case{35, 100, 0, 35},
                        Case{35, 100, 100, 100}, Case{0, 35, 50, 17}}) {
    dialog->SetRange(c.low, c.high);
    EXPECT_EQ(sink->OnProgress(c.percent), S_OK);
    EXPECT_EQ(dialog->PumpMessages(), S_OK);
    EXPECT_EQ(BarPosition(), c.position) << c.low << "-" << c.high << " at " << c.percent << "%";
  }
}

TEST_F(ProgressDialogTest, ACancelClickIsStickyAndSoIsACloseRequest) {
  Open();
  dialog->Show(TRUE);
  IEditorProgressSink* sink = dialog->GetSink();
  EXPECT_EQ(sink->OnProgress(10), S_OK);
  // A real click on the Cancel button, handled by the dialog's thread
  // between two reports: the next report answers it.
  QueueClick(GetDlgItem(dialog->GetHWND(), IDCANCEL));
  EXPECT_EQ(dialog->PumpMessages(), E_PROGRESS_CANCELLED);
  EXPECT_EQ(sink->OnProgress(20), E_PROGRESS_CANCELLED);
  EXPECT_EQ(sink->OnProgress(30), E_PROGRESS_CANCELLED);
  EXPECT_EQ(dialog->SetProgress(40), 0);

  CProgressDialog closed(QVResourceId(kQVProgramModule, IDD_PROGRESS), &parent);
  ASSERT_TRUE(closed.Create());
  SendMessageA(closed.GetHWND(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(closed.IsValid()) << "a close request only cancels";
  EXPECT_EQ(closed.GetSink()->OnProgress(50), E_PROGRESS_CANCELLED);
}

std::function<void()>& ThreadTimerWork() {
  static std::function<void()> work;
  return work;
}
void CALLBACK RunThreadTimerWork(HWND, UINT, UINT_PTR, DWORD) {
  if (ThreadTimerWork()) ThreadTimerWork()();
}

// The end of the session comes as a message to the dialog's thread while a
// write runs aside, and the system may end the process once it is handled:
// a stop there cancels the write and returns once it has ended, or once its
// bound has passed for a write that does not stop (which RunAside then
// still waits for).
TEST_F(ProgressDialogTest, AStopOnTheDialogsThreadReturnsOnceTheWorkRunAsideHasEndedOrItsBoundHasPassed) {
  struct Row {
    const char* what;
    bool heedsCancel;
    DWORD bound;
    bool endedAtStop;
  };
  for (const Row& row : {Row{"a write that stops", true, 20000, true}, Row{"a write that runs on", false, 300, false}}) {
    SCOPED_TRACE(row.what);
    dialog = std::make_unique<CProgressDialog>(QVResourceId(kQVProgramModule, IDD_PROGRESS), &parent);
    Open();
    IEditorProgressSink* sink = dialog->GetSink();
    std::atomic<bool> reporting{false}, ended{false}, released{false};
    bool endedAtStop = !row.endedAtStop, stopped = false;
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, &RunThreadTimerWork);
    ThreadTimerWork() = [&] {
      if (stopped || !reporting) return;
      stopped = true;
      dialog->StopAside(row.bound);
      endedAtStop = ended;
      released = true;
    };
    const HRESULT result = dialog->RunAside([&] {
      HRESULT hr = S_OK;
      // Some 20 s at most, should nothing stop it.
      for (int report = 0; report < 4000 && (hr == S_OK || !row.heedsCancel) && !released; ++report) {
        hr = sink->OnProgress(report % 100);
        reporting = true;
        Sleep(5);
      }
      // The last of the write, after its last report.
      Sleep(300);
      ended = true;
      return hr;
    });
    KillTimer(nullptr, timer);
    ThreadTimerWork() = nullptr;
    EXPECT_TRUE(stopped);
    EXPECT_EQ(result, E_PROGRESS_CANCELLED);
    EXPECT_TRUE(ended) << "RunAside returned while the work still ran";
    EXPECT_EQ(endedAtStop, row.endedAtStop) << (row.endedAtStop ? "the stop returned while the work still ran"
                                                                : "the stop waited past its bound");
  }
}

TEST_F(ProgressDialogTest, ACaptionIsShownWhetherGivenBeforeOrAfterTheWindow) {
  EXPECT_EQ(dialog->SetCaption("Saving clip.kv"), 1);
  Open();
  EXPECT_EQ(Caption(), "Saving clip.kv");
  dialog->SetCaption("Creating Accurate Playback File");
  EXPECT_EQ(Caption(), "Creating Accurate Playback File");
}

TEST_F(ProgressDialogTest, EndDialogRunsOnce) {
  Open();
  HWND window = dialog->GetHWND();
  dialog->EndDialog(0);
  EXPECT_TRUE(parent.IsEnabled());
  EXPECT_FALSE(IsWindow(window));
  // Were the second call to run again, it would enable the parent again.
  parent.Enable(FALSE);
  dialog->EndDialog(0);
  EXPECT_FALSE(parent.IsEnabled());
  EXPECT_EQ(dialog->SetProgress(5), 1);
  parent.Enable(TRUE);
}

TEST_F(ProgressDialogTest, TheSinkOutlivesItsDialogAndThenReportsToNone) {
  Open();
  IEditorProgressSink* sink = dialog->GetSink();
  EXPECT_EQ(sink->AddRef(), 2u);  // the DLL's own reference
  dialog->EndDialog(0);
  dialog.reset();
  EXPECT_EQ(sink->OnProgress(50), S_OK);
  EXPECT_EQ(sink->Release(), 0u);
}

TEST_F(ProgressDialogTest, DeletingADialogLeftUpEnablesItsParent) {
  Open();
  dialog.reset();
  EXPECT_TRUE(parent.IsEnabled());
}

TEST(ProgressSinkTest, QueryInterfaceAnswersItsTwoIds) {
  CProgressDialog dialog(QVResourceId(kQVProgramModule, IDD_PROGRESS), nullptr);
  StartGuiLibrary();
  ASSERT_TRUE(dialog.Create());
  IEditorProgressSink* sink = dialog.GetSink();
  void* out = reinterpret_cast<void*>(1);
  EXPECT_EQ(sink->QueryInterface(IID_IUnknown, &out), S_OK);
  EXPECT_EQ(out, static_cast<void*>(sink));
  EXPECT_EQ(sink->QueryInterface(IID_IKVProgressSink, &out), S_OK);
  EXPECT_EQ(sink->Release(), 2u);
  EXPECT_EQ(sink->QueryInterface(IID_IClassFactory, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(sink->QueryInterface(IID_IUnknown, nullptr), E_POINTER);
  EXPECT_EQ(sink->Release(), 1u);
}

}  // namespace
