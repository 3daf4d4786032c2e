#include <gtest/gtest.h>
#include <shlobj.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "AppTestIds.h"
#include "AppTestSupport.h"
#include "RealInput.h"
#include "SessionDriver.h"
#include "app/DialogBase.h"
#include "app/ProgramEntry.h"

namespace {
using app_test::InBatch;

TEST(ProgramEntryTest, TheCommandLineNamesOneFile) {
  struct Case {
    const char* line;
    const char* file;
  };
  const Case cases[] = {
      {"", ""},
      {"\"\"", ""},
      {"  \"C:\\a b\\x.kv\"  ", "C:\\a b\\x.kv"},
      {"C:\\plain.kv", "C:\\plain.kv"},
      {"\"C:\\half.kv", "\"C:\\half.kv"},
  };
  for (const Case& c : cases) EXPECT_EQ(FileArgument(c.line), c.file) << c.line;
}

// From the UTF-16 command line: the program's name goes, and a file whose
// name the ANSI code page cannot spell is named by its short form, which
// the program's ANSI calls open.
TEST(ProgramEntryTest, ANameOutsideTheCodePageOpensByItsShortForm) {
  const std::wstring foreign = testsupport::FixturePathW(L"\x0416\x0438\x0442\x044C clip.kv");
  const HANDLE made = CreateFileW(foreign.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(made, INVALID_HANDLE_VALUE);
  CloseHandle(made);

  const std::string opened = FileArgumentOf((L"\"C:\\x y\\trimdesk.exe\" \"" + foreign + L"\"").c_str());
  EXPECT_EQ(opened.find('?'), std::string::npos) << opened;
  const HANDLE read = CreateFileA(opened.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_NE(read, INVALID_HANDLE_VALUE) << opened;
  if (read != INVALID_HANDLE_VALUE) CloseHandle(read);
  DeleteFileW(foreign.c_str());

  struct Case {
    const wchar_t* line;
    const char* file;
  };
  for (const Case& c : {Case{L"trimdesk.exe", ""}, Case{L"trimdesk.exe \"\"", ""},
                        Case{L"trimdesk.exe  \"C:\\a b\\x.kv\" ", "C:\\a b\\x.kv"},
                        Case{L"\"C:\\p q\\trimdesk.exe\" C:\\plain.kv", "C:\\plain.kv"}})
    EXPECT_EQ(FileArgumentOf(c.line), c.file);
}

// The application on the staged DLLs; it leaves through the Exit command
// once it has opened its file.
class ExitingApp : public App {
 public:
  HRESULT Init() override {
    app_test::UseStagedEditorFolders();
    return App::Init();
  }
  void Start(const char* commandLine) override {
    opened.clear();
    current = this;
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, &ExitingApp::OnTimer);
    App::Start(commandLine);
    KillTimer(nullptr, timer);
    current = nullptr;
  }
  static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD) {
    if (!current || current->GetMainLoop()->IsDone()) return;
    current->opened = current->Values().currentFile.GetValue().c_str();
    current->OnMenuCommand(ID_FILE_EXIT);
  }
  inline static ExitingApp* current = nullptr;
  inline static std::string opened;
};

// The application on the staged DLLs, closed while the system's loop moves
// its main window: SC_MOVE (as Alt+Space, Move gives it), a WM_CLOSE posted
// from inside the loop (as taskkill without /F and task managers close a
// program), then Escape, which ends the loop. The steps run on the main
// loop's thread timer, so inside whatever loop runs.
class ClosedInMoveLoopApp : public App {
 public:
  HRESULT Init() override {
    app_test::UseStagedEditorFolders();
    return App::Init();
  }
  void Start(const char* commandLine) override {
    const auto main = [this] { return GetControls()->GetMainDialog()->GetHWND(); };
    const auto inMoveLoop = [] {
      GUITHREADINFO info{sizeof info};
      return GetGUIThreadInfo(GetCurrentThreadId(), &info) && (info.flags & GUI_INMOVESIZE) != 0;
    };
    stalled = false;
    closedInLoop = false;
    // A program left open fails, and is ended: the loop takes a posted
    // Escape whatever has the focus, then Exit ends the program.
    testsupport::SessionDriver driver(20000, [this, main] {
      stalled = true;
      PostMessageA(main(), WM_KEYDOWN, VK_ESCAPE, 0);
      if (!GetMainLoop()->IsDone()) OnMenuCommand(ID_FILE_EXIT);
    });
    driver.Start({{[this, main] {
                    return Values().currentFile.IsSet() && PostMessageA(main(), WM_SYSCOMMAND, SC_MOVE, 0) != FALSE;
                  }},
                  {[main, inMoveLoop] { return inMoveLoop() && PostMessageA(main(), WM_CLOSE, 0, 0) != FALSE; }},
                  // The close has come a tick later.
                  {[] { return true; }},
                  {[inMoveLoop] {
                    closedInLoop = inMoveLoop();
                    return testsupport::PressKeys({VK_ESCAPE}) == 2;
                  }}});
    App::Start(commandLine);
    driver.Stop();
    stepsRan = driver.StepsRan();
  }
  inline static bool stalled = false;
  inline static bool closedInLoop = false;
  inline static size_t stepsRan = 0;
};

class FailingApp : public App {
 public:
  HRESULT Init() override { return E_FAIL; }
};

// The log lines of the program. The log reads its level once a process, so
// the level is the one the preview tests' log wants too.
std::vector<std::string> RunLogged(const char* commandLine, const AppFactory& makeApp) {
  HKEY key = nullptr;
  RegCreateKeyA(HKEY_CLASSES_ROOT, "KVEditorGUILogging", &key);
  const DWORD level = 1;
  RegSetValueExA(key, "LogLevel", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&level), sizeof level);
  RegCloseKey(key);
  DeleteFileA("trimdesk.log");
  EXPECT_EQ(EditorMain(GetModuleHandleA(nullptr), commandLine, SW_SHOW, makeApp), 0);
  app_test::UseStagedEditorFolders();
  std::vector<std::string> lines;
  {
    std::ifstream log("trimdesk.log");
    for (std::string line; std::getline(log, line);) {
      // "PID=0x...: " first.
      const size_t text = line.find(": ");
      if (text != std::string::npos) lines.push_back(line.substr(text + 2));
    }
  }
  // The log is written where the test runs, which may be a checkout. The key
  // is the program's own: left in the prefix, every later start of trimdesk
  // there would write its log into its working folder.
  DeleteFileA("trimdesk.log");
  RegDeleteKeyA(HKEY_CLASSES_ROOT, "KVEditorGUILogging");
  return lines;
}

// Whether `expected` appear in `lines` in this order.
::testing::AssertionResult InOrder(const std::vector<std::string>& lines, const std::vector<std::string>& expected) {
  size_t at = 0;
  for (const std::string& line : lines) {
    if (at < expected.size() && line.find(expected[at]) == 0) ++at;
  }
  if (at == expected.size()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "missing or out of order: " << expected[at];
}

TEST(ProgramEntryTest, TheProgramStartsOpensAQuotedPathAndEndsInOrder) {
  const std::string clip = app_test::MakeClip("quoted name.kv", 3000);
  const std::vector<std::string> lines =
      RunLogged(("\"" + clip + "\"").c_str(), [] { return std::make_unique<ExitingApp>(); });
  EXPECT_EQ(ExitingApp::opened, clip);
  EXPECT_TRUE(InOrder(lines, {"main: Getting DLL Access Paths", "main: InitInstance: PLUGIN path is '",
                              "main: InitInstance: UPDATE path is '", "main: Initializing QVGUI (hInstance = ",
                              "main: InitInstance(nCmdShow = 5)", "main: Go(" + clip + ")", "Go: pApp->Init()",
                              "App::Init: starting", "Go: pApp->Start()", "App::Start", "Go: deleting pApp...",
                              "Go: done deleting pApp", "main: CleanupInstance()", "main: QVGuiTerminate()",
                              "main: exit"}));
}

// The close ends the program as its close box does, where the loop went on
// with the document closed and its empty window open.
TEST(ProgramEntryTest, ACloseWhileTheWindowIsMovedEndsTheProgram) {
  const std::string clip = app_test::MakeClip("moved.kv", 3000);
  const std::vector<std::string> lines = RunLogged(clip.c_str(), [] { return std::make_unique<ClosedInMoveLoopApp>(); });
  EXPECT_EQ(ClosedInMoveLoopApp::stepsRan, 4u);
  EXPECT_TRUE(ClosedInMoveLoopApp::closedInLoop) << "the move loop had ended before Escape";
  EXPECT_FALSE(ClosedInMoveLoopApp::stalled) << "the program stayed open";
  EXPECT_TRUE(InOrder(lines, {"Go: pApp->Start()", "Go: deleting pApp...", "main: exit"}));
}

TEST(ProgramEntryTest, AFailingInitIsLoggedAndTheProgramStillEndsWithZero) {
  const std::vector<std::string> lines = RunLogged("", [] { return std::make_unique<FailingApp>(); });
  EXPECT_TRUE(InOrder(lines, {"Go: pApp->Init()", "Go: pApp->Init() failed, res = 0x80004005", "Go: deleting pApp...",
                              "Go: returning result = 0x80004005", "main: exit"}));
}

// Dropped files as the shell hands them over.
HGLOBAL DropBlock(const std::vector<std::string>& files) {
  size_t size = sizeof(DROPFILES) + 1;
  for (const std::string& file : files) size += file.size() + 1;
  HGLOBAL block = GlobalAlloc(GHND, size);
  auto* drop = static_cast<DROPFILES*>(GlobalLock(block));
  drop->pFiles = sizeof(DROPFILES);
  char* names = reinterpret_cast<char*>(drop + 1);
  for (const std::string& file : files) {
    std::memcpy(names, file.c_str(), file.size() + 1);
    names += file.size() + 1;
  }
  GlobalUnlock(block);
  return block;
}

struct DropRecorder : IDroppedFilesSink {
  void OnDroppedFiles(CFileSpecList& files) override {
    std::vector<std::string> names;
    for (const editor::CFileSpec& file : files) names.push_back(file.GetPath().c_str());
    drops.push_back(names);
  }
  std::vector<std::vector<std::string>> drops;
};

// Posts the drops, then Escape, then checks the dialog and quits, one step
// a tick of the main loop's timer.
struct DropScript {
  static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD) {
    const HWND window = dialog->GetHWND();
    switch (step++) {
      case 0: PostMessageA(window, WM_DROPFILES, reinterpret_cast<WPARAM>(DropBlock({"C:\\one.kv"})), 0); break;
      case 1:
        PostMessageA(window, WM_DROPFILES, reinterpret_cast<WPARAM>(DropBlock({"C:\\a.kv", "C:\\b.kv"})), 0);
        break;
      case 2: PostMessageA(window, WM_COMMAND, IDCANCEL, 0); break;
      case 3:
        survivedEscape = dialog->IsValid() != FALSE;
        loop->Quit();
        break;
    }
  }
  inline static CAppMainLoop* loop = nullptr;
  inline static CDialogBase* dialog = nullptr;
  inline static int step = 0;
  inline static bool survivedEscape = false;
};

TEST(AppMainLoopTest, DropsReachTheOwnerAndEscapeKeepsTheDialog) {
  StartGuiLibrary();
  CAppMainLoop mainLoop;
  ASSERT_EQ(mainLoop.Init(), S_OK);
  DropRecorder owner;
  mainLoop.SetOwner(&owner);
  CDialogBase main(IDD_APP_TEST, nullptr);
  DropScript::loop = &mainLoop;
  DropScript::dialog = &main;
  DropScript::step = 0;
  const UINT_PTR timer = SetTimer(nullptr, 0, 60, &DropScript::OnTimer);
  mainLoop.DoModelessDialogMainLoop(&main);
  KillTimer(nullptr, timer);
  EXPECT_TRUE(DropScript::survivedEscape);
  EXPECT_FALSE(main.IsValid());
  EXPECT_EQ(owner.drops, (std::vector<std::vector<std::string>>{{"C:\\one.kv"}, {"C:\\a.kv", "C:\\b.kv"}}));
}

class AppExitTest : public app_test::RunningAppTest {};

TEST_F(AppExitTest, ExitAsksAboutChangesAndStoresThePreviewChoice) {
  ASSERT_EQ(Open(app_test::MakeClip("exit.kv", 3000)), S_OK);
  AppPreferences stored("Morvane", "TaviMediaEditor", 9, 0);
  stored.accuratePreview = 0;
  stored.Save();
  InBatch([] {
    Values().accuratePreview.SetValue(1);
    Values().title.SetValue("changed");
  });
  {
    ModalScript script;
    script.Answer(IDCANCEL);
    InBatch([] { app_->OnMenuCommand(ID_FILE_EXIT); });
    EXPECT_EQ(script.messages.size(), 1u);
    EXPECT_FALSE(app_->GetMainLoop()->IsDone());
    EXPECT_TRUE(Values().currentFile.IsSet());
  }
  ModalScript script;
  script.Answer(IDNO);
  InBatch([] { app_->OnMenuCommand(ID_FILE_EXIT); });
  EXPECT_TRUE(app_->GetMainLoop()->IsDone());
  EXPECT_FALSE(Values().currentFile.IsSet());
  EXPECT_EQ(app_->GetPreviewer(), nullptr);
  AppPreferences reread("Morvane", "TaviMediaEditor", 9, 0);
  reread.Load();
  EXPECT_EQ(reread.accuratePreview, 1);
}

}  // namespace
