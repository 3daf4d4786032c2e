// kshost.exe itself, started from a real command line as a separate process.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

#include "FileBytes.h"
#include "ForeignNames.h"
#include "HostTestSupport.h"
#include "SourceTree.h"
#include "TestStage.h"
#include "core/util/AnsiPath.h"
#include "core/util/CommandLineFile.h"
#include "product/HostConfiguration.h"

using hosttest::PluginRecord;
using hosttest::ScopedVariable;
using hosttest::TempFile;

namespace {

class KsHostProgramTest : public testing::Test {
 protected:
  // Runs kshost with the test configuration (or the one given) and these
  // arguments, its standard error into `errors`; its exit code, or -1 when it
  // does not end within a minute.
  DWORD RunHost(const std::string& arguments, const TempFile* hostConfiguration = nullptr) {
    return RunHostWith((hostConfiguration ? *hostConfiguration : configuration).Path(), arguments);
  }
  // `shown`: the title of a window that the run waits for; once it shows,
  // `steps` act on it in turn, each asked again every tick until it is done.
  using WindowStep = std::function<bool(HWND)>;
  DWORD RunHostWith(const std::string& configurationPath, const std::string& arguments, const char* shown = nullptr,
                    std::vector<WindowStep> steps = {&PostClose}) {
    const std::string program = testsupport::StagedFolder("bin") + "kshost.exe";
    std::string commandLine = "\"" + program + "\" -hostconfig \"" + configurationPath + "\" " + arguments;
    SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
    HANDLE errorFile = CreateFileA(errors.Path().c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited, CREATE_ALWAYS,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdError = errorFile;
    PROCESS_INFORMATION process = {};
    const BOOL started = CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                        nullptr, &startup, &process);
    CloseHandle(errorFile);
    if (!started) return static_cast<DWORD>(-2);
    DWORD exitCode = static_cast<DWORD>(-1);
    size_t next = 0;
    for (int waited = 0; shown && next < steps.size() && waited < 60000 &&
                         WaitForSingleObject(process.hProcess, 10) == WAIT_TIMEOUT;
         waited += 10) {
      if (HWND window = FindWindowA(nullptr, shown); window && steps[next](window)) ++next;
    }
    EXPECT_EQ(next, shown ? steps.size() : 0) << "the run ended or hung before step " << next + 1 << " on " << shown;
    if (WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0) {
      GetExitCodeProcess(process.hProcess, &exitCode);
    } else {
      TerminateProcess(process.hProcess, 99);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return exitCode;
  }

  // The message boxes the unattended host wrote to its standard error, one
  // line each (a box's further lines joined with " | ").
  std::vector<std::string> Reports() const {
    std::vector<std::string> boxes;
    std::ifstream file(errors.Path());
    for (std::string line; std::getline(file, line);) {
      if (line.rfind("message box ", 0) == 0) {
        boxes.push_back(line);
      } else if (!boxes.empty() && !line.empty()) {
        boxes.back() += " | " + line;
      }
    }
    return boxes;
  }

  static bool PostClose(HWND window) { return PostMessageA(window, WM_CLOSE, 0, 0) != FALSE; }

  // How the utility library's error-report service shows a component error.
  static std::string ErrorBox(const std::string& message) {
    return "message box [Error]: Severity: 3 | Error code: -2147467259 | User code: 0 | " + message;
  }

  TempFile configuration{".cfg", "plugin ostp 0 1\nplugin osta 0 1\nplugin hstt 0 1 " +
                                     testsupport::StagedFolder("tests") + "\n"};
  TempFile errors{".log", ""};
  ScopedVariable unattended{"OSTREL_UNATTENDED", "1"};
  PluginRecord record;
};

}  // namespace

TEST_F(KsHostProgramTest, StartsTheDefaultProductWhichBuildsTheLayoutOfItsCommandLine) {
  TempFile layout(".xml", "<layouts xmlns:t='" + hosttest::TestNamespace() + "'>"
                          "<layoutdefinition name='other'><t:plain id='unused'/></layoutdefinition>"
                          "<layoutdefinition name='primarylayout'>"
                          "  <t:recorder id='main' quit='true'>"
                          "    <t:recorder id='panel'/>"
                          "    <t:plain id='label'/>"
                          "  </t:recorder>"
                          "</layoutdefinition></layouts>");
  EXPECT_EQ(0u, RunHost("-x \"" + layout.Path() + "\""));
  EXPECT_EQ((std::vector<std::string>{
                "SetSite main", "SetParent main host", "Configure main",
                "SetSite panel", "SetParent panel main", "Configure panel", "Children panel 0",
                "SetSite label", "Configure label", "Children main 2",
                "Show main 0",
                // Its quit leaves the window open: the host takes it down.
                "SetParent main none",
            }),
            record.Lines());
  EXPECT_TRUE(Reports().empty());
}

TEST_F(KsHostProgramTest, TheProductsErrorsReachTheUtilityLibrarysServiceAndTheRunFails) {
  const struct {
    std::string arguments;
    std::string hostReport;  // the start of the host's own box before the product's, if any
    std::string report;
  } cases[] = {
      {"", "", "Invalid command line parameters"},
      {"-x no-such-layout.xml", "message box [kshost]: Cannot open layout file - no-such-layout.xml | ",
       "Failed to load XML file"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(1u, RunHost(c.arguments)) << c.arguments;
    const std::vector<std::string> reports = Reports();
    ASSERT_EQ(c.hostReport.empty() ? 1u : 2u, reports.size()) << c.arguments;
    if (!c.hostReport.empty()) {
      // The system's reason follows the file's name.
      EXPECT_EQ(c.hostReport, reports[0].substr(0, c.hostReport.size()));
      EXPECT_GT(reports[0].size(), c.hostReport.size()) << reports[0];
    }
    EXPECT_EQ(ErrorBox(c.report), reports.back());
  }
}

TEST_F(KsHostProgramTest, AnUnknownLayoutNameIsReportedWithTheName) {
  TempFile layout(".xml", "<layouts><layoutdefinition name='x'><window/></layoutdefinition></layouts>");
  EXPECT_EQ(1u, RunHost("-x \"" + layout.Path() + "\" -layout settings"));
  EXPECT_EQ(std::vector<std::string>{ErrorBox("Failed to initialize UI layout settings")}, Reports());
}

// A definition whose element is no window would open nothing and leave the
// product running with nothing to close: it fails as a layout that cannot be
// built, and the program ends.
TEST_F(KsHostProgramTest, ADefinitionThatIsNoWindowIsReportedAndEndsTheProgram) {
  const TempFile controls(".cfg", hosttest::ControlsTestPlugins());
  const std::string ns = hosttest::TestNamespace();
  const struct {
    std::string element;
    std::string arguments;
    std::string report;
    std::string layout;
  } cases[] = {
      {"<o:menubar/>", "", "Not a window element - " + ns + ":menubar (line 2)", "primarylayout"},
      {"<o:statictext id='note' text='Hello'/>", "", "Not a window element - " + ns + ":statictext (line 2, id \"note\")",
       "primarylayout"},
      {"<o:verticallayout/>", "", "Not a window element - " + ns + ":verticallayout (line 2)", "primarylayout"},
      {"<o:window/>", "-layout plainframe", "Not a window element - " + ns + ":imageframe (line 3)", "plainframe"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.element + " " + c.arguments);
    TempFile layout(".xml", "<layouts xmlns:o='" + ns + "'>\n"
                            "<layoutdefinition name='primarylayout'>" + c.element + "</layoutdefinition>\n"
                            "<layoutdefinition name='plainframe'><o:imageframe/></layoutdefinition>\n"
                            "</layouts>");
    EXPECT_EQ(1u, RunHost("-x \"" + layout.Path() + "\" " + c.arguments, &controls));
    EXPECT_EQ((std::vector<std::string>{ErrorBox(c.report), ErrorBox("Failed to initialize UI layout " + c.layout)}),
              Reports());
  }
}

// The configuration is read whole before anything is shown: a device would
// block the host with no window (COM1) or feed it without end (/dev/zero).
TEST_F(KsHostProgramTest, AHostConfigurationThatIsNoRegularFileOrTooLargeIsRefused) {
  const TempFile large(".cfg", std::string(kMaxHostConfigurationBytes + 1, '#'));
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  // Without its last backslash, which would quote the command line's quote.
  std::string folder = temp;
  folder.pop_back();
  const struct {
    std::string path;
    std::string reason;
  } cases[] = {
      {"COM1", ""},
      {"NUL", "it is not a regular file"},
      {"Z:\\dev\\zero", "it is not a regular file"},
      {folder, ""},
      {large.Path(), "the file is too large (" + std::to_string(kMaxHostConfigurationBytes + 1) + " bytes)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(2u, RunHostWith(c.path, "-x nothing.xml"));
    const std::vector<std::string> reports = Reports();
    ASSERT_EQ(1u, reports.size());
    const std::string start = "message box [kshost]: Invalid host configuration | cannot open " + c.path + ": ";
    EXPECT_EQ(start, reports[0].substr(0, start.size()));
    EXPECT_GT(reports[0].size(), start.size());
    if (!c.reason.empty()) {
      EXPECT_EQ(start + c.reason, reports[0]);
    }
  }
}

// The encoder's definitions opened alone with -layout under the default
// product: the main window's actors reached for a manager whose product the
// host does not run (a crash), and a definition the encoder keeps hidden
// left the host running with nothing to close.
TEST_F(KsHostProgramTest, TheEncodersDefinitionsUnderTheDefaultProductFailTheirActorsOrEndTheRun) {
  const TempFile encoder(".cfg", "plugin ostc 0 1\nplugin osta 0 1\nplugin ostp 0 1\nplugin ostx 0 1\n"
                                 "plugin stag 9 0\nplugin kest 9 0\nplugin equi 9 0\n");
  const std::string layouts = "-x \"" + SourceTreePath("layouts/kestrin.xml") + "\" -layout ";
  const auto count = [this](const std::string& report) {
    const std::vector<std::string> reports = Reports();
    return std::count(reports.begin(), reports.end(), ErrorBox(report));
  };
  for (const auto& [name, title] : {std::pair<const char*, const char*>{"MainWindow", "Zelvik Kestrin Plus"},
                                    {"DnDProgress", "Importing Files"}}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(0u, RunHostWith(encoder.Path(), layouts + name, title));
    EXPECT_GT(count("Failed to attach actor - ButtonActor"), 0);
  }
  for (const char* hidden : {"JobSettings", "AudioLimiterWindow", "SourceProps"}) {
    SCOPED_TRACE(hidden);
    EXPECT_EQ(1u, RunHostWith(encoder.Path(), layouts + hidden));
    EXPECT_EQ(1, count(std::string("The window of the UI layout is hidden - ") + hidden));
    EXPECT_EQ(1, count(std::string("Failed to initialize UI layout ") + hidden));
  }
}

// A close that comes while the user moves the window (Alt+Space, Move: the
// system's move loop) waits for the loop's end, then ends the host. Taken
// inside the loop, it took every window down and the loop took the quit the
// host posted: the host ran on with no window. A WM_ENTERSIZEMOVE with no
// loop behind it keeps nothing: it kept every later close for good.
TEST_F(KsHostProgramTest, ACloseDuringTheMoveLoopEndsTheHostOnceTheLoopEnds) {
  const TempFile controls(".cfg", "plugin ostc 0 1\nplugin osta 0 1\nplugin ostp 0 1\nplugin ostx 0 1\n");
  const auto inMoveLoop = [](HWND window) {
    GUITHREADINFO info{sizeof info};
    return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) && (info.flags & GUI_INMOVESIZE) != 0;
  };
  // Sent, so that the close has been taken when the next step comes.
  const auto sendClose = [](HWND window) {
    DWORD_PTR answer = 0;
    return SendMessageTimeoutA(window, WM_CLOSE, 0, 0, SMTO_NORMAL, 60000, &answer) != 0;
  };
  const struct {
    const char* what;
    std::vector<WindowStep> steps;
  } cases[] = {
      {"in the move loop",
       {[](HWND window) { return IsWindowVisible(window) && PostMessageA(window, WM_SYSCOMMAND, SC_MOVE, 0); },
        [inMoveLoop, sendClose](HWND window) { return inMoveLoop(window) && sendClose(window); },
        [inMoveLoop](HWND window) {
          return IsWindowVisible(window) && inMoveLoop(window) && PostMessageA(window, WM_KEYDOWN, VK_ESCAPE, 0);
        }}},
      {"after an enter with no loop",
       {[](HWND window) {
          DWORD_PTR answer = 0;
          return IsWindowVisible(window) &&
                 SendMessageTimeoutA(window, WM_ENTERSIZEMOVE, 0, 0, SMTO_NORMAL, 60000, &answer) != 0;
        },
        sendClose}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(0u, RunHostWith(controls.Path(), "-x \"" + SourceTreePath("layouts/demo.xml") + "\"", "Ostrel demo",
                              c.steps));
    EXPECT_TRUE(Reports().empty());
  }
}

// The host reads its UTF-16 command line: a configuration and a layout named
// outside the ANSI code page are the files named, never their best-fit twins
// (here a configuration without the test plug-in and a layout of other
// elements); such a name of no file is refused before anything starts.
TEST_F(KsHostProgramTest, NamesOutsideTheCodePageNameTheirOwnFiles) {
  if (testsupport::ForeignNames::CodePageSpellsThem()) GTEST_SKIP() << "the ANSI code page spells Greek and Cyrillic";
  testsupport::ForeignNames names(L"kshost_names");
  const std::wstring settings = L"c\x03a9.cfg", layout = L"l\x03a9.xml";  // "cΩ.cfg", "lΩ.xml"
  names.Write(settings, testsupport::ReadFileBytes(configuration.Path()));
  names.Write(layout, "<layouts xmlns:t='" + hosttest::TestNamespace() + "'><layoutdefinition name='primarylayout'>"
                      "<t:recorder id='named' quit='true'/></layoutdefinition></layouts>");
  names.MakeTwin(settings, "plugin ostp 0 1\nplugin osta 0 1\n");
  names.MakeTwin(layout, "<layouts xmlns:t='" + hosttest::TestNamespace() + "'><layoutdefinition name='primarylayout'>"
                         "<t:recorder id='twin' quit='true'/></layoutdefinition></layouts>");
  const std::wstring host = WidenAnsi(testsupport::StagedProgram("kshost.exe"));
  std::string output;
  EXPECT_EQ(testsupport::RunProgram(host + L" -hostconfig \"" + names.Path(settings) + L"\" -x \"" +
                                        names.Path(layout) + L"\"",
                                    output),
            0)
      << output;
  EXPECT_EQ((std::vector<std::string>{"SetSite named", "SetParent named host", "Configure named", "Children named 0",
                                      "Show named 0", "SetParent named none"}),
            record.Lines())
      << output;

  EXPECT_EQ(testsupport::RunProgram(host + L" -x \"" + names.Path(L"n\x03a9.xml") + L"\"", output), 2) << output;
  EXPECT_NE(output.find("message box [kshost]: Invalid command line"), std::string::npos) << output;
  EXPECT_NE(output.find("The ANSI code page cannot spell the argument"), std::string::npos) << output;
}
