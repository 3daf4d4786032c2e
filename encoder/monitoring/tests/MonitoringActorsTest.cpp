// The message grid actor and the general preference page actor in the
// tests' own window (monitoring-actors.xml) on the real host: a message
// grid actor attached to the real grid, fed through the log window
// manager's message sink, and the job-count lists that "maxjobs" fills.
#include <ctime>
#include <fstream>
#include <iterator>

#include "LogLevels.h"
#include "LogViewerFixture.h"
#include "SourceTree.h"
#include "WindowSearch.h"
#include "core/attributes/AttributeValues.h"
#include "core/com/FaceOf.h"
#include "core/components/SiteLookups.h"
#include "interfaces/ComponentContainer.h"
#include "interfaces/GridFamily.h"
#include "interfaces/HostServices.h"
#include "interfaces/ListItems.h"
#include "interfaces/StaticControls.h"
#include "kestrin/LogWindowFaces.h"
#include "interfaces/Actor.h"
#include "interfaces/Component.h"
#include "monitoring/LogMessageGridActor.h"
#include "monitoring/ManagerRoles.h"
#include "startup/ActorBase.h"
#include "startup/ComponentLibrary.h"

namespace {

using loglevels::kInformational;
using loglevels::kWarning;
using loglevels::kError;

// In text mode, as the lines were written.
// Read in text mode, as the grid writes its lines (CR LF on disk).
std::string ReadText(const std::string& path) {
  std::ifstream file(path);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

class MonitoringActors : public LogViewerFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(host_.Stage());
    host_.WritePreferences(PreferencesText("category=\"error\""));
    ASSERT_NO_FATAL_FAILURE(host_.Start(SourceTreePath("encoder/monitoring/tests/monitoring-actors.xml").c_str()));
    ASSERT_EQ(CreateSiteObject(host_.host.ApplicationSite(), IID_IHostServices, root_.Receive()), S_OK);
  }
  void TearDown() override {
    if (actor_.IsSet()) FaceOf<IActor>(actor_.Get())->StopListening(gridComponent_.Get());
  }

  // A message grid actor of this program on the window's grid.
  void AttachGridActor() {
    gridComponent_ = FindByRole(root_.Get(), "LogMessageGrid");
    grid_ = FaceOf<IGrid>(gridComponent_.Get());
    ASSERT_TRUE(grid_.IsSet());
    ASSERT_EQ(CreateForInterface<LogMessageGridActor>(nullptr, IID_IUnknown,
                                                      reinterpret_cast<void**>(actor_.Receive())),
              S_OK);
    ASSERT_EQ(FaceOf<ISiteInit>(actor_.Get())->SetSite(host_.host.ApplicationSite()), S_OK);
    InterfacePtr<IKSOXmlElement> element;
    ASSERT_EQ(GetComponentElement(gridComponent_.Get(), element.Receive()), S_OK);
    ASSERT_EQ(FaceOf<IActor>(actor_.Get())->ListenTo(gridComponent_.Get(), element.Get()), S_OK);
    ASSERT_EQ(sink_.QueryFrom(host_.Manager<IKestrinLogWindowManager>("LogWindowManager").Get()), S_OK);
    messages_ = FaceOf<IKestrinLogMessageGrid>(actor_.Get());
  }

  std::string Cell(long row, long column) {
    InterfacePtr<IComponentContainer> cells;
    InterfacePtr<IUnknown> cell;
    if (FAILED(grid_->GetRow(row, cells.Receive())) || FAILED(cells->GetAt(column, cell.Receive()))) return "<none>";
    return ComponentText(cell.Get());
  }
  long Icon(long row) {
    InterfacePtr<IComponentContainer> cells;
    InterfacePtr<IUnknown> cell;
    long image = -2;
    if (SUCCEEDED(grid_->GetRow(row, cells.Receive())) && SUCCEEDED(cells->GetAt(0, cell.Receive()))) {
      FaceOf<IImageProperty>(cell.Get())->GetImage(&image);
    }
    return image;
  }
  long Image(const char* name) { return FindImageByName(host_.host.ApplicationSite(), name); }

  InterfacePtr<IUnknown> root_;
  InterfacePtr<IUnknown> gridComponent_;
  InterfacePtr<IGrid> grid_;
  InterfacePtr<IUnknown> actor_;
  InterfacePtr<IKestrinLogMessageSink> sink_;
  InterfacePtr<IKestrinLogMessageGrid> messages_;
};

TEST_F(MonitoringActors, MessagesBecomeRowsWithTheirLevelIconAndSaveAsLines) {
  ASSERT_NO_FATAL_FAILURE(AttachGridActor());
  const std::string saved = host_.folder.File("grid.txt");
  ASSERT_EQ(messages_->SaveToFile(saved.c_str()), S_OK);
  EXPECT_EQ(ReadText(saved), "");

  // The sink's last two arguments come to the grid swapped: text, then job.
  ASSERT_EQ(sink_->AddMessage(kInformational | kError, "Files", 0, "both levels", "job 1"), S_OK);
  ASSERT_EQ(sink_->AddMessage(kWarning, "Network", 86400, "a warning", "job 2"), S_OK);
  ASSERT_EQ(sink_->AddMessage(0x1, "Network", 0, "no level", "job 3"), S_OK);
  ASSERT_EQ(grid_->GetRowCount(), 3);
  ASSERT_NE(Image("log_info"), -1);
  EXPECT_EQ(Icon(0), Image("log_info"));  // Informational wins over Error
  EXPECT_EQ(Icon(1), Image("log_warn"));
  EXPECT_EQ(Icon(2), -1);
  const std::time_t epoch = 0, day = 86400;
  const std::string first = std::ctime(&epoch), second = std::ctime(&day);
  EXPECT_EQ(Cell(1, 1), "job 2");
  EXPECT_EQ(Cell(1, 2), "Network");
  EXPECT_EQ(Cell(1, 3), "a warning");
  EXPECT_EQ(Cell(1, 4), second);

  // Each line: the text, then the time with its own newline, then one more.
  ASSERT_EQ(messages_->SaveToFile(saved.c_str()), S_OK);
  EXPECT_EQ(ReadText(saved), "Informational\t both levels\t " + first + "\n" + "Warning\t a warning\t " + second + "\n");
  EXPECT_EQ(messages_->SaveToFile(host_.folder.File("missing\\grid.txt").c_str()), E_FAIL);
}

TEST_F(MonitoringActors, TheGridFollowsOnlyWhileItsLastRowIsInView) {
  ASSERT_NO_FATAL_FAILURE(AttachGridActor());
  // 100 pixels: a header and four rows in view.
  auto rows = FaceOf<IGridElement>(gridComponent_.Get());
  for (int i = 0; i < 6; ++i) ASSERT_EQ(sink_->AddMessage(kError, "Files", 0, "message", "job"), S_OK);
  EXPECT_EQ(rows->GetFirstVisibleRow(), 2);
  long top = 0;
  ASSERT_EQ(rows->ScrollToRow(&top), S_OK);
  ASSERT_EQ(sink_->AddMessage(kError, "Files", 0, "message", "job"), S_OK);
  EXPECT_EQ(rows->GetFirstVisibleRow(), 0);
}

TEST_F(MonitoringActors, MaxJobsFillsTheJobCountList) {
  const auto lists = [&](const char* id) {
    return FindComponent(root_.Get(), [id](IUnknown* component) {
      std::string found;
      return ActorBase::ReadComponentAttribute(component, "maxjobs", &found) && found == id;
    });
  };
  const auto four = lists("4");
  ASSERT_TRUE(four.IsSet());
  EXPECT_EQ(FaceOf<IListItems>(four.Get())->GetItemCount(), 4);
  EXPECT_EQ(FaceOf<IDropDownList>(four.Get())->GetSelection(), 0);
  InterfacePtr<ITextObject> text;
  ASSERT_EQ(FaceOf<IListItems>(four.Get())->GetItemText(3, text.Receive()), S_OK);
  EXPECT_EQ(NarrowText(text.Get()), "4");
  const auto none = lists("0");
  ASSERT_TRUE(none.IsSet());
  EXPECT_EQ(FaceOf<IListItems>(none.Get())->GetItemCount(), 0);
}

}  // namespace
