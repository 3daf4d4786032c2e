// stag3290 reached as the host reaches it: loaded by its built name, its
// library describing its table and creating its classes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "StagedBroker.h"
#include "StagedPluginLibrary.h"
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
#include "kestrin/LogReceiverFace.h"
#include "kestrin/ManagerRegistry.h"
#include "kestrin/MediaActors.h"
#include "kestrin/MediaPreviewContextMenuActor.h"
#include "kestrin/MenuActor.h"
#include "kestrin/OpenFileButtonHandler.h"
#include "kestrin/StatisticsManagerFaces.h"
#include "kestrin/TruncatingStaticText.h"
#include "kestrin/EncoderWindowActors.h"
#include "kestrin/VideoFiltersFaces.h"

namespace {

class StagModuleTest : public ::testing::Test {
 protected:
  // The broker first: the library's objects come from it.
  const bool brokerStaged_ = (testsupport::UseStagedBroker(), true);
  testsupport::StagedPluginLibrary staged_{"stag", 9, 0};
  IComponentLibrary* library_ = staged_.library();
  IKSOPlugin* plugin_ = staged_.plugin();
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
  testsupport::ExpectRows(library_, plugin_, {{CLSID_ListboxActor, "ListboxActor"},
                                 {CLSID_DropListActor, "DropListActor"},
                                 {CLSID_ButtonActor, "ButtonActor"},
                                 {CLSID_MediaPreviewContextMenuActor, "MediaPreviewContextMenuActor"},
                                 {CLSID_CloseWindowActor, "CloseWindowActor"},
                                 {CLSID_WindowActor, "WindowActor"},
                                 {CLSID_CheckBoxActor, "CheckBoxActor"},
                                 {CLSID_StatisticsGridActor, "StatisticsGridActor"},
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
                                 {CLSID_LogReceiver, "LogReceiver"},
                                 {CLSID_MediaWindowActor, "MediaWindowActor"},
                                 {CLSID_BasicComponentActor, "BasicComponentActor"},
                                 {CLSID_GridColumnTracker, "GridColumnTracker"},
                                 {CLSID_ProgressBarActor, "ProgressBarActor"},
                                 {CLSID_VideoFiltersWindowManager, nullptr},
                                 {CLSID_StatisticsWindowManager, nullptr},
                                 {CLSID_OpenFileButtonHandler, nullptr},
                                 {CLSID_ManagerRegistry, nullptr},
                                 {CLSID_PreferencesHandler, nullptr},
                                 {CLSID_StatisticsVisualizationManager, nullptr}});
  const GUID unknown = {0x12345678};
  IUnknown* none = reinterpret_cast<IUnknown*>(0x1);
  EXPECT_EQ(library_->CreateComponent(&unknown, &none, nullptr), E_FAIL);
  EXPECT_EQ(none, nullptr);
}

}  // namespace
