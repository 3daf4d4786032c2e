// The open-file button handler as a manager of buttons, running the file
// dialog through the host's factory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeButton.h"
#include "FakeControl.h"
#include "FakeObject.h"
#include "InlineXml.h"
#include "RecordingFileDialog.h"
#include "ServiceHost.h"
#include "StagedBroker.h"
#include "core/com/InterfacePtr.h"
#include "kestrin/OpenFileButtonHandler.h"
#include "kestrin/UndoHistory.h"
#include "startup/ComponentLibrary.h"

using testsupport::FakeRef;
using testsupport::InlineXml;
using testsupport::MakeFake;

namespace {

// Each handler is created with a host of its own, so a case can change what its dialog answers
// without affecting the next one. The staged broker is installed before a handler is made.
class OpenFileButtonHandlerTest : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::UseStagedBroker(); }

  // A handler sited with a host that hands out `dialog` as the file dialog
  // (none when null).
  InterfacePtr<IKestrinButtonActorClient> NewHandler(IUnknown* dialog) {
    // This function keeps no reference to the host after it returns; whatever the handler needs
    // from it later has to be held through the site.
    auto host = MakeFake<ServiceHost>();
    if (dialog) host->Provide(CLSID_FileDialog, dialog);
    InterfacePtr<IUnknown> object;
    EXPECT_EQ(CreateForInterface<OpenFileButtonHandler>(nullptr, IID_IUnknown,
                                                        reinterpret_cast<void**>(object.Receive())),
              S_OK);
    InterfacePtr<ISiteInit> site;
    EXPECT_EQ(site.QueryFrom(object.Get()), S_OK);
    site->SetSite(host->Site());
    InterfacePtr<IKestrinButtonActorClient> client;
    EXPECT_EQ(client.QueryFrom(object.Get()), S_OK);
    // The other pointers to the handler are released on return, so the caller's pointer is what
    // keeps it alive.
    return client;
  }
};

TEST_F(OpenFileButtonHandlerTest, TheOpenButtonRunsTheOpenFileDialogAndOtherClicksDoNothing) {
  // The element says btnOpen in each case, also where "btnSave" or "btnopen" is passed. Those
  // cases show that the role given to ButtonClicked decides, and that its case matters.
  InlineXml button("<button role='btnOpen'/>");
  struct Case {
    const char* what;
    const char* role;
    bool placedByLayout;  // the source answers its layout element
    bool fullDialog;      // the dialog answers all three faces
    std::vector<std::string> calls;
  };
  // Each click is expected to return S_OK, so the calls on the dialog are the only sign of whether
  // it ran.
  const Case cases[] = {
      {"the open button", "btnOpen", true, true, {"SetTitle Open File", "Run"}},
      {"another role", "btnSave", true, true, {}},
      {"a role differing in case", "btnopen", true, true, {}},
      {"a source without element", "btnOpen", false, true, {}},
      {"a dialog without the open-file face", "btnOpen", true, false, {}},
  };
  for (const Case& c : cases) {
    auto dialog = MakeFake<RecordingFileDialog>();
    // Without the open-file face not even the title is set: the handler must find the faces it
    // needs before it changes the dialog.
    dialog->answersOpenFace = c.fullDialog;
    auto handler = NewHandler(dialog);
    auto layoutButton = MakeFake<FakeControl>(button.Get());
    auto bareButton = MakeFake<FakeButton>();
    // The two fakes are unrelated types, and the conditional needs one common type, hence a cast
    // in each branch.
    IUnknown* source = c.placedByLayout ? static_cast<IUnknown*>(layoutButton) : static_cast<IUnknown*>(bareButton);
    EXPECT_EQ(handler->ButtonClicked(source, c.role), S_OK) << c.what;
    EXPECT_EQ(dialog->calls, c.calls) << c.what;
  }
  // Without a file dialog to make, a click still succeeds.
  auto handler = NewHandler(nullptr);
  EXPECT_EQ(handler->ButtonClicked(MakeFake<FakeControl>(button.Get()), "btnOpen"), S_OK);
}

// Registering a null actor succeeds, as do Enable and Show, because the handler stores nothing for
// them. Undo on a new handler gives E_FAIL.
TEST_F(OpenFileButtonHandlerTest, IsAManagerThatKeepsNothingAndAnUndoHistory) {
  auto handler = NewHandler(nullptr);
  InterfacePtr<IKestrinWindowManager> manager;
  ASSERT_EQ(manager.QueryFrom(handler.Get()), S_OK);
  EXPECT_EQ(manager->RegisterActor(nullptr, "btnOpen"), S_OK);
  EXPECT_EQ(manager->UnregisterActor(nullptr, "btnOpen"), S_OK);
  InterfacePtr<IKestrinControlActor> actor;
  ASSERT_EQ(actor.QueryFrom(handler.Get()), S_OK);
  EXPECT_EQ(actor->Enable(0), S_OK);
  EXPECT_EQ(actor->Show(0), S_OK);
  InterfacePtr<IUndoHistory> history;
  ASSERT_EQ(history.QueryFrom(handler.Get()), S_OK);
  EXPECT_EQ(history->Undo(), E_FAIL);
}

}  // namespace
