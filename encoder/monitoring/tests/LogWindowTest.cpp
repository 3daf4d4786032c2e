// The log viewer of layouts/kestrin.xml, built by the real host with the
// actors and managers of stag3290 and the demo product of stgd3290 over
// the shared log receiver and preferences: what the viewer takes from the
// preferences, what it writes back, and how it steers the receiver.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>

#include "LogLevels.h"
#include "LogViewerFixture.h"
#include "ScriptedSaveDialog.h"
#include "WindowSearch.h"
#include "core/com/FaceOf.h"
#include "core/windows/ComponentPlacement.h"
#include "core/text/TextFunctions.h"
#include "interfaces/ComponentContainer.h"
#include "interfaces/ControlState.h"
#include "interfaces/GridFamily.h"
#include "kestrin/ButtonActorFaces.h"
#include "kestrin/ControlActorFaces.h"
#include "kestrin/FileDialogFaces.h"
#include "kestrin/LogReceiverFace.h"
#include "kestrin/LogWindowFaces.h"
#include "kestrin/MenuActorFaces.h"
#include "kestrin/ProductFaces.h"

namespace {

using loglevels::kDiagnostic;
using loglevels::kInformational;
using loglevels::kWarning;
using loglevels::kError;

class LogWindow : public LogViewerFixture {
 protected:
  void Start(const std::string& screenLogging, const std::vector<std::string>& dlls = {"eqlo3290.dll",
                                                                                        "file3290.dll"}) {
    ASSERT_NO_FATAL_FAILURE(StartWith(PreferencesText(screenLogging), kWindowLog, dlls));
    manager_ = host_.Manager<IKestrinLogWindowManager>("LogWindowManager");
    ASSERT_TRUE(manager_.IsSet());
    ASSERT_EQ(toggles_.QueryFrom(manager_.Get()), S_OK);
    ASSERT_EQ(buttons_.QueryFrom(manager_.Get()), S_OK);
  }

  long State(const char* role) { return StateOf(kWindowLog, role); }
  void Click(const char* role, long state) { LogViewerFixture::Click(kWindowLog, role, state, toggles_.Get()); }

  // The messages of this test's job that the receiver shows, each as the
  // lines it saves them as ("Warning:", job, area, text, time) give it.
  // Read from the receiver: the demo's ticker keeps adding rows of its own.
  std::vector<std::string> Shown() {
    InterfacePtr<IUnknown> made;
    InterfacePtr<IKestrinLogReceiver> receiver;
    if (FAILED(host_.factory->CreateInstance(CLSID_LogReceiver, made.Receive())) ||
        FAILED(receiver.QueryFrom(made.Get()))) {
      return {"<no receiver>"};
    }
    const std::string path = host_.folder.File("shown.txt");
    if (FAILED(receiver->SaveToFile(path.c_str()))) return {"<not saved>"};
    std::vector<std::string> texts;
    std::ifstream file(path);
    const std::string tag = std::string("\t") + kJob + "\tArea\t";
    for (std::string line; std::getline(file, line);) {
      const size_t at = line.find(tag);
      if (at == std::string::npos) continue;
      const size_t start = at + tag.size();
      texts.push_back(line.substr(start, line.find('\t', start) - start));
    }
    return texts;
  }

  // The names of the checked rows of the area filter grid.
  std::vector<std::string> CheckedAreas() {
    std::vector<std::string> names;
    const auto grid = FaceOf<IGrid>(Control(kWindowLog, "FuncAreaFilterGrid").Get());
    for (long row = 0; grid.IsSet() && row < grid->GetRowCount(); ++row) {
      InterfacePtr<IComponentContainer> cells;
      InterfacePtr<IUnknown> box, name;
      if (FAILED(grid->GetRow(row, cells.Receive())) || FAILED(cells->GetAt(0, box.Receive())) ||
          FAILED(cells->GetAt(1, name.Receive()))) {
        continue;
      }
      if (FaceOf<IToggleState>(box.Get())->GetState() != 0) names.push_back(ComponentText(name.Get()));
    }
    return names;
  }

  // The filter grid's check box of the area named `name`.
  InterfacePtr<IToggleState> AreaBox(const std::string& name) {
    const auto grid = FaceOf<IGrid>(Control(kWindowLog, "FuncAreaFilterGrid").Get());
    for (long row = 0; grid.IsSet() && row < grid->GetRowCount(); ++row) {
      InterfacePtr<IComponentContainer> cells;
      InterfacePtr<IUnknown> box, label;
      if (SUCCEEDED(grid->GetRow(row, cells.Receive())) && SUCCEEDED(cells->GetAt(0, box.Receive())) &&
          SUCCEEDED(cells->GetAt(1, label.Receive())) && ComponentText(label.Get()) == name) {
        return FaceOf<IToggleState>(box.Get());
      }
    }
    return {};
  }

  InterfacePtr<ScriptedSaveDialog> UseSaveDialog() { return UseScriptedSaveDialog(host_.host.ApplicationSite()); }

  InterfacePtr<IKestrinLogWindowManager> manager_;
  InterfacePtr<IKestrinCheckBoxActorClient> toggles_;
  InterfacePtr<IKestrinButtonActorClient> buttons_;
};

TEST_F(LogWindow, StoredChoicesCheckTheBoxesAndSwitchTheReceiver) {
  ASSERT_NO_FATAL_FAILURE(Start(
      "category=\"warning,error\" filterFunctionalArea=\"true\" FuncAreaList=\"Morvane:3,Morvane:8\" "
      "functionalArea=\"Morvane:1\""));
  EXPECT_EQ(State("DiagnosticCheck"), 0);
  EXPECT_EQ(State("InformationalCheck"), 0);
  EXPECT_EQ(State("WarningCheck"), 1);
  EXPECT_EQ(State("ErrorCheck"), 1);
  EXPECT_EQ(State("ShowAllRadio"), 0);
  EXPECT_EQ(State("ShowSelectedRadio"), 1);
  // "FuncAreaList" wins over the older key.
  EXPECT_EQ(CheckedAreas(), (std::vector<std::string>{"Capture", "Files"}));
  EXPECT_TRUE(IsEnabled(Control(kWindowLog, "FuncAreaFilterGrid").Get()));

  for (const auto& [level, text] : {std::pair{kDiagnostic, "diagnostic"}, std::pair{kInformational, "informational"},
                                    std::pair{kWarning, "warning"}, std::pair{kError, "error"}}) {
    Log(level, 3, text);
  }
  Log(kWarning, 4, "warning of another area");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"warning", "error"}));
}

TEST_F(LogWindow, ChoicesMadeInTheViewerSteerTheReceiverAndAreStored) {
  ASSERT_NO_FATAL_FAILURE(
      Start("category=\"warning,error\" filterFunctionalArea=\"true\" FuncAreaList=\"Morvane:3,Morvane:8\""));
  Click("DiagnosticCheck", 1);
  EXPECT_EQ(Stored("screenLogging", "category"), "diagnostic, warning, error");
  // Written to the file at once: a restart finds it whatever ends the host.
  std::ifstream file(host_.folder.Preferences());
  const std::string written((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_NE(written.find("category=\"diagnostic, warning, error\""), std::string::npos);
  Log(kDiagnostic, 8, "diagnostic");
  Log(kWarning, 4, "area 4");
  EXPECT_EQ(Shown(), std::vector<std::string>{"diagnostic"});

  Click("ShowAllRadio", 1);
  EXPECT_EQ(State("ShowSelectedRadio"), 0);
  EXPECT_FALSE(IsEnabled(Control(kWindowLog, "FuncAreaFilterGrid").Get()));
  EXPECT_EQ(Stored("screenLogging", "filterFunctionalArea"), "false");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"diagnostic", "area 4"}));

  Click("ShowSelectedRadio", 1);
  EXPECT_EQ(State("ShowAllRadio"), 0);
  EXPECT_TRUE(IsEnabled(Control(kWindowLog, "FuncAreaFilterGrid").Get()));
  EXPECT_EQ(Shown(), std::vector<std::string>{"diagnostic"});

  // An area box: the selection in the log system's order, under both keys.
  const auto codecs = AreaBox("Audio/Video Codecs");
  ASSERT_TRUE(codecs.IsSet());
  ASSERT_EQ(codecs->SetState(1), S_OK);
  ASSERT_EQ(toggles_->StateChanged(1, "FACheck"), S_OK);
  EXPECT_EQ(Stored("screenLogging", "functionalArea"), "Morvane:3,Morvane:4,Morvane:8");
  EXPECT_EQ(Stored("screenLogging", "FuncAreaList"), "Morvane:3,Morvane:4,Morvane:8");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"diagnostic", "area 4"}));
}

// As the demos run it: the demo product loads before the plug-in that offers
// the shared receiver, and the viewer still gets the messages.
TEST_F(LogWindow, TheViewerShowsMessagesWhenTheDemoProductLoadsFirst) {
  host_.plugins = DemoProductHost::kDemosPlugins;
  ASSERT_NO_FATAL_FAILURE(Start("category=\"error\" filterFunctionalArea=\"false\""));
  Log(kError, 8, "server did not answer");
  EXPECT_EQ(Shown(), std::vector<std::string>{"server did not answer"});
  const auto grid = FaceOf<IGrid>(Control(kWindowLog, "LogMessageGrid").Get());
  ASSERT_TRUE(grid.IsSet());
  EXPECT_GE(grid->GetRowCount(), 1);
}

// A long message and one of several lines each show on their own row: one
// line in the Message cell, nothing of a second line in the lower part of
// the row (where it would run into the next), and the cell keeps the whole
// text, which Save As writes.
TEST_F(LogWindow, ALongOrMultiLineMessageShowsOnOneLineOfItsRow) {
  ASSERT_NO_FATAL_FAILURE(Start("category=\"error\" filterFunctionalArea=\"false\""));
  const std::string texts[] = {
      "the encoder could not reach the server at the address given in the output settings, "
      "so the encoding stopped and nothing was written to the destination",
      "first line\r\nsecond line\r\nthird line",
  };
  for (const std::string& text : texts) Log(kError, 8, text);
  const auto grid = FaceOf<IGrid>(Control(kWindowLog, "LogMessageGrid").Get());
  ASSERT_TRUE(grid.IsSet());
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    InterfacePtr<IUnknown> cell;
    for (long row = 0; !cell.IsSet() && row < grid->GetRowCount(); ++row) {
      InterfacePtr<IComponentContainer> cells;
      InterfacePtr<IUnknown> message;
      if (SUCCEEDED(grid->GetRow(row, cells.Receive())) && SUCCEEDED(cells->GetAt(3, message.Receive())) &&
          ComponentText(message.Get()) == text) {
        cell = message;
      }
    }
    ASSERT_TRUE(cell.IsSet()) << "the cell keeps the whole text";
    HWND window = nullptr;
    RECT bounds{};
    ASSERT_TRUE(LocateInHostWindow(cell.Get(), &window, &bounds));
    RECT client{};
    GetClientRect(window, &client);
    HDC screen = GetDC(window);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
    HGDIOBJ old = SelectObject(memory, bitmap);
    SendMessageA(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
    // Text pixels in the top of the cell (its line) and in its lower part,
    // 15 pixels down and below, short of the row's divider; the row's
    // colour is the cell's most frequent one.
    std::map<COLORREF, long> colours;
    for (long y = bounds.top; y < bounds.bottom; ++y) {
      for (long x = bounds.left; x < bounds.right; ++x) ++colours[GetPixel(memory, x, y)];
    }
    const COLORREF paper = std::max_element(colours.begin(), colours.end(), [](const auto& a, const auto& b) {
                             return a.second < b.second;
                           })->first;
    auto inked = [&](long top, long bottom) {
      long count = 0;
      for (long y = bounds.top + top; y < bounds.top + bottom; ++y) {
        for (long x = bounds.left + 1; x < bounds.right - 1; ++x) {
          if (GetPixel(memory, x, y) != paper) ++count;
        }
      }
      return count;
    };
    const long line = inked(0, 14);
    const long below = inked(15, bounds.bottom - bounds.top - 1);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, screen);
    EXPECT_GT(line, 0);
    EXPECT_EQ(below, 0);
  }
}

// The viewer opened with the column widths of the default preferences (the
// Time column's narrower than its stamp): the columns lie side by side, each
// under its own header cell, before any row comes to lay the grid out again,
// and the Time column shows the whole stamp of a row.
TEST_F(LogWindow, TheColumnsLieUnderTheirHeaderCellsAndTimeHoldsItsStamp) {
  std::string preferences = PreferencesText("category=\"error\" filterFunctionalArea=\"false\"");
  const std::string plain = "<Log ViewerCacheSize=\"1000\"/>";
  ASSERT_NE(preferences.find(plain), std::string::npos);
  preferences.replace(preferences.find(plain), plain.size(),
                      "<Log ViewerCacheSize=\"1000\" LogMessages0=\"20\" LogMessages1=\"64\" LogMessages2=\"95\""
                      " LogMessages3=\"377\" LogMessages4=\"84\"/>");
  ASSERT_NO_FATAL_FAILURE(StartWith(preferences, kWindowLog));
  const auto grid = FaceOf<IGrid>(Control(kWindowLog, "LogMessageGrid").Get());
  ASSERT_TRUE(grid.IsSet());
  ASSERT_EQ(grid->GetColumnCount(), 5);
  auto bounds = [](IUnknown* component) {
    HWND window = nullptr;
    RECT rect{};
    EXPECT_TRUE(LocateInHostWindow(component, &window, &rect));
    return rect;
  };
  auto column = [&](long index) {
    InterfacePtr<IGridColumn> found;
    EXPECT_EQ(grid->GetColumn(index, found.Receive()), S_OK);
    return found;
  };
  RECT previous{};
  for (long index = 0; index < 5; ++index) {
    SCOPED_TRACE("column " + std::to_string(index));
    const InterfacePtr<IGridColumn> each = column(index);
    ASSERT_TRUE(each.IsSet());
    const RECT place = bounds(each.Get());
    // The header cell is the column's first child.
    InterfacePtr<IUnknown> header;
    ASSERT_EQ(FaceOf<IComponentContainer>(each.Get())->GetAt(0, header.Receive()), S_OK);
    const RECT cell = bounds(header.Get());
    EXPECT_EQ(cell.left, place.left);
    EXPECT_EQ(cell.right, place.right);
    // One pixel of divider between two columns.
    if (index > 0) {
      EXPECT_EQ(place.left, previous.right + 1);
    }
    previous = place;
  }

  Log(kError, 8, "server did not answer");
  InterfacePtr<IComponentContainer> cells;
  InterfacePtr<IUnknown> time;
  ASSERT_EQ(grid->GetRow(0, cells.Receive()), S_OK);
  ASSERT_EQ(cells->GetAt(4, time.Receive()), S_OK);
  const std::string stamp = ComponentText(time.Get());
  ASSERT_EQ(stamp.size(), 19u) << stamp;  // yyyy/mm/dd hh:mm:ss
  // The cells' font as the host makes it from the layout's: Arial 9 pixels high.
  HDC screen = GetDC(nullptr);
  HFONT font = CreateFontA(-9, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
  HGDIOBJ old = SelectObject(screen, font);
  SIZE extent{};
  GetTextExtentPoint32A(screen, stamp.c_str(), static_cast<int>(stamp.size()), &extent);
  SelectObject(screen, old);
  DeleteObject(font);
  ReleaseDC(nullptr, screen);
  const RECT shown = bounds(time.Get());
  EXPECT_GE(shown.right - shown.left, extent.cx) << stamp;
}

TEST_F(LogWindow, NoStoredAreasWithTheFilterOnShowsEveryArea) {
  ASSERT_NO_FATAL_FAILURE(Start("category=\"error\" filterFunctionalArea=\"true\""));
  EXPECT_TRUE(CheckedAreas().empty());
  Log(kError, 7, "network error");
  EXPECT_EQ(Shown(), std::vector<std::string>{"network error"});
}

TEST_F(LogWindow, WithoutTheLogSystemTheAreaGridIsEmpty) {
  ASSERT_NO_FATAL_FAILURE(Start("category=\"error\"", {"file3290.dll"}));
  const auto grid = FaceOf<IGrid>(Control(kWindowLog, "FuncAreaFilterGrid").Get());
  ASSERT_TRUE(grid.IsSet());
  EXPECT_EQ(grid->GetRowCount(), 0);
  // Nothing to choose: the choice applied is empty.
  Click("ShowSelectedRadio", 1);
  EXPECT_EQ(Stored("screenLogging", "functionalArea"), "");
}

TEST_F(LogWindow, SaveAsStoresTheFolderAndTheFileAndWritesWhatIsShown) {
  ASSERT_NO_FATAL_FAILURE(Start("category=\"warning,error\" filterFunctionalArea=\"false\""));
  Log(kWarning | kError, 9, "both");
  const std::string folder = host_.folder.File("logs\\");
  CreateDirectoryA(folder.c_str(), nullptr);
  auto dialog = UseSaveDialog();

  dialog->outcome = 2;
  EXPECT_EQ(buttons_->ButtonClicked(nullptr, "SaveAs"), E_FAIL);
  EXPECT_EQ(Stored("Log", "MessageDir"), "<missing>");
  EXPECT_EQ(Stored("Log", "MessageFile"), "<missing>");

  dialog->outcome = 1;
  dialog->path = folder + "run.txt";
  EXPECT_EQ(buttons_->ButtonClicked(nullptr, "SaveAs"), S_OK);
  EXPECT_EQ(dialog->title, "Select Message File");
  EXPECT_EQ(dialog->filter, "Text (tab delimited) (*.txt):*.txt:0");
  EXPECT_EQ(Stored("Log", "MessageDir"), folder);
  EXPECT_EQ(Stored("Log", "MessageFile"), "run.txt");
  std::ifstream saved(folder + "run.txt");
  const std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find(std::string("Warning:\t") + kJob + "\tArea\tboth\t"), std::string::npos) << text;
  EXPECT_NE(text.find(std::string("Error:\t") + kJob + "\tArea\tboth\t"), std::string::npos) << text;

  // The next dialog starts where the last one ended; a file that cannot be
  // written is told, not taken for saved.
  dialog->path = host_.folder.File("missing\\run.txt");
  EXPECT_EQ(buttons_->ButtonClicked(nullptr, "SaveAs"), S_OK);
  EXPECT_EQ(dialog->initialFolder, folder);
  EXPECT_EQ(dialog->initialFile, "run.txt");
  EXPECT_EQ(GetFileAttributesA(host_.folder.File("missing").c_str()), INVALID_FILE_ATTRIBUTES);

  EXPECT_EQ(buttons_->ButtonClicked(nullptr, "Clear"), S_OK);
  Settle();
  EXPECT_TRUE(Shown().empty());
}

TEST_F(LogWindow, TheToggleAndTheMenuItemShowAndHideTheViewer) {
  ASSERT_NO_FATAL_FAILURE(Start("category=\"error\""));
  ASSERT_EQ(manager_->ShowLogViewer(TRUE), S_OK);
  EXPECT_TRUE(manager_->IsLogViewerVisible());
  InterfacePtr<IKestrinMenuActorClient> menu;
  ASSERT_EQ(menu.QueryFrom(manager_.Get()), S_OK);
  ASSERT_EQ(menu->MenuItemChosen("LoggingMenuItem"), S_OK);
  EXPECT_FALSE(manager_->IsLogViewerVisible());
  // The toggle lives in the main window: its actor's report alone.
  ASSERT_EQ(toggles_->StateChanged(1, "LoggingBtn"), S_OK);
  EXPECT_TRUE(manager_->IsLogViewerVisible());
}

}  // namespace
