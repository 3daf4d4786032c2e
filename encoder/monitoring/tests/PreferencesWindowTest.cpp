// The preferences window of layouts/kestrin.xml on the real host, with
// the log system's file writer stand-in (file3290): what the window takes
// from kestrin.pref, how OK checks, applies and saves, and the writer's
// calls that follow.
#include <fstream>

#include "FileBytes.h"
#include "LogViewerFixture.h"
#include "ProcessFigures.h"
#include "WindowSearch.h"
#include "core/com/FaceOf.h"
#include "core/dll/ModuleFunction.h"
#include "core/text/TextFunctions.h"
#include "filewriter/FileWriterCalls.h"
#include "interfaces/Component.h"
#include "interfaces/EditTextFace.h"
#include "kestrin/ButtonActorFaces.h"
#include "kestrin/ControlActorFaces.h"
#include "kestrin/PreferencesWindowFaces.h"
#include "kestrin/ProductFaces.h"

namespace {

// A closing newline adds no empty line: "a\nb\n" gives "a" and "b", and an empty text gives no
// lines. Without a closing newline `end` is npos, the count passed to substr is then larger than
// the rest, and the rest is taken whole.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t start = 0; start < text.size();) {
    const size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    start = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}

using testsupport::ReadFileBytes;

// Start brings up the host on a given preferences text and takes the window's manager, whose two
// other interfaces receive the clicks on check boxes and buttons. The tests act through Click,
// Type and Press, then compare what the controls show (State, Text), what the file holds (Stored)
// and what reached the writer (WriterCalls).
class PreferencesWindow : public LogViewerFixture {
 protected:
  // `ownFolder`: output files go to a folder of their own.
  void Start(const std::string& fileLogging, bool ownFolder = false) {
    std::string text = PreferencesText("category=\"error\"", fileLogging);
    const std::string same = "AutoOutputSameDir=\"true\"";
    // If the attribute were not in the text, find would give npos and replace would throw, so a
    // changed base text cannot pass unnoticed.
    if (ownFolder) text.replace(text.find(same), same.size(), "AutoOutputSameDir=\"false\"");
    // An ASSERT inside a called function leaves only that function; this wrapper makes Start stop
    // as well.
    ASSERT_NO_FATAL_FAILURE(StartWith(text, kWindowPreferences));
    manager_ = host_.Manager<IKestrinPreferencesWindowManager>("PreferencesWindowManager");
    ASSERT_TRUE(manager_.IsSet());
    ASSERT_EQ(toggles_.QueryFrom(manager_.Get()), S_OK);
    ASSERT_EQ(buttons_.QueryFrom(manager_.Get()), S_OK);
  }

  // The file writer's calls since the last read.
  std::vector<std::string> WriterCalls() {
    // GetModuleHandleA neither loads the module nor adds a reference, so asking for the calls does
    // not change whether the writer is loaded. Not loaded counts as no calls.
    const HMODULE writer = GetModuleHandleA("file3290.dll");
    if (!writer) return {};
    const auto read = ModuleFunction<ReadFileWriterCallsProc>(writer, "ReadFileWriterCalls");
    std::vector<char> buffer(1 << 16);
    ULONG size = static_cast<ULONG>(buffer.size());
    // A failed read gives a line that no test expects, so it cannot pass for an empty list of
    // calls.
    if (!read || read(buffer.data(), &size, 1) != S_OK) return {"<unread>"};
    // The buffer starts zero-filled, so a text shorter than it is always terminated.
    return Lines(buffer.data());
  }

  long State(const char* role) { return StateOf(kWindowPreferences, role); }
  // This overload hides the fixture's own Click, hence the qualified call, which passes on the
  // window and its check box client.
  void Click(const char* role, long state) {
    LogViewerFixture::Click(kWindowPreferences, role, state, toggles_.Get());
  }
  std::string Text(const char* role) { return ComponentText(Control(kWindowPreferences, role).Get()); }
  // Sets the text through the control's interface, not by key strokes. A failed ASSERT ends Type
  // but not the test that called it.
  void Type(const char* role, const char* text) {
    const auto edit = FaceOf<ITextProperty>(Control(kWindowPreferences, role).Get());
    ASSERT_TRUE(edit.IsSet()) << role;
    InterfacePtr<ITextObject> value;
    ASSERT_EQ(CreateTextFromString(text, value.Receive()), S_OK);
    ASSERT_EQ(edit->SetText(value.Get()), S_OK);
  }
  // Calls the manager as a button would, with no sender: the role alone says which button was
  // pressed.
  HRESULT Press(const char* role) { return buttons_->ButtonClicked(nullptr, role); }

  InterfacePtr<IKestrinPreferencesWindowManager> manager_;
  InterfacePtr<IKestrinCheckBoxActorClient> toggles_;
  InterfacePtr<IKestrinButtonActorClient> buttons_;
};

TEST_F(PreferencesWindow, StoredFileLoggingConfiguresTheWriterAtStartUp) {
  char program[MAX_PATH] = {};
  // The length is GetModuleFileNameA's result, and the call has filled `program` before the string
  // is built from it.
  std::string marker(program, GetModuleFileNameA(nullptr, program, MAX_PATH));
  marker = marker.substr(0, marker.find_last_of('\\') + 1) + "debug.txt";
  // The temporary stream closes at the end of the statement, so the marker is on disk before the
  // host starts. It lies beside the test program and accounts for "SetDebug 1" below; it is
  // deleted right after the start, so that later tests do not find it.
  std::ofstream(marker) << "debug";
  ASSERT_NO_FATAL_FAILURE(Start(
      "disable=\"false\" category=\"error,warning\" enableRolling=\"true\" rollType=\"time\" "
      "rollTimeIntervalType=\"weekly\" sizeRollSize=\"5\" filterFunctionalArea=\"true\" functionalArea=\"Morvane:3\" "
      "format=\"short\" formatSeparator=\",\""));
  DeleteFileA(marker.c_str());
  // The settings above name no file, so this is the default name, and the expected last call is
  // built from it.
  const std::string file = Stored("fileLogging", "filename");
  // The roll type is "time", so "weekly" gives "SetRollTime 2 0 1 0" and the stored roll size of 5
  // is not sent. The separator goes as its character code, 44 for a comma. The file name comes
  // last, once everything else is set.
  EXPECT_EQ(WriterCalls(), (std::vector<std::string>{"CreateFileObserver", "SetDebug 1", "SetLevelMask 0xffff00",
                                                     "SetFunctionalAreas Morvane:3", "SetRollTime 2 0 1 0",
                                                     "SetShortFormat 1", "SetSeparator 44",
                                                     "SetPreviousFileName kestrin.log", "SetFileName " + file}));
  EXPECT_EQ(State("EnableLogCheck"), 1);
  EXPECT_EQ(State("ShortFormat"), 1);
  EXPECT_EQ(State("TimeRollRadio"), 1);
  EXPECT_EQ(State("ErrorLevelCheck"), 1);
  EXPECT_EQ(State("DiagLevelCheck"), 0);
  EXPECT_EQ(Text("LogFileEdit"), file);
}

TEST_F(PreferencesWindow, ARefusedOkChangesNothingAndTheNextOkAppliesInOrder) {
  ASSERT_NO_FATAL_FAILURE(Start("disable=\"true\" format=\"detailed\" category=\"error,warning\" enableRolling=\"true\" "
                                "rollType=\"size\" sizeRollSize=\"5\" rollTimeIntervalType=\"monthly\"",
                                true));
  // `ownFolder` stored AutoOutputSameDir as "false", which selects this radio button.
  EXPECT_EQ(State("Other"), 1);
  EXPECT_TRUE(WriterCalls().empty());
  Click("EnableLogCheck", 1);
  // Read after the click, so the comparison below covers the refused OK alone.
  const std::string before = ReadFileBytes(host_.folder.Preferences());

  // A refusal answers S_OK too. It shows in the radio pair, which falls back from Other to
  // SameLocation, in the unchanged file and in the absence of writer calls.
  EXPECT_EQ(Press("okay"), S_OK);
  EXPECT_EQ(State("SameLocation"), 1);
  EXPECT_EQ(State("Other"), 0);
  EXPECT_EQ(ReadFileBytes(host_.folder.Preferences()), before);
  EXPECT_TRUE(WriterCalls().empty());

  const std::string logFile = host_.folder.File("encoder.log");
  Type("LogFileEdit", logFile.c_str());
  EXPECT_EQ(Press("okay"), S_OK);
  // Here the format goes before the level mask, unlike at start-up, while the file name is again
  // last. Rolling is by size, so 5 is sent and "monthly" is not. With no separator stored, 9 goes
  // out, the code of a tab.
  EXPECT_EQ(WriterCalls(), (std::vector<std::string>{"CreateFileObserver", "SetShortFormat 0",
                                                     "SetLevelMask 0xffff00", "SetFunctionalAreas all",
                                                     "SetRollSize 5", "SetSeparator 9", "SetFileName " + logFile}));
  EXPECT_NE(ReadFileBytes(host_.folder.Preferences()), before);
  EXPECT_EQ(Stored("fileLogging", "disable"), "false");
  EXPECT_EQ(Stored("fileLogging", "filename"), logFile);
  EXPECT_EQ(Stored("fileLogging", "category"), "error,warning");
  // The stored value was "false"; the refused OK moved the radio button and the second one saved
  // it so.
  EXPECT_EQ(Stored("Preferences", "AutoOutputSameDir"), "true");
}

TEST_F(PreferencesWindow, AnEmptiedTemplateFolderIsRefusedAndShowsTheFolderLoaded) {
  ASSERT_NO_FATAL_FAILURE(Start(""));
  const std::string before = ReadFileBytes(host_.folder.Preferences());
  // Each folder is emptied by itself. The refusal puts the loaded text back, so the second round
  // starts with both fields filled.
  for (const char* role : {"AudienceTemplateDir", "ServerTemplateDir"}) {
    const std::string loaded = Text(role);
    // With an empty start value the comparison after the refusal would prove nothing.
    ASSERT_FALSE(loaded.empty()) << role;
    Type(role, "");
    EXPECT_EQ(Press("okay"), S_OK) << role;
    EXPECT_EQ(Text(role), loaded) << role;
    EXPECT_EQ(ReadFileBytes(host_.folder.Preferences()), before) << role;
  }
}

TEST_F(PreferencesWindow, PagesHelpTemporaryFolderAndCacheLimit) {
  ASSERT_NO_FATAL_FAILURE(Start("disable=\"true\" filterFunctionalArea=\"true\" functionalArea=\"ALL\""));
  // "ALL" is every area: no row of the grid is checked for it.
  EXPECT_EQ(State("SomeFuncAreaRadio"), 1);
  InterfacePtr<IKestrinListboxActorClient> pages;
  ASSERT_EQ(pages.QueryFrom(manager_.Get()), S_OK);
  ASSERT_EQ(pages->SelectionChanged("categorylist", 2), S_OK);
  EXPECT_TRUE(FaceOf<IOstrelComponent>(Control(kWindowPreferences, "LogViewerPage").Get())->IsShown());
  EXPECT_FALSE(FaceOf<IOstrelComponent>(Control(kWindowPreferences, "FilePage").Get())->IsShown());
  // The manager answers for the list called "categorylist"; another name fails and selects no
  // page.
  EXPECT_EQ(pages->SelectionChanged("other", 0), E_FAIL);

  EXPECT_EQ(Press("Help"), S_OK);
  EXPECT_EQ(host_.demo->HelpRequests(), 1);

  Type("LogViewerCacheLimit", "250");
  // The default reaches both the field and the store at once, without an OK; the typed 250 is not
  // stored.
  EXPECT_EQ(Press("RestoreCacheLimitDefault"), S_OK);
  EXPECT_EQ(Text("LogViewerCacheLimit"), "1000");
  EXPECT_EQ(Stored("Log", "ViewerCacheSize"), "1000");

  // The receiver keeps at least one message: 0 is stored as 1.
  Type("LogViewerCacheLimit", "0");
  EXPECT_EQ(State("OtherTempLocation"), 1);
  // The two temporary folder buttons exclude each other. The choice is stored by the OK below, as
  // a macro and not as a folder's path.
  Click("SameTempLocation", 1);
  EXPECT_EQ(State("OtherTempLocation"), 0);
  EXPECT_EQ(Press("okay"), S_OK);
  EXPECT_EQ(Stored("paths", "tempDir"), "%OUTPUTDIR%");
  EXPECT_EQ(Stored("Log", "ViewerCacheSize"), "1");
}

TEST_F(PreferencesWindow, CancelStoresNothingAndRestoresTheFieldsAndTheWritersAreas) {
  ASSERT_NO_FATAL_FAILURE(Start("disable=\"false\" filterFunctionalArea=\"true\" functionalArea=\"Morvane:3\""));
  const std::string before = ReadFileBytes(host_.folder.Preferences());
  const std::string servers = Text("ServerTemplateDir");
  // Empties the record of the start-up calls, so the comparison after the click sees that click's
  // call alone.
  WriterCalls();
  Type("ServerTemplateDir", "");
  Click("CreateOutput", 0);
  // This choice goes to the writer at once, before any OK. Cancel therefore has to send the stored
  // areas again, as the last line of the test expects.
  Click("AllFuncAreaRadio", 1);
  EXPECT_EQ(WriterCalls(), std::vector<std::string>{"SetFunctionalAreas all"});
  EXPECT_EQ(Press("Cancel"), S_OK);
  EXPECT_EQ(ReadFileBytes(host_.folder.Preferences()), before);
  EXPECT_EQ(Stored("Preferences", "AutoOutput"), "true");
  EXPECT_EQ(Text("ServerTemplateDir"), servers);
  EXPECT_EQ(State("CreateOutput"), 1);
  EXPECT_EQ(State("SomeFuncAreaRadio"), 1);
  EXPECT_EQ(State("AllFuncAreaRadio"), 0);
  EXPECT_EQ(WriterCalls(), std::vector<std::string>{"SetFunctionalAreas Morvane:3"});
}

// Each OK that turns logging to a file on loads the writer, each that turns
// it off frees it: the writer leaves nothing behind that would end the
// process after some thousand turns (a thread-local storage slot a load).
TEST_F(PreferencesWindow, LoggingToAFileTurnedOnAndOffAgainFreesTheWriterAndKeepsNoThreadSlot) {
  ASSERT_NO_FATAL_FAILURE(Start("disable=\"true\""));
  constexpr int kTurns = 200;
  DWORD afterFirst = 0;
  for (int turn = 1; turn <= kTurns; ++turn) {
    // On comes before off, so each turn ends with the writer unloaded and the slot is read in the
    // same state each time.
    for (const long on : {1, 0}) {
      ASSERT_TRUE(SUCCEEDED(manager_->ShowPreferencesWindow()));
      Click("EnableLogCheck", on);
      ASSERT_EQ(Press("okay"), S_OK);
      // Checked at each half turn: the module must be present exactly when logging is on,
      // otherwise the turns would not really load and free it.
      ASSERT_EQ(GetModuleHandleA("file3290.dll") != nullptr, on == 1) << "turn " << turn;
    }
    // The baseline is taken after one full turn, so slots claimed once and kept are not counted. A
    // slot lost at each load would show after the 199 turns that follow.
    if (turn == 1) afterFirst = testsupport::NextFreeTlsSlot();
  }
  EXPECT_EQ(Stored("fileLogging", "disable"), "true");
  EXPECT_EQ(testsupport::NextFreeTlsSlot(), afterFirst)
      << "the next free thread-local storage slot after turn " << kTurns << ", where after turn 1 it was " << afterFirst;
}

}  // namespace
