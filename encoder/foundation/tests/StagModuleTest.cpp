// stag3290 reached as the host reaches it: loaded by its built name, its
// library describing its table and creating its classes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "StagedPluginLibrary.h"
#include "TestStage.h"
#include "WrittenId.h"
#include "core/dll/DllAccessPath.h"
#include "core/dll/DllLoader.h"
#include "core/com/InterfacePtr.h"
#include "core/dll/ObjectBrokerClient.h"
#include "interfaces/Buffer.h"
#include "interfaces/Plugin.h"
#include "interfaces/PropertyList.h"
#include "kestrin/AudioMeterFaces.h"
#include "kestrin/ButtonActor.h"
#include "kestrin/CaptureWindowFaces.h"
#include "kestrin/ComponentActorFaces.h"
#include "kestrin/ControlActorFaces.h"
#include "kestrin/EncoderWindowActors.h"
#include "kestrin/EqLockableLayout.h"
#include "kestrin/KestrinPreferences.h"
#include "kestrin/LogReceiverFace.h"
#include "kestrin/LogWindowFaces.h"
#include "kestrin/ManagerRegistry.h"
#include "kestrin/MediaActors.h"
#include "kestrin/MediaPreviewContextMenuActor.h"
#include "kestrin/MenuActor.h"
#include "kestrin/OpenFileButtonHandler.h"
#include "kestrin/PreferencesWindowFaces.h"
#include "kestrin/StatisticsManagerFaces.h"
#include "kestrin/TruncatingStaticText.h"
#include "kestrin/VideoFiltersFaces.h"

namespace {

// The main window's components, as their ids are known (their module is
// not this test's).
OSTREL_GUID(kSpinnerActor, 0xD289E8AD, 0x49F5, 0x4F62, 0x83, 0x3E, 0x70, 0x5F, 0xD2, 0xFA, 0xCE, 0x58);
// The first three fields are whole numbers and the other eight arguments single bytes, so this is
// {E5E7C247-5A9B-11D5-935E-00D0B749DE42} in text form. The fourth text group takes the first two
// bytes, the last group the other six.
OSTREL_GUID(kEncodeControlsActor, 0xE5E7C247, 0x5A9B, 0x11D5, 0x93, 0x5E, 0x00, 0xD0, 0xB7, 0x49, 0xDE, 0x42);
// Differs from kEncodeControlsActor and kMainWindowManager only in the last digit of the first
// field (4, against 7 and 6), so one mistyped digit would name another class.
OSTREL_GUID(kProductActor, 0xE5E7C244, 0x5A9B, 0x11D5, 0x93, 0x5E, 0x00, 0xD0, 0xB7, 0x49, 0xDE, 0x42);
OSTREL_GUID(kResizingContextMenuActor, 0x8BD05761, 0x6C20, 0x11D5, 0x93, 0x64, 0x00, 0xD0, 0xB7, 0x49, 0xDE, 0x42);
// This id and the next differ only in F1 against F2; swapping them would pair each class with the
// other's name in the expected rows.
OSTREL_GUID(kOutputTrayActor, 0x33E710F1, 0x7178, 0x11D5, 0x93, 0x64, 0x00, 0xD0, 0xB7, 0x49, 0xDE, 0x42);
OSTREL_GUID(kOutputTrayContextMenuActor, 0x33E710F2, 0x7178, 0x11D5, 0x93, 0x64, 0x00, 0xD0, 0xB7, 0x49, 0xDE, 0x42);
OSTREL_GUID(kJobTrayActor, 0x95CF6515, 0x7651, 0x11D5, 0x93, 0x65, 0x00, 0xD0, 0xB7, 0x49, 0xDE, 0x42);
OSTREL_GUID(kJobTrayContextMenuActor, 0xB3E95654, 0x9016, 0x11D5, 0x93, 0x6F, 0x00, 0xD0, 0xB7, 0x49, 0xDE, 0x42);
OSTREL_GUID(kKestFileMenuActor, 0xB7EBFFA1, 0x9E3D, 0x11D5, 0x93, 0x74, 0x00, 0xD0, 0xB7, 0x49, 0xDE, 0x42);
OSTREL_GUID(kMainWindowManager, 0xE5E7C246, 0x5A9B, 0x11D5, 0x93, 0x5E, 0x00, 0xD0, 0xB7, 0x49, 0xDE, 0x42);
// The written-id test below spells this same id as text, {DCAD8338-CD58-408B-A7F6-E25B4D215E89}.
// If the class's id changes, both spellings have to follow.
OSTREL_GUID(kAudienceTemplateGridActor, 0xDCAD8338, 0xCD58, 0x408B, 0xA7, 0xF6, 0xE2, 0x5B, 0x4D, 0x21, 0x5E, 0x89);
OSTREL_GUID(kAudienceWindowManager, 0x696DA9B1, 0x83DD, 0x41BE, 0xB8, 0x04, 0x07, 0x34, 0x14, 0x91, 0xF3, 0xB6);
OSTREL_GUID(kAudienceTemplateSettingsWindowManager, 0x4F59D6A2, 0x54CD, 0x494A, 0x92, 0xD5, 0x0D, 0x5F, 0xBC, 0x44, 0x66,
            0x93);
OSTREL_GUID(kServerDestinationWindowManager, 0x2D575E4F, 0x94E3, 0x4A65, 0x8B, 0x38, 0xCD, 0x30, 0x75, 0x18, 0x0F, 0x4E);
OSTREL_GUID(kServerTemplateWindowManager, 0x99E17781, 0xC01F, 0x11D5, 0x93, 0x81, 0x00, 0xD0, 0xB7, 0x49, 0xDE, 0x42);
OSTREL_GUID(kOutputWindowManager, 0xBBB549CE, 0x430B, 0x4BB8, 0xA1, 0x87, 0xC8, 0x46, 0xC0, 0xCF, 0xB1, 0x3A);
// Also spelt as text in the written-id cases. Its first field is one above that of the face id
// {7D821E52-ABBA-11D5-9374-00D0B749DE42} there, which names an interface and not this class.
OSTREL_GUID(kJobSettingsWindowManager, 0x7D821E53, 0xABBA, 0x11D5, 0x93, 0x74, 0x00, 0xD0, 0xB7, 0x49, 0xDE, 0x42);
OSTREL_GUID(kSourcePropertiesWindowManager, 0x13F26862, 0xC673, 0x11D5, 0x93, 0x82, 0x00, 0xD0, 0xB7, 0x49, 0xDE, 0x42);
OSTREL_GUID(kAboutWindowManager, 0xCA9A8EC1, 0xBAC4, 0x11D5, 0x93, 0x7B, 0x00, 0xD0, 0xB7, 0x49, 0xDE, 0x42);
OSTREL_GUID(kUpgradeNotificationWindowManager, 0x47BADCA2, 0xCA39, 0x11D5, 0x93, 0x84, 0x00, 0xD0, 0xB7, 0x49, 0xDE,
            0x42);
OSTREL_GUID(kCloseWarningWindowManager, 0x26B59FF3, 0xE488, 0x11D5, 0x93, 0x90, 0x00, 0xD0, 0xB7, 0x49, 0xDE, 0x42);

// GoogleTest builds a new fixture for each test, so each one gets its own StagedPluginLibrary and
// no test works on objects another one created.
class StagModuleTest : public ::testing::Test {
 protected:
  // Declared first because members are initialised in declaration order: library_ and plugin_ are
  // read from it, and it outlives them at destruction.
  testsupport::StagedPluginLibrary staged_{"stag", 9, 0};
  // This and plugin_ are plain pointers that hold no reference of their own, so they are to be
  // used only while staged_ lives.
  IComponentLibrary* library_ = staged_.library();
  IKSOPlugin* plugin_ = staged_.plugin();
};

TEST_F(StagModuleTest, AnswersItsPluginInformation) {
  staged_.ExpectPluginInfo("Kestrin Actors", "kestrinactors");
}

TEST_F(StagModuleTest, DescribesItsTableAndCreatesItsClasses) {
  // Rows run as class id, then name. From ListboxActor to ProgressBarActor each has a name; from
  // kMainWindowManager on, each has nullptr instead. CLSID_WindowActor stands twice, after
  // CloseWindowActor and again after BasicWindowActor, so the list is not a set of distinct ids
  // and both rows belong to the expected table. A name is the constant without its prefix, as
  // kKestFileMenuActor gives KestFileMenuActor, except for eqlockablelayout, which is all lower
  // case.
  testsupport::ExpectRows(library_, plugin_, {{CLSID_ListboxActor, "ListboxActor"},
                                 {CLSID_DropListActor, "DropListActor"},
                                 {CLSID_ButtonActor, "ButtonActor"},
                                 {kSpinnerActor, "SpinnerActor"},
                                 {CLSID_FilePrefActor, "FilePrefActor"},
                                 {CLSID_GenPrefActor, "GenPrefActor"},
                                 {CLSID_LogPrefActor, "LogPrefActor"},
                                 {kEncodeControlsActor, "EncodeControlsActor"},
                                 {kProductActor, "ProductActor"},
                                 {kResizingContextMenuActor, "ResizingContextMenuActor"},
                                 {kOutputTrayActor, "OutputTrayActor"},
                                 {kOutputTrayContextMenuActor, "OutputTrayContextMenuActor"},
                                 {CLSID_MediaPreviewContextMenuActor, "MediaPreviewContextMenuActor"},
                                 {CLSID_ViewMenuActor, "ViewMenuActor"},
                                 {CLSID_LogMessageGridActor, "LogMessageGridActor"},
                                 {CLSID_CloseWindowActor, "CloseWindowActor"},
                                 {CLSID_WindowActor, "WindowActor"},
                                 {CLSID_CheckBoxActor, "CheckBoxActor"},
                                 {kAudienceTemplateGridActor, "AudienceTemplateGridActor"},
                                 {CLSID_StatisticsGridActor, "StatisticsGridActor"},
                                 {kJobTrayActor, "JobTrayActor"},
                                 {CLSID_AudioCaptureDeviceDropListActor, "AudioCaptureDeviceDropListActor"},
                                 {CLSID_BasicWindowActor, "BasicWindowActor"},
                                 {CLSID_WindowActor, "WindowActor"},
                                 {CLSID_VideoCaptureDeviceDropListActor, "VideoCaptureDeviceDropListActor"},
                                 {CLSID_EditTextActor, "EditTextActor"},
                                 {CLSID_StaticTextActor, "StaticTextActor"},
                                 {kJobTrayContextMenuActor, "JobTrayContextMenuActor"},
                                 {kKestFileMenuActor, "KestFileMenuActor"},
                                 {CLSID_VideoWindowActor, "VideoWindowActor"},
                                 {CLSID_RadioButtonActor, "RadioButtonActor"},
                                 {CLSID_EqLockableLayout, "eqlockablelayout"},
                                 {CLSID_AudioLevelMeter, "AudioLevelMeter"},
                                 {CLSID_AudioLevelClipIndicator, "AudioLevelClipIndicator"},
                                 {CLSID_AudioLevelMurmurIndicator, "AudioLevelMurmurIndicator"},
                                 {CLSID_AudioLevelScaleDisplay, "AudioLevelScaleDisplay"},
                                 {CLSID_AudioLevelActor, "AudioLevelActor"},
                                 {CLSID_SliderActor, "SliderActor"},
                                 {CLSID_ScrollbarActor, "ScrollbarActor"},
                                 {CLSID_DoubleScrollerActor, "DoubleScrollerActor"},
                                 {CLSID_TruncatingStaticText, "TruncatingStaticText"},
                                 {CLSID_MenuActor, "MenuActor"},
                                 {CLSID_SingleMenuActor, "SingleMenuActor"},
                                 {CLSID_StaticImageActor, "StaticImageActor"},
                                 {CLSID_UrlButtonActor, "UrlButtonActor"},
                                 {CLSID_LogFuncAreaFilterGridActor, "LogFuncAreaFilterGridActor"},
                                 {CLSID_LogReceiver, "LogReceiver"},
                                 {CLSID_MediaWindowActor, "MediaWindowActor"},
                                 {CLSID_BasicComponentActor, "BasicComponentActor"},
                                 {CLSID_GridColumnTracker, "GridColumnTracker"},
                                 {CLSID_ProgressBarActor, "ProgressBarActor"},
                                 {kMainWindowManager, nullptr},
                                 {CLSID_PreferencesWindowManager, nullptr},
                                 {CLSID_AudioLimiterWindowManager, nullptr},
                                 {CLSID_VideoFiltersWindowManager, nullptr},
                                 {CLSID_StatisticsWindowManager, nullptr},
                                 {CLSID_OpenFileButtonHandler, nullptr},
                                 {kOutputWindowManager, nullptr},
                                 {kAudienceWindowManager, nullptr},
                                 {kAudienceTemplateSettingsWindowManager, nullptr},
                                 {kServerDestinationWindowManager, nullptr},
                                 {CLSID_ManagerRegistry, nullptr},
                                 {CLSID_PreferencesHandler, nullptr},
                                 {CLSID_LogWindowManager, nullptr},
                                 {CLSID_AddCaptureInputWindowManager, nullptr},
                                 {kJobSettingsWindowManager, nullptr},
                                 {CLSID_AudioVisualizationManager, nullptr},
                                 {CLSID_StatisticsVisualizationManager, nullptr},
                                 {kAboutWindowManager, nullptr},
                                 {kServerTemplateWindowManager, nullptr},
                                 {kSourcePropertiesWindowManager, nullptr},
                                 {kUpgradeNotificationWindowManager, nullptr},
                                 {kCloseWarningWindowManager, nullptr}});
  // Only the first field is given; aggregate initialisation sets the rest to zero. The result,
  // {12345678-0000-0000-0000-000000000000}, is in none of the rows above.
  const GUID unknown = {0x12345678};
  // A marker that is not null, so the check for nullptr below proves that CreateComponent wrote
  // the out pointer even though it failed. It points at no object and must not be called or
  // released, hence a plain pointer and not an InterfacePtr.
  IUnknown* none = reinterpret_cast<IUnknown*>(0x1);
  // The library answers an unknown class with E_FAIL, not with COM's usual
  // CLASS_E_CLASSNOTAVAILABLE, and the check holds it to that exact code.
  EXPECT_EQ(library_->CreateComponent(&unknown, &none, nullptr), E_FAIL);
  EXPECT_EQ(none, nullptr);
}

// Faces known here only by their ids, asked by the ids spelt out as text, so
// that a mistyped constant cannot agree with itself.
TEST_F(StagModuleTest, ClassesAnswerTheFacesTheirWrittenIdsName) {
  struct Case {
    const char* classId;
    const char* faceId;
  };
  // A class with several faces takes one row for each: 7D821E53 has three rows and so is created
  // three times.
  const Case cases[] = {
      // the page actors: the child-control face and each one's own
      {"{A420624C-CDBB-42C4-AE6E-CB710F7CF36A}", "{1D255A40-DAB9-457D-972E-C95D6FB099B2}"},
      {"{A420624C-CDBB-42C4-AE6E-CB710F7CF36A}", "{C7FBF071-711E-4144-BF97-180D2A637152}"},
      {"{005D6AFA-ED22-4EBB-8EFF-21462AC5AC69}", "{1D255A40-DAB9-457D-972E-C95D6FB099B2}"},
      {"{005D6AFA-ED22-4EBB-8EFF-21462AC5AC69}", "{9F822091-4718-4EEA-9F37-579D8FE16D08}"},
      {"{CA3EA352-176B-4E9D-9A86-9ECCF35AE022}", "{1D255A40-DAB9-457D-972E-C95D6FB099B2}"},
      {"{CA3EA352-176B-4E9D-9A86-9ECCF35AE022}", "{A259151F-8E02-4795-9EF3-7BFBA830117E}"},
      // the job settings manager: its own face, the window manager's and a further id
      {"{7D821E53-ABBA-11D5-9374-00D0B749DE42}", "{7D821E52-ABBA-11D5-9374-00D0B749DE42}"},
      {"{7D821E53-ABBA-11D5-9374-00D0B749DE42}", "{4AF8581D-8169-4556-A802-FF31CF67A5C6}"},
      {"{7D821E53-ABBA-11D5-9374-00D0B749DE42}", "{CB7C6097-9CCE-11D5-9374-00D0B749DE42}"},
      // the audience template grid actor: its own face and the message target
      {"{DCAD8338-CD58-408B-A7F6-E25B4D215E89}", "{E9D2E9A2-8091-48FB-9E4E-2160338793A5}"},
      {"{DCAD8338-CD58-408B-A7F6-E25B4D215E89}", "{CD178DA6-F930-11D3-94F3-00902790299C}"},
  };
  for (const Case& c : cases) {
    // Adds the pair to the message of a failure in this pass, which would otherwise show two
    // results and not which row they belong to. The first id is made a std::string because two
    // const char pointers cannot be joined with +.
    SCOPED_TRACE(std::string(c.classId) + " " + c.faceId);
    // Kept in a variable because CreateComponent takes the address of the id. The face id below
    // can stay a temporary: it binds to a const reference and lives until the call returns.
    const GUID classId = testsupport::WrittenId(c.classId);
    // A new object for each row, so that no row's answer can depend on a query made by an earlier
    // one.
    InterfacePtr<IUnknown> object;
    // ASSERT ends the whole test here, as there is nothing to query without an object; later rows
    // are then not tried. A refused face below is only an EXPECT, so the remaining rows still run
    // and one run shows each refusal.
    ASSERT_EQ(library_->CreateComponent(&classId, object.Receive(), nullptr), S_OK);
    InterfacePtr<IUnknown> face;
    // The type behind the face id is not needed: a COM interface begins with the IUnknown methods,
    // so an IUnknown pointer can hold the answer. Nothing beyond the S_OK is checked.
    EXPECT_EQ(object->QueryInterface(testsupport::WrittenId(c.faceId), reinterpret_cast<void**>(face.Receive())),
              S_OK);
  }
}

}  // namespace
