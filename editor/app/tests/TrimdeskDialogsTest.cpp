/*
 * Opens the running editor's modal dialogs through its menu commands and checks what they show and
 * what they leave behind in the values, the clipboard and the main window. A menu command does not
 * return while its dialog is open, so a test first queues its steps in a ModalScript under the
 * dialogs' titles, runs the command, and checks the results once it returns. Within a step, texts
 * are read and set at once, while clicks and close requests are posted and wait for the dialog's
 * message loop.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppTestSupport.h"

namespace {
using app_test::InBatch;

// Posted, not sent: the click waits in the queue while the calling step goes on, so the dialog
// does not close under code still using it. Posted messages keep their order, so clicks queued one
// after another also take effect one after another.
void Click(HWND dialog, int item) { PostMessageA(GetDlgItem(dialog, item), BM_CLICK, 0, 0); }

std::string ItemText(HWND dialog, int item) {
  char text[4096] = {};
  GetDlgItemTextA(dialog, item, text, sizeof text);
  return text;
}

// Gives an empty string when the clipboard cannot be opened or holds no text. The data handle
// belongs to the clipboard, so it is unlocked but not freed, and the text is copied out before the
// clipboard closes.
std::string ClipboardText() {
  std::string text;
  if (!OpenClipboard(nullptr)) return text;
  if (HANDLE data = GetClipboardData(CF_TEXT)) {
    if (const char* bytes = static_cast<const char*>(GlobalLock(data))) text = bytes;
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text;
}

using app_test::SetCounter;

class EditorDialogsTest : public app_test::RunningAppTest {
 protected:
  void SetUp() override {
    RunningAppTest::SetUp();
    ASSERT_EQ(Open(app_test::MakeClip("dialogs.kv", 5000)), S_OK);
  }
};

TEST_F(EditorDialogsTest, ClipInfoWritesBackOnlyAChangeConfirmedWithOk) {
  struct Case {
    const char* what;
    std::function<void(HWND)> act;
    bool written;
  };
  // The order matters, because the author outlives a round: once "OK after a change" has written
  // "someone", the comparison with it would be true for the cases that expect no write, so that
  // case comes last.
  const Case cases[] = {
      {"OK without a change", [](HWND d) { Click(d, IDOK); }, false},
      {"Cancel after a change",
       [](HWND d) {
         SetDlgItemTextA(d, IDC_AUTHOR, "someone");
         Click(d, IDCANCEL);
       },
       false},
      {"the close box after a change",
       [](HWND d) {
         SetDlgItemTextA(d, IDC_AUTHOR, "someone");
         PostMessageA(d, WM_CLOSE, 0, 0);
       },
       false},
      {"OK after a change",
       [](HWND d) {
         SetDlgItemTextA(d, IDC_AUTHOR, "someone");
         Click(d, IDOK);
       },
       true},
  };
  for (const Case& c : cases) {
    // Cleared for each round, so that a set flag can only come from this round's dialog.
    InBatch([] { Values().modified.SetValue(false); });
    ModalScript script;
    script.In("Edit Clip Information", c.act);
    InBatch([] { app_->OnMenuCommand(ID_TOOLS_CLIP_INFO); });
    EXPECT_EQ(script.dialogs.size(), 1u) << c.what;
    EXPECT_EQ(Values().modified.GetValue(), c.written) << c.what;
    EXPECT_EQ(std::string(Values().author.GetValue().c_str()) == "someone", c.written) << c.what;
  }
}

TEST_F(EditorDialogsTest, ClipInfoTextsStopAtTheirLimits) {
  std::vector<LRESULT> limits;
  ModalScript script;
  script.In("Edit Clip Information", [&limits](HWND d) {
    // Sent rather than posted, because the answer is needed while the dialog exists. The order of
    // the items is the order of the expected limits below.
    for (int item : {IDC_TITLE, IDC_DESCRIPTION}) limits.push_back(SendDlgItemMessageA(d, item, EM_GETLIMITTEXT, 0, 0));
    Click(d, IDCANCEL);
  });
  InBatch([] { app_->OnMenuCommand(ID_TOOLS_CLIP_INFO); });
  EXPECT_EQ(limits, (std::vector<LRESULT>{255, 1023}));
}

TEST_F(EditorDialogsTest, PreferencesQuickThenAccurateWritesAccurate) {
  // Set before the counter is attached, so this write is not counted.
  InBatch([] { Values().accuratePreview.SetValue(1); });
  SetCounter sets;
  Values().accuratePreview.SetNotifier(&sets);
  ModalScript script;
  script.In("Preferences", [](HWND d) {
    // The choice goes away from the held value and back to it. A count of one shows that the
    // clicks write nothing themselves and that OK writes once, even though the value ends as it
    // began.
    Click(d, IDC_QUICK);
    Click(d, IDC_ACCURATE);
    Click(d, IDOK);
  });
  InBatch([] { app_->OnMenuCommand(ID_TOOLS_PREFERENCES); });
  EXPECT_EQ(sets.count, 1);
  EXPECT_EQ(Values().accuratePreview.GetValue(), 1);
  sets.count = 0;
  ModalScript untouched;
  untouched.In("Preferences", [](HWND d) { Click(d, IDOK); });
  InBatch([] { app_->OnMenuCommand(ID_TOOLS_PREFERENCES); });
  EXPECT_EQ(sets.count, 0);
  // The counter is a local, so it is taken off before it goes out of scope.
  Values().accuratePreview.SetNotifier(nullptr);
}

TEST_F(EditorDialogsTest, CopyrightsOpensAgainAndAgainFromAbout) {
  const std::string about = app_->LoadAppString(IDS_ABOUT_TITLE).c_str();
  std::string version, notices;
  ModalScript script;
  script.In(about, [&version](HWND d) {
         version = ItemText(d, IDC_ABOUT_VERSION);
         Click(d, IDC_COPYRIGHTS);
       })
      .In("Copyrights", [&notices](HWND d) {
        notices = ItemText(d, IDC_COPYRIGHTS_TEXT);
        Click(d, IDCANCEL);
      })
      .In(about, [](HWND d) { Click(d, IDC_COPYRIGHTS); })
      .In("Copyrights", [](HWND d) { Click(d, IDCANCEL); })
      .In(about, [](HWND d) { Click(d, IDCANCEL); });
  InBatch([] { app_->OnMenuCommand(ID_HELP_ABOUT); });
  EXPECT_TRUE(script.Done());
  EXPECT_EQ(about, "About TaviMedia Editor");
  EXPECT_EQ(version, "TaviMedia Editor for Windows\nRelease 9.0\nVersion 9.0.0.29");
  EXPECT_EQ(notices.find(app_->LoadAppString(IDS_NOTICE_PROGRAM).c_str()), 0u);
}

TEST_F(EditorDialogsTest, StreamInfoShowsAndCopiesEveryLine) {
  std::string audio, size, audiences, streams;
  ModalScript script;
  script.In("Stream Information", [&](HWND d) {
    audio = ItemText(d, IDC_AUDIO_MODE);
    size = ItemText(d, IDC_VIDEO_SIZE);
    audiences = ItemText(d, IDC_AUDIENCES);
    streams = ItemText(d, IDC_STREAMS);
    // The copy is handled before the cancel queued behind it, so the dialog is still open when it
    // fills the clipboard.
    Click(d, IDC_COPY_TO_CLIPBOARD);
    Click(d, IDCANCEL);
  });
  InBatch([] { app_->OnMenuCommand(ID_TOOLS_STREAM_INFO); });
  EXPECT_EQ(audiences, "<No Info>\r\n");
  EXPECT_EQ(streams.find("Stream 0: Video: bitrate="), 0u) << streams;
  EXPECT_NE(streams.find("\r\nStream 1: Audio: bitrate="), std::string::npos) << streams;
  const std::string copied = ClipboardText();
  const std::string expected = std::string(Values().currentFile.GetValue().c_str()) + "\r\n" + audio + "\r\n";
  EXPECT_EQ(copied.find(expected), 0u) << copied;
  size_t lines = 0;
  // Stepping on by 2 skips the line break just found. Since the text ends with a break, the number
  // of breaks is the number of lines: 8, of which one is the audiences line and two are the
  // streams.
  for (size_t at = copied.find("\r\n"); at != std::string::npos; at = copied.find("\r\n", at + 2)) ++lines;
  EXPECT_EQ(lines, 5u + 1u + 2u) << copied;
  EXPECT_EQ(copied.substr(copied.size() - 2), "\r\n");
}

// Escape in a read-only text box comes to the dialog as a close request,
// which closes it as Cancel does.
TEST_F(EditorDialogsTest, EscapeInAReadOnlyTextCloses) {
  const std::string about = app_->LoadAppString(IDS_ABOUT_TITLE).c_str();
  const auto escape = [](int item) {
    // The item is captured by value, because the step runs after the call that made it has
    // returned. The key is posted so that it passes through the dialog's message loop, which a
    // sent message would bypass.
    return [item](HWND d) {
      SetFocus(GetDlgItem(d, item));
      PostMessageA(GetDlgItem(d, item), WM_KEYDOWN, VK_ESCAPE, 0);
    };
  };
  ModalScript script;
  script.In("Stream Information", escape(IDC_STREAMS));
  InBatch([] { app_->OnMenuCommand(ID_TOOLS_STREAM_INFO); });
  EXPECT_TRUE(script.Done());
  ModalScript nested;
  nested.In(about, [](HWND d) { Click(d, IDC_COPYRIGHTS); })
      .In("Copyrights", escape(IDC_COPYRIGHTS_TEXT))
      .In(about, [](HWND d) { PostMessageA(d, WM_CLOSE, 0, 0); });
  InBatch([] { app_->OnMenuCommand(ID_HELP_ABOUT); });
  EXPECT_TRUE(nested.Done());
}

// The main window's close box asks about unsaved changes as File > Exit
// does; Cancel keeps the program running. Under a save's progress dialog
// the request is not heard.
TEST_F(EditorDialogsTest, TheMainWindowsCloseBoxAsksToSave) {
  InBatch([] { Values().modified.SetValue(true); });
  ModalScript script;
  script.Answer(IDCANCEL);
  // Sent, so the question has been asked and answered by the time this returns.
  SendMessageA(Dialog()->GetHWND(), WM_CLOSE, 0, 0);
  EXPECT_EQ(script.messages.size(), 1u);
  EXPECT_TRUE(Dialog()->IsValid());
  EXPECT_TRUE(Values().currentFile.IsSet());

  ModalScript none;
  // An answer is queued although no question is expected: if one did come, it would be recorded
  // and fail the check below.
  none.Answer(IDCANCEL);
  ASSERT_EQ(app_->GetControls()->OpenProgress(), S_OK);
  SendMessageA(Dialog()->GetHWND(), WM_CLOSE, 0, 0);
  app_->GetControls()->CloseProgress();
  EXPECT_TRUE(none.messages.empty());
  InBatch([] { Values().modified.SetValue(false); });
}

TEST_F(EditorDialogsTest, StreamInfoOfAnAudioFileShowsNoVideo) {
  // Replaces the clip opened by SetUp with one that has no video stream.
  ASSERT_EQ(Open(app_test::MakeClip("audio-only.kv", 3000, false)), S_OK);
  std::string mode, size;
  ModalScript script;
  script.In("Stream Information", [&](HWND d) {
    mode = ItemText(d, IDC_VIDEO_MODE);
    size = ItemText(d, IDC_VIDEO_SIZE);
    Click(d, IDCANCEL);
  });
  InBatch([] { app_->OnMenuCommand(ID_TOOLS_STREAM_INFO); });
  EXPECT_EQ(mode, "<no video>");
  EXPECT_EQ(size, "<no video>");
  EXPECT_EQ(app_->GetControls()->Picture().GetImageResource(), QVResourceId(kQVProgramModule, IDB_NO_VIDEO));
}

}  // namespace
