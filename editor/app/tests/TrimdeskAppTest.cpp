#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "FileBytes.h"
#include "ForeignNames.h"
#include "FullDisk.h"
#include "ModalScript.h"
#include "PumpedInput.h"
#include "RealInput.h"
#include "RecorderBrowser.h"
#include "core/util/AnsiPath.h"
#include "kvtools/KVToolsFaces.h"
#include "media/EditorLog.h"
#include "media/StreamReader.h"
#include "media/TempFiles.h"
#include "media/TimeText.h"

namespace {
using app_test::InBatch;
using app_test::MakeClip;

class AppCommandsTest : public app_test::RunningAppTest {
 protected:
  void SetUp() override {
    RunningAppTest::SetUp();
    clip_ = MakeClip("commands.kv", 10000);
    ASSERT_EQ(Open(clip_), S_OK);
  }
  void TearDown() override { InBatch([] { app_->StopPreview(); }); }
  std::string clip_;
};

TEST_F(AppCommandsTest, InAndOutNeverInvertTheSelection) {
  struct Case {
    int button;
    int in, out;
  };
  for (const Case& c : {Case{IDC_MARK_IN, 4000, 4000}, Case{IDC_MARK_OUT, 4000, 4000}}) {
    InBatch([&] {
      Values().markIn.SetValue(5000);
      Values().markOut.SetValue(3000);
      Values().position.SetValue(4000);
      app_->OnButtonCommand(c.button);
    });
    EXPECT_EQ(Values().markIn.GetValue(), c.in) << c.button;
    EXPECT_EQ(Values().markOut.GetValue(), c.out) << c.button;
  }
}

using app_test::SetCounter;

TEST_F(AppCommandsTest, JumpingToTheMarkWhereThePositionIsMakesNoSeek) {
  SetCounter sets;
  Values().position.SetNotifier(&sets);
  InBatch([] {
    Values().markIn.SetValue(2000);
    Values().position.SetValue(2000);
  });
  sets.count = 0;
  InBatch([] { app_->OnMenuCommand(ID_JUMP_MARK_IN); });
  EXPECT_EQ(sets.count, 0);
  InBatch([] { app_->OnMenuCommand(ID_JUMP_MARK_OUT); });
  EXPECT_EQ(sets.count, 1);
  EXPECT_EQ(Values().position.GetValue(), Values().markOut.GetValue());
  Values().position.SetNotifier(nullptr);
}

TEST_F(AppCommandsTest, ClampMarksBringsEveryTimeIntoTheFile) {
  for (int outside : {-10, 20000}) {
    InBatch([&] {
      Values().markIn.SetValue(outside);
      Values().markOut.SetValue(outside);
      Values().position.SetValue(outside);
      app_->OnMenuCommand(ID_NEXT_KEYFRAME);
    });
    const int expected = outside < 0 ? 0 : Values().duration.GetValue();
    EXPECT_EQ(Values().markIn.GetValue(), expected) << outside;
    EXPECT_EQ(Values().markOut.GetValue(), expected) << outside;
  }
}

TEST_F(AppCommandsTest, PlayAtTheEndPlaysFromTheStartAndStopHoldsThePosition) {
  InBatch([] { Values().position.SetValue(Values().duration.GetValue()); });
  InBatch([] { app_->OnButtonCommand(IDC_PLAY); });
  EXPECT_EQ(Values().playState.GetValue(), 2);
  ASSERT_TRUE(preview_test::PumpUntil([] { return Values().position.GetValue() < 2000; }, 3000));
  // Stopped once a tick has moved the time past the start it played from.
  ASSERT_TRUE(preview_test::PumpUntil([] { return Values().position.GetValue() > 0; }, 3000));
  InBatch([] { app_->OnButtonCommand(IDC_STOP); });
  EXPECT_EQ(Values().playState.GetValue(), 1);
  // The player's answer to the stop, where it paused, is due at once; a
  // player that still played would have ticked again before an engine step
  // due three ticks later.
  IKSOClientEngine* engine = app_->GetPreviewer()->GetPreviewer()->GetEngine();
  ASSERT_TRUE(preview_test::PumpPastEngineSteps(engine, 200));
  const int held = Values().position.GetValue();
  EXPECT_GT(held, 0);
  ASSERT_TRUE(preview_test::PumpPastEngineSteps(engine, 200));
  EXPECT_EQ(Values().position.GetValue(), held);
}

// Records what the preview reports and hands it on to the application.
struct ReportRecorder : IPreviewListener {
  void OnPreviewPosition(ULONG milliseconds) override {
    positions.push_back(milliseconds);
    app_test::InBatch([&] { app->OnPreviewPosition(milliseconds); });
  }
  void OnPreviewVideoSize(LONG oldWidth, LONG oldHeight, const SIZE* newSize) override {
    app->OnPreviewVideoSize(oldWidth, oldHeight, newSize);
  }
  void OnPreviewStopped() override { app->OnPreviewStopped(); }
  App* app = nullptr;
  std::vector<ULONG> positions;
};

// The player answers Stop with the time it paused at only after Stop has set
// the play state: that time is the one the time box shows and In marks.
TEST_F(AppCommandsTest, StopLeavesTheTimeWhereThePlayerPaused) {
  ReportRecorder recorder;
  recorder.app = app_;
  app_->GetPreviewer()->SetListener(&recorder);
  InBatch([] { app_->OnButtonCommand(IDC_PLAY); });
  ASSERT_TRUE(preview_test::PumpUntil([&] { return Values().position.GetValue() > 500; }, 5000));
  const size_t beforeStop = recorder.positions.size();
  InBatch([] { app_->OnButtonCommand(IDC_STOP); });
  // The answer is a request due at once, entered before the step waited for:
  // it has run by then, after any tick that was already due.
  IKSOClientEngine* engine = app_->GetPreviewer()->GetPreviewer()->GetEngine();
  const bool answered = preview_test::PumpPastEngineSteps(engine, 0) && recorder.positions.size() > beforeStop;
  app_->GetPreviewer()->SetListener(app_);
  ASSERT_TRUE(answered);
  const int paused = static_cast<int>(recorder.positions.back());
  EXPECT_EQ(Values().position.GetValue(), paused);
  char text[64] = {};
  GetDlgItemTextA(Dialog()->GetHWND(), IDC_POSITION, text, sizeof text);
  std::uint32_t shown = 0;
  ASSERT_EQ(editor::ParseTimeText(text, &shown, ':', '.'), S_OK) << text;
  EXPECT_EQ(shown, static_cast<std::uint32_t>(paused)) << text;
  InBatch([] { app_->OnButtonCommand(IDC_MARK_IN); });
  EXPECT_EQ(Values().markIn.GetValue(), paused);
}

TEST_F(AppCommandsTest, PageKeysAndTheSelectionShortcutDoNothing) {
  const int position = Values().position.GetValue();
  ModalScript script;
  for (int command : {ID_PAGE_UP, ID_PAGE_DOWN, ID_PLAY_SELECTION}) InBatch([&] { app_->OnMenuCommand(command); });
  DrainMessages();
  EXPECT_EQ(Values().position.GetValue(), position);
  EXPECT_EQ(Values().playState.GetValue(), 1);
  EXPECT_TRUE(script.messages.empty());
}

TEST_F(AppCommandsTest, HelpTopicsOpenTheHelpPageAndOthersAreRefused) {
  testsupport::RecorderBrowser browser;
  browser.UseBrowserCommand("%1");
  InBatch([] { app_->OnMenuCommand(ID_HELP_TOPICS); });
  const std::string plugins = editor::GetDllAccessPath().GetPathForType(1) ? editor::GetDllAccessPath().GetPathForType(1) : "";
  EXPECT_EQ(testsupport::RecorderBrowser::Arguments(browser.Lines(1).at(0)),
            "\"file:///" + plugins + app_->Preferences().helpPath.c_str() + "\"");
  EXPECT_EQ(app_->ShowHelp(104), E_INVALIDARG);
}

TEST_F(AppCommandsTest, TheNetworkEnablesByDocumentAndPlayState) {
  struct State {
    const char* what;
    bool play, stop, clipBox, timeBox, mark, open, preferences;
  };
  auto check = [](const State& s) {
    EXPECT_EQ(ItemEnabled(IDC_PLAY), s.play) << s.what;
    EXPECT_EQ(ItemEnabled(IDC_STOP), s.stop) << s.what;
    EXPECT_EQ(ItemEnabled(IDC_TITLE), s.clipBox) << s.what;
    EXPECT_EQ(ItemEnabled(IDC_POSITION), s.timeBox) << s.what;
    EXPECT_EQ(ItemEnabled(IDC_MARK_IN), s.mark) << s.what;
    EXPECT_EQ(MenuEnabled(ID_FILE_OPEN), s.open) << s.what;
    EXPECT_EQ(MenuEnabled(ID_TOOLS_PREFERENCES), s.preferences) << s.what;
    EXPECT_FALSE(MenuEnabled(ID_FILE_SAVE)) << s.what;
  };
  check({"open, stopped", true, false, true, true, true, true, true});
  InBatch([] { app_->OnButtonCommand(IDC_PLAY); });
  check({"playing", false, true, false, false, true, false, false});
  InBatch([] { app_->OnButtonCommand(IDC_STOP); });
  InBatch([] {
    app_->CloseDocument();
    app_->NewDocument();
  });
  check({"no document", false, false, false, false, false, true, true});
}

TEST_F(AppCommandsTest, TypingInAClipBoxStoresEveryChange) {
  HWND title = GetDlgItem(Dialog()->GetHWND(), IDC_TITLE);
  ClickWindow(title);
  PressKey(VK_END);
  std::string typed = Values().title.GetValue().c_str();
  for (WORD key : {'A', 'B'}) {
    PressKey(key);
    typed += static_cast<char>(key - 'A' + 'a');
    EXPECT_EQ(Values().title.GetValue().c_str(), typed);
  }
  EXPECT_TRUE(Values().modified.GetValue());
}

// A time box takes what is typed when the user leaves it: a text that is no
// time brings back the text of the time it held and moves nothing, a time
// past the end of the file is the end.
TEST_F(AppCommandsTest, ATimeBoxLeftWithATypoKeepsItsTime) {
  const int end = Values().duration.GetValue();
  struct Box {
    int id;
    CAppValue<int>* value;
  };
  const Box boxes[] = {{IDC_MARK_IN_TIME, &Values().markIn},
                       {IDC_MARK_OUT_TIME, &Values().markOut},
                       {IDC_POSITION, &Values().position}};
  constexpr int kKept = -1;
  struct Case {
    std::string typed;
    int time;
  };
  const Case cases[] = {{"1O", kKept},  {"abc", kKept},  {"12,5", kKept}, {"0x10", kKept}, {"12345678901234", kKept},
                        {"4.5", 4500}, {"61", end},     {"1:00:00", end}};
  for (const Box& box : boxes) {
    for (const Case& c : cases) {
      const std::string what = std::to_string(box.id) + " " + c.typed;
      InBatch([] {
        Values().markIn.SetValue(3000);
        Values().markOut.SetValue(9000);
        Values().position.SetValue(6000);
      });
      const int before = box.value->GetValue();
      SetCounter sets;
      box.value->SetNotifier(&sets);
      HWND edit = GetDlgItem(Dialog()->GetHWND(), box.id);
      ClickWindow(edit);
      SendMessageW(edit, EM_SETSEL, 0, -1);
      testsupport::TypeText(std::wstring(c.typed.begin(), c.typed.end()));
      PumpInput();
      ClickWindow(GetDlgItem(Dialog()->GetHWND(), IDC_TITLE));
      box.value->SetNotifier(nullptr);
      EXPECT_EQ(box.value->GetValue(), c.time == kKept ? before : c.time) << what;
      if (c.time == kKept) {
        EXPECT_EQ(sets.count, 0) << what;
      }
      char shown[64] = {};
      GetWindowTextA(edit, shown, sizeof shown);
      std::uint32_t time = 0;
      EXPECT_EQ(editor::ParseTimeText(shown, &time, ':', '.'), S_OK) << what << ": " << shown;
      EXPECT_EQ(time, static_cast<std::uint32_t>(box.value->GetValue())) << what << ": " << shown;
    }
  }
}

// A time typed into In and not yet left is committed when a command runs,
// from its menu item or its accelerator, and not when a menu opens: Alt and
// Escape leave it typed. Save, disabled on an unchanged document (its
// accelerator then sends no command), shows enabled for a time typed, which
// a commit would take, and so runs and saves it (asking the cut question
// first); a text that is no time leaves it greyed. An editor of its own: the
// rows above take the marks' notifier, through which a change marks the
// document modified.
class CommitBeforeCommandTest : public AppCommandsTest {
 protected:
  // Counts the menu loops the thread's windows enter while it lives.
  class MenuLoops {
   public:
    MenuLoops() : hook_(SetWindowsHookExA(WH_CALLWNDPROC, &OnCall, nullptr, GetCurrentThreadId())) { count_ = 0; }
    ~MenuLoops() { UnhookWindowsHookEx(hook_); }
    int Count() const { return count_; }

   private:
    static LRESULT CALLBACK OnCall(int code, WPARAM sent, LPARAM message) {
      if (code == HC_ACTION && reinterpret_cast<const CWPSTRUCT*>(message)->message == WM_ENTERMENULOOP) ++count_;
      return CallNextHookEx(nullptr, code, sent, message);
    }
    HHOOK hook_;
    inline static int count_ = 0;
  };

  // Handles the thread's messages as the main loop does, the accelerators
  // first, until the input sent is all taken (see PumpInput).
  static void PumpAsTheMainLoop(HACCEL accelerators) {
    HWND main = Dialog()->GetHWND();
    const ULONGLONG limit = GetTickCount64() + 5000;
    do {
      MSG msg;
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (TranslateAcceleratorA(main, accelerators, &msg) || IsDialogMessageA(main, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
      }
    } while (MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT) != WAIT_TIMEOUT &&
             GetTickCount64() < limit);
  }
};

TEST_F(CommitBeforeCommandTest, ATimeTypedIsCommittedByACommandAndNotByAMenuLeftWithoutOne) {
  struct Row {
    const char* what;
    std::wstring typed;
    std::function<void()> press;
    bool menu;       // the keys open a menu
    bool saves;      // else no command runs
    bool saveShown;  // Save enabled, without a command
  };
  using testsupport::PressKeys;
  const auto altEscape = [] {
    PressKeys({VK_MENU});
    PressKeys({VK_ESCAPE});
  };
  const Row rows[] = {
      {"Alt, Escape", L"2", altEscape, true, false, true},
      {"a text that is no time, Alt, Escape", L"2x", altEscape, true, false, false},
      {"the File menu, Escape, Escape", L"2",
       [] {
         PressKeys({VK_MENU, 'F'});
         PressKeys({VK_ESCAPE});
         PressKeys({VK_ESCAPE});
       },
       true, false, true},
      {"Ctrl+S", L"5", [] { PressKeys({VK_CONTROL, 'S'}); }, false, true, false},
      {"File > Save", L"5",
       [] {
         PressKeys({VK_MENU, 'F'});
         PressKeys({'S'});
       },
       true, true, false},
  };
  HACCEL accelerators = LoadAcceleratorsA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_ACCELERATORS));
  ASSERT_NE(accelerators, nullptr);
  HWND edit = GetDlgItem(Dialog()->GetHWND(), IDC_MARK_IN_TIME);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // The clip afresh, unchanged: a save cut the last one.
    InBatch([] { app_->CloseDocument(); });
    ASSERT_EQ(Open(MakeClip("commands.kv", 10000)), S_OK);
    ASSERT_FALSE(Values().modified.GetValue());
    // Given the focus, not clicked: under Wine a click that follows Alt and
    // Escape in a box can go astray.
    SetFocus(edit);
    ASSERT_EQ(GetFocus(), edit);
    SendMessageW(edit, EM_SETSEL, 0, -1);
    testsupport::TypeText(row.typed);
    PumpInput();
    ModalScript script;
    script.Answer(row.saves ? IDYES : IDNO);
    MenuLoops menus;
    row.press();
    PumpAsTheMainLoop(accelerators);
    if (row.menu) {
      EXPECT_GT(menus.Count(), 0) << "no menu opened";
    }
    if (row.saves) {
      EXPECT_EQ(script.messages, std::vector<std::string>{app_->LoadAppString(IDS_CUT_QUESTION).c_str()})
          << "the command did not save";
      EXPECT_FALSE(Values().modified.GetValue()) << "the save did not complete";
      // Cut at the keyframe at or after 5.000 (keyframes every 400 ms).
      EXPECT_LE(Values().duration.GetValue(), 5000);
      EXPECT_GT(Values().duration.GetValue(), 5000 - 400);
      continue;
    }
    EXPECT_EQ(script.messages, std::vector<std::string>{});
    EXPECT_EQ(Values().markIn.GetValue(), 0) << "the menu committed the time";
    EXPECT_FALSE(Values().modified.GetValue());
    wchar_t shown[64] = {};
    GetWindowTextW(edit, shown, 64);
    EXPECT_EQ(std::wstring(shown), row.typed);
    EXPECT_EQ(MenuEnabled(ID_FILE_SAVE), row.saveShown);
  }
  DestroyAcceleratorTable(accelerators);
}

using app_test::FilesLike;
using app_test::WritesBeside;

class AppDocumentsTest : public app_test::RunningAppTest {
 protected:
  static std::string Text(UINT id, const std::string& path) {
    std::string text = app_->LoadAppString(id).c_str();
    const size_t at = text.find("%1");
    if (at != std::string::npos) text.replace(at, 2, path);
    return text;
  }
};

TEST_F(AppDocumentsTest, AFileOfLengthZeroIsRefusedAndLeavesAnUntitledDocument) {
  const std::string empty = testsupport::FixturePath("empty.kv");
  { std::ofstream(empty, std::ios::binary); }
  ModalScript script;
  script.Answer(IDOK);
  EXPECT_TRUE(FAILED(Open(empty)));
  ASSERT_EQ(script.messages.size(), 1u);
  const std::set<std::string> expected = {Text(IDS_OPEN_NOT_EDITABLE, empty), Text(IDS_OPEN_FAILED, empty)};
  EXPECT_EQ(expected.count(script.messages[0]), 1u) << script.messages[0];
  EXPECT_FALSE(Values().currentFile.IsSet());
  EXPECT_EQ(app_->GetControls()->Picture().GetImageResource(), QVResourceId(kQVProgramModule, IDB_LOGO));
  EXPECT_TRUE(app_->GetControls()->Picture().IsVisible());
}

TEST_F(AppDocumentsTest, ADamagedFileKeepsTheOpenDocument) {
  const std::string good = MakeClip("good.kv", 6000);
  const std::string damaged = testsupport::FixturePath("damaged.kv");
  std::string bytes = app_test::ReadBytes(good);
  bytes.resize(bytes.size() / 3);
  for (size_t i = 8; i < bytes.size(); i += 97) bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
  { std::ofstream(damaged, std::ios::binary) << bytes; }
  ASSERT_EQ(Open(good), S_OK);
  ModalScript script;
  script.Answer(IDOK);
  EXPECT_TRUE(FAILED(Open(damaged)));
  ASSERT_EQ(script.messages.size(), 1u);
  const std::set<std::string> expected = {Text(IDS_OPEN_NOT_EDITABLE, damaged), Text(IDS_OPEN_FAILED, damaged)};
  EXPECT_EQ(expected.count(script.messages[0]), 1u) << script.messages[0];
  EXPECT_STREQ(Values().currentFile.GetValue().c_str(), good.c_str());
  EXPECT_NE(app_->GetEditPointTable(), nullptr);
}

// A file larger than the format's offsets address is refused from its
// headers, the limit named, and the open document stays.
TEST_F(AppDocumentsTest, AFilePastTheFormatsOffsetsIsRefusedWithTheLimit) {
  const std::string good = MakeClip("limit_good.kv", 6000);
  const std::string huge = testsupport::FixturePath("limit_huge.kv");
  ASSERT_TRUE(CopyFileA(good.c_str(), huge.c_str(), FALSE));
  ASSERT_TRUE(testsupport::ExtendOverAHole(huge, editor::kMaxFileSize + 1));
  ASSERT_EQ(Open(good), S_OK);
  ModalScript script;
  script.Answer(IDOK);
  EXPECT_TRUE(FAILED(Open(huge)));
  ASSERT_EQ(script.messages.size(), 1u);
  EXPECT_EQ(script.messages[0], Text(IDS_OPEN_TOO_LARGE, huge));
  EXPECT_STREQ(Values().currentFile.GetValue().c_str(), good.c_str());
  DeleteFileA(huge.c_str());
}

TEST_F(AppDocumentsTest, SaveWritesOnlyChangesAndAskingOnlyBeforeACut) {
  const std::string clip = MakeClip("save.kv", 8000);
  ASSERT_EQ(Open(clip), S_OK);
  const std::string original = app_test::ReadBytes(clip);
  {
    ModalScript script;
    InBatch([] { app_->OnMenuCommand(ID_FILE_SAVE); });
    DrainMessages();
    EXPECT_TRUE(script.messages.empty());
    EXPECT_EQ(app_test::ReadBytes(clip), original);
  }
  {
    // The whole file selected: written in place without the cut question.
    ModalScript script;
    InBatch([] { Values().title.SetValue("A title"); });
    EXPECT_TRUE(MenuEnabled(ID_FILE_SAVE));
    InBatch([] { EXPECT_EQ(app_->SaveFile(), S_OK); });
    EXPECT_TRUE(script.messages.empty());
    EXPECT_NE(app_test::ReadBytes(clip), original);
    EXPECT_STREQ(Values().title.GetValue().c_str(), "A title");
    EXPECT_FALSE(Values().modified.GetValue());
  }
  {
    ModalScript script;
    script.Answer(IDYES);
    InBatch([] { Values().markIn.SetValue(2000); });
    InBatch([] { EXPECT_EQ(app_->SaveFile(), S_OK); });
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_EQ(script.messages[0], std::string(app_->LoadAppString(IDS_CUT_QUESTION).c_str()));
    EXPECT_LT(Values().duration.GetValue(), 8000 - 1500);
    EXPECT_STREQ(Values().currentFile.GetValue().c_str(), clip.c_str());
  }
}

// Each save refused leaves every file as it was, bytes and attributes (a
// new name no file), no unfinished write beside it, says why, and keeps the
// document open, playable, changed and under its name. A read-only file is
// refused as Windows refuses to move a file over it (a move under Wine
// replaces it); a new name whose short name is another file's (Wine makes
// short names from long ones, unique only against long names) would write
// over that file.
TEST_F(AppDocumentsTest, WriteFailuresKeepTheSourceAndThePlayableDocument) {
  const std::string clip = MakeClip("failures.kv", 6000);
  const std::string held = testsupport::FixturePath("held.kv");
  const std::string readOnly = MakeClip("failures-read-only.kv", 2000);
  const std::string existing = MakeClip("failures-existing.kv", 2000);
  const std::string full = testsupport::FixturePath("full.kv");
  DeleteFileA(full.c_str());
  ASSERT_EQ(Open(clip), S_OK);
  const std::string original = app_test::ReadBytes(clip);
  HANDLE holder = CreateFileA(held.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  struct Case {
    const char* what;
    bool diskFull;
    bool readOnly;        // the target is read-only
    std::wstring target;  // chosen in Save As; none: Save over the document
    bool replaces;        // the file dialog asks before replacing the target
    UINT message;
    std::string named;    // in the message
    std::wstring kept;    // another file beside that stays as it was
  };
  std::vector<Case> cases = {
      {"target held open", false, false, WidenAnsi(held), true, IDS_SAVE_LOCKED, held, L""},
      {"disk full, a new name", true, false, WidenAnsi(full), false, IDS_SAVE_DISK_FULL, full, L""},
      {"disk full, over another file", true, false, WidenAnsi(existing), true, IDS_SAVE_DISK_FULL, existing, L""},
      {"disk full, saved in place", true, false, L"", false, IDS_SAVE_DISK_FULL, clip, L""},
      {"target read-only", false, true, WidenAnsi(readOnly), true, IDS_SAVE_LOCKED, readOnly, L""},
      {"document read-only, saved in place", false, true, L"", false, IDS_SAVE_LOCKED, clip, L""},
  };
  testsupport::ForeignNames names(L"trimdesk_failures");
  const std::wstring aliased = L"s\x03a9.kv";  // "sΩ.kv"
  if (!testsupport::ForeignNames::CodePageSpellsThem()) {
    const std::wstring alias = names.MakeAliasTwin(aliased, "alias");
    ASSERT_FALSE(alias.empty());
    cases.push_back({"a new name whose short name is another file's", false, false, names.Path(aliased), false,
                     IDS_SAVE_FAILED, AnsiPath(names.Path(aliased)), names.Path(alias)});
  }
  IKSOSiteWindowed* site = app_->GetPreviewer()->GetPreviewer()->GetSite();
  const auto shownFrame = [site] {
    ULONG frame = 0;
    site->GetShownFrame(&frame);
    return frame;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const bool inPlace = c.target.empty();
    const std::wstring target = inPlace ? WidenAnsi(clip) : c.target;
    const std::string folder = AnsiPath(target.substr(0, target.find_last_of(L'\\') + 1));
    if (c.readOnly) {
      ASSERT_TRUE(SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_READONLY));
    }
    InBatch([] { Values().title.SetValue("never saved"); });
    std::map<std::wstring, std::pair<std::string, DWORD>> files;
    for (const std::wstring& file : {target, c.kept}) {
      if (!file.empty()) files[file] = {names.BytesAt(file), GetFileAttributesW(file.c_str())};
    }
    InBatch([] { app_->SeekTo(1500); });
    ASSERT_TRUE(preview_test::PumpUntil([&] { return shownFrame() != 0; }, 3000));
    const ULONG before = shownFrame();
    ModalScript script;
    if (!inPlace) script.Choose(c.target);
    if (c.replaces) script.Answer(IDYES);
    script.Answer(IDOK);
    {
      // The editing tools' writes find 2000 bytes of room.
      testsupport::FullDisk disk(c.diskFull ? GetModuleHandleA("kvto3260.dll") : nullptr, 2000);
      EXPECT_EQ(disk.Redirected(), c.diskFull);
      InBatch([inPlace] { EXPECT_TRUE(FAILED(inPlace ? app_->SaveFile() : app_->SaveFileAs())); });
    }
    ASSERT_FALSE(script.messages.empty());
    EXPECT_EQ(script.messages.back(), Text(c.message, c.named));
    EXPECT_EQ(app_test::ReadBytes(clip), original);
    for (const auto& [file, kept] : files) {
      EXPECT_EQ(names.BytesAt(file), kept.first) << AnsiPath(file);
      EXPECT_EQ(GetFileAttributesW(file.c_str()), kept.second) << AnsiPath(file);
    }
    EXPECT_EQ(WritesBeside(folder + "*"), std::set<std::string>{});
    EXPECT_STREQ(Values().currentFile.GetValue().c_str(), clip.c_str());
    EXPECT_TRUE(Values().modified.GetValue()) << "the document no longer counts as changed";
    EXPECT_STREQ(Values().title.GetValue().c_str(), "never saved");
    // The preview shows the picture at the time shown again, not the start:
    // checked once its requests have run and then every engine step due
    // within three of the player's ticks.
    CTKVFilePreviewer* previewer = app_->GetPreviewer()->GetPreviewer();
    EXPECT_TRUE(preview_test::PumpUntil([previewer] { return previewer->PendingOperationCount() == 0; }, 5000));
    ASSERT_TRUE(preview_test::PumpPastEngineSteps(previewer->GetEngine(), 200));
    EXPECT_EQ(shownFrame(), before);
    InBatch([] { app_->OnButtonCommand(IDC_PLAY); });
    EXPECT_EQ(Values().playState.GetValue(), 2);
    InBatch([] { app_->OnButtonCommand(IDC_STOP); });
    if (c.readOnly) SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL);
  }
  CloseHandle(holder);
}

// A selection of one keyframe's instant (keyframes every 400 ms) makes a
// file of length 0, which nothing opens: the editing tools refuse it as too
// short, and the editor says so. Saved over the file or as another, the file
// stays byte-identical and open with its marks, and no other file is left.
TEST_F(AppDocumentsTest, SavingOneInstantSaysItIsTooShortAndKeepsTheFileAndTheMarks) {
  const std::string clip = MakeClip("instant.kv", 6000);
  const std::string elsewhere = testsupport::FixturePath("instant-saved.kv");
  for (bool saveAs : {false, true}) {
    SCOPED_TRACE(saveAs ? "Save As" : "Save");
    DeleteFileA(elsewhere.c_str());
    // Unasked: the last round left the document modified.
    InBatch([] { app_->CloseDocument(); });
    ASSERT_EQ(Open(clip), S_OK);
    const std::string original = app_test::ReadBytes(clip);
    const int duration = Values().duration.GetValue();
    InBatch([] {
      Values().markOut.SetValue(1601);
      Values().markIn.SetValue(1300);
    });
    ModalScript script;
    if (saveAs) {
      script.Choose(elsewhere);
    } else {
      script.Answer(IDYES);
    }
    script.Answer(IDOK);
    InBatch([&] { EXPECT_EQ(saveAs ? app_->SaveFileAs() : app_->SaveFile(), kvtools::KV_E_EMPTY_SELECTION); });
    ASSERT_FALSE(script.messages.empty());
    EXPECT_EQ(script.messages.back(), Text(IDS_SAVE_TOO_SHORT, saveAs ? elsewhere : clip));
    EXPECT_TRUE(app_test::ReadBytes(clip) == original) << "the file was written over";
    EXPECT_FALSE(app_test::Exists(elsewhere));
    EXPECT_STREQ(Values().currentFile.GetValue().c_str(), clip.c_str());
    EXPECT_EQ(Values().duration.GetValue(), duration);
    EXPECT_EQ(Values().markIn.GetValue(), 1300);
    EXPECT_EQ(Values().markOut.GetValue(), 1601);
    EXPECT_TRUE(Values().modified.GetValue());
  }
}

TEST_F(AppDocumentsTest, CancelInTheProgressDialogShowsNothing) {
  // Long enough to be written over several turns of the message loop.
  editor::FileDescription description;
  description.duration = 400000;
  description.streams.push_back({"video/x-qv-tavivideo", 40, 1400, 25});
  const std::string clip = testsupport::FixturePath("long.kv");
  ASSERT_EQ(editor::GenerateMediaFile(clip.c_str(), description), S_OK);
  ASSERT_EQ(Open(clip), S_OK);
  const std::string original = app_test::ReadBytes(clip);
  DeleteFileA(testsupport::FixturePath("cancelled.kv").c_str());
  ModalScript script;
  script.Choose(testsupport::FixturePath("cancelled.kv"))
      .In(app_->LoadAppString(IDS_PRODUCT_NAME).c_str(),
          [](HWND progress) { PostMessageA(GetDlgItem(progress, IDCANCEL), BM_CLICK, 0, 0); });
  InBatch([] { EXPECT_EQ(app_->SaveFileAs(), kvtools::KV_E_CANCELLED); });
  EXPECT_TRUE(script.messages.empty());
  EXPECT_EQ(app_test::ReadBytes(clip), original);
  EXPECT_STREQ(Values().currentFile.GetValue().c_str(), clip.c_str());
}

std::string SystemTemporaryFolder() {
  char folder[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, folder);
  return folder;
}

// The temporary files the editor made in the system's temporary folder.
std::set<std::string> TemporaryFiles() { return FilesLike(SystemTemporaryFolder() + "ENC*.kv"); }

TEST_F(AppDocumentsTest, AppendOfASelectionLeavesOneModifiedTemporaryThatSaveTurnsIntoSaveAs) {
  const std::string clip = MakeClip("append-a.kv", 6000);
  const std::string more = MakeClip("append-b.kv", 4000);
  ASSERT_EQ(Open(clip), S_OK);
  const std::string original = app_test::ReadBytes(clip);
  const std::set<std::string> before = TemporaryFiles();
  {
    ModalScript script;
    script.Choose(more);
    InBatch([] {
      Values().markIn.SetValue(1000);
      Values().markOut.SetValue(5000);
    });
    InBatch([] { app_->OnMenuCommand(ID_FILE_APPEND); });
    EXPECT_TRUE(script.messages.empty());
  }
  const std::set<std::string> after = TemporaryFiles();
  EXPECT_EQ(after.size(), before.size() + 1);
  EXPECT_TRUE(Values().temporary.GetValue());
  EXPECT_TRUE(Values().modified.GetValue());
  EXPECT_FALSE(MenuEnabled(ID_FILE_SAVE));
  EXPECT_EQ(app_test::ReadBytes(clip), original);
  const int joined = Values().duration.GetValue();
  EXPECT_GT(joined, 4000 + 3000);
  EXPECT_LT(joined, 6000 + 4000 - 1000);

  // The save question on a temporary document leads to Save As.
  const std::string saved = testsupport::FixturePath("appended.kv");
  DeleteFileA(saved.c_str());
  ModalScript script;
  script.Answer(IDYES).Choose(saved);
  InBatch([] { app_->OnMenuCommand(ID_FILE_NEW); });
  EXPECT_EQ(script.fileDialogs.size(), 1u);
  EXPECT_TRUE(app_test::Exists(saved));
  EXPECT_FALSE(Values().currentFile.IsSet());
}

TEST_F(AppDocumentsTest, AnEditOnATemporaryDocumentThatFailsReopensItsOriginal) {
  const std::string clip = MakeClip("chain-a.kv", 6000);
  const std::string more = MakeClip("chain-b.kv", 3000);
  const std::string audio = MakeClip("chain-audio.kv", 3000, false);
  ASSERT_EQ(Open(clip), S_OK);
  ModalScript script;
  script.Choose(more).Choose(audio).Answer(IDOK);
  InBatch([] { app_->OnMenuCommand(ID_FILE_APPEND); });
  const std::string temporary = Values().currentFile.GetValue().c_str();
  ASSERT_TRUE(Values().temporary.GetValue());
  const std::string work = app_test::ReadBytes(temporary);
  // A narrower selection cuts the temporary first; the append of a file of
  // other streams then fails.
  InBatch([] { Values().markIn.SetValue(500); });
  InBatch([] { app_->OnMenuCommand(ID_FILE_APPEND); });
  EXPECT_EQ(script.messages.size(), 1u);
  EXPECT_STREQ(Values().currentFile.GetValue().c_str(), temporary.c_str());
  EXPECT_TRUE(Values().temporary.GetValue());
  ASSERT_TRUE(app_test::Exists(temporary));
  EXPECT_EQ(app_test::ReadBytes(temporary), work);
}

TEST_F(AppDocumentsTest, MergesDoNotCut) {
  const std::string clip = MakeClip("merge.kv", 6000);
  const std::string events = testsupport::FixturePath("events.txt");
  { std::ofstream(events) << "1000\tfirst\n3000\tsecond\n"; }
  ASSERT_EQ(Open(clip), S_OK);
  const int duration = Values().duration.GetValue();
  ModalScript script;
  script.Choose(events);
  InBatch([] {
    Values().markIn.SetValue(1000);
    Values().markOut.SetValue(4000);
  });
  InBatch([] { app_->OnMenuCommand(ID_TOOLS_MERGE_EVENTS); });
  EXPECT_TRUE(script.messages.empty());
  EXPECT_EQ(Values().duration.GetValue(), duration);
  EXPECT_TRUE(Values().temporary.GetValue());
}

TEST_F(AppDocumentsTest, AccuratePlaySelectionTwiceCutsOnce) {
  const std::string clip = MakeClip("accurate.kv", 6000);
  ASSERT_EQ(Open(clip), S_OK);
  InBatch([] {
    Values().accuratePreview.SetValue(1);
    Values().markIn.SetValue(1000);
    Values().markOut.SetValue(3000);
  });
  InBatch([] { app_->OnButtonCommand(IDC_PLAY_SELECTION); });
  EXPECT_EQ(Values().playState.GetValue(), 2);
  const std::string cut = app_->AccuratePlayFile().GetPath().c_str();
  ASSERT_TRUE(app_test::Exists(cut));
  // Marked so that a second cut would be seen.
  SetFileAttributesA(cut.c_str(), FILE_ATTRIBUTE_READONLY);
  InBatch([] { app_->OnButtonCommand(IDC_STOP); });
  InBatch([] { app_->OnButtonCommand(IDC_PLAY_SELECTION); });
  EXPECT_EQ(Values().playState.GetValue(), 2);
  EXPECT_STREQ(app_->AccuratePlayFile().GetPath().c_str(), cut.c_str());
  EXPECT_EQ(GetFileAttributesA(cut.c_str()) & FILE_ATTRIBUTE_READONLY, static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
  SetFileAttributesA(cut.c_str(), FILE_ATTRIBUTE_NORMAL);
  InBatch([] { app_->OnButtonCommand(IDC_STOP); });
}

// The cut begins at the keyframe at or after mark-in (keyframes every 400
// ms), the picture the preview shows there: it plays whole, shown at the
// times it was cut from.
TEST_F(AppDocumentsTest, AccuratePlaySelectionPlaysTheMarkedRangeOfItsCut) {
  constexpr char kLogKey[] = "TrimdeskAccuratePlayTestLogging";
  const std::string log = testsupport::FixturePath("trimdesk-accurate-play.log");
  std::remove(log.c_str());
  HKEY key = nullptr;
  const DWORD level = 2;
  RegCreateKeyExA(HKEY_CLASSES_ROOT, kLogKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr);
  RegSetValueExA(key, "LogLevel", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&level), sizeof level);
  RegCloseKey(key);
  editor::InitLog(kLogKey, log.c_str());

  const std::string clip = MakeClip("accurate-range.kv", 6000);
  ASSERT_EQ(Open(clip), S_OK);
  InBatch([] {
    Values().accuratePreview.SetValue(1);
    Values().markIn.SetValue(1500);
    Values().markOut.SetValue(3000);
  });
  InBatch([] { app_->OnButtonCommand(IDC_PLAY_SELECTION); });
  EXPECT_EQ(Values().playState.GetValue(), 2);
  // Shown from the keyframe on, not from the cut's time 0.
  ASSERT_TRUE(preview_test::PumpUntil([] { return Values().position.GetValue() != 0; }, 3000));
  EXPECT_GE(Values().position.GetValue(), 1600);
  EXPECT_LT(Values().position.GetValue(), 3000);
  const std::string cut = app_->AccuratePlayFile().GetPath().c_str();
  InBatch([] { app_->OnButtonCommand(IDC_STOP); });

  RegDeleteKeyA(HKEY_CLASSES_ROOT, kLogKey);
  editor::InitLog(kLogKey, log.c_str());
  std::ifstream file(log);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("OpenURL(pszURL=\"" + cut + "?start=0.000&end=1.400\")"), std::string::npos) << text;
  file.close();
  std::remove(log.c_str());
}

TEST_F(AppDocumentsTest, BitmapsLoadThroughTheStringServiceOrSayWhyNot) {
  struct Case {
    bool image;
    UINT id;
    HRESULT result;
    LONG width;
  };
  for (const Case& c : {Case{true, IDB_VIEW_SKIN, S_OK, 254}, Case{true, 9999, E_FAIL, 0},
                        Case{false, IDB_VIEW_SKIN, E_POINTER, 0}}) {
    CQVBitmapImage image;
    EXPECT_EQ(app_->LoadAppBitmap(c.image ? &image : nullptr, c.id), c.result) << c.id;
    EXPECT_EQ(image.GetSize().cx, c.width) << c.id;
  }
}

// The preview shows the keyframe at or after the position (keyframes every
// 400 ms): a cut from a mark-in between two keyframes begins on that picture,
// its sound from the same time. A clip's packets carry their number, so the
// first byte of a video packet names the frame.
TEST_F(AppDocumentsTest, ACutBeginsOnThePictureThePreviewShowsAtMarkIn) {
  const std::string clip = MakeClip("preview-cut.kv", 6000);
  const std::string target = testsupport::FixturePath("preview-cut-saved.kv");
  DeleteFileA(target.c_str());
  ASSERT_EQ(Open(clip), S_OK);
  IKSOSiteWindowed* site = app_->GetPreviewer()->GetPreviewer()->GetSite();
  InBatch([] { app_->SeekTo(1500); });
  ULONG shown = 0;
  ASSERT_TRUE(preview_test::PumpUntil([&] { return SUCCEEDED(site->GetShownFrame(&shown)) && shown != 0; }, 3000));
  InBatch([] {
    app_->OnButtonCommand(IDC_MARK_IN);
    Values().markOut.SetValue(3000);
  });
  ModalScript script;
  script.Choose(target);
  InBatch([] { EXPECT_EQ(app_->SaveFileAs(), S_OK); });

  std::unique_ptr<editor::CKVStreamReader> reader = editor::OpenMediaFile(target.c_str());
  ASSERT_NE(reader, nullptr);
  editor::PacketInfo info;
  std::uint32_t length = 0;
  std::map<std::uint16_t, std::pair<std::uint32_t, std::uint8_t>> first;  // stream: time, first byte
  while (const std::uint8_t* payload = reader->GetNextPacket(info, length)) {
    first.emplace(info.streamNumber, std::pair{info.timestamp, length != 0 ? payload[0] : std::uint8_t{0}});
    reader->ReleasePacket(payload);
  }
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0].first, 0u);
  EXPECT_EQ(first[0].second, shown);
  EXPECT_EQ(first[1].first, 0u);
}

// A file whose name the ANSI code page cannot spell (Cyrillic under the
// default one) opens by its short name, as from the command line; the title,
// the preview's label and Save As show the name the user gave it.
TEST_F(AppDocumentsTest, TheTitleThePreviewAndSaveAsShowTheLongName) {
  const std::wstring folder = WidenAnsi(testsupport::FixturePath("my clips\\"));
  const std::wstring name = L"\x043a\x043b\x0438\x043f.kv";  // "клип.kv"
  if (AnsiSpells(name)) GTEST_SKIP() << "the ANSI code page spells Cyrillic";
  CreateDirectoryW(folder.c_str(), nullptr);
  DeleteFileW((folder + name).c_str());
  ASSERT_TRUE(MoveFileW(WidenAnsi(MakeClip("long-name.kv", 3000)).c_str(), (folder + name).c_str()));
  const std::string opened = AnsiPath(folder + name);
  ASSERT_EQ(opened.find('?'), std::string::npos) << opened;
  ASSERT_EQ(Open(opened), S_OK);

  wchar_t title[256] = {};
  GetWindowTextW(Dialog()->GetHWND(), title, 256);
  std::string product = app_->LoadAppString(IDS_PRODUCT_NAME).c_str();
  EXPECT_EQ(std::wstring(title), WidenAnsi(product) + L" - " + name);
  IKSOSiteWindowed* site = app_->GetPreviewer()->GetPreviewer()->GetSite();
  wchar_t label[256] = {};
  EXPECT_TRUE(preview_test::PumpUntil([&] { return SUCCEEDED(site->GetShownName(label, 256)) && *label; }, 3000));
  EXPECT_EQ(std::wstring(label), name);
  ModalScript script;
  script.Choose("");
  InBatch([] { app_->SaveFileAs(); });
  ASSERT_EQ(script.proposedNames.size(), 1u);
  EXPECT_EQ(script.proposedNames[0], name);
  InBatch([] { app_->CloseDocument(); });
  DeleteFileW((folder + name).c_str());
}

// A save whose source has gone says so with the source's name, where a
// write that fails speaks of the disk; no file is written.
TEST_F(AppDocumentsTest, ASaveWhoseSourceHasGoneSaysItDoesNotExist) {
  const std::string elsewhere = testsupport::FixturePath("gone-saved.kv");
  for (bool saveAs : {false, true}) {
    SCOPED_TRACE(saveAs ? "Save As" : "Save");
    const std::string clip = MakeClip("gone.kv", 4000);
    DeleteFileA(elsewhere.c_str());
    ASSERT_EQ(Open(clip), S_OK);
    InBatch([] { Values().title.SetValue("changed"); });
    ASSERT_TRUE(DeleteFileA(clip.c_str()));
    ModalScript script;
    if (saveAs) script.Choose(elsewhere);
    script.Answer(IDOK);
    InBatch([&] { EXPECT_TRUE(FAILED(saveAs ? app_->SaveFileAs() : app_->SaveFile())); });
    ASSERT_FALSE(script.messages.empty());
    EXPECT_EQ(script.messages.back(), Text(IDS_OPEN_MISSING, clip));
    EXPECT_FALSE(app_test::Exists(clip));
    EXPECT_FALSE(app_test::Exists(elsewhere));
    InBatch([] { app_->CloseDocument(); });
  }
}

TEST_F(AppDocumentsTest, DropsOpenOneFileAndRefuseTwo) {
  const std::string first = MakeClip("drop-1.kv", 4000);
  const std::string second = MakeClip("drop-2.kv", 4000);
  CFileSpecList one{editor::CFileSpec(first.c_str())};
  app_->OnDroppedFiles(one);
  EXPECT_STREQ(Values().currentFile.GetValue().c_str(), first.c_str());
  ModalScript script;
  script.Answer(IDOK);
  CFileSpecList two{editor::CFileSpec(first.c_str()), editor::CFileSpec(second.c_str())};
  app_->OnDroppedFiles(two);
  ASSERT_EQ(script.messages.size(), 1u);
  EXPECT_EQ(script.messages[0], std::string(app_->LoadAppString(IDS_DROP_ONE_FILE).c_str()));
  EXPECT_STREQ(Values().currentFile.GetValue().c_str(), first.c_str());
}

// A log-off as the system runs it, twice over a modified document: each
// WM_QUERYENDSESSION sent to every top-level window of the process, then
// WM_ENDSESSION with their combined answer. Cancel keeps the editor and its
// document; No lets the session end, and the editor ends as its exit does
// (its loop told to quit, the preview let go) before WM_ENDSESSION returns.
using app_test::ProcessWindows;

class LoggedOffApp : public App {
 public:
  struct LogOff {
    int button;
    size_t windows = 0;
    size_t trueAnswers = 0;
    size_t questions = 0;
    bool quitting = false;
    bool previewing = true;
    bool modified = false;
  };

  HRESULT Init() override {
    app_test::UseStagedEditorFolders();
    return App::Init();
  }
  void Start(const char* commandLine) override {
    current_ = this;
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, &LoggedOffApp::OnTimer);
    App::Start(commandLine);
    KillTimer(nullptr, timer);
    current_ = nullptr;
  }
  LogOff logOffs[2] = {{IDCANCEL}, {IDNO}};

 private:
  void RunLogOff(LogOff& logOff) {
    ModalScript script;
    script.Answer(logOff.button);
    const std::vector<HWND> windows = ProcessWindows();
    logOff.windows = windows.size();
    for (HWND window : windows) {
      if (SendMessageA(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF)) ++logOff.trueAnswers;
    }
    const BOOL ending = logOff.trueAnswers == windows.size();
    for (HWND window : windows) SendMessageA(window, WM_ENDSESSION, ending, ENDSESSION_LOGOFF);
    logOff.questions = script.messages.size();
    logOff.quitting = GetMainLoop()->IsDone() != 0;
    logOff.previewing = GetPreviewer() != nullptr;
    logOff.modified = Values().modified.GetValue();
  }
  static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD) {
    LoggedOffApp* app = current_;
    if (!app || app->busy_ || app->GetMainLoop()->IsDone()) return;
    app->busy_ = true;
    if (app->step_ == 0) {
      InBatch([app] { app->Values().modified.SetValue(true); });
    } else if (app->step_ <= 2) {
      app->RunLogOff(app->logOffs[app->step_ - 1]);
    } else {
      // Left running by a fault: ended as File > Exit ends it.
      app->GetMainLoop()->Quit();
    }
    ++app->step_;
    app->busy_ = false;
  }
  inline static LoggedOffApp* current_ = nullptr;
  int step_ = 0;
  bool busy_ = false;
};

TEST(TrimdeskLogOffTest, AsksOnceKeepsTheDocumentOnCancelAndEndsBeforeTheEndSessionReturns) {
  auto app = std::make_unique<LoggedOffApp>();
  ASSERT_EQ(app->Init(), S_OK);
  app->Start("");
  const LoggedOffApp::LogOff& kept = app->logOffs[0];
  const LoggedOffApp::LogOff& ended = app->logOffs[1];
  EXPECT_GT(kept.windows, 0u);
  EXPECT_EQ(kept.questions, 1u);
  EXPECT_LT(kept.trueAnswers, kept.windows);
  EXPECT_FALSE(kept.quitting) << "a log-off that did not come ended the editor";
  EXPECT_TRUE(kept.previewing);
  EXPECT_TRUE(kept.modified) << "Cancel did not keep the modified document";
  EXPECT_EQ(ended.questions, 1u);
  EXPECT_EQ(ended.trueAnswers, ended.windows);
  EXPECT_TRUE(ended.quitting) << "the editor ran on after WM_ENDSESSION returned";
  EXPECT_FALSE(ended.previewing) << "the preview was not let go before WM_ENDSESSION returned";
  InBatch([&] { app->CloseDocument(); });
  app.reset();
}

// The session's end over work under way, as Wine's session end sends it:
// WM_QUERYENDSESSION to every window of the process, then WM_ENDSESSION
// with their combined answer; or, as a forced end does, WM_ENDSESSION(TRUE)
// alone. Each row has an editor of its own, since an end ends it.
class SessionEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app_test::UseStagedEditorFolders();
    app_ = std::make_unique<App>();
    ASSERT_EQ(app_->Init(), S_OK);
    CMainDialog* dialog = app_->GetControls()->GetMainDialog();
    ASSERT_TRUE(dialog->DoModeless());
    dialog->Show(TRUE);
    DrainMessages();
  }
  void TearDown() override {
    InBatch([this] {
      app_->CloseDocument();
      app_->DeleteTemporaryDocument();
    });
    app_.reset();
  }
  // A copy of `source` opened with a title typed: the document is modified.
  void OpenModified(const std::string& source, const std::string& clip) {
    ASSERT_TRUE(CopyFileA(source.c_str(), clip.c_str(), FALSE));
    InBatch([&] { ASSERT_EQ(app_->OpenFileCommand(editor::CFileSpec(clip.c_str())), S_OK); });
    InBatch([this] { app_->Values().title.SetValue("Typed at the end"); });
    ASSERT_TRUE(app_->Values().modified.GetValue());
  }
  static bool QueryEnd() { return app_test::QueryEnd(ENDSESSION_LOGOFF); }
  static void TellEnd(BOOL ending) { app_test::TellEnd(ending, ENDSESSION_LOGOFF); }
  bool Quitting() const { return app_->GetMainLoop()->IsDone() != 0; }

  std::unique_ptr<App> app_;
};

// The close's save question up, the session's end comes: the query is
// refused at once with no second question, the end is told it did not
// happen, and the answer given then is the close's.
TEST_F(SessionEndTest, AnEndOverTheClosesQuestionAsksNothingAndTheAnswerThenIsTheClosesOwn) {
  const std::string source = MakeClip("end-source.kv", 6000);
  struct Row {
    int answer;
    bool ends;
    bool saved;
  };
  for (const Row& row : {Row{IDCANCEL, false, false}, Row{IDNO, true, false}, Row{IDYES, true, true}}) {
    SCOPED_TRACE("answer " + std::to_string(row.answer));
    TearDown();
    SetUp();
    const std::string clip = testsupport::FixturePath("end-question.kv");
    OpenModified(source, clip);
    const std::string before = app_test::ReadBytes(clip);
    bool allowed = true, quittingAtEnd = true;
    size_t questionsAtEnd = 0;
    ModalScript script;
    script
        .Answer(row.answer,
                [&](HWND) {
                  allowed = QueryEnd();
                  questionsAtEnd = script.messages.size();
                  TellEnd(allowed);
                  quittingAtEnd = Quitting();
                })
        .Answer(IDCANCEL);
    InBatch([this] { app_->ExitApplication(); });
    EXPECT_FALSE(allowed) << "the session's end was let through over the close's question";
    EXPECT_EQ(questionsAtEnd, 1u) << "the session's end asked again over the close's question";
    EXPECT_EQ(script.messages.size(), 1u);
    EXPECT_FALSE(quittingAtEnd);
    EXPECT_EQ(Quitting(), row.ends);
    EXPECT_EQ(app_->Values().modified.GetValue(), !row.ends);
    EXPECT_EQ(app_test::ReadBytes(clip) != before, row.saved);
  }
}

// WM_ENDSESSION(TRUE) with the close's question still up, or alone over a
// modified document: the editor ends as a close whose user declined to save,
// before the handler returns, and asks nothing more.
TEST_F(SessionEndTest, AForcedEndDeclinesToSaveAndEndsTheQuestionUp) {
  const std::string source = MakeClip("forced-source.kv", 6000);
  const std::string clip = testsupport::FixturePath("forced.kv");
  OpenModified(source, clip);
  const std::string before = app_test::ReadBytes(clip);
  {
    ModalScript script;
    script.Answer(IDCANCEL);
    TellEnd(TRUE);
    EXPECT_TRUE(script.messages.empty()) << "the end asked";
    EXPECT_TRUE(Quitting());
    EXPECT_EQ(app_->GetPreviewer(), nullptr);
    EXPECT_EQ(app_test::ReadBytes(clip), before);
  }
  TearDown();
  SetUp();
  OpenModified(source, clip);
  bool quittingAtEnd = false, questionLeftUp = true;
  ModalScript script;
  script
      .Answer(IDYES,
              [&](HWND question) {
                TellEnd(TRUE);
                quittingAtEnd = Quitting();
                questionLeftUp = IsWindowVisible(question) != FALSE;
              })
      .Answer(IDCANCEL);
  InBatch([this] { app_->ExitApplication(); });
  EXPECT_EQ(script.messages.size(), 1u);
  EXPECT_TRUE(quittingAtEnd) << "the editor had not ended when WM_ENDSESSION returned";
  EXPECT_FALSE(questionLeftUp) << "the question stayed up over an ended editor";
  EXPECT_EQ(app_test::ReadBytes(clip), before) << "a Yes after the end saved";
}

// Work on a long clip runs under the progress window, and the session's end
// comes while one of its unfinished files is being written (else the row
// cannot judge and fails).
class SaveUnderwayTest : public SessionEndTest {
 protected:
  // A clip of one video stream, which one clip appends to another.
  static std::string VideoClip(const char* name, std::uint32_t duration) {
    editor::FileDescription description;
    description.duration = duration;
    description.streams.push_back({"video/x-qv-tavivideo", 40, 1400, 25});
    const std::string clip = testsupport::FixturePath(name);
    EXPECT_EQ(editor::GenerateMediaFile(clip.c_str(), description), S_OK);
    return clip;
  }
  static const std::string& LongClip() {
    static const std::string path = VideoClip("end-long-source.kv", 3600000);
    return path;
  }
  // Runs `command`, its file dialog answered with `chosen` where it has one,
  // and `during` in the progress window's loop once, while `looking`
  // answers true (always without it), an unfinished file of the write to
  // `target` is there; false when that was not seen. One look is enough: a
  // busy machine may hold this thread back for most of a write, so that a
  // second look would find it gone.
  bool RunWithEnd(const std::function<void()>& command, const std::wstring& chosen, const std::string& target,
                  const std::function<bool()>& looking, const std::function<void(HWND)>& during) {
    bool underway = false;
    ModalScript script;
    if (!chosen.empty()) script.Choose(chosen);
    // Any message is counted, and answered so that the row ends.
    script
        .In(
            app_->LoadAppString(IDS_PRODUCT_NAME).c_str(),
            [&](HWND progress) {
              underway = true;
              during(progress);
            },
            [&] { return (!looking || looking()) && WritesBeside(target).size() == 1; })
        .Answer(IDCANCEL)
        .Answer(IDCANCEL);
    InBatch(command);
    questions_ = script.messages.size();
    return underway;
  }
  // Saves, and runs `during` while the save writes.
  void SaveWithEnd(const std::function<void(HWND)>& during) {
    const std::string clip = testsupport::FixturePath("end-long.kv");
    OpenModified(LongClip(), clip);
    ASSERT_TRUE(RunWithEnd([this] { app_->SaveFile(); }, L"", clip, nullptr, during))
        << "inconclusive: the save was not seen writing its unfinished file";
  }
  // The query, with the reason its refusal gave and the progress window's
  // text; the end is then told the answer.
  struct Query {
    bool allowed = true;
    std::wstring reason, shown;
    bool progressAtEnd = false;
  };
  Query QueryDuring(HWND progress) {
    Query query;
    query.allowed = QueryEnd();
    if (const ShutdownBlockReason* refusal = app_->Refusal()) query.reason = refusal->Text();
    wchar_t shown[256] = {};
    GetDlgItemTextW(progress, IDC_PROGRESS_CAPTION, shown, 256);
    query.shown = shown;
    TellEnd(query.allowed);
    query.progressAtEnd = app_->GetControls()->IsProgressOpen();
    return query;
  }
  void ExpectRefused(const Query& query) {
    EXPECT_FALSE(query.allowed) << "the session's end was let through during the work";
    EXPECT_FALSE(query.shown.empty());
    EXPECT_EQ(query.reason, query.shown) << "the refusal did not give the progress window's text as its reason";
    EXPECT_TRUE(query.progressAtEnd);
    EXPECT_EQ(questions_, 0u) << "the session's end asked during the work";
    EXPECT_FALSE(Quitting());
  }
  size_t questions_ = 0;
};

TEST_F(SaveUnderwayTest, AnEndDuringASaveIsRefusedWithoutAQuestionAndTheSaveCompletes) {
  const std::string clip = testsupport::FixturePath("end-long.kv");
  Query query;
  SaveWithEnd([&](HWND progress) { query = QueryDuring(progress); });
  ExpectRefused(query);
  EXPECT_FALSE(app_->Values().modified.GetValue()) << "the save did not complete";
  EXPECT_NE(app_test::ReadBytes(clip).find("Typed at the end"), std::string::npos);
  EXPECT_TRUE(WritesBeside(clip).empty());
}

// Over the user's file, or as a new name that the ANSI code page cannot
// spell, for which the file dialog made an empty file to have a short name.
// When WM_ENDSESSION returns the save has ended and nothing is left beside
// the file written: either it stopped, the clip as it was and no file under
// the new name, or its new file had already taken its place before the end
// reached it (this thread held back by a busy machine meanwhile), and that
// file holds the saved document, whole, as a save with no end writes it;
// never anything between.
TEST_F(SaveUnderwayTest, AForcedEndDuringASaveStopsItBeforeTheHandlerReturns) {
  ASSERT_FALSE(testsupport::ForeignNames::CodePageSpellsThem())
      << "inconclusive: the ANSI code page spells Cyrillic, and no name needs the file dialog's empty file";
  testsupport::ForeignNames names(L"trimdesk_end");
  const std::wstring newName = L"\x043a\x043b\x0438\x043f.kv";  // "клип.kv"
  const std::string clip = testsupport::FixturePath("end-long.kv");
  const std::string before = app_test::ReadBytes(LongClip());
  for (bool saveAs : {false, true}) {
    SCOPED_TRACE(saveAs ? "Save As to a new name" : "Save over the user's file");
    if (saveAs) {
      TearDown();
      SetUp();
    }
    OpenModified(LongClip(), clip);
    const auto save = [this, saveAs] { saveAs ? app_->SaveFileAs() : app_->SaveFile(); };
    const std::wstring chosen = saveAs ? names.Path(newName) : L"";
    // The unfinished files go beside the file written.
    const std::string written = saveAs ? AnsiPath(names.Path(L"")) + "*" : clip;
    // The file the save writes, as it stands, and as it was before the save.
    const auto result = [&] { return saveAs ? names.Bytes(newName) : app_test::ReadBytes(clip); };
    const std::string untouched = saveAs ? "missing" : before;
    std::set<std::string> leftAtEnd{"not ended"};
    bool quittingAtEnd = false;
    std::string resultAtEnd, clipAtEnd;
    ASSERT_TRUE(RunWithEnd(save, chosen, written, nullptr,
                           [&](HWND) {
                             TellEnd(TRUE);
                             quittingAtEnd = Quitting();
                             leftAtEnd = WritesBeside(written);
                             resultAtEnd = result();
                             clipAtEnd = app_test::ReadBytes(clip);
                           }))
        << "inconclusive: the save was not seen writing its unfinished file";
    EXPECT_TRUE(quittingAtEnd);
    EXPECT_TRUE(leftAtEnd.empty()) << "the unfinished file was still there when WM_ENDSESSION returned";
    EXPECT_EQ(questions_, 0u);
    EXPECT_TRUE(result() == resultAtEnd) << "the file written changed after WM_ENDSESSION returned";
    EXPECT_TRUE(WritesBeside(written).empty());
    EXPECT_TRUE(clipAtEnd == before || !saveAs) << "Save As changed the clip";
    if (resultAtEnd == untouched) continue;
    // The document as a save with no end writes it.
    TearDown();
    SetUp();
    OpenModified(LongClip(), clip);
    if (saveAs) DeleteFileW(chosen.c_str());
    ModalScript script;
    if (saveAs) script.Choose(chosen);
    script.Answer(IDCANCEL);
    InBatch(save);
    ASSERT_TRUE(script.messages.empty()) << script.messages.front();
    EXPECT_TRUE(resultAtEnd == result()) << "the file written changed, and not into the saved document ("
                                         << resultAtEnd.size() << " bytes, " << untouched.size() << " before)";
  }
}

// An Append, a merge or the accurate Play Selection's cut, each written to a
// temporary file of the system's temporary folder (a folder of these rows'
// own), with the session's end while one of its writes runs. The user's
// files stay as they were, and a forced end leaves none of the temporary
// files: neither the unfinished writes, nor the files written, nor a
// temporary document of an earlier edit, whose changes the user declined to
// save.
class EditUnderwayTest : public SaveUnderwayTest {
 protected:
  enum Edit { kAppend, kEvents, kImageMap, kAccurate };
  struct Row {
    Edit edit;
    // A selection short of the clip: an Append cuts it to a file of its own first.
    bool cut;
    // The write the end comes in, from 0.
    size_t write;
    // The document is the temporary file of an earlier edit, else the user's file.
    bool temporary;
  };
  static void SetUpTestSuite() {
    temporary_ = testsupport::FixturePath("end-temporary\\");
    CreateDirectoryA(temporary_.c_str(), nullptr);
    for (const char* name : {"TMP", "TEMP"}) {
      char value[MAX_PATH] = {};
      GetEnvironmentVariableA(name, value, MAX_PATH);
      systemTemporary_.push_back(value);
      SetEnvironmentVariableA(name, temporary_.c_str());
    }
  }
  static void TearDownTestSuite() {
    const char* names[] = {"TMP", "TEMP"};
    for (size_t i = 0; i < systemTemporary_.size(); ++i) SetEnvironmentVariableA(names[i], systemTemporary_[i].c_str());
  }
  static std::string Trace(const Row& row) {
    const char* edits[] = {"append", "events", "image map", "accurate cut"};
    return std::string(edits[row.edit]) + (row.cut ? ", cut" : "") + ", write " + std::to_string(row.write) +
           (row.temporary ? ", temporary document" : ", user's file");
  }
  // The files of the temporary folder.
  static std::set<std::string> Temporaries() { return FilesLike(temporary_ + "*"); }
  // The user's files the row's edit reads: its document unless temporary, and what it appends or merges.
  std::vector<std::string> UsersFiles(const Row& row) const {
    static const std::string more = VideoClip("end-more.kv", 4000);
    static const std::string events = [] {
      const std::string path = testsupport::FixturePath("end-events.txt");
      std::ofstream(path) << "1000\tfirst\n3000\tsecond\n";
      return path;
    }();
    static const std::string map = [] {
      const std::string path = testsupport::FixturePath("end-map.txt");
      std::ofstream(path) << "500\tmap one\n";
      return path;
    }();
    std::vector<std::string> files;
    if (!row.temporary) files.push_back(testsupport::FixturePath("edit-long.kv"));
    const std::string* inputs[] = {&more, &events, &map, nullptr};
    if (inputs[row.edit]) files.push_back(*inputs[row.edit]);
    return files;
  }
  // Opens the row's document: a copy of the long clip, the user's or a
  // temporary one of the editor's.
  void OpenDocument(const Row& row) {
    editor::CFileSpec document(testsupport::FixturePath("edit-long.kv").c_str());
    if (row.temporary) {
      editor::CRefString name;
      editor::MakeTempFileName(name, ".kv", nullptr);
      document = editor::CFileSpec(name.c_str());
    }
    ASSERT_TRUE(CopyFileA(LongClip().c_str(), document.GetPath().c_str(), FALSE));
    InBatch([&] {
      ASSERT_EQ(app_->OpenFile(document, row.temporary), S_OK);
      if (row.temporary) app_->Values().modified.SetValue(true);
      if (row.cut) app_->Values().markIn.SetValue(1000);
      app_->Values().accuratePreview.SetValue(row.edit == kAccurate ? 1 : 0);
    });
  }
  // A fresh editor on the row's document; what the temporary folder and
  // the user's files hold before the edit.
  void Begin(const Row& row) {
    TearDown();
    SetUp();
    before_ = Temporaries();
    ASSERT_NO_FATAL_FAILURE(OpenDocument(row));
    users_ = UsersFiles(row);
    usersBytes_ = Bytes(users_);
  }
  // Runs the row's edit with `during` while its write runs; false, and a
  // failure, when that was not seen.
  bool EditWithEnd(const Row& row, const std::function<void(HWND)>& during) {
    const UINT commands[] = {ID_FILE_APPEND, ID_TOOLS_MERGE_EVENTS, ID_TOOLS_MERGE_IMAGE_MAPS, 0};
    const UINT command = commands[row.edit];
    const CFileValue& current = app_->Values().currentFile;
    const editor::CFileSpec document = current.GetSpec();
    const bool underway = RunWithEnd(
        [&] {
          if (command) {
            app_->OnMenuCommand(command);
          } else {
            app_->OnButtonCommand(IDC_PLAY_SELECTION);
          }
        },
        row.edit == kAccurate ? L"" : WidenAnsi(UsersFiles(row).back()), temporary_ + "ENC*.kv",
        // The second write's source is the first's file, opened in the document's place.
        [&] { return row.write == 0 || (current.IsSet() && !current.GetSpec().IsSamePath(document)); }, during);
    if (!underway) ADD_FAILURE() << "inconclusive: the edit was not seen writing its unfinished file";
    return underway;
  }
  static std::vector<std::string> Bytes(const std::vector<std::string>& files) {
    std::vector<std::string> bytes;
    for (const std::string& file : files) bytes.push_back(app_test::ReadBytes(file));
    return bytes;
  }
  // The name of a file in the temporary folder.
  static std::string NameIn(const std::string& path) {
    return path.compare(0, temporary_.size(), temporary_) == 0 ? path.substr(temporary_.size()) : "elsewhere: " + path;
  }

  std::set<std::string> before_;
  std::vector<std::string> users_, usersBytes_;
  inline static std::string temporary_;
  inline static std::vector<std::string> systemTemporary_;
};

TEST_F(EditUnderwayTest, AnEndDuringAnEditIsRefusedWithoutAQuestionAndTheEditCompletes) {
  for (const Row& row : {Row{kAppend, true, 1, true}, Row{kEvents, false, 0, false}, Row{kAccurate, true, 0, false}}) {
    SCOPED_TRACE(Trace(row));
    ASSERT_NO_FATAL_FAILURE(Begin(row));
    Query query;
    if (!EditWithEnd(row, [&](HWND progress) { query = QueryDuring(progress); })) continue;
    ExpectRefused(query);
    // What the edit made is the temporary folder's one new file.
    std::set<std::string> expected = before_;
    if (row.edit == kAccurate) {
      EXPECT_EQ(app_->Values().playState.GetValue(), 2) << "the accurate cut did not complete";
      expected.insert(NameIn(app_->AccuratePlayFile().GetPath().c_str()));
    } else {
      EXPECT_TRUE(app_->Values().temporary.GetValue()) << "the edit did not complete";
      EXPECT_TRUE(app_->Values().modified.GetValue());
      expected.insert(NameIn(app_->Values().currentFile.GetValue().c_str()));
    }
    EXPECT_EQ(Temporaries(), expected);
    EXPECT_TRUE(Bytes(users_) == usersBytes_) << "a user's file changed";
  }
}

TEST_F(EditUnderwayTest, AForcedEndDuringAnEditStopsItAndLeavesNoTemporaryFile) {
  for (const Row& row : {Row{kAppend, false, 0, false}, Row{kAppend, true, 0, false}, Row{kAppend, true, 1, false},
                         Row{kAppend, true, 1, true}, Row{kEvents, false, 0, true}, Row{kImageMap, false, 0, false},
                         Row{kAccurate, true, 0, false}}) {
    SCOPED_TRACE(Trace(row));
    ASSERT_NO_FATAL_FAILURE(Begin(row));
    std::set<std::string> leftAtEnd{"not ended"};
    std::vector<std::string> usersAtEnd;
    bool quittingAtEnd = false;
    if (!EditWithEnd(row, [&](HWND) {
          TellEnd(TRUE);
          quittingAtEnd = Quitting();
          leftAtEnd = Temporaries();
          usersAtEnd = Bytes(users_);
        }))
      continue;
    EXPECT_TRUE(quittingAtEnd) << "the editor had not ended when WM_ENDSESSION returned";
    EXPECT_EQ(leftAtEnd, before_) << "temporary files were left when WM_ENDSESSION returned";
    EXPECT_TRUE(usersAtEnd == usersBytes_) << "a user's file changed";
    EXPECT_EQ(questions_, 0u);
    EXPECT_EQ(Temporaries(), before_);
    EXPECT_TRUE(Bytes(users_) == usersBytes_);
  }
}

}  // namespace
