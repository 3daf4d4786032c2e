// The audience template grid actor on a real grid of the extended library,
// built by the host from a layout, reporting to a recording manager.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostedLayout.h"
#include "OneManagerRegistry.h"
#include "WrittenId.h"
#include "audiences/AudienceTemplateGridActor.h"
#include "core/attributes/XmlElementBuilding.h"
#include "core/components/SiteLookups.h"
#include "core/text/TextFunctions.h"
#include "interfaces/ComponentContainer.h"
#include "interfaces/EditTextFace.h"
#include "interfaces/HostServices.h"
#include "interfaces/MessageDispatch.h"
#include "interfaces/ServiceRegistry.h"
#include "support/GridXml.h"

namespace {

constexpr char kRole[] = "AudienceTemplateList";

// The manager the actor registers with: it records what the actor tells it.
class RecordingManager final : public MultiInterfaceObject<IKestrinWindowManager, IKestrinAudienceTemplateGridClient> {
 public:
  // Calls in the order they arrived. Tests compare the whole list, so an extra notification fails
  // them as well as a missing one.
  std::vector<std::string> heard;

  HRESULT STDMETHODCALLTYPE RegisterActor(IUnknown*, const char* role) override { return Hear("register", -1, role); }
  HRESULT STDMETHODCALLTYPE UnregisterActor(IUnknown*, const char* role) override {
    return Hear("unregister", -1, role);
  }
  HRESULT STDMETHODCALLTYPE Reserved5() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved6() override { return S_OK; }
  ULONG STDMETHODCALLTYPE GetWindowValue() override { return 0; }
  HRESULT STDMETHODCALLTYPE RowActivated(LONG index, const char* role) override {
    return Hear("activated", index, role);
  }
  HRESULT STDMETHODCALLTYPE SelectionChanged(LONG index, const char* role) override {
    return Hear("selected", index, role);
  }
  HRESULT STDMETHODCALLTYPE DeleteKey(LONG index, const char* role) override { return Hear("delete", index, role); }

 private:
  // Writes "what index role", as in "selected 1 AudienceTemplateList". A negative index is left
  // out, which is how the register and unregister entries come to have no number.
  HRESULT Hear(const char* what, LONG index, const char* role) {
    heard.push_back(std::string(what) + (index >= 0 ? " " + std::to_string(index) : "") + " " + role);
    return S_OK;
  }
};

class AudienceTemplateGrid : public gridtest::HostedLayout {
 protected:
  // The registry goes into the site before the actor is attached, and the actor gets its site
  // before it listens. The element carries the role and the manager name, which must equal the
  // name registry_ was made with.
  void SetUp() override {
    InterfacePtr<IServiceRegistry> services;
    ASSERT_EQ(services.QueryFrom(Site()), S_OK);
    ASSERT_EQ(services->RegisterInstance(CLSID_ManagerRegistry, registry_), S_OK);
    // Two columns, 120 and 80 wide, fill the grid's width of 200. Each row therefore has a cell
    // for the name and one for the rate.
    grid_ = Build(gridtest::Grid(R"(width="200" height="100" selecttype="singleline" focusable="true")",
                                 gridtest::Column(120) + gridtest::Column(80), 0));
    ASSERT_TRUE(grid_.IsSet());
    InterfacePtr<IKSOXmlElement> element;
    ASSERT_EQ(CreateXmlElement(Site(), "AudienceTemplateGridActor", element.Receive()), S_OK);
    SetAttributeString(Site(), element.Get(), "role", kRole);
    SetAttributeString(Site(), element.Get(), "manager", "AudienceTemplateSettings");
    ASSERT_EQ(actor_->SetSite(Site()), S_OK);
    ASSERT_EQ(actor_->ListenTo(grid_.Get(), element.Get()), S_OK);
    // Drops whatever attaching reported, so each test starts from an empty record.
    manager_->heard.clear();
  }
  // Also runs after the test that has already detached the actor, so StopListening has to bear a
  // second call.
  void TearDown() override { actor_->StopListening(grid_.Get()); }

  void AddThree() {
    for (const char* name : {"Modem", "DSL", "Cable"}) ASSERT_EQ(actor_->AddRow(name, "34 kbps"), S_OK);
  }
  // Walks from grid to row to cell to text. Any step that fails gives "?", which can't be confused
  // with an empty cell.
  std::string Cell(long row, long column) {
    InterfacePtr<IComponentContainer> cells;
    InterfacePtr<IUnknown> cell;
    InterfacePtr<ITextProperty> property;
    InterfacePtr<ITextObject> text;
    if (FAILED(FaceOf<IGrid>(grid_.Get())->GetRow(row, cells.Receive())) ||
        FAILED(cells->GetAt(column, cell.Receive())) || FAILED(property.QueryFrom(cell.Get())) ||
        FAILED(property->GetText(text.Receive()))) {
      return "?";
    }
    return NarrowText(text.Get());
  }

  testsupport::FakeRef<RecordingManager> manager_ = testsupport::MakeFake<RecordingManager>();
  // Takes manager_, so it has to stay declared after it.
  testsupport::FakeRef<OneManagerRegistry> registry_ = testsupport::MakeFake<OneManagerRegistry>("AudienceTemplateSettings", manager_);
  testsupport::FakeRef<AudienceTemplateGridActor> actor_ = testsupport::MakeFake<AudienceTemplateGridActor>();
  InterfacePtr<IUnknown> grid_;
};

TEST_F(AudienceTemplateGrid, RowsOfTwoTextsAndOneSelectionReportedWithTheRole) {
  AddThree();
  EXPECT_EQ(actor_->GetRowCount(), 3);
  EXPECT_EQ(Cell(2, 0), "Cable");
  EXPECT_EQ(Cell(2, 1), "34 kbps");
  ASSERT_EQ(actor_->SetRow("DSL *", "40 kbps", 0, 1), S_OK);
  EXPECT_EQ(Cell(1, 0), "DSL *");
  EXPECT_EQ(Cell(1, 1), "40 kbps");
  ASSERT_EQ(actor_->SelectRow(1), S_OK);
  // The single entry also shows that adding three rows and rewriting one reported nothing.
  EXPECT_EQ(manager_->heard, std::vector<std::string>{"selected 1 AudienceTemplateList"});
  EXPECT_EQ(actor_->GetSelectedRow(), 1);
}

TEST_F(AudienceTemplateGrid, RowsThatDoNotExistAreRefusedAndNothingChanges) {
  AddThree();
  ASSERT_EQ(actor_->SelectRow(1), S_OK);
  manager_->heard.clear();
  // With three rows the valid indexes are 0 to 2: 3 is the first past the end, 4 lies further out
  // and -1 is the value that stands for no selection.
  for (LONG index : {3L, 4L, -1L}) {
    SCOPED_TRACE(index);
    EXPECT_EQ(actor_->SelectRow(index), E_FAIL);
    EXPECT_EQ(actor_->RemoveRow(index), E_FAIL);
    EXPECT_EQ(actor_->SetRow("x", "y", 0, index), E_FAIL);
  }
  EXPECT_EQ(actor_->GetRowCount(), 3);
  EXPECT_EQ(actor_->GetSelectedRow(), 1);
  EXPECT_TRUE(manager_->heard.empty());
  EXPECT_EQ(actor_->Reserved5(), E_NOTIMPL);
  // A row that goes takes its count with it: the last index is refused then.
  EXPECT_EQ(actor_->RemoveRow(0), S_OK);
  // Two rows are left, so index 2, valid a moment ago, is now past the end.
  EXPECT_EQ(actor_->GetRowCount(), 2);
  EXPECT_EQ(actor_->SelectRow(2), E_FAIL);
}

TEST_F(AudienceTemplateGrid, ClearLeavesNoRowAndNoSelection) {
  AddThree();
  ASSERT_EQ(actor_->SelectRow(2), S_OK);
  ASSERT_EQ(actor_->Clear(), S_OK);
  // Row 2 was selected before, so -1 shows that Clear resets the selection along with the rows.
  EXPECT_EQ(actor_->GetSelectedRow(), -1);
  EXPECT_EQ(actor_->GetRowCount(), 0);
  EXPECT_EQ(actor_->SelectRow(0), E_FAIL);
}

TEST_F(AudienceTemplateGrid, TheDeleteKeyReportsTheSelectedRowOnlyWhileTheGridHasTheFocus) {
  AddThree();
  // S_FALSE means the key was not taken. Here the grid has neither focus nor selection.
  EXPECT_EQ(actor_->Key(kKeyDelete), S_FALSE);
  ShowLastWindow();
  ASSERT_EQ(FaceOf<IFocusable>(grid_.Get())->TakeFocus(), S_OK);
  // Makes sure of the focus first, so that the next S_FALSE can only come from the missing
  // selection.
  ASSERT_TRUE(FaceOf<IFocusable>(grid_.Get())->HasFocus());
  EXPECT_EQ(actor_->Key(kKeyDelete), S_FALSE) << "nothing selected";
  EXPECT_TRUE(manager_->heard.empty());
  ASSERT_EQ(actor_->SelectRow(2), S_OK);
  // Removes the "selected 2" entry, leaving the key's own report to be compared.
  manager_->heard.clear();
  EXPECT_EQ(actor_->Key(kKeyDelete), S_OK);
  // Focus and selection are both in place here, so another key is refused for its code alone.
  EXPECT_EQ(actor_->Key('A'), S_FALSE);
  EXPECT_EQ(manager_->heard, std::vector<std::string>{"delete 2 AudienceTemplateList"});
}

TEST_F(AudienceTemplateGrid, IsTheHostsMessageTargetWhileAttached) {
  InterfacePtr<IUnknown> target;
  // The id is spelled out, so the query checks the value itself and not just a constant shared
  // with the actor.
  const GUID messageTarget = testsupport::WrittenId("{CD178DA6-F930-11D3-94F3-00902790299C}");
  ASSERT_EQ(actor_->QueryInterface(messageTarget, reinterpret_cast<void**>(target.Receive())), S_OK);
  InterfacePtr<IMessageDispatcher> dispatcher;
  ASSERT_EQ(CreateSiteObject(Site(), IID_IHostServices, dispatcher.Receive()), S_OK);
  auto* face = static_cast<IMessageTarget*>(target.Get());
  // The dispatcher answers S_FALSE for a target it already holds, which shows that attaching had
  // registered this very face.
  EXPECT_EQ(dispatcher->Register(face), S_FALSE) << "registered while attached";
  // Dropped files are taken with S_OK although the manager hears nothing of them, while the layout
  // message is passed over with S_FALSE.
  EXPECT_EQ(face->Deliver(kMessageDropFiles, 0), S_OK);
  EXPECT_EQ(face->Deliver(kMessageLoadLayout, 0), S_FALSE);
  EXPECT_TRUE(manager_->heard.empty()) << "dropped files change nothing";
  actor_->StopListening(grid_.Get());
  // target still holds a reference, so face stays valid after the detach. E_FAIL says the
  // dispatcher no longer knew it.
  EXPECT_EQ(dispatcher->Unregister(face), E_FAIL) << "unregistered by the detach";
}

}  // namespace
