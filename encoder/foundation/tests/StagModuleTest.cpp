// stag3290 reached as the host reaches it: loaded by its built name, its
// library describing its table and creating its classes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "StagedBroker.h"
#include "TestStage.h"
#include "core/dll/DllAccessPath.h"
#include "core/dll/DllLoader.h"
#include "core/com/InterfacePtr.h"
#include "core/dll/ObjectBrokerClient.h"
#include "interfaces/Buffer.h"
#include "interfaces/Plugin.h"
#include "interfaces/PropertyList.h"
#include "kestrin/ButtonActor.h"
#include "kestrin/ComponentActorFaces.h"
#include "kestrin/ControlActorFaces.h"
#include "kestrin/EqLockableLayout.h"
#include "kestrin/KestrinPreferences.h"
#include "kestrin/ManagerRegistry.h"
#include "kestrin/MediaActors.h"
#include "kestrin/MediaPreviewContextMenuActor.h"
#include "kestrin/MenuActor.h"
#include "kestrin/OpenFileButtonHandler.h"
#include "kestrin/TruncatingStaticText.h"
#include "kestrin/EncoderWindowActors.h"

namespace {

class StagModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::UseStagedBroker();
    GetDllAccessPath().SetPath("DT_Plugins", testsupport::StagedFolder("Plugins").c_str());
    char name[MAX_PATH];
    std::size_t length = sizeof(name);
    DllLoader::CreateName("stag", name, length, 9, 0);
    ASSERT_EQ(loader_.Open(name, DT_Plugins), DllLoader::kNoError) << name;
    InterfacePtr<IUnknown> object;
    ASSERT_EQ(reinterpret_cast<KSOCreateInstanceProc>(loader_.GetSymbol(kKSOCreateInstance))(object.Receive()),
              S_OK);
    ASSERT_EQ(library_.QueryFrom(object.Get()), S_OK);
    ASSERT_EQ(plugin_.QueryFrom(object.Get()), S_OK);
  }
  void TearDown() override {
    library_.Release();
    plugin_.Release();
    if (loader_.GetSymbol(kKSOShutdown)) reinterpret_cast<KSOShutdownProc>(loader_.GetSymbol(kKSOShutdown))();
  }

  DllLoader loader_;
  InterfacePtr<IComponentLibrary> library_;
  InterfacePtr<IKSOPlugin> plugin_;
};

TEST_F(StagModuleTest, AnswersItsPluginInformation) {
  BOOL loadMultiple = FALSE;
  const char* description = nullptr;
  const char* notice = nullptr;
  const char* moreInfo = nullptr;
  ULONG version = 0;
  ASSERT_EQ(plugin_->GetPluginInfo(&loadMultiple, &description, &notice, &moreInfo, &version), S_OK);
  EXPECT_TRUE(loadMultiple);
  EXPECT_STREQ(description, "Kestrin Actors");
  ASSERT_NE(notice, nullptr);
  ASSERT_NE(moreInfo, nullptr);
  EXPECT_STREQ(moreInfo, "");
  EXPECT_EQ(version, 1u);
  EXPECT_STREQ(library_->GetLibraryName(), "kestrinactors");
}

TEST_F(StagModuleTest, DescribesItsTableAndCreatesItsClasses) {
  IKSOObjectFactory* broker = nullptr;
  ASSERT_EQ(ObjectBrokerClient::Instance().GetRootFactory(&broker), S_OK);
  ASSERT_EQ(plugin_->InitPlugin(broker), S_OK);
  broker->Release();

  struct Row {
    GUID classId;
    const char* element;  // null: created by class id only
  };
  const std::vector<Row> rows = {{CLSID_ListboxActor, "ListboxActor"},
                                 {CLSID_DropListActor, "DropListActor"},
                                 {CLSID_ButtonActor, "ButtonActor"},
                                 {CLSID_MediaPreviewContextMenuActor, "MediaPreviewContextMenuActor"},
                                 {CLSID_CloseWindowActor, "CloseWindowActor"},
                                 {CLSID_WindowActor, "WindowActor"},
                                 {CLSID_CheckBoxActor, "CheckBoxActor"},
                                 {CLSID_BasicWindowActor, "BasicWindowActor"},
                                 {CLSID_WindowActor, "WindowActor"},
                                 {CLSID_EditTextActor, "EditTextActor"},
                                 {CLSID_StaticTextActor, "StaticTextActor"},
                                 {CLSID_VideoWindowActor, "VideoWindowActor"},
                                 {CLSID_RadioButtonActor, "RadioButtonActor"},
                                 {CLSID_EqLockableLayout, "eqlockablelayout"},
                                 {CLSID_SliderActor, "SliderActor"},
                                 {CLSID_ScrollbarActor, "ScrollbarActor"},
                                 {CLSID_DoubleScrollerActor, "DoubleScrollerActor"},
                                 {CLSID_TruncatingStaticText, "TruncatingStaticText"},
                                 {CLSID_MenuActor, "MenuActor"},
                                 {CLSID_SingleMenuActor, "SingleMenuActor"},
                                 {CLSID_StaticImageActor, "StaticImageActor"},
                                 {CLSID_UrlButtonActor, "UrlButtonActor"},
                                 {CLSID_MediaWindowActor, "MediaWindowActor"},
                                 {CLSID_BasicComponentActor, "BasicComponentActor"},
                                 {CLSID_GridColumnTracker, "GridColumnTracker"},
                                 {CLSID_ProgressBarActor, "ProgressBarActor"},
                                 {CLSID_OpenFileButtonHandler, nullptr},
                                 {CLSID_ManagerRegistry, nullptr},
                                 {CLSID_PreferencesHandler, nullptr}};
  ASSERT_EQ(library_->GetComponentCount(), static_cast<int>(rows.size()));
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    InterfacePtr<IKSOPropertyList> description;
    ASSERT_EQ(library_->DescribeComponent(i, description.Receive()), S_OK);
    InterfacePtr<IKSOBuffer> classId;
    ASSERT_EQ(description->GetPropertyBuffer("ComponentCLSID", classId.Receive()), S_OK);
    EXPECT_EQ(std::memcmp(classId->GetBuffer(), &rows[i].classId, sizeof(GUID)), 0) << i;
    InterfacePtr<IKSOBuffer> element;
    const HRESULT named = description->GetPropertyCString("ComponentName", element.Receive());
    if (rows[i].element) {
      ASSERT_EQ(named, S_OK);
      EXPECT_STREQ(reinterpret_cast<const char*>(element->GetBuffer()), rows[i].element);
    } else {
      EXPECT_FALSE(SUCCEEDED(named) && element.IsSet()) << i;
    }

    InterfacePtr<IUnknown> created;
    ASSERT_EQ(library_->CreateComponent(&rows[i].classId, created.Receive(), nullptr), S_OK) << i;
    EXPECT_TRUE(created.IsSet());
  }
  const GUID unknown = {0x12345678};
  IUnknown* none = reinterpret_cast<IUnknown*>(0x1);
  EXPECT_EQ(library_->CreateComponent(&unknown, &none, nullptr), E_FAIL);
  EXPECT_EQ(none, nullptr);
}

}  // namespace
