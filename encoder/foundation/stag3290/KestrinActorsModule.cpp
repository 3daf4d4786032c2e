// stag3290, the encoder UI's actors and the registry of its window managers.
// The table keeps the row order of the component ordinals; its creators hand
// out a requested interface.
#include "stag3290/KestrinActorsModule.h"

#include "audiences/AudienceTemplateGridActor.h"
#include "audiences/AudienceTemplateSettingsWindowManager.h"
#include "audiences/AudienceWindowManager.h"
#include "audiences/ServerDestinationWindowManager.h"
#include "audiences/ServerTemplateWindowManager.h"
#include "kestrin/ButtonActor.h"
#include "kestrin/ComponentActors.h"
#include "kestrin/EqLockableLayout.h"
#include "kestrin/GridColumnTracker.h"
#include "kestrin/ListActors.h"
#include "kestrin/ManagerRegistry.h"
#include "kestrin/MediaActors.h"
#include "kestrin/MediaPreviewContextMenuActor.h"
#include "kestrin/MenuActor.h"
#include "kestrin/OpenFileButtonHandler.h"
#include "kestrin/RangeActors.h"
#include "kestrin/TextActors.h"
#include "kestrin/ToggleActors.h"
#include "kestrin/TruncatingStaticText.h"
#include "kestrin/EncoderWindowActors.h"
#include "mainwindow/EncodeControlsActor.h"
#include "mainwindow/JobTrayActor.h"
#include "mainwindow/JobTrayContextMenuActor.h"
#include "mainwindow/KestFileMenuActor.h"
#include "mainwindow/AboutWindowManager.h"
#include "mainwindow/AddCaptureInputWindowManager.h"
#include "mainwindow/CaptureDeviceListActor.h"
#include "mainwindow/CloseWarnWindowManager.h"
#include "mainwindow/JobSettingsWindowManager.h"
#include "mainwindow/SourcePropertiesWindowManager.h"
#include "mainwindow/MainWindowManager.h"
#include "mainwindow/OutputTrayActor.h"
#include "mainwindow/OutputWindowManager.h"
#include "mainwindow/OutputTrayContextMenuActor.h"
#include "mainwindow/ProductActor.h"
#include "mainwindow/ResizingContextMenuActor.h"
#include "mainwindow/SpinnerActor.h"
#include "mainwindow/UpgradeNotificationWindowManager.h"
#include "monitoring/AudioLevelActor.h"
#include "monitoring/AudioLevelIndicators.h"
#include "monitoring/AudioLevelMeter.h"
#include "monitoring/AudioLevelScaleDisplay.h"
#include "monitoring/AudioLimiterWindowManager.h"
#include "monitoring/AudioVisualizationManager.h"
#include "monitoring/LogFuncAreaFilterGridActor.h"
#include "monitoring/LogMessageGridActor.h"
#include "monitoring/LogReceiver.h"
#include "monitoring/LogWindowManager.h"
#include "monitoring/PrefPageActors.h"
#include "monitoring/PreferencesWindowManager.h"
#include "monitoring/PreferencesHandlerComponent.h"
#include "monitoring/StatisticsGridActor.h"
#include "monitoring/StatisticsVisualizationManager.h"
#include "monitoring/StatisticsWindowManager.h"
#include "monitoring/VideoFiltersWindowManager.h"
#include "monitoring/ViewMenuActor.h"

namespace {
using Row = InterfaceRegistrationRow;

// The rows run in two parts. In the first, each Class row is followed by a ComponentName row for
// the same component, and the pair has to stay together; from MainWindowManager on, Class rows
// stand alone. Position counts, so a row added or removed in the middle moves all the later ones.
// CLSID_WindowActor has two pairs for that reason to be left as they are, and MenuActor serves two
// class ids under two names. PreferencesHandler brings its own Create instead of the shared
// template. Row::End() closes the table and must stay last.
const Row kComponentTable[] = {
    Row::Class(CLSID_ListboxActor, &CreateForInterface<ListboxActor>),
    Row::ComponentName("ListboxActor"),
    Row::Class(CLSID_DropListActor, &CreateForInterface<DropListActor>),
    Row::ComponentName("DropListActor"),
    Row::Class(CLSID_ButtonActor, &CreateForInterface<ButtonActor>),
    Row::ComponentName("ButtonActor"),
    Row::Class(CLSID_SpinnerActor, &CreateForInterface<SpinnerActor>),
    Row::ComponentName("SpinnerActor"),
    Row::Class(CLSID_FilePrefActor, &CreateForInterface<FilePrefActor>),
    Row::ComponentName("FilePrefActor"),
    Row::Class(CLSID_GenPrefActor, &CreateForInterface<GenPrefActor>),
    Row::ComponentName("GenPrefActor"),
    Row::Class(CLSID_LogPrefActor, &CreateForInterface<LogPrefActor>),
    Row::ComponentName("LogPrefActor"),
    Row::Class(CLSID_EncodeControlsActor, &CreateForInterface<EncodeControlsActor>),
    Row::ComponentName("EncodeControlsActor"),
    Row::Class(CLSID_ProductActor, &CreateForInterface<ProductActor>),
    Row::ComponentName("ProductActor"),
    Row::Class(CLSID_ResizingContextMenuActor, &CreateForInterface<ResizingContextMenuActor>),
    Row::ComponentName("ResizingContextMenuActor"),
    Row::Class(CLSID_OutputTrayActor, &CreateForInterface<OutputTrayActor>),
    Row::ComponentName("OutputTrayActor"),
    Row::Class(CLSID_OutputTrayContextMenuActor, &CreateForInterface<OutputTrayContextMenuActor>),
    Row::ComponentName("OutputTrayContextMenuActor"),
    Row::Class(CLSID_MediaPreviewContextMenuActor, &CreateForInterface<MediaPreviewContextMenuActor>),
    Row::ComponentName("MediaPreviewContextMenuActor"),
    Row::Class(CLSID_ViewMenuActor, &CreateForInterface<ViewMenuActor>),
    Row::ComponentName("ViewMenuActor"),
    Row::Class(CLSID_LogMessageGridActor, &CreateForInterface<LogMessageGridActor>),
    Row::ComponentName("LogMessageGridActor"),
    Row::Class(CLSID_CloseWindowActor, &CreateForInterface<CloseWindowActor>),
    Row::ComponentName("CloseWindowActor"),
    Row::Class(CLSID_WindowActor, &CreateForInterface<WindowActor>),
    Row::ComponentName("WindowActor"),
    Row::Class(CLSID_CheckBoxActor, &CreateForInterface<CheckBoxActor>),
    Row::ComponentName("CheckBoxActor"),
    Row::Class(CLSID_AudienceTemplateGridActor, &CreateForInterface<AudienceTemplateGridActor>),
    Row::ComponentName("AudienceTemplateGridActor"),
    Row::Class(CLSID_StatisticsGridActor, &CreateForInterface<StatisticsGridActor>),
    Row::ComponentName("StatisticsGridActor"),
    Row::Class(CLSID_JobTrayActor, &CreateForInterface<JobTrayActor>),
    Row::ComponentName("JobTrayActor"),
    Row::Class(CLSID_AudioCaptureDeviceDropListActor, &CreateForInterface<AudioCaptureDeviceDropListActor>),
    Row::ComponentName("AudioCaptureDeviceDropListActor"),
    Row::Class(CLSID_BasicWindowActor, &CreateForInterface<BasicWindowActor>),
    Row::ComponentName("BasicWindowActor"),
    Row::Class(CLSID_WindowActor, &CreateForInterface<WindowActor>),
    Row::ComponentName("WindowActor"),
    Row::Class(CLSID_VideoCaptureDeviceDropListActor, &CreateForInterface<VideoCaptureDeviceDropListActor>),
    Row::ComponentName("VideoCaptureDeviceDropListActor"),
    Row::Class(CLSID_EditTextActor, &CreateForInterface<EditTextActor>),
    Row::ComponentName("EditTextActor"),
    Row::Class(CLSID_StaticTextActor, &CreateForInterface<StaticTextActor>),
    Row::ComponentName("StaticTextActor"),
    Row::Class(CLSID_JobTrayContextMenuActor, &CreateForInterface<JobTrayContextMenuActor>),
    Row::ComponentName("JobTrayContextMenuActor"),
    Row::Class(CLSID_KestFileMenuActor, &CreateForInterface<KestFileMenuActor>),
    Row::ComponentName("KestFileMenuActor"),
    Row::Class(CLSID_VideoWindowActor, &CreateForInterface<VideoWindowActor>),
    Row::ComponentName("VideoWindowActor"),
    Row::Class(CLSID_RadioButtonActor, &CreateForInterface<RadioButtonActor>),
    Row::ComponentName("RadioButtonActor"),
    Row::Class(CLSID_EqLockableLayout, &CreateForInterface<EqLockableLayout>),
    Row::ComponentName("eqlockablelayout"),
    Row::Class(CLSID_AudioLevelMeter, &CreateForInterface<AudioLevelMeter>),
    Row::ComponentName("AudioLevelMeter"),
    Row::Class(CLSID_AudioLevelClipIndicator, &CreateForInterface<AudioLevelClipIndicator>),
    Row::ComponentName("AudioLevelClipIndicator"),
    Row::Class(CLSID_AudioLevelMurmurIndicator, &CreateForInterface<AudioLevelMurmurIndicator>),
    Row::ComponentName("AudioLevelMurmurIndicator"),
    Row::Class(CLSID_AudioLevelScaleDisplay, &CreateForInterface<AudioLevelScaleDisplay>),
    Row::ComponentName("AudioLevelScaleDisplay"),
    Row::Class(CLSID_AudioLevelActor, &CreateForInterface<AudioLevelActor>),
    Row::ComponentName("AudioLevelActor"),
    Row::Class(CLSID_SliderActor, &CreateForInterface<SliderActor>),
    Row::ComponentName("SliderActor"),
    Row::Class(CLSID_ScrollbarActor, &CreateForInterface<ScrollbarActor>),
    Row::ComponentName("ScrollbarActor"),
    Row::Class(CLSID_DoubleScrollerActor, &CreateForInterface<DoubleScrollerActor>),
    Row::ComponentName("DoubleScrollerActor"),
    Row::Class(CLSID_TruncatingStaticText, &CreateForInterface<TruncatingStaticText>),
    Row::ComponentName("TruncatingStaticText"),
    Row::Class(CLSID_MenuActor, &CreateForInterface<MenuActor>),
    Row::ComponentName("MenuActor"),
    Row::Class(CLSID_SingleMenuActor, &CreateForInterface<MenuActor>),
    Row::ComponentName("SingleMenuActor"),
    Row::Class(CLSID_StaticImageActor, &CreateForInterface<StaticImageActor>),
    Row::ComponentName("StaticImageActor"),
    Row::Class(CLSID_UrlButtonActor, &CreateForInterface<UrlButtonActor>),
    Row::ComponentName("UrlButtonActor"),
    Row::Class(CLSID_LogFuncAreaFilterGridActor, &CreateForInterface<LogFuncAreaFilterGridActor>),
    Row::ComponentName("LogFuncAreaFilterGridActor"),
    Row::Class(CLSID_LogReceiver, &CreateForInterface<LogReceiver>),
    Row::ComponentName("LogReceiver"),
    Row::Class(CLSID_MediaWindowActor, &CreateForInterface<MediaWindowActor>),
    Row::ComponentName("MediaWindowActor"),
    Row::Class(CLSID_BasicComponentActor, &CreateForInterface<BasicComponentActor>),
    Row::ComponentName("BasicComponentActor"),
    Row::Class(CLSID_GridColumnTracker, &CreateForInterface<GridColumnTracker>),
    Row::ComponentName("GridColumnTracker"),
    Row::Class(CLSID_ProgressBarActor, &CreateForInterface<ProgressBarActor>),
    Row::ComponentName("ProgressBarActor"),
    Row::Class(CLSID_MainWindowManager, &CreateForInterface<MainWindowManager>),
    Row::Class(CLSID_PreferencesWindowManager, &CreateForInterface<PreferencesWindowManager>),
    Row::Class(CLSID_AudioLimiterWindowManager, &CreateForInterface<AudioLimiterWindowManager>),
    Row::Class(CLSID_VideoFiltersWindowManager, &CreateForInterface<VideoFiltersWindowManager>),
    Row::Class(CLSID_StatisticsWindowManager, &CreateForInterface<StatisticsWindowManager>),
    Row::Class(CLSID_OpenFileButtonHandler, &CreateForInterface<OpenFileButtonHandler>),
    Row::Class(CLSID_OutputWindowManager, &CreateForInterface<OutputWindowManager>),
    Row::Class(CLSID_AudienceWindowManager, &CreateForInterface<AudienceWindowManager>),
    Row::Class(CLSID_AudienceTemplateSettingsWindowManager, &CreateForInterface<AudienceTemplateSettingsWindowManager>),
    Row::Class(CLSID_ServerDestinationWindowManager, &CreateForInterface<ServerDestinationWindowManager>),
    Row::Class(CLSID_ManagerRegistry, &CreateForInterface<ManagerRegistry>),
    Row::Class(CLSID_PreferencesHandler, &PreferencesHandlerComponent::Create),
    Row::Class(CLSID_LogWindowManager, &CreateForInterface<LogWindowManager>),
    Row::Class(CLSID_AddCaptureInputWindowManager, &CreateForInterface<AddCaptureInputWindowManager>),
    Row::Class(CLSID_JobSettingsWindowManager, &CreateForInterface<JobSettingsWindowManager>),
    Row::Class(CLSID_AudioVisualizationManager, &CreateForInterface<AudioVisualizationManager>),
    Row::Class(CLSID_StatisticsVisualizationManager, &CreateForInterface<StatisticsVisualizationManager>),
    Row::Class(CLSID_AboutWindowManager, &CreateForInterface<AboutWindowManager>),
    Row::Class(CLSID_ServerTemplateWindowManager, &CreateForInterface<ServerTemplateWindowManager>),
    Row::Class(CLSID_SourcePropertiesWindowManager, &CreateForInterface<SourcePropertiesWindowManager>),
    Row::Class(CLSID_UpgradeNotificationWindowManager, &CreateForInterface<UpgradeNotificationWindowManager>),
    Row::Class(CLSID_CloseWarningWindowManager, &CreateForInterface<CloseWarnWindowManager>),
    Row::End(),
};
}  // namespace

// Lies outside the unnamed namespace because the library cache names it as a template argument
// from other source files; the table itself is reached only through it. No row count is given
// beside the table, which is why its end is marked by a row. The InterfaceCreator argument fixes
// the creator type the table's functions must have, so a creator that takes no interface id does
// not belong in it.
const PluginDefinitionOf<InterfaceCreator> kKestrinActorsDefinition = {kComponentTable, "Kestrin Actors",
                                                                       "kestrinactors", 1};
